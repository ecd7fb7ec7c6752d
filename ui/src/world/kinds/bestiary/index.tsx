import { KindListScreen, type CategoryProps } from "../../shared";
import { bestiaryKind } from "./kind";

export function BestiaryScreen(category: CategoryProps) {
  return <KindListScreen kind={bestiaryKind} category={category} />;
}
