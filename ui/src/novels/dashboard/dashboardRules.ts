// The dashboard's rules without a DOM: the writing suggestion, the totals' captions, the novel card's
// category and the 30-day chart.
import { safeParse } from "@/data/safeParse";

export type SuggestionKind = "scene" | "lore" | "character";

export interface Suggestion {
  kind: SuggestionKind;
  title: string;
  text: string;
  detail: string;
  action: string;
  href: string;
}

const DETAILS: Record<SuggestionKind, string> = {
  scene: "Esta escena podría revelar motivaciones ocultas o crear un nuevo conflicto. Considera el estado emocional actual de los personajes.",
  lore: "Profundizar en el entorno hace que la historia se sienta más viva. Piensa en olores, sonidos y la historia antigua del lugar.",
  character:
    "Los flashbacks o sueños son excelentes herramientas para mostrar el pasado traumático o los deseos profundos sin detener la trama principal.",
};

/** The three candidates, built from the first recent novel, the recent characters and the first locations. */
export function suggestionCandidates(novelId: number, characterNames: readonly string[], locationNames: readonly string[]): Suggestion[] {
  const [first, second] = characterNames;
  const [place] = locationNames;
  return [
    {
      kind: "scene",
      title: "Escena Sugerida",
      text:
        first !== undefined && second !== undefined
          ? `¿Qué pasaría si ${first} y ${second} se encontraran en secreto?`
          : `Es un buen momento para escribir un monólogo interior de ${first ?? "tu protagonista"}.`,
      detail: DETAILS.scene,
      action: "Ir al Editor",
      href: `/novelas/editor?id=${novelId}`,
    },
    {
      kind: "lore",
      title: "Expansión de Mundo",
      text:
        place !== undefined
          ? `La ubicación "${place}" tiene secretos por descubrir. ¿Podrías detallar su historia?`
          : "Tu mundo necesita más lugares memorables. ¿Por qué no creas uno nuevo hoy?",
      detail: DETAILS.lore,
      action: "Ir a Worldbuilding",
      href: `/worldbuilding?novelId=${novelId}`,
    },
    {
      kind: "character",
      title: "Desarrollo de Personaje",
      text:
        first !== undefined
          ? `¿Cuál es el mayor miedo de ${first}? Explóralo en una escena retrospectiva.`
          : "Tus personajes necesitan más profundidad. Define sus miedos y deseos.",
      detail: DETAILS.character,
      action: "Ver Personajes",
      href: "/personajes",
    },
  ];
}

/** One of the candidates, uniformly at random (`random` gives a number in [0, 1)). */
export function pickSuggestion(candidates: readonly Suggestion[], random: () => number = Math.random): Suggestion | null {
  if (candidates.length === 0) return null;
  return candidates[Math.min(candidates.length - 1, Math.floor(random() * candidates.length))] ?? null;
}

/** "+1.2k hoy" for 1,200 words written today, "+850 hoy", "+0 hoy". */
export function wordsTodayCaption(words: number): string {
  const count = Math.max(0, Math.floor(words));
  if (count < 1000) return `+${count} hoy`;
  const thousands = (Math.floor(count / 100) / 10).toFixed(1).replace(/\.0$/, "");
  return `+${thousands}k hoy`;
}

/** How full the day's bar is, in percent (at most 100). */
export function progressPercent(words: number, goal: number): number {
  if (!(goal > 0)) return 0;
  return Math.min(100, (Math.max(0, words) / goal) * 100);
}

/** The card's category: the first of the list (or of its JSON text); "General" when the field is neither. */
export function firstCategory(categories: unknown): string | null {
  const value = typeof categories === "string" ? safeParse<unknown>(categories, null) : categories;
  if (!Array.isArray(value)) return "General";
  const first: unknown = value[0];
  return typeof first === "string" && first !== "" ? first : null;
}

export const deleteNovelConfirmation = (title: string) => ({
  title: "Eliminar Obra",
  message: `¿Estás SEGURO de querer eliminar "${title}"? Esta acción es irreversible y borrará todos los capítulos y personajes asociados.`,
  confirmText: "Eliminar Permanentemente",
});

export interface ChartDay {
  date: string;
  /** Day of the month, for the axis. */
  label: string;
  words: number;
  goal: number;
}

/** The UTC day `offset` days before `today` (both year-month-day texts). */
export function dayBefore(today: string, offset: number): string {
  const date = new Date(`${today}T00:00:00Z`);
  date.setUTCDate(date.getUTCDate() - offset);
  return date.toISOString().slice(0, 10);
}

/**
 * The last `count` days up to today, oldest first: each day's words and goal as recorded; a day without a
 * record has no words and the goal of the closest earlier recorded day (the current goal before any).
 */
export function chartDays(records: readonly { date: string; words_count: unknown; goal: unknown }[], today: string, currentGoal: number, count = 30): ChartDay[] {
  const byDate = new Map(records.map((record) => [record.date, record]));
  const first = dayBefore(today, count - 1);
  const earlier = [...records].filter((record) => record.date < first).sort((a, b) => (a.date < b.date ? 1 : -1))[0];
  let goal = earlier !== undefined ? Number(earlier.goal) || currentGoal : currentGoal;
  const days: ChartDay[] = [];
  for (let offset = count - 1; offset >= 0; offset--) {
    const date = dayBefore(today, offset);
    const record = byDate.get(date);
    if (record !== undefined) goal = Number(record.goal) || goal;
    days.push({ date, label: String(Number(date.slice(8, 10))), words: record === undefined ? 0 : Number(record.words_count) || 0, goal });
  }
  return days;
}
