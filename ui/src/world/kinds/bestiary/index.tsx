import { CategoryPlaceholder, type CategoryProps } from "../../shared";

export function BestiaryScreen({ onBack }: CategoryProps) {
  return <CategoryPlaceholder title="Bestiario y Flora" line="Esta categoría todavía no está disponible." onBack={onBack} />;
}
