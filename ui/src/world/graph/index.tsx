// The world connection graph ("Grafo de Conexiones"): the entities of the linked books as nodes, and the
// relations the writer draws between them.
import { ReactFlowProvider } from "@xyflow/react";
import { useMemo } from "react";
import type { CategoryProps } from "../shared";
import { graphInput } from "./graphRules";
import { WorldGraph } from "./WorldGraph";

export function GraphScreen({ allNovels, activeNovelIds, lists, onBack }: CategoryProps) {
  const booksKey = activeNovelIds.join(",");
  // The linked books in their order: the first is the default book, under which new relations are filed.
  const books = useMemo(
    () => activeNovelIds.flatMap((id) => allNovels.filter((novel) => Number(novel.id) === Number(id))),
    [allNovels, booksKey],
  );
  const input = useMemo(() => graphInput(lists, activeNovelIds), [lists, booksKey]);
  return (
    <ReactFlowProvider>
      <WorldGraph key={booksKey} books={books} input={input} onBack={onBack} />
    </ReactFlowProvider>
  );
}
