import { CategoryPlaceholder, type CategoryProps } from "../../shared";

export function ItemsScreen({ onBack }: CategoryProps) {
  return <CategoryPlaceholder title="Objetos y Artefactos" line="Esta categoría todavía no está disponible." onBack={onBack} />;
}
