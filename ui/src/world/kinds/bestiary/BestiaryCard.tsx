import { Bug, Leaf, MapPin, Skull } from "lucide-react";
import type { BestiaryEntry } from "@/data/stores/bestiary";
import { cn } from "@/frame/cn";
import { CardTitle, Chip, EntityCard, type CardProps } from "../../shared";
import { habitatOf, isFlora, lifespanOf, riskOf } from "./bestiaryRules";

const TEXT = { red: "text-red-400", yellow: "text-yellow-300", green: "text-emerald-300" } as const;
const LIT = { red: "bg-red-500", yellow: "bg-yellow-400", green: "bg-emerald-400" } as const;

export function BestiaryCard({ row, onOpen, onDelete }: CardProps<BestiaryEntry>) {
  const risk = riskOf(row);
  return (
    <EntityCard
      name={row.name}
      image={row.image}
      symbol={isFlora(row.species_type) ? Leaf : Bug}
      onOpen={onOpen}
      onDelete={onDelete}
      topRight={
        risk.level > 7 ? (
          <Chip className="text-red-400">
            <Skull size={12} aria-label="Peligroso" />
          </Chip>
        ) : undefined
      }
    >
      <CardTitle type={row.species_type} name={row.name} description={row.description} emptyDescription="Los archivos de exploración aún no contienen datos sobre este especimen..." />
      <p className="flex items-center gap-1.5 truncate text-xs text-white/60">
        <MapPin size={12} className="shrink-0 text-brand" aria-hidden />
        {habitatOf(row)}
      </p>
      <div className="mt-auto">
        <div className="mb-1 flex justify-between text-[10px] font-bold uppercase tracking-wider">
          <span className="text-white/40">Leticidad / Riesgo</span>
          <span className={TEXT[risk.tone]}>{risk.label}</span>
        </div>
        <div className="flex gap-1" role="meter" aria-label="Leticidad / Riesgo" aria-valuemin={0} aria-valuemax={10} aria-valuenow={risk.level}>
          {Array.from({ length: 10 }, (_, index) => (
            <span
              key={index}
              className={cn("h-1.5 flex-1 rounded-full transition-colors duration-300", index < risk.level ? LIT[risk.tone] : "bg-white/10")}
              style={{ transitionDelay: `${index * 50}ms` }}
            />
          ))}
        </div>
        <p className="mt-2 text-[10px] uppercase tracking-wider text-white/40">
          Longevidad <span className="text-white/70">{lifespanOf(row)}</span>
        </p>
      </div>
    </EntityCard>
  );
}
