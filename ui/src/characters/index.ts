// What other subsystems use of the characters subsystem (see README.md).
export { LazyCharacterSheet as CharacterSheet } from "./sheet/LazyCharacterSheet";
export type { CharacterSheetProps } from "./sheet/CharacterSheet";
export { useSheetOpening } from "./sheet/useSheetOpening";
export type { CharacterDraft, CharacterRecord } from "./sheet/sheetRules";
export type { CharacterRow, ItemRow, NamedRow, NovelRow } from "./sheet/sheetTypes";
export { CharactersPage } from "./page/CharactersPage";
export { WorldCastList, type WorldCastListProps } from "./cast/WorldCastList";
export { AddCharacterTile, CharacterCard, cardEnterDelay } from "./shared/CharacterCard";
export { belongsToCast } from "./cast/castRules";
export { loadWorldLists, NO_WORLD_LISTS, sheetWorldLists, type WorldLists } from "./shared/worldLists";
