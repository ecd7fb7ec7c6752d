import { Upload } from "lucide-react";
import type { CSSProperties, ReactNode } from "react";
import { LocalImage } from "@/data/pictures/LocalImage";
import { cn } from "@/frame/cn";

export interface PictureBoxProps {
  image: string | null | undefined;
  /** Accessible name of the button, e.g. "Subir Visual". */
  label: string;
  /** Shown in the box while there is no picture; the label when absent. */
  empty?: ReactNode;
  onChoose: () => void;
  className?: string;
  style?: CSSProperties;
}

/** A stored picture (through the picture loader) that opens the file chooser and crop step when clicked. */
export function PictureBox({ image, label, empty, onChoose, className, style }: PictureBoxProps) {
  const hasPicture = typeof image === "string" && image !== "";
  return (
    <button
      type="button"
      aria-label={label}
      onClick={onChoose}
      style={style}
      className={cn(
        "group relative flex items-center justify-center overflow-hidden rounded-2xl border border-dashed border-white/15 bg-black/30 text-white/40 transition hover:border-brand hover:text-white",
        className,
      )}
    >
      {hasPicture ? (
        <LocalImage src={image} alt="" className="h-full w-full object-cover" />
      ) : (
        (empty ?? (
          <span className="flex flex-col items-center gap-2 text-xs font-bold uppercase tracking-wider">
            <Upload size={20} aria-hidden />
            {label}
          </span>
        ))
      )}
    </button>
  );
}
