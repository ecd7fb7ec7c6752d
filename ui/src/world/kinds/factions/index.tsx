import { KindListScreen, type CategoryProps } from "../../shared";
import { factionKind } from "./kind";

export function FactionsScreen(category: CategoryProps) {
  return <KindListScreen kind={factionKind} category={category} />;
}
