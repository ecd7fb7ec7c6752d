import { Trash2, type LucideIcon } from "lucide-react";
import type { CSSProperties, ReactNode } from "react";
import { LocalImage } from "@/data/pictures/LocalImage";
import { cn } from "@/frame/cn";

export interface EntityCardProps {
  name: string | null | undefined;
  image: string | null | undefined;
  /** Drawn in the picture area when there is no picture. */
  symbol: LucideIcon;
  /** Chips over the picture, top left and top right. */
  topLeft?: ReactNode;
  topRight?: ReactNode;
  onOpen: () => void;
  onDelete: () => void;
  children: ReactNode;
  style?: CSSProperties;
  className?: string;
}

/** The card shell of every encyclopedia list: picture or symbol, the kind's content, the trash button. */
export function EntityCard({ name, image, symbol: Symbol, topLeft, topRight, onOpen, onDelete, children, style, className }: EntityCardProps) {
  const hasPicture = typeof image === "string" && image !== "";
  return (
    <article
      data-testid="entity-card"
      aria-label={name ?? ""}
      tabIndex={0}
      onClick={onOpen}
      onKeyDown={(event) => {
        if (event.key === "Enter" && event.target === event.currentTarget) onOpen();
      }}
      style={style}
      className={cn(
        "glass-panel group relative flex h-[380px] cursor-pointer flex-col overflow-hidden rounded-3xl transition hover:-translate-y-1 hover:border-brand/40 focus-visible:outline focus-visible:outline-2 focus-visible:outline-brand",
        className,
      )}
    >
      <div className="relative h-36 shrink-0 overflow-hidden bg-gradient-to-br from-brand/20 to-black/40">
        {hasPicture ? (
          <LocalImage src={image} alt="" className="h-full w-full object-cover" />
        ) : (
          <span className="flex h-full w-full items-center justify-center text-brand/60">
            <Symbol size={44} aria-hidden />
          </span>
        )}
        {topLeft !== undefined && <div className="absolute left-3 top-3 flex flex-wrap gap-2">{topLeft}</div>}
        {topRight !== undefined && <div className="absolute right-3 top-3 flex flex-wrap gap-2">{topRight}</div>}
      </div>
      <div className="flex min-h-0 flex-1 flex-col gap-2 overflow-hidden p-5 [&>*]:shrink-0">{children}</div>
      <button
        type="button"
        aria-label={`Eliminar ${name ?? ""}`.trim()}
        onClick={(event) => {
          event.stopPropagation();
          onDelete();
        }}
        className="absolute bottom-3 right-3 rounded-lg p-2 text-white/30 opacity-0 transition hover:bg-red-500/20 hover:text-red-400 focus:opacity-100 group-hover:opacity-100"
      >
        <Trash2 size={16} aria-hidden />
      </button>
    </article>
  );
}

/** A small rounded label over a picture or in a card. */
export function Chip({ children, className, style }: { children: ReactNode; className?: string; style?: CSSProperties }) {
  return (
    <span style={style} className={cn("inline-flex items-center gap-1 rounded-full bg-black/70 px-2.5 py-1 text-[10px] font-bold uppercase tracking-wider text-white/80", className)}>
      {children}
    </span>
  );
}

/** The card's type line, name and description (or the kind's text for none). */
export function CardTitle({ type, name, description, emptyDescription }: { type?: ReactNode; name: string | null | undefined; description: string | null | undefined; emptyDescription: string }) {
  return (
    <>
      {type !== undefined && <p className="text-[10px] font-bold uppercase tracking-[0.2em] text-brand">{type}</p>}
      <h3 className="truncate font-display text-xl font-bold text-white">{name}</h3>
      <p className="line-clamp-2 text-sm text-white/50">{description !== null && description !== undefined && description !== "" ? description : emptyDescription}</p>
    </>
  );
}
