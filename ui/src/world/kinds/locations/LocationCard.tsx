import { Globe, MapPin, Wind } from "lucide-react";
import type { Location } from "@/data/stores/locations";
import { cn } from "@/frame/cn";
import { CardTitle, Chip, EntityCard, type CardProps } from "../../shared";
import { cardCompleteness, climateOf, completenessTone, homeSaga, populationOf } from "./locationRules";

const TONES = { green: "text-emerald-300", amber: "text-amber-300", red: "text-red-300" } as const;

export function LocationCard({ row, listRows, category, onOpen, onDelete }: CardProps<Location>) {
  const parent = row.parent_id === null || row.parent_id === undefined ? undefined : listRows.find((candidate) => Number(candidate.id) === Number(row.parent_id));
  const detail = cardCompleteness(row);
  const population = populationOf(row);
  const saga = homeSaga(category.allNovels, row.novel_id);
  return (
    <EntityCard
      name={row.name}
      image={row.image}
      symbol={MapPin}
      onOpen={onOpen}
      onDelete={onDelete}
      topLeft={
        parent !== undefined ? (
          <Chip>
            <Globe size={10} aria-hidden />
            {parent.name}
          </Chip>
        ) : undefined
      }
      topRight={<Chip className={TONES[completenessTone(detail)]}>Detalle: {detail}%</Chip>}
    >
      <CardTitle type={row.type} name={row.name} description={row.description} emptyDescription="Nadie ha cartografiado este sector todavía..." />
      <p className="flex items-center gap-1.5 text-xs text-white/60">
        <Wind size={12} aria-hidden />
        {climateOf(row)}
      </p>
      <div className="mt-auto">
        <div className="mb-1 flex justify-between text-[10px] font-bold uppercase tracking-wider text-white/40">
          <span>Densidad de Población</span>
          <span>{population}%</span>
        </div>
        <div className="h-1.5 overflow-hidden rounded-full bg-white/10">
          <div className={cn("h-full rounded-full bg-brand")} style={{ width: `${population}%` }} />
        </div>
        {saga !== null && <p className="mt-2 text-[10px] uppercase tracking-wider text-white/40">Saga: {saga}</p>}
      </div>
    </EntityCard>
  );
}
