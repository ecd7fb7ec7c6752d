import type { Location } from "@/data/stores/locations";
import { CustomAttributes, type SheetPartProps } from "../../shared";
import { LocationGeographyTab } from "./LocationGeographyTab";
import { LocationLoreTab } from "./LocationLoreTab";
import type { LocationMetadata } from "./locationMetadata";
import { LocationOverviewTab } from "./LocationOverviewTab";
import { LocationSocietyTab } from "./LocationSocietyTab";

const ATTRIBUTE_TEXTS = {
  title: "Atributos Personalizados",
  add: "Añadir Atributo",
  namePlaceholder: "Nombre (ej: Religión)...",
  valuePlaceholder: "Valor...",
  empty: "Sin atributos extendidos",
  emptyLine: "Personaliza esta ficha con campos únicos para tu mundo",
};

export function LocationTabs({ tab, ...parts }: SheetPartProps<Location, LocationMetadata> & { tab: string }) {
  switch (tab) {
    case "geography":
      return <LocationGeographyTab {...parts} />;
    case "society":
      return <LocationSocietyTab {...parts} />;
    case "lore":
      return <LocationLoreTab {...parts} />;
    case "custom":
      return <CustomAttributes attributes={parts.meta.customAttributes} onChange={(customAttributes) => parts.setMeta((value) => ({ ...value, customAttributes }))} texts={ATTRIBUTE_TEXTS} />;
    default:
      return <LocationOverviewTab {...parts} />;
  }
}
