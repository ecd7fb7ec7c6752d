// A character's card in the character lists: portrait, name, role, what the list adds, and a delete
// button that never opens the sheet. The whole card opens the sheet.
import { Pencil, Trash2 } from "lucide-react";
import { motion } from "motion/react";
import type { KeyboardEvent, ReactNode } from "react";
import { CharacterPortrait } from "@/data/pictures/CharacterPortrait";

export interface CharacterCardProps {
  name: string;
  image?: string | null;
  /** Already in its shown form ("SIN ROL DEFINIDO", …). */
  role: string;
  /** Seconds before the card fades in; null draws it at once. */
  enterDelay: number | null;
  onOpen: () => void;
  onDelete: () => void;
  /** Whether the pencil shows beside the trash button. */
  pencil?: boolean;
  children?: ReactNode;
}

const openOnKey = (open: () => void) => (event: KeyboardEvent) => {
  if (event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    open();
  }
};

export function CharacterCard({ name, image, role, enterDelay, onOpen, onDelete, pencil = false, children }: CharacterCardProps) {
  return (
    <motion.div
      role="button"
      tabIndex={0}
      aria-label={name}
      data-testid="character-card"
      onClick={onOpen}
      onKeyDown={openOnKey(onOpen)}
      initial={enterDelay === null ? false : { opacity: 0, y: 20 }}
      animate={{ opacity: 1, y: 0 }}
      transition={{ delay: enterDelay ?? 0 }}
      whileHover={{ y: -4 }}
      className="glass-panel group relative flex h-full cursor-pointer flex-col gap-4 rounded-3xl p-5 text-left transition-colors hover:border-brand/40"
    >
      <div className="flex items-start justify-between gap-3">
        <CharacterPortrait src={image} name={name} className="h-16 w-16 shrink-0 rounded-2xl border border-white/10 bg-black/30" />
        <div className="flex gap-1">
          <button
            type="button"
            aria-label={`Eliminar ${name}`}
            onClick={(event) => {
              event.stopPropagation();
              onDelete();
            }}
            className="rounded-lg p-1.5 text-white/30 opacity-0 transition hover:bg-red-500/15 hover:text-red-300 focus:opacity-100 group-hover:opacity-100"
          >
            <Trash2 size={15} aria-hidden />
          </button>
          {pencil && (
            <span aria-hidden className="rounded-lg p-1.5 text-white/30 transition group-hover:text-white">
              <Pencil size={15} />
            </span>
          )}
        </div>
      </div>
      <div className="min-w-0">
        <h3 className="truncate text-lg font-bold text-white">{name}</h3>
        <p className="mt-0.5 truncate text-[11px] font-bold tracking-widest text-brand">{role}</p>
      </div>
      {children}
    </motion.div>
  );
}

/** The dashed tile after the last card. */
export function AddCharacterTile({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="flex h-full min-h-[180px] w-full flex-col items-center justify-center gap-3 rounded-3xl border-2 border-dashed border-white/10 p-6 text-white/40 transition hover:border-brand/50 hover:bg-brand/5 hover:text-white/80"
    >
      <span className="flex h-12 w-12 items-center justify-center rounded-full bg-white/5 text-2xl">+</span>
      <span className="font-bold">{label}</span>
    </button>
  );
}

/** Cards of the first screenful fade in 0.05 s apart; later ones come at once. */
export const cardEnterDelay = (position: number, firstPaint: boolean) => (firstPaint && position < 16 ? position * 0.05 : null);
