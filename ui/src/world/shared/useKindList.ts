// A category's list: the kind's rows visible for the linked books, by name, and the actions on them.
import { useCallback, useEffect, useRef, useState } from "react";
import { useModals } from "@/frame/modals/ModalProvider";
import { pickColumns, type Obj } from "./sheetRules";
import type { CategoryProps, EntityRow, WorldKind } from "./types";
import { logFailure } from "@/frame/failures";

export interface KindList<Row> {
  /** Null until the first load has finished. */
  rows: Row[] | null;
  reload: () => Promise<void>;
  /** Stores a handed-over record; true when it was stored (the toast is shown either way). */
  save: (record: Row) => Promise<boolean>;
  askDelete: (row: Row) => void;
}

export function useKindList<Row extends EntityRow, Meta extends Obj>(kind: WorldKind<Row, Meta>, category: CategoryProps): KindList<Row> {
  const { showToast, openConfirmation } = useModals();
  const [rows, setRows] = useState<Row[] | null>(null);
  const { store, texts } = kind;
  const booksKey = category.activeNovelIds.join(",");
  const books = useRef(category.activeNovelIds);
  books.current = category.activeNovelIds;
  const latest = useRef(0);

  // A failed load is only logged: the list keeps what it showed. A slower earlier load never wins.
  const reload = useCallback(async () => {
    const request = ++latest.current;
    try {
      const loaded = await store.getForBooksByName(books.current);
      if (request === latest.current) setRows(loaded);
    } catch (error) {
      console.error(texts.loadLog, error);
    }
  }, [store, texts]);

  useEffect(() => {
    void reload();
  }, [reload, booksKey]);

  const save = useCallback(
    async (record: Row) => {
      const home = record.novel_id ?? category.novelId;
      try {
        // The id decides between insert and update; the other fields are the kind's columns.
        const columns = pickColumns({ ...record, novel_id: home }, kind.columns, kind.columnFallbacks);
        await store.save(home, (record.id === undefined ? columns : { ...columns, id: record.id }) as Partial<Row>);
      } catch (error) {
        console.error(texts.saveLog, error);
        showToast(texts.saveFailed, "error");
        return false;
      }
      showToast(texts.saved, "success");
      void reload();
      // Other categories pick this entry from the world lists: they show it (and its changes) at once.
      void category.reloadLists();
      return true;
    },
    [store, kind, texts, category, showToast, reload],
  );

  const askDelete = useCallback(
    (row: Row) => {
      openConfirmation({
        title: texts.deleteTitle,
        message: texts.deleteMessage(row.name),
        type: "danger",
        confirmText: "Eliminar",
        onConfirm: () => {
          // The row's own home book: the fallback store keeps it in that book's list.
          store.remove(row.novel_id ?? category.novelId, row.id).then(
            () => {
              void reload();
              void category.reloadLists();
              showToast(texts.deleted, "success");
            },
            logFailure("Error deleting entry:"),
          );
        },
      });
    },
    [store, texts, category, openConfirmation, showToast, reload],
  );

  return { rows, reload, save, askDelete };
}
