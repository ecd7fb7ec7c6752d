import { CategoryPlaceholder, type CategoryProps } from "../../shared";

export function MagicScreen({ onBack }: CategoryProps) {
  return <CategoryPlaceholder title="Sistemas de Magia" line="Esta categoría todavía no está disponible." onBack={onBack} />;
}
