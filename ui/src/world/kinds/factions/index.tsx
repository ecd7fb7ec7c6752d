import { CategoryPlaceholder, type CategoryProps } from "../../shared";

export function FactionsScreen({ onBack }: CategoryProps) {
  return <CategoryPlaceholder title="Facciones y Organizaciones" line="Esta categoría todavía no está disponible." onBack={onBack} />;
}
