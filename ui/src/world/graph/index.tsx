// The world connection graph ("Grafo de Conexiones"). Until it is built the category says so.
import { CategoryPlaceholder, type CategoryProps } from "../shared";

export function GraphScreen({ onBack }: CategoryProps) {
  return <CategoryPlaceholder title="Grafo de Conexiones" line="El grafo de conexiones del mundo todavía no está disponible." onBack={onBack} />;
}
