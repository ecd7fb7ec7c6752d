// Plain rules behind the shared dialogs' forms.

/** Splits a comma-separated tags text: each part trimmed, empty parts dropped. */
export function parseTags(text: string): string[] {
  return text
    .split(",")
    .map((part) => part.trim())
    .filter((part) => part !== "");
}

/** The daily goal field read as a whole number (leading digits only); null unless it is above 0. */
export function parseDailyGoal(text: string): number | null {
  const goal = Number.parseInt(text, 10);
  return Number.isFinite(goal) && goal > 0 ? goal : null;
}

export const GOAL_PRESETS = [250, 500, 1000, 2000] as const;

export function isPresetSelected(fieldText: string, preset: number): boolean {
  return fieldText === String(preset);
}

export const NOVEL_CATEGORIES = ["Fantasía", "Ciencia Ficción", "Misterio", "Romance", "Terror", "Drama"] as const;

export const CONNECTION_COLORS = [
  "#ec4899",
  "#3b82f6",
  "#10b981",
  "#f59e0b",
  "#8b5cf6",
  "#ef4444",
  "#06b6d4",
  "#ffffff",
] as const;

export function toggleCategory(chosen: readonly string[], name: string): string[] {
  return chosen.includes(name) ? chosen.filter((c) => c !== name) : [...chosen, name];
}

/** The novel dialog's form. */
export interface NovelForm {
  title: string;
  description: string;
  image: string;
  categories: string[];
  tags: string;
  isSaga: boolean;
  sagaName: string;
}

/** What the dialog hands to its save action: the form with `tags` as a list and `saga` (null when not a saga). */
export interface NovelDialogResult extends Omit<NovelForm, "tags"> {
  tags: string[];
  saga: string | null;
}

/** The parts of a stored novel the dialog shows when editing. */
export interface NovelDialogInitial {
  title?: string | null;
  description?: string | null;
  image?: string | null;
  categories?: readonly string[] | null;
  tags?: readonly string[] | string | null;
  saga?: string | null;
}

export const EMPTY_NOVEL_FORM: NovelForm = {
  title: "",
  description: "",
  image: "",
  categories: [],
  tags: "",
  isSaga: false,
  sagaName: "",
};

export function novelFormFrom(initial: NovelDialogInitial | null | undefined): NovelForm {
  if (!initial) return { ...EMPTY_NOVEL_FORM, categories: [] };
  const tags = initial.tags;
  return {
    title: initial.title ?? "",
    description: initial.description ?? "",
    image: initial.image ?? "",
    categories: Array.isArray(initial.categories) ? [...initial.categories] : [],
    tags: typeof tags === "string" ? tags : Array.isArray(tags) ? tags.join(", ") : "",
    isSaga: Boolean(initial.saga),
    sagaName: initial.saga ?? "",
  };
}

/** Null when the form cannot be saved (the title is required). */
export function novelDialogResult(form: NovelForm): NovelDialogResult | null {
  if (form.title.trim() === "") return null;
  return { ...form, tags: parseTags(form.tags), saga: form.isSaga ? form.sagaName : null };
}
