import { useId } from "react";

export interface ColorFieldProps {
  "aria-label": string;
  /** "#" followed by six hexadecimal digits. */
  value: string;
  onChange: (color: string) => void;
  className?: string;
}

/** The platform's colour chooser behind a round swatch; it always gives "#rrggbb". */
export function ColorField({ value, onChange, className, ...aria }: ColorFieldProps) {
  const id = useId();
  return (
    <label htmlFor={id} className={className} title={aria["aria-label"]}>
      <span className="block h-full w-full rounded-full border-2 border-white/20" style={{ backgroundColor: value }} />
      <input
        id={id}
        type="color"
        aria-label={aria["aria-label"]}
        value={value}
        onChange={(event) => onChange(event.target.value.toLowerCase())}
        className="sr-only"
      />
    </label>
  );
}
