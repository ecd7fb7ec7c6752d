// What the hub hands to every category, and what a category declares to get its list screen and sheet.
import type { LucideIcon } from "lucide-react";
import type { ComponentType } from "react";
import type { KindStore } from "@/data/stores/encyclopedia";
import type { Character, EncyclopediaEntry, Novel } from "@/data/records";
import type { Location } from "@/data/stores/locations";
import type { Item } from "@/data/stores/items";
import type { Faction } from "@/data/stores/factions";
import type { MagicSystem } from "@/data/stores/magicSystems";
import type { Culture } from "@/data/stores/cultures";
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import type { BestiaryEntry } from "@/data/stores/bestiary";
import type { PromptOptions } from "@/frame/dialogs/PromptDialog";
import type { SheetTab } from "@/frame/sheet/FullWindowSheet";
import type { Books } from "@/frame/sheet/linkedBooks";
import type { Obj } from "./sheetRules";

/** The rows of the world's tables visible for the linked books, in table order. */
export interface WorldLists {
  locations: Location[];
  items: Item[];
  factions: Faction[];
  magicSystems: MagicSystem[];
  cultures: Culture[];
  timelineEvents: TimelineEvent[];
  bestiary: BestiaryEntry[];
  characters: Character[];
}

export const EMPTY_LISTS: WorldLists = {
  locations: [],
  items: [],
  factions: [],
  magicSystems: [],
  cultures: [],
  timelineEvents: [],
  bestiary: [],
  characters: [],
};

/** What a category screen receives from the hub. */
export interface CategoryProps {
  /** The default book: new entities are assigned to it. */
  novelId: number;
  activeNovelIds: readonly number[];
  allNovels: readonly Novel[];
  lists: WorldLists;
  /** Loads the world lists again (after a change other categories must see). */
  reloadLists: () => Promise<void>;
  /** A novel row changed (its world map, say): the page shows the stored row from now on. */
  onNovelUpdated: (novel: Novel) => void;
  onBack: () => void;
  /** An entity whose sheet opens as soon as the list has it (a search result); null or absent: none. */
  openRowId?: number | null;
}

/** A row of an encyclopedia table as the list and the sheet hold it. */
export interface EntityRow extends EncyclopediaEntry {
  name?: string | null;
  image?: string | null;
  description?: string | null;
}

/** The texts of a kind's list screen, saving and deleting. */
export interface KindTexts {
  heading: string;
  line: string;
  newButton: string;
  searchPlaceholder: string;
  empty: string;
  saved: string;
  saveFailed: string;
  /** Console text of a failed save, e.g. "Error saving location". */
  saveLog: string;
  /** Console text of a failed load, e.g. "Failed to load locations". */
  loadLog: string;
  deleteTitle: string;
  deleteMessage: (name: unknown) => string;
  deleted: string;
}

export interface CardProps<Row> {
  row: Row;
  /** The list screen's rows (some cards resolve owners among them). */
  listRows: readonly Row[];
  category: CategoryProps;
  onOpen: () => void;
  onDelete: () => void;
}

/** What the sheet's own parts (header details and tabs) get to read and edit. */
export interface SheetPartProps<Row, Meta> {
  row: Row;
  meta: Meta;
  books: Books;
  setRow: (change: (row: Row) => Row) => void;
  setMeta: (change: (meta: Meta) => Meta) => void;
  /** An edit the store already holds (written at once): it does not make the sheet unsaved. */
  setStoredMeta: (change: (meta: Meta) => Meta) => void;
  setBooks: (books: Books) => void;
  category: CategoryProps;
  listRows: readonly Row[];
  accent: string;
  /** The quick prompt dialog in the sheet's accent colour. */
  prompt: (options: PromptOptions) => void;
  /** Opens the file chooser and then the crop step (kinds with a picture). */
  choosePicture: () => void;
}

export interface PictureStep<Row> {
  aspect: number;
  title: string;
  /** Stores the cut JPEG (or keeps it inline) and gives the value for `image`. */
  store: (dataUrl: string, row: Row) => Promise<string>;
}

export interface AiSpec<Row, Meta> {
  instructions: (row: Row, meta: Meta, books: Books) => string;
  title: string;
  risksHeading: string;
  suggestionsHeading: string;
  success: string;
  failure: string;
  /** Where the panel's text is read from, in order ("feedback" when absent) and what it says without one. */
  textKeys?: readonly string[];
  missingText?: string;
}

export interface SheetSpec<Row, Meta> {
  /** Accessible name of the sheet, e.g. "Ficha de ubicación". */
  label: string;
  /** "PROYECTO: " or "MUNDO: ". */
  projectLabel: string;
  /** What follows the label when the home book is not found. */
  projectMissing: string;
  subtitle: (books: Books) => string;
  /** The caption above the tabs ("Secciones" when not given). */
  sectionLabel?: string;
  /** In order; the first is where the analysis panel shows. The shared "notes" tab is added last. */
  tabs: readonly SheetTab<string>[];
  notes: { label: string; heading: string; placeholder: string };
  namePlaceholder: string;
  nameMissing: string;
  saveLabel: string;
  /** Console text when the stored metadata cannot be read, e.g. "Error parsing location metadata". */
  metadataLog: string;
  /** The stored metadata (without `secondary_novels`) merged over the kind's defaults; unknown keys stay. */
  readMetadata: (stored: Obj) => Meta;
  accent: (meta: Meta, category: CategoryProps) => string;
  /** The symbol at the head of the header, in the accent colour (a kind may draw its own instead). */
  symbol: LucideIcon;
  HeaderSymbol?: ComponentType<SheetPartProps<Row, Meta>>;
  /** What the header shows beside the name (the type list, a motto, colours…). */
  HeaderDetails: ComponentType<SheetPartProps<Row, Meta>>;
  Tabs: ComponentType<SheetPartProps<Row, Meta> & { tab: string }>;
  picture?: PictureStep<Row>;
  ai: AiSpec<Row, Meta>;
}

/** Everything a category of the encyclopedia is: data and its own display parts, on the shared pieces. */
export interface WorldKind<Row extends EntityRow, Meta extends Obj> {
  store: KindStore<Row>;
  /** The columns its insert and update statements name. */
  columns: readonly string[];
  /** Values used when the handed-over record's column is missing or empty ("or …"). */
  columnFallbacks: Readonly<Obj>;
  /** What a new row holds besides its home book. */
  newRow: Partial<Row>;
  texts: KindTexts;
  /** The card's symbol when it has no picture, and the list's empty state. */
  symbol: LucideIcon;
  search: (row: Row, text: string) => boolean;
  stats?: (rows: readonly Row[]) => ReadonlyArray<{ label: string; value: string | number }>;
  Card: ComponentType<CardProps<Row>>;
  sheet: SheetSpec<Row, Meta>;
}
