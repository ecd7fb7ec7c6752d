// Backup and restore on the browser fallback store: the same archive, built from and put back into the
// store's keys.
import { mockStorage } from "../fallback/mockStorage";
import {
  chaptersKey, charactersKey, edgesKey, lexiconKey, NOVELS_KEY, SETTINGS_KEY, snapshotsKey, WRITING_STATS_KEY,
} from "../fallback/keys";
import { writeJson } from "../fallback/storage";
import { BLANK_KEY_SET, type BackupDocument, type BackupRow } from "./archive";

type Rows = readonly object[];

export function fallbackBackupDocument(now: Date): BackupDocument {
  const novels = mockStorage.getNovels();
  const lists = {
    chapters: [] as object[], characters: [] as object[], locations: [] as object[], items: [] as object[],
    factions: [] as object[], magic_systems: [] as object[], cultures: [] as object[],
    timeline_events: [] as object[], bestiary: [] as object[],
    chapter_snapshots: [] as object[], plot_edges: [] as object[], lexicon: [] as object[],
  };
  for (const novel of novels) {
    const id = novel.id;
    const chapters = mockStorage.getChapters(id);
    lists.chapters.push(...chapters);
    lists.characters.push(...mockStorage.getCharacters(id));
    lists.locations.push(...mockStorage.getLocations(id));
    lists.items.push(...mockStorage.getItems(id));
    lists.factions.push(...mockStorage.getFactions(id));
    lists.magic_systems.push(...mockStorage.getMagicSystems(id));
    lists.cultures.push(...mockStorage.getCultures(id));
    lists.timeline_events.push(...mockStorage.getTimelineEvents(id));
    lists.bestiary.push(...mockStorage.getBestiary(id));
    for (const chapter of chapters) lists.chapter_snapshots.push(...mockStorage.getSnapshots(chapter.id));
    lists.plot_edges.push(...mockStorage.getEdges(id));
    lists.lexicon.push(...mockStorage.getLexicon(id));
  }
  const asRows = (rows: Rows) => rows as BackupRow[];
  return {
    version: "1.0",
    timestamp: now.toISOString(),
    novels: asRows(novels),
    chapters: asRows(lists.chapters),
    characters: asRows(lists.characters),
    locations: asRows(lists.locations),
    items: asRows(lists.items),
    factions: asRows(lists.factions),
    magic_systems: asRows(lists.magic_systems),
    cultures: asRows(lists.cultures),
    timeline_events: asRows(lists.timeline_events),
    bestiary: asRows(lists.bestiary),
    settings: [{ ...mockStorage.getSettings(), ai_metadata: BLANK_KEY_SET }],
    writing_stats: asRows(mockStorage.getDailyStats()),
    notes: [],
    chapter_snapshots: asRows(lists.chapter_snapshots),
    timelines: [],
    plot_edges: asRows(lists.plot_edges),
    lexicon: asRows(lists.lexicon),
    world_relationships: [],
  };
}

function ofNovel(rows: BackupRow[] | undefined, id: unknown): BackupRow[] {
  return (rows ?? []).filter((row) => String(row.novel_id) === String(id));
}

/** Replaces the store's entries with the document's; notes have no place in this store. */
export function restoreFallback(document: BackupDocument): void {
  const novels = document.novels ?? [];
  writeJson(NOVELS_KEY, novels);
  const settings = document.settings?.[0];
  writeJson(SETTINGS_KEY, settings === undefined ? {} : { ...settings, ai_metadata: BLANK_KEY_SET });
  writeJson(WRITING_STATS_KEY, document.writing_stats ?? []);
  const perNovel: [string, BackupRow[] | undefined][] = [
    ["locations_", document.locations], ["items_", document.items], ["factions_", document.factions],
    ["magic_", document.magic_systems], ["cultures_", document.cultures], ["timeline_", document.timeline_events],
    ["bestiary_", document.bestiary],
  ];
  for (const novel of novels) {
    const id = novel.id;
    writeJson(chaptersKey(id), ofNovel(document.chapters, id));
    writeJson(charactersKey(id), ofNovel(document.characters, id));
    for (const [prefix, rows] of perNovel) writeJson(`${prefix}${String(id)}`, ofNovel(rows, id));
    if (document.plot_edges !== undefined) writeJson(edgesKey(id), ofNovel(document.plot_edges, id));
    if (document.lexicon !== undefined) writeJson(lexiconKey(id), ofNovel(document.lexicon, id));
  }
  if (document.chapter_snapshots !== undefined) {
    for (const chapter of document.chapters ?? []) {
      const mine = document.chapter_snapshots.filter((row) => String(row.chapter_id) === String(chapter.id));
      writeJson(snapshotsKey(chapter.id), mine);
    }
  }
}
