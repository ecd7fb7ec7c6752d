import { KindListScreen, type CategoryProps } from "../../shared";
import { locationKind } from "./kind";

export function LocationsScreen(category: CategoryProps) {
  return <KindListScreen kind={locationKind} category={category} />;
}
