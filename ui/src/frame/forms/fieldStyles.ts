// The look of every form field, once: the dark inset box with the brand-coloured focus edge.
export const FIELD_CLASS =
  "w-full rounded-xl border border-white/10 bg-black/30 px-4 py-3 text-sm text-white outline-none transition placeholder:text-white/30 focus:border-brand disabled:opacity-50";

/** Smaller fields for dense panels (the chapter settings, the sheets' side columns). */
export const COMPACT_FIELD_CLASS =
  "w-full rounded-xl border border-white/10 bg-black/20 px-3 py-2 text-sm text-white/90 outline-none transition placeholder:text-white/30 focus:border-brand/60 disabled:opacity-50";

export const LABEL_CLASS = "mb-2 block text-xs font-semibold uppercase tracking-wider text-white/50";
