// A novel's special words. The database keeps a word once per exact spelling; the fallback store once
// per spelling ignoring letter case.
import { mockStorage } from "../fallback/mockStorage";
import { toRowId, type Id } from "../ids";
import type { Draft, LexiconWord } from "../records";
import { deleteRow } from "../sql";
import { onStore } from "./seam";

export function getLexicon(novelId: Id): Promise<LexiconWord[]> {
  return onStore({
    db: (db) => db.select("SELECT * FROM lexicon WHERE novel_id = $1", [toRowId(novelId)]) as Promise<LexiconWord[]>,
    fallback: () => mockStorage.getLexicon(novelId),
  });
}

/** Adds the word (type "fantasy" unless given); a word the novel already has is kept once. */
export function saveLexicon(novelId: Id, entry: Draft<LexiconWord>): Promise<LexiconWord> {
  return onStore({
    db: async (db) => {
      const novel = toRowId(novelId);
      const word = String(entry.word ?? "");
      await db.execute("INSERT INTO lexicon (novel_id, word, type) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING", [
        novel,
        word,
        entry.type ?? "fantasy",
      ]);
      const [stored] = await db.select("SELECT * FROM lexicon WHERE novel_id = $1 AND word = $2", [novel, word]);
      if (stored === undefined) throw new Error(`word not stored in lexicon of novel ${novel}`);
      return stored as LexiconWord;
    },
    fallback: () => mockStorage.saveLexicon(novelId, entry),
  });
}

export function deleteLexicon(novelId: Id, id: Id): Promise<void> {
  return onStore({
    db: (db) => deleteRow(db, "lexicon", toRowId(id)),
    fallback: () => mockStorage.deleteLexicon(novelId, id),
  });
}
