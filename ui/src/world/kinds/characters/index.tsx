// The world cast ("Personajes y Elenco") belongs to the characters subsystem; until its list is in place
// this category says so instead of showing a half-built copy.
import { CategoryPlaceholder, type CategoryProps } from "../../shared";

export function CastScreen({ onBack }: CategoryProps) {
  return <CategoryPlaceholder title="Elenco del Mundo" line="El elenco del mundo llegará con la ficha de personajes. Mientras tanto, no hay nada que mostrar aquí." onBack={onBack} />;
}
