// The world cast ("Personajes y Elenco"): the characters subsystem's list of the characters of the books
// linked to the open world, given the rows the hub already holds for the sheet's world links and inventory.
import { useMemo } from "react";
import { sheetWorldLists, WorldCastList } from "@/characters";
import type { CategoryProps } from "../../shared";

export function CastScreen({ novelId, activeNovelIds, allNovels, lists, onBack }: CategoryProps) {
  const sheetLists = useMemo(() => sheetWorldLists(lists), [lists]);
  const novels = useMemo(() => allNovels.map((novel) => ({ ...novel, id: Number(novel.id), title: String(novel.title ?? "") })), [allNovels]);
  return <WorldCastList novelId={novelId} activeNovelIds={activeNovelIds} allNovels={novels} onBack={onBack} {...sheetLists} />;
}
