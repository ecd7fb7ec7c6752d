import { KindListScreen, type CategoryProps } from "../../shared";
import { cultureKind } from "./kind";

export function CulturesScreen(category: CategoryProps) {
  return <KindListScreen kind={cultureKind} category={category} />;
}
