// A Manuskript project's characters, world and plot lines as this program's records: characters with
// their sheet fields, world entries as places (the categories that name places) or notes, plot lines as notes.
import type { ImportedCharacterRow, ImportedLocationRow, ImportedNoteRow } from "@/data/stores/manuscripts";
import type { ManuskriptCharacter, ManuskriptProject } from "./project";

/** Manuskript's importance (0 minor, 1 secondary, 2 main) as the sheet's role. */
export const ROLE_BY_IMPORTANCE: Record<number, string> = { 2: "Protagonista", 1: "Secundario", 0: "Menor" };

const field = (character: ManuskriptCharacter, name: string) => (character.fields[name] ?? "").trim();

export function characterRow(character: ManuskriptCharacter, stamp: number, index: number): ImportedCharacterRow {
  const attributes = [
    ["Conflicto", field(character, "Conflict")],
    ["Epifanía", field(character, "Epiphany")],
  ]
    .filter(([, value]) => value !== "")
    .map(([name, value], i) => ({ id: `attr_${stamp + index * 10 + i}`, name, value }));
  const psychology = { motivation: field(character, "Motivation"), desires: field(character, "Goal") };
  const summary = field(character, "Full Summary") || field(character, "Paragraph Summary");
  const notes = field(character, "Notes");
  return {
    name: character.name,
    role: ROLE_BY_IMPORTANCE[character.importance] ?? "Secundario",
    description: field(character, "Phrase Summary"),
    biography: [summary, notes === "" ? "" : `Notas:\n${notes}`].filter((part) => part !== "").join("\n\n"),
    metadata: JSON.stringify({ psychology, customAttributes: attributes }),
  };
}

/** Categories of the world whose entries are places ("Lugares", "Places", "locations"…). */
const PLACES = /lugar|location|place|sitio|geograf|ciudad|region|región|mundo|world/i;

export function projectRecords(project: Pick<ManuskriptProject, "characters" | "world" | "plots">, stamp: number) {
  const locations: ImportedLocationRow[] = [];
  const notes: ImportedNoteRow[] = [];
  for (const entry of project.world) {
    if (PLACES.test(entry.category)) locations.push({ name: entry.name, type: "Otro", description: entry.description });
    else notes.push({ title: `${entry.category}: ${entry.name}`, content: entry.description });
  }
  for (const plot of project.plots) notes.push({ title: `Trama: ${plot.name}`, content: plot.text });
  return { characters: project.characters.map((character, i) => characterRow(character, stamp, i)), locations, notes };
}
