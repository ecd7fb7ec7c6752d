// Edits of the working character as small functions, so the tabs say what they change and nothing else.
import type { CharacterMetadata } from "@/data/characterMetadata";
import type { CharacterDraft, WorkingCharacter } from "./sheetRules";

export type Edit = (working: WorkingCharacter) => WorkingCharacter;
export type ApplyEdit = (edit: Edit) => void;

type Group = "vitals" | "physical" | "psychology" | "narrative" | "visuals";

export const editRow =
  <K extends keyof CharacterDraft>(field: K, value: CharacterDraft[K]): Edit =>
  (working) => ({ ...working, row: { ...working.row, [field]: value } });

export const editGroup =
  <G extends Group, K extends keyof CharacterMetadata[G]>(group: G, field: K, value: CharacterMetadata[G][K]): Edit =>
  (working) => ({ ...working, metadata: { ...working.metadata, [group]: { ...working.metadata[group], [field]: value } } });

export const editMetadata =
  (change: (metadata: CharacterMetadata) => CharacterMetadata): Edit =>
  (working) => ({ ...working, metadata: change(working.metadata) });

/** Replaces the entry with that id in one of the metadata's lists. */
export const editListEntry =
  <L extends "traits" | "gallery" | "customAttributes" | "loadout">(list: L, id: string, changes: Partial<CharacterMetadata[L][number]>): Edit =>
  (working) => ({
    ...working,
    metadata: {
      ...working.metadata,
      [list]: (working.metadata[list] as Array<{ id: string }>).map((entry) => (entry.id === id ? { ...entry, ...changes } : entry)),
    },
  });

export const removeListEntry =
  <L extends "traits" | "gallery" | "customAttributes" | "loadout">(list: L, id: string): Edit =>
  (working) => ({
    ...working,
    metadata: { ...working.metadata, [list]: (working.metadata[list] as Array<{ id: string }>).filter((entry) => entry.id !== id) },
  });
