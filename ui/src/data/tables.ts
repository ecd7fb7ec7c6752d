// Column names of every table, the only names a statement built from a record may use:
// a record's other keys (computed fields such as `novel_title`) never reach the SQL text.
const COMMON = ["id", "novel_id", "created_at", "updated_at", "metadata", "secondary_novels"] as const;

export const TABLE_COLUMNS = {
  novels: [
    "id", "title", "description", "image", "categories", "tags", "saga", "status", "metadata",
    "created_at", "updated_at", "plotting_data", "language",
  ],
  chapters: [
    "id", "novel_id", "title", "content", "summary", "objective", "location", "characters", "order_index",
    "word_count", "status", "metadata", "created_at", "updated_at", "plotting_color", "arc_name", "tension_level",
  ],
  characters: [
    "id", "novel_id", "name", "description", "image", "role", "status", "biography", "metadata",
    "created_at", "updated_at", "secondary_novels",
  ],
  settings: [
    "id", "name", "alias", "avatar", "socials", "theme", "daily_goal", "streak", "last_write_date",
    "updated_at", "ai_enabled", "ai_provider", "ai_metadata",
  ],
  writing_stats: ["id", "date", "words_count", "goal"],
  locations: [...COMMON, "name", "type", "description", "image", "parent_id"],
  items: [...COMMON, "name", "type", "description", "image", "rarity", "parent_id", "parent_type"],
  factions: [...COMMON, "name", "type", "description", "image", "motto", "parent_id", "parent_type"],
  magic_systems: [...COMMON, "name", "type", "description", "power_source", "rules", "image"],
  cultures: [...COMMON, "name", "type", "description", "traditions", "beliefs", "image"],
  timeline_events: [...COMMON, "title", "event_date", "type", "description", "image"],
  bestiary_flora: [...COMMON, "name", "species_type", "description", "habitat", "image"],
  notes: ["id", "novel_id", "title", "content", "color", "created_at", "updated_at"],
  chapter_snapshots: ["id", "chapter_id", "content", "note", "created_at"],
  timelines: ["id", "novel_id", "title", "description", "metadata", "created_at", "updated_at"],
  plot_edges: ["id", "novel_id", "source", "target", "label", "type", "metadata", "style_type", "color"],
  lexicon: ["id", "novel_id", "word", "type", "created_at"],
  world_relationships: ["id", "novel_id", "source", "target", "label"],
} as const satisfies Record<string, readonly string[]>;

export type TableName = keyof typeof TABLE_COLUMNS;
export type ColumnOf<T extends TableName> = (typeof TABLE_COLUMNS)[T][number];
