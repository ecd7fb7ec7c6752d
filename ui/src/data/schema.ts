// The schema set-up that runs at every load: creates a new file, or brings an older one up to date.
// It reads the whole schema once up front, so on a file that is already current it costs a few calls.
import type { Database } from "./database";
import { ENCYCLOPEDIA_KINDS, SHARED_KINDS } from "./kinds";
import { setUpSearchIndex, type SchemaNames } from "./search/indexSetup";

const CREATE = {
  novels: `CREATE TABLE IF NOT EXISTS novels (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    description TEXT,
    image TEXT,
    categories TEXT,
    tags TEXT,
    saga TEXT,
    status TEXT DEFAULT 'active',
    metadata TEXT DEFAULT '{}',
    created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    updated_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    plotting_data TEXT DEFAULT '{}',
    language TEXT DEFAULT 'es-MX'
  )`,
  chapters: `CREATE TABLE IF NOT EXISTS chapters (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    novel_id INTEGER,
    title TEXT,
    content TEXT,
    summary TEXT,
    objective TEXT,
    location TEXT,
    characters TEXT,
    order_index INTEGER,
    word_count INTEGER DEFAULT 0,
    status TEXT DEFAULT 'draft',
    metadata TEXT DEFAULT '{}',
    created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    updated_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    plotting_color TEXT DEFAULT '#ec4899',
    arc_name TEXT,
    tension_level INTEGER DEFAULT 1,
    FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE
  )`,
  characters: `CREATE TABLE IF NOT EXISTS characters (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    novel_id INTEGER,
    name TEXT NOT NULL,
    description TEXT,
    image TEXT,
    role TEXT,
    status TEXT DEFAULT 'active',
    biography TEXT,
    metadata TEXT,
    created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    updated_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    secondary_novels TEXT DEFAULT '[]',
    FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE
  )`,
  settings: `CREATE TABLE IF NOT EXISTS settings (
    id INTEGER PRIMARY KEY DEFAULT 1,
    name TEXT DEFAULT 'Escritor Anónimo',
    alias TEXT DEFAULT '@autor',
    avatar TEXT,
    socials TEXT DEFAULT '{}',
    theme TEXT DEFAULT 'dark',
    daily_goal INTEGER DEFAULT 1000,
    streak INTEGER DEFAULT 0,
    last_write_date TEXT,
    updated_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    ai_enabled INTEGER DEFAULT 0,
    ai_provider TEXT DEFAULT 'openai',
    ai_metadata TEXT DEFAULT '{}'
  )`,
  writing_stats: `CREATE TABLE IF NOT EXISTS writing_stats (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    date TEXT UNIQUE,
    words_count INTEGER DEFAULT 0,
    goal INTEGER DEFAULT 1000
  )`,
  locations: encyclopediaTable("locations", "name TEXT NOT NULL, type TEXT, description TEXT, image TEXT, parent_id INTEGER"),
  items: encyclopediaTable(
    "items",
    "name TEXT NOT NULL, type TEXT, description TEXT, image TEXT, rarity TEXT, parent_id INTEGER, parent_type TEXT",
  ),
  factions: encyclopediaTable(
    "factions",
    "name TEXT NOT NULL, type TEXT, description TEXT, image TEXT, motto TEXT, parent_id INTEGER, parent_type TEXT",
  ),
  magic_systems: encyclopediaTable(
    "magic_systems",
    "name TEXT NOT NULL, type TEXT, description TEXT, power_source TEXT, rules TEXT, image TEXT",
  ),
  cultures: encyclopediaTable(
    "cultures",
    "name TEXT NOT NULL, type TEXT, description TEXT, traditions TEXT, beliefs TEXT, image TEXT",
  ),
  timeline_events: encyclopediaTable(
    "timeline_events",
    "title TEXT NOT NULL, event_date TEXT, type TEXT, description TEXT, image TEXT",
  ),
  bestiary_flora: encyclopediaTable(
    "bestiary_flora",
    "name TEXT NOT NULL, species_type TEXT, description TEXT, habitat TEXT, image TEXT",
  ),
  notes: `CREATE TABLE IF NOT EXISTS notes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    novel_id INTEGER,
    title TEXT,
    content TEXT,
    color TEXT DEFAULT 'yellow',
    created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    updated_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE
  )`,
  chapter_snapshots: `CREATE TABLE IF NOT EXISTS chapter_snapshots (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    chapter_id INTEGER,
    content TEXT,
    note TEXT,
    created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (chapter_id) REFERENCES chapters (id) ON DELETE CASCADE
  )`,
  timelines: `CREATE TABLE IF NOT EXISTS timelines (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    novel_id INTEGER,
    title TEXT NOT NULL,
    description TEXT,
    metadata TEXT DEFAULT '{}',
    created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    updated_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE
  )`,
  plot_edges: `CREATE TABLE IF NOT EXISTS plot_edges (
    id TEXT PRIMARY KEY,
    novel_id INTEGER,
    source TEXT,
    target TEXT,
    label TEXT,
    type TEXT DEFAULT 'smoothstep',
    metadata TEXT DEFAULT '{}',
    style_type TEXT DEFAULT 'smoothstep',
    color TEXT DEFAULT '#ec4899',
    FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE
  )`,
  lexicon: `CREATE TABLE IF NOT EXISTS lexicon (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    novel_id INTEGER,
    word TEXT NOT NULL,
    type TEXT DEFAULT 'fantasy',
    created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    UNIQUE(novel_id, word),
    FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE
  )`,
  // The graph saves by replacing a book's rows, so its connections go with a deleted book.
  world_relationships: `CREATE TABLE IF NOT EXISTS world_relationships (
    id TEXT PRIMARY KEY,
    novel_id INTEGER,
    source TEXT,
    target TEXT,
    label TEXT,
    FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE
  )`,
} as const;

type Table = keyof typeof CREATE;

function encyclopediaTable(name: string, ownColumns: string): string {
  return `CREATE TABLE IF NOT EXISTS ${name} (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    novel_id INTEGER,
    ${ownColumns},
    metadata TEXT,
    created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    updated_at DATETIME DEFAULT CURRENT_TIMESTAMP,
    secondary_novels TEXT DEFAULT '[]',
    FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE
  )`;
}

/** A column to add: its name and the rest of its declaration. */
type Addition = readonly [name: string, declaration: string];

// Triggers come with a null column: the search index's set-up reads their names.
const ALL_SCHEMA_COLUMNS =
  "SELECT m.type AS type, m.name AS tbl, p.name AS col FROM sqlite_master AS m LEFT JOIN pragma_table_info(m.name) AS p WHERE m.type IN ('table', 'trigger')";

/**
 * What the set-up knows of the file's tables. `columns` is the snapshot read up front (null when that read
 * failed: then every step asks the file itself, as a plain run of the statements would). Tables this run
 * creates are complete by construction, so no addition applies to them.
 */
class SchemaView {
  private readonly createdNow = new Set<Table>();

  private constructor(
    private readonly db: Database,
    private readonly columns: Map<string, Set<string>> | null,
    private readonly triggers: ReadonlySet<string> | null,
  ) {}

  static async read(db: Database): Promise<SchemaView> {
    try {
      const rows = await db.select<{ type: string; tbl: string; col: string | null }>(ALL_SCHEMA_COLUMNS);
      const columns = new Map<string, Set<string>>();
      const triggers = new Set<string>();
      for (const { type, tbl, col } of rows) {
        if (type === "trigger") {
          triggers.add(tbl);
          continue;
        }
        const set = columns.get(tbl) ?? new Set<string>();
        if (col !== null) set.add(col);
        columns.set(tbl, set);
      }
      return new SchemaView(db, columns, triggers);
    } catch {
      return new SchemaView(db, null, null);
    }
  }

  /** The tables and triggers of the file now: the snapshot with this run's tables, or asked afresh. */
  async names(): Promise<SchemaNames> {
    if (this.columns !== null && this.triggers !== null) {
      return { tables: new Set([...this.columns.keys(), ...this.createdNow]), triggers: this.triggers };
    }
    const rows = await this.db.select<{ type: string; name: string }>(
      "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'trigger')",
    );
    const of = (type: string) => new Set(rows.filter((row) => row.type === type).map((row) => row.name));
    return { tables: of("table"), triggers: of("trigger") };
  }

  /** CREATE TABLE IF NOT EXISTS, skipped when the snapshot already holds the table. */
  async create(table: Table): Promise<void> {
    if (this.columns?.has(table)) return;
    await this.db.execute(CREATE[table]);
    if (this.columns !== null) this.createdNow.add(table);
  }

  /** Guarded form (steps 3 and 4): read the columns, add each missing one; any failure propagates. */
  async addMissing(table: Table, additions: readonly Addition[]): Promise<void> {
    if (this.createdNow.has(table)) return;
    const present = this.columns?.get(table) ?? (await this.readColumns(table));
    for (const [name, declaration] of additions) {
      if (present.has(name)) continue;
      await this.alter(table, name, declaration);
      present.add(name);
    }
  }

  /**
   * Silent form: the additions run in order as one attempt; the first failure (the column is already
   * there, or the table is missing) ends the attempt and is ignored. Known outcomes are not re-tried.
   */
  async tryAdd(table: Table, additions: readonly Addition[]): Promise<void> {
    if (this.createdNow.has(table)) return;
    const present = this.columns === null ? null : this.columns.get(table);
    if (present === undefined) return; // not in the file: ALTER TABLE would fail
    for (const [name, declaration] of additions) {
      if (present?.has(name)) return; // ALTER TABLE would fail and end the attempt
      try {
        await this.alter(table, name, declaration);
      } catch {
        return;
      }
      present?.add(name);
    }
  }

  private async readColumns(table: Table): Promise<Set<string>> {
    const rows = await this.db.select<{ name: string }>(`PRAGMA table_info(${table})`);
    return new Set(rows.map((row) => row.name));
  }

  private async alter(table: Table, name: string, declaration: string): Promise<void> {
    await this.db.execute(`ALTER TABLE ${table} ADD COLUMN ${name} ${declaration}`);
  }
}

async function ignoringFailure(step: () => Promise<void>): Promise<void> {
  try {
    await step();
  } catch {
    // These steps run on every start and fail harmlessly where the file already has what they add.
  }
}

export async function setUpSchema(db: Database): Promise<void> {
  const schema = await SchemaView.read(db);

  // The first tables; a failure here ends the set-up.
  for (const table of ["novels", "chapters", "characters", "settings", "writing_stats"] as const) {
    await schema.create(table);
  }

  // The one settings row.
  const settingsRow = await db.select("SELECT id FROM settings WHERE id = 1");
  if (settingsRow.length === 0) {
    await db.execute("INSERT INTO settings (id, name, alias) VALUES (1, $1, $2)", ["Escritor Anónimo", "@autor"]);
  }

  // Settings columns of older files.
  try {
    await schema.addMissing("settings", [
      ["daily_goal", "INTEGER DEFAULT 1000"],
      ["streak", "INTEGER DEFAULT 0"],
      ["last_write_date", "TEXT"],
      ["ai_enabled", "INTEGER DEFAULT 0"],
      ["ai_provider", "TEXT DEFAULT 'openai'"],
      ["ai_metadata", "TEXT DEFAULT '{}'"],
    ]);
  } catch (error) {
    console.error("Migration error for settings table:", error);
  }

  // Columns that older novels, chapters and characters tables lack.
  try {
    await schema.addMissing("novels", [
      ["saga", "TEXT"],
      ["metadata", "TEXT DEFAULT '{}'"],
    ]);
    await schema.addMissing("chapters", [["metadata", "TEXT DEFAULT '{}'"]]);
    await schema.addMissing("characters", [
      ["biography", "TEXT"],
      ["metadata", "TEXT"],
    ]);
  } catch (error) {
    console.error("General migration error:", error);
  }

  // The encyclopedia.
  for (const { table } of ENCYCLOPEDIA_KINDS) {
    await schema.create(table);
  }

  // Sharing with further books.
  for (const { table } of SHARED_KINDS) {
    await schema.tryAdd(table, [["secondary_novels", "TEXT DEFAULT '[]'"]]);
  }

  await schema.create("notes");
  await schema.create("chapter_snapshots");

  // Nesting of organisations and objects.
  for (const table of ["factions", "items"] as const) {
    await schema.tryAdd(table, [
      ["parent_id", "INTEGER"],
      ["parent_type", "TEXT"],
    ]);
  }

  await schema.create("timelines");
  await schema.create("plot_edges");

  // Plot board columns.
  await schema.tryAdd("chapters", [
    ["plotting_color", "TEXT DEFAULT '#ec4899'"],
    ["arc_name", "TEXT"],
  ]);
  await schema.tryAdd("novels", [["plotting_data", "TEXT DEFAULT '{}'"]]);
  await schema.tryAdd("chapters", [["tension_level", "INTEGER DEFAULT 1"]]);
  await schema.tryAdd("plot_edges", [
    ["style_type", "TEXT DEFAULT 'smoothstep'"],
    ["color", "TEXT DEFAULT '#ec4899'"],
  ]);

  await ignoringFailure(() => schema.create("lexicon"));

  await schema.tryAdd("novels", [["language", "TEXT DEFAULT 'es-MX'"]]);

  await ignoringFailure(() => schema.create("world_relationships"));

  // The search index: without it everything else still works, so a failure is logged and the set-up ends.
  try {
    await setUpSearchIndex(db, await schema.names());
  } catch (error) {
    console.error("Search index set-up failed:", error);
  }
}
