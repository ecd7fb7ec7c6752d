import type { Location } from "@/data/stores/locations";
import type { SheetPartProps } from "../../shared";
import type { LocationMetadata } from "./locationMetadata";

/** Under the name: the type and the sector coordinates. */
export function LocationHeaderDetails({ row, meta }: SheetPartProps<Location, LocationMetadata>) {
  const coordinates = meta.technical.coordinates;
  return (
    <p className="mt-1 flex flex-wrap gap-x-4 text-xs font-semibold uppercase tracking-wider text-white/40">
      <span className="text-brand">{typeof row.type === "string" && row.type !== "" ? row.type : "Desconocido"}</span>
      <span>Coordenadas: {typeof coordinates === "string" && coordinates !== "" ? coordinates : "No asignadas"}</span>
    </p>
  );
}
