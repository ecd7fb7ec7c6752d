import { CategoryPlaceholder, type CategoryProps } from "../../shared";

export function CulturesScreen({ onBack }: CategoryProps) {
  return <CategoryPlaceholder title="Culturas y Religiones" line="Esta categoría todavía no está disponible." onBack={onBack} />;
}
