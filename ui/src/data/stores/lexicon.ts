// A novel's special words. The database keeps a word once per exact spelling; the fallback store once
// per spelling ignoring letter case. With the host, the window's spell checker gets every novel's words
// as its personal word list whenever a lexicon is read or changed, so it never marks them.
import { spellingSetWords } from "@/host/services";
import type { Database } from "../database";
import { mockStorage } from "../fallback/mockStorage";
import { toRowId, type Id } from "../ids";
import type { Draft, LexiconWord } from "../records";
import { deleteRow } from "../sql";
import { onStore } from "./seam";

/** Never fails the lexicon operation it follows: a stale word list only underlines a word. */
function followInSpelling(db: Database): void {
  db.select<{ word: string }>("SELECT DISTINCT word FROM lexicon")
    .then((rows) => spellingSetWords(rows.map((row) => row.word)))
    .catch((error: unknown) => console.error("Failed to update the spelling word list:", error));
}

export function getLexicon(novelId: Id): Promise<LexiconWord[]> {
  return onStore({
    db: (db) => {
      followInSpelling(db);
      return db.select("SELECT * FROM lexicon WHERE novel_id = $1", [toRowId(novelId)]) as Promise<LexiconWord[]>;
    },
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
      followInSpelling(db);
      return stored as LexiconWord;
    },
    fallback: () => mockStorage.saveLexicon(novelId, entry),
  });
}

export function deleteLexicon(novelId: Id, id: Id): Promise<void> {
  return onStore({
    db: async (db) => {
      await deleteRow(db, "lexicon", toRowId(id));
      followInSpelling(db);
    },
    fallback: () => mockStorage.deleteLexicon(novelId, id),
  });
}
