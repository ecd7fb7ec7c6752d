// What the plot board keeps while the workspace is open: the stored connections (with the handles of
// those drawn since it opened), the notes and tokens, and the operations that store each of them.
import { useCallback, useEffect, useState } from "react";
import { setChapterPositions } from "@/data/stores/chapters";
import { saveBoardNodes } from "@/data/stores/novels";
import { getEdges, saveEdges } from "@/data/stores/plotEdges";
import { logFailure } from "@/frame/failures";
import { readBoardItems, readConnection, toStoredEdge, type BoardItem, type Connection, type XY } from "./boardRules";

export interface PlotData {
  /** Null until the connections have been read. */
  connections: readonly Connection[] | null;
  items: readonly BoardItem[];
  /** Stores the cards' new places, then reads the chapter list again. */
  updatePositions: (moves: readonly { id: string; position: XY }[]) => void;
  /** Replaces the stored connections by the list. */
  updateConnections: (list: readonly Connection[]) => void;
  /** Replaces the stored notes and tokens by the list. */
  updateItems: (list: readonly BoardItem[]) => void;
}

interface PlotNovel {
  id: number;
  plotting_data: Record<string, unknown>;
}

// Store errors leave the board as it is shown; the next change stores the whole list again.

export function usePlotData(novel: PlotNovel, reloadChapters: () => Promise<void>): PlotData {
  const novelId = novel.id;
  const [connections, setConnections] = useState<readonly Connection[] | null>(null);
  // Read once: the page is built anew for each novel, and from then on the board's list is the one stored.
  const [items, setItems] = useState<readonly BoardItem[]>(() => readBoardItems(novel.plotting_data.nodes));

  useEffect(() => {
    let gone = false;
    setConnections(null);
    getEdges(novelId).then(
      (rows) => {
        if (!gone) setConnections(rows.map(readConnection));
      },
      logFailure("Error loading plot edges:"),
    );
    return () => {
      gone = true;
    };
  }, [novelId]);

  const updatePositions = useCallback(
    (moves: readonly { id: string; position: XY }[]) => {
      setChapterPositions(novelId, moves)
        .then(reloadChapters)
        .catch(logFailure("Error saving chapter position:"));
    },
    [novelId, reloadChapters],
  );

  const updateConnections = useCallback(
    (list: readonly Connection[]) => {
      setConnections(list);
      saveEdges(novelId, list.map(toStoredEdge)).catch(logFailure("Error saving plot edges:"));
    },
    [novelId],
  );

  const updateItems = useCallback(
    (list: readonly BoardItem[]) => {
      setItems(list);
      saveBoardNodes(novelId, list).catch(logFailure("Error saving board nodes:"));
    },
    [novelId],
  );

  return { connections, items, updatePositions, updateConnections, updateItems };
}
