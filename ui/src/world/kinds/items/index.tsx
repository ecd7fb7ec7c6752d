import { KindListScreen, type CategoryProps } from "../../shared";
import { itemKind } from "./kind";

export function ItemsScreen(category: CategoryProps) {
  return <KindListScreen kind={itemKind} category={category} />;
}
