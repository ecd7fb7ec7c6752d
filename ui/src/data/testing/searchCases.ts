// The search cases, one table run on each store: the fallback store in the unit tests and a real host's
// index in the end-to-end tests. Results are compared as "kind:title" with matches in brackets.
import type { Database } from "../database";
import type { SchemaNames } from "../search/indexSetup";
import { isSearchTable, isSearchTrigger } from "../search/sources";
import { saveChapter } from "../stores/chapters";
import { saveCharacter } from "../stores/characters";
import { saveLexicon } from "../stores/lexicon";
import { saveLocation } from "../stores/locations";
import { saveNote } from "../stores/notes";
import { deleteNovel, saveNovel } from "../stores/novels";
import { searchEverything, type SearchHit, type Segment } from "../stores/search";

export const marked = (segments: readonly Segment[]) => segments.map((s) => (s.hit ? `[${s.text}]` : s.text)).join("");
export const shown = (hits: readonly SearchHit[]) => hits.map((hit) => `${hit.kind}:${marked(hit.title)}`).sort();

/** A small library: one novel with every kind of text, and a deleted novel whose chapter must not be found. */
export async function writeSearchLibrary(): Promise<{ novelId: number; chapterId: number }> {
  const novel = await saveNovel({ title: "Crónicas del Norte", description: "Una saga de dragones", saga: "Norte" });
  const chapter = await saveChapter(novel.id, {
    title: "El despertar",
    content: "<p><strong>Íñigo</strong> desenvainó la espada rota.</p><p>Los dragones&nbsp;rugían &amp; ardían.</p>",
    order_index: 0,
  });
  await saveChapter(novel.id, { title: "La torre", content: "<p>En la torre del mar vivía una bruja.</p>", order_index: 1 });
  await saveCharacter(novel.id, { name: "Íñigo Montoya", description: "Espadachín" });
  await saveCharacter(novel.id, {
    name: "Berenguer",
    metadata: JSON.stringify({
      vitals: { nicknames: "El Tuerto", age: 52, faction_ids: [7] },
      physical: { accessories: ["parche de cuero"] },
      psychology: { fears: "el mar abierto", alignment: "Caótico Neutral" },
      narrative: { quote: "Nadie vuelve del sur" },
      tags: ["Contrabandista", 9],
      customAttributes: [{ id: "attr_1", name: "Barco", value: "La Gaviota" }, "suelto"],
      relationships: [{ targetId: "character-1", type: "Amistad", description: "le debe la vida" }],
    }),
  });
  await saveCharacter(novel.id, { name: "Sancha", description: "Herrera", metadata: "{roto" });
  await saveLocation(novel.id, { name: "Torre del Mar", metadata: JSON.stringify({ notes: "guarida de la bruja" }) });
  await saveNote(novel.id, { title: "Ideas", content: "acción final" });
  await saveLexicon(novel.id, { word: "Drakkar" });
  const gone = await saveNovel({ title: "Ruinas" });
  await saveChapter(gone.id, { title: "Olvido", content: "<p>polvo y ceniza</p>", order_index: 0 });
  await deleteNovel(gone.id);
  return { novelId: novel.id, chapterId: chapter.id };
}

export const SEARCH_CASES: Array<{ rule: string; typed: string; found: string[] }> = [
  { rule: "a name without its accents", typed: "inigo", found: ["chapters:El despertar", "characters:[Íñigo] Montoya"] },
  { rule: "a word prefix, in a novel's synopsis and a chapter", typed: "drag", found: ["chapters:El despertar", "novels:Crónicas del Norte"] },
  { rule: "a phrase in quotes", typed: '"espada rota"', found: ["chapters:El despertar"] },
  { rule: "a phrase out of order", typed: '"rota espada"', found: [] },
  { rule: "a title and a sheet's notes", typed: "torre bruja", found: ["chapters:La [torre]", "locations:[Torre] del Mar"] },
  { rule: "a note", typed: "accion", found: ["notes:Ideas"] },
  { rule: "a lexicon word", typed: "drakk", found: ["lexicon:[Drakkar]"] },
  { rule: "tags never match", typed: "strong", found: [] },
  { rule: "entities never match", typed: "nbsp amp", found: [] },
  { rule: "a deleted novel's chapters are gone", typed: "ceniza", found: [] },
  { rule: "a character's nickname", typed: "tuerto", found: ["characters:Berenguer"] },
  { rule: "an age kept as a number", typed: "52", found: ["characters:Berenguer"] },
  { rule: "an entry of a list and a custom attribute's value", typed: "parche gaviota", found: ["characters:Berenguer"] },
  { rule: "a fear, a quote and a tag together", typed: "abierto vuelve contraband", found: ["characters:Berenguer"] },
  { rule: "a relationship's description", typed: '"debe la vida"', found: ["characters:Berenguer"] },
  { rule: "ids in metadata are not the writer's text", typed: "character", found: [] },
  { rule: "a stray list entry", typed: "suelto", found: [] },
  { rule: "choices are left out", typed: "neutral", found: [] },
  { rule: "damaged metadata neither fails the save nor hides the rest", typed: "sancha herrera", found: ["characters:[Sancha]"] },
  { rule: "query syntax is text", typed: 'NEAR(espada* -rota) OR "', found: [] },
];

export async function search(typed: string): Promise<string[]> {
  return shown(await searchEverything(typed));
}

/** The file's tables and triggers, as the schema set-up sees them. */
export async function schemaNames(db: Database): Promise<SchemaNames> {
  const rows = await db.select<{ type: string; name: string }>("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'trigger')");
  const of = (type: string) => new Set(rows.filter((row) => row.type === type).map((row) => row.name));
  return { tables: of("table"), triggers: of("trigger") };
}

/** Takes the index away entirely, as in a library from before search existed. */
export async function removeSearchIndex(db: Database): Promise<void> {
  const names = await schemaNames(db);
  for (const name of names.triggers) if (isSearchTrigger(name)) await db.execute(`DROP TRIGGER ${name}`);
  for (const name of names.tables) if (isSearchTable(name)) await db.execute(`DROP TABLE ${name}`);
}
