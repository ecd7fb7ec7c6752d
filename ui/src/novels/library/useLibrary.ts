// The library's data: the list as loaded, and the actions that change it and load it again.
import { useCallback, useEffect, useState } from "react";
import { deleteNovel, getNovelsWithCounts, setNovelStatus } from "@/data/stores/novels";
import { useModals } from "@/frame/modals/ModalProvider";
import { runLogged } from "@/frame/failures";
import { archiveConfirmation, deleteConfirmation, toLibraryEntry, type LibraryEntry } from "./libraryRules";

export interface Library {
  /** Null until the first load has finished. */
  entries: LibraryEntry[] | null;
  reload: () => Promise<void>;
  askArchive: (entry: LibraryEntry) => void;
  askDelete: (entry: LibraryEntry) => void;
}

export function useLibrary(): Library {
  const { openConfirmation } = useModals();
  const [entries, setEntries] = useState<LibraryEntry[] | null>(null);

  // A failed load keeps what the page showed last.
  const reload = useCallback(async () => {
    try {
      const rows = await getNovelsWithCounts();
      setEntries(rows.map(toLibraryEntry));
    } catch (error) {
      console.error("Error loading novels:", error);
    }
  }, []);

  useEffect(() => {
    void reload();
  }, [reload]);

  const act = useCallback(
    (what: string, action: () => Promise<void>) => () => runLogged(`Error ${what}:`, action, reload),
    [reload],
  );

  const askArchive = useCallback(
    (entry: LibraryEntry) => {
      const { nextStatus, ...texts } = archiveConfirmation(entry);
      openConfirmation({ ...texts, type: "info", onConfirm: act("archiving novel", () => setNovelStatus(entry.id, nextStatus)) });
    },
    [openConfirmation, act],
  );

  const askDelete = useCallback(
    (entry: LibraryEntry) => {
      openConfirmation({ ...deleteConfirmation(entry), type: "danger", onConfirm: act("deleting novel", () => deleteNovel(entry.id)) });
    },
    [openConfirmation, act],
  );

  return { entries, reload, askArchive, askDelete };
}
