import { useCallback, useEffect, useRef, useState } from "react";

export type WorkspaceToastKind = "success" | "error";

export interface WorkspaceToastMessage {
  message: string;
  kind: WorkspaceToastKind;
}

export const WORKSPACE_TOAST_MS = 3000;

/**
 * One message box: a new message replaces the shown one. Every message starts its own timer that
 * clears the box, whatever it shows by then, so an earlier timer may clear a later message early.
 */
export function useWorkspaceToast() {
  const [toast, setToast] = useState<WorkspaceToastMessage | null>(null);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());

  useEffect(() => {
    const pending = timers.current;
    return () => {
      for (const timer of pending) clearTimeout(timer);
      pending.clear();
    };
  }, []);

  const show = useCallback((message: string, kind: WorkspaceToastKind = "success") => {
    setToast({ message, kind });
    const timer = setTimeout(() => {
      timers.current.delete(timer);
      setToast(null);
    }, WORKSPACE_TOAST_MS);
    timers.current.add(timer);
  }, []);

  const close = useCallback(() => setToast(null), []);
  return { toast, show, close };
}
