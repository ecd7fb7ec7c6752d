import { KindListScreen, type CategoryProps } from "../../shared";
import { magicKind } from "./kind";

export function MagicScreen(category: CategoryProps) {
  return <KindListScreen kind={magicKind} category={category} />;
}
