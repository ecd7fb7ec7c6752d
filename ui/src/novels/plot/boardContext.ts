// What every card, note, token and connection on the canvas reads besides its own data: the chosen
// character path, the cast, and the board's actions. Kept apart so that actions never change.
import { createContext, useContext } from "react";
import type { Chapter, Character } from "@/data/records";

export interface BoardView {
  /** The character whose path is shown; null shows no path. */
  pathCharacterId: number | null;
  castById: ReadonlyMap<string, Character>;
  highlighted: ReadonlySet<string>;
}

export interface BoardActions {
  editChapter: (chapter: Chapter) => void;
  setNoteContent: (id: string, content: string) => void;
  removeItem: (id: string) => void;
  removeConnection: (id: string) => void;
}

export const BoardViewContext = createContext<BoardView>({ pathCharacterId: null, castById: new Map(), highlighted: new Set() });

export const BoardActionsContext = createContext<BoardActions | null>(null);

export function useBoardActions(): BoardActions {
  const actions = useContext(BoardActionsContext);
  if (actions === null) throw new Error("board items must be inside the plot board");
  return actions;
}
