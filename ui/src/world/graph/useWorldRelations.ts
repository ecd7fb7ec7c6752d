// The relations drawn on the graph: loaded for the selected books whenever they change, edited in memory,
// stored only by "Guardar Relaciones".
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { getWorldRelationships, saveWorldRelationships } from "@/data/stores/worldRelationships";
import { useModals } from "@/frame/modals/ModalProvider";
import { filedUnder, newRelation, relationsFromRows, relationsSignature, rowsFromRelations, type Relation } from "./graphRules";
import { logFailure } from "@/frame/failures";

export interface WorldRelations {
  relations: Relation[];
  /** Whether the list differs from what was last loaded or stored. */
  dirty: boolean;
  /** True from the start of a save until 800 ms after its end. */
  saving: boolean;
  add: (source: string, target: string, label: string) => void;
  remove: (id: string) => void;
  save: () => Promise<void>;
}

const SAVED_MARK_MS = 800;

export function useWorldRelations(books: readonly number[]): WorldRelations {
  const { showToast } = useModals();
  const [relations, setRelations] = useState<Relation[]>([]);
  const [baseline, setBaseline] = useState(() => relationsSignature([]));
  const [saving, setSaving] = useState(false);
  const latest = useRef(0);
  const current = useRef(relations);
  current.current = relations;
  const booksKey = books.join(",");
  const booksRef = useRef(books);
  booksRef.current = books;

  // A new set of books replaces the list with their relations (a failed load keeps it); a slower earlier
  // load never wins.
  useEffect(() => {
    const ids = booksRef.current;
    if (ids.length === 0) return;
    const request = ++latest.current;
    getWorldRelationships(ids).then(
      (rows) => {
        if (request !== latest.current) return;
        const loaded = relationsFromRows(rows);
        setRelations(loaded);
        setBaseline(relationsSignature(loaded));
      },
      logFailure("Failed to load relations"),
    );
  }, [booksKey]);

  const add = useCallback((source: string, target: string, label: string) => {
    setRelations((list) => [...list, newRelation(list, source, target, label, Date.now())]);
  }, []);

  const remove = useCallback((id: string) => setRelations((list) => list.filter((relation) => relation.id !== id)), []);

  const save = useCallback(async () => {
    const ids = booksRef.current;
    const firstBook = ids[0];
    if (firstBook === undefined) return;
    const written = current.current;
    setSaving(true);
    try {
      await saveWorldRelationships(ids, rowsFromRelations(written));
      setBaseline(relationsSignature(written));
      setRelations((list) => (list === written ? filedUnder(list, firstBook) : list));
    } catch (error) {
      console.error("Save failed", error);
      showToast("No se pudieron guardar las relaciones.", "error");
    } finally {
      setTimeout(() => setSaving(false), SAVED_MARK_MS);
    }
  }, [showToast]);

  const dirty = useMemo(() => relationsSignature(relations) !== baseline, [relations, baseline]);
  return { relations, dirty, saving, add, remove, save };
}
