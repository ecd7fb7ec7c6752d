import { useEffect, useRef, useState } from "react";

const FOCUS_DELAY_MS = 100;

/** A one-field dialog's text: set to `initial` at each opening, its input focused a moment after. */
export function useOpeningText(open: boolean, initial: string) {
  const [text, setText] = useState(initial);
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (!open) return;
    setText(initial);
    const timer = window.setTimeout(() => input.current?.focus(), FOCUS_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [open, initial]);
  return { text, setText, input };
}
