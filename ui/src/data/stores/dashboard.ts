// What the dashboard shows at a glance: the latest novels and characters, the totals, the first places of
// the world (for the writing suggestion) and the writer's profile. One operation for both stores.
import { mockStorage } from "../fallback/mockStorage";
import type { Character, EncyclopediaEntry, Novel, Settings } from "../records";
import { onStore } from "./seam";

export interface DashboardSummary {
  /** The three most recently changed novels, newest first. */
  recentNovels: Novel[];
  /** The four most recently changed characters with their novel's title (null without a novel). */
  recentCharacters: Array<Character & { novel_title: string | null }>;
  /** The first two locations, in table order. */
  firstLocations: EncyclopediaEntry[];
  totals: { words: number; characters: number; chapters: number; locations: number };
  profile: Settings | null;
}

const stampOf = (record: { updated_at?: string; created_at?: string }) => record.updated_at ?? record.created_at ?? "";
const newestFirst = <T extends { updated_at?: string; created_at?: string }>(records: T[]) =>
  [...records].sort((a, b) => (stampOf(a) < stampOf(b) ? 1 : stampOf(a) > stampOf(b) ? -1 : 0));

export function getDashboardSummary(): Promise<DashboardSummary> {
  return onStore({
    db: async (db) => {
      const [recentNovels, recentCharacters, firstLocations, totals, profile] = await Promise.all([
        db.select("SELECT * FROM novels ORDER BY updated_at DESC, id DESC LIMIT 3") as Promise<Novel[]>,
        db.select(
          "SELECT c.*, n.title AS novel_title FROM characters AS c LEFT JOIN novels AS n ON n.id = c.novel_id ORDER BY c.updated_at DESC, c.id DESC LIMIT 4",
        ) as Promise<Array<Character & { novel_title: string | null }>>,
        db.select("SELECT * FROM locations ORDER BY id LIMIT 2") as Promise<EncyclopediaEntry[]>,
        db.select<{ words: number; chapters: number; characters: number; locations: number }>(
          `SELECT (SELECT COALESCE(SUM(word_count), 0) FROM chapters) AS words, (SELECT COUNT(*) FROM chapters) AS chapters,
                  (SELECT COUNT(*) FROM characters) AS characters, (SELECT COUNT(*) FROM locations) AS locations`,
        ),
        db.select("SELECT * FROM settings WHERE id = 1") as Promise<Settings[]>,
      ]);
      const [counts] = totals;
      return {
        recentNovels,
        recentCharacters,
        firstLocations,
        totals: {
          words: Number(counts?.words) || 0,
          chapters: Number(counts?.chapters) || 0,
          characters: Number(counts?.characters) || 0,
          locations: Number(counts?.locations) || 0,
        },
        profile: profile[0] ?? null,
      };
    },
    fallback: () => {
      const novels = mockStorage.getNovels();
      const chapters = novels.flatMap((novel) => mockStorage.getChapters(novel.id));
      const characters = mockStorage.getAllCharacters();
      const locations = mockStorage.getAllLocations();
      return {
        recentNovels: newestFirst(novels).slice(0, 3),
        recentCharacters: newestFirst(characters).slice(0, 4),
        firstLocations: locations.slice(0, 2),
        totals: {
          words: chapters.reduce((sum, chapter) => sum + (Number(chapter.word_count) || 0), 0),
          chapters: chapters.length,
          characters: characters.length,
          locations: locations.length,
        },
        profile: mockStorage.getSettings(),
      };
    },
  });
}
