// The schema a current file must have, written out by hand: [name, type, not null, default, primary key].
export type ColumnInfo = [name: string, type: string, notNull: 0 | 1, dflt: string | null, pk: number];

const ts = (name: string): ColumnInfo => [name, "DATETIME", 0, "CURRENT_TIMESTAMP", 0];
const id: ColumnInfo = ["id", "INTEGER", 0, null, 1];
const novelId: ColumnInfo = ["novel_id", "INTEGER", 0, null, 0];
const text = (name: string, dflt: string | null = null): ColumnInfo => [name, "TEXT", 0, dflt, 0];
const integer = (name: string, dflt: string | null = null): ColumnInfo => [name, "INTEGER", 0, dflt, 0];
const required = (name: string): ColumnInfo => [name, "TEXT", 1, null, 0];
const shared: ColumnInfo[] = [text("metadata"), ts("created_at"), ts("updated_at"), text("secondary_novels", "'[]'")];

/** Columns by table; order matters only where the test says so, the set always. */
export const EXPECTED_COLUMNS: Record<string, ColumnInfo[]> = {
  novels: [
    id, required("title"), text("description"), text("image"), text("categories"), text("tags"), text("saga"),
    text("status", "'active'"), text("metadata", "'{}'"), ts("created_at"), ts("updated_at"),
    text("plotting_data", "'{}'"), text("language", "'es-MX'"),
  ],
  chapters: [
    id, novelId, text("title"), text("content"), text("summary"), text("objective"), text("location"),
    text("characters"), integer("order_index"), integer("word_count", "0"), text("status", "'draft'"),
    text("metadata", "'{}'"), ts("created_at"), ts("updated_at"), text("plotting_color", "'#ec4899'"),
    text("arc_name"), integer("tension_level", "1"),
  ],
  characters: [
    id, novelId, required("name"), text("description"), text("image"), text("role"), text("status", "'active'"),
    text("biography"), text("metadata"), ts("created_at"), ts("updated_at"), text("secondary_novels", "'[]'"),
  ],
  settings: [
    ["id", "INTEGER", 0, "1", 1], text("name", "'Escritor Anónimo'"), text("alias", "'@autor'"), text("avatar"),
    text("socials", "'{}'"), text("theme", "'dark'"), integer("daily_goal", "1000"), integer("streak", "0"),
    text("last_write_date"), ts("updated_at"), integer("ai_enabled", "0"), text("ai_provider", "'openai'"),
    text("ai_metadata", "'{}'"),
  ],
  writing_stats: [id, text("date"), integer("words_count", "0"), integer("goal", "1000")],
  locations: [id, novelId, required("name"), text("type"), text("description"), text("image"), integer("parent_id"), ...shared],
  items: [
    id, novelId, required("name"), text("type"), text("description"), text("image"), text("rarity"),
    integer("parent_id"), text("parent_type"), ...shared,
  ],
  factions: [
    id, novelId, required("name"), text("type"), text("description"), text("image"), text("motto"),
    integer("parent_id"), text("parent_type"), ...shared,
  ],
  magic_systems: [
    id, novelId, required("name"), text("type"), text("description"), text("power_source"), text("rules"), text("image"), ...shared,
  ],
  cultures: [
    id, novelId, required("name"), text("type"), text("description"), text("traditions"), text("beliefs"), text("image"), ...shared,
  ],
  timeline_events: [
    id, novelId, required("title"), text("event_date"), text("type"), text("description"), text("image"), ...shared,
  ],
  bestiary_flora: [
    id, novelId, required("name"), text("species_type"), text("description"), text("habitat"), text("image"), ...shared,
  ],
  notes: [id, novelId, text("title"), text("content"), text("color", "'yellow'"), ts("created_at"), ts("updated_at")],
  chapter_snapshots: [id, integer("chapter_id"), text("content"), text("note"), ts("created_at")],
  timelines: [id, novelId, required("title"), text("description"), text("metadata", "'{}'"), ts("created_at"), ts("updated_at")],
  plot_edges: [
    ["id", "TEXT", 0, null, 1], novelId, text("source"), text("target"), text("label"), text("type", "'smoothstep'"),
    text("metadata", "'{}'"), text("style_type", "'smoothstep'"), text("color", "'#ec4899'"),
  ],
  lexicon: [id, novelId, required("word"), text("type", "'fantasy'"), ts("created_at")],
  world_relationships: [["id", "TEXT", 0, null, 1], novelId, text("source"), text("target"), text("label")],
};

/** Cascading references: table → "column → table.column" for each. */
export const EXPECTED_CASCADES: Record<string, string[]> = {
  chapters: ["novel_id → novels.id"],
  characters: ["novel_id → novels.id"],
  locations: ["novel_id → novels.id"],
  items: ["novel_id → novels.id"],
  factions: ["novel_id → novels.id"],
  magic_systems: ["novel_id → novels.id"],
  cultures: ["novel_id → novels.id"],
  timeline_events: ["novel_id → novels.id"],
  bestiary_flora: ["novel_id → novels.id"],
  notes: ["novel_id → novels.id"],
  chapter_snapshots: ["chapter_id → chapters.id"],
  timelines: ["novel_id → novels.id"],
  plot_edges: ["novel_id → novels.id"],
  lexicon: ["novel_id → novels.id"],
  world_relationships: ["novel_id → novels.id"],
};
