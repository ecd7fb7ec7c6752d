// The plot board's stored places and notes, one table run on each store: the fallback store in the unit
// tests and the database of a real host in the end-to-end tests.
import { expect } from "vitest";
import { safeParse } from "../safeParse";
import { getChapters, saveChapter, setChapterPositions } from "../stores/chapters";
import { getNovel, saveBoardNodes, saveNovel } from "../stores/novels";

export interface BoardCase {
  name: string;
  /** The chapter's metadata before the card is moved. */
  metadata: unknown;
  /** Its metadata afterwards, decoded. */
  after: Record<string, unknown>;
}

export const POSITION_CASES: BoardCase[] = [
  { name: "keeps the other keys", metadata: '{"notebook":"pistas","position":{"x":1,"y":1}}', after: { notebook: "pistas", position: { x: -40.5, y: 700 } } },
  { name: "starts empty metadata as an object", metadata: "", after: { position: { x: -40.5, y: 700 } } },
  { name: "replaces metadata that cannot be read", metadata: "{roto", after: { position: { x: -40.5, y: 700 } } },
  { name: "replaces metadata that is not an object", metadata: "[1,2]", after: { position: { x: -40.5, y: 700 } } },
];

export async function runPositionCase(board: BoardCase): Promise<void> {
  const novel = await saveNovel({ title: `Tablero ${board.name}` });
  const moved = await saveChapter(novel.id, { title: "Uno", order_index: 1, metadata: board.metadata as string });
  const still = await saveChapter(novel.id, { title: "Dos", order_index: 2, metadata: '{"position":{"x":3,"y":4}}' });
  await setChapterPositions(novel.id, [
    { id: moved.id, position: { x: -40.5, y: 700 } },
    { id: 987654321, position: { x: 1, y: 1 } },
  ]);
  const [first, second] = await getChapters(novel.id);
  expect(safeParse(first?.metadata, null)).toEqual(board.after);
  expect(safeParse(second?.metadata, null)).toEqual({ position: { x: 3, y: 4 } });
  expect(second?.id).toBe(still.id);
}

/** The notes and tokens go into `plotting_data.nodes`; other keys stay, unreadable data starts again. */
export async function runBoardNodesCase(): Promise<void> {
  const nodes = [
    { id: "note-1", type: "noteNode", position: { x: 100, y: 100 }, data: { content: "Ojo: \"la\" daga" } },
    { id: "char-2-3", type: "characterNode", position: { x: 5, y: 6 }, data: { characterId: 2, name: "Ilse", image: null } },
  ];
  const kept = await saveNovel({ title: "Con otras claves", plotting_data: { zoom: 2, nodes: [] } });
  await saveBoardNodes(kept.id, nodes);
  expect(safeParse((await getNovel(kept.id))?.plotting_data, null)).toEqual({ zoom: 2, nodes });

  const broken = await saveNovel({ title: "Datos rotos", plotting_data: "{roto" });
  await saveBoardNodes(broken.id, nodes);
  await saveBoardNodes(broken.id, nodes.slice(1));
  expect(safeParse((await getNovel(broken.id))?.plotting_data, null)).toEqual({ nodes: nodes.slice(1) });

  await expect(saveBoardNodes(987654321, nodes)).rejects.toThrow();
}
