import { Upload } from "lucide-react";
import { LocalImage } from "@/data/pictures/LocalImage";
import { cn } from "@/frame/cn";

/** The type list under a sheet's name; a value outside the list shows the first entry until one is chosen. */
export function HeaderTypeSelect({ label, value, options, onChange, className }: { label: string; value: string | null | undefined; options: readonly string[]; onChange: (value: string) => void; className?: string }) {
  return (
    <select
      aria-label={label}
      value={value ?? ""}
      onChange={(event) => onChange(event.target.value)}
      className={cn("mt-1 cursor-pointer rounded-lg border border-white/10 bg-black/30 px-2 py-1 text-xs font-bold uppercase tracking-wider text-brand outline-none [&>option]:bg-surface", className)}
    >
      {options.map((option) => (
        <option key={option} value={option}>
          {option}
        </option>
      ))}
    </select>
  );
}

/** The picture at the head of a sheet that opens its crop step (an upload symbol while there is none). */
export function HeaderThumbnail({ image, label, onChoose }: { image: string | null | undefined; label: string; onChoose: () => void }) {
  const hasPicture = typeof image === "string" && image !== "";
  return (
    <button type="button" aria-label={label} title={label} onClick={onChoose} className="flex h-14 w-14 shrink-0 items-center justify-center overflow-hidden rounded-2xl border border-dashed border-brand/40 bg-brand/10 text-brand transition hover:border-brand">
      {hasPicture ? <LocalImage src={image} alt="" className="h-full w-full object-cover" /> : <Upload size={20} aria-hidden />}
    </button>
  );
}
