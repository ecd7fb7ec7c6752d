// The search pickers of the sheets (leaders, seats, places of a creature): chosen ids shown as chips,
// the others offered while the search holds text.
import { hasId } from "./sheetRules";

export interface Named {
  id: number;
  name?: string | null;
}

/** The chosen entities that exist, in the order chosen; ids that match nothing stay in the list unseen. */
export function chosenEntities<T extends Named>(entities: readonly T[], chosen: readonly unknown[]): T[] {
  return chosen.flatMap((id) => entities.filter((entity) => Number(entity.id) === Number(id)).slice(0, 1));
}

/** While the search holds text: the entities not yet chosen whose name contains it, ignoring case. */
export function offeredEntities<T extends Named>(entities: readonly T[], chosen: readonly unknown[], search: string): T[] {
  if (search === "") return [];
  const wanted = search.toLowerCase();
  return entities.filter((entity) => !hasId(chosen, entity.id) && (entity.name ?? "").toLowerCase().includes(wanted));
}
