import { Sparkles, Zap } from "lucide-react";
import type { MagicSystem } from "@/data/stores/magicSystems";
import { CardTitle, Chip, EntityCard, member, storedMetadataOf, text, type CardProps } from "../../shared";
import { frequencyChip, spellCount } from "./magicRules";

const TONES = { amber: "text-amber-300", purple: "text-purple-300", pink: "text-pink-300" } as const;

export function MagicCard({ row, onOpen, onDelete }: CardProps<MagicSystem>) {
  const metadata = storedMetadataOf(row);
  const { rarity, tone } = frequencyChip(row);
  const source = text(member(metadata.fundamentals, "source"));
  const cost = text(member(metadata.fundamentals, "cost"));
  const limited = text(member(metadata.rules, "limitations")) !== "";
  return (
    <EntityCard name={row.name} image={row.image} symbol={Zap} onOpen={onOpen} onDelete={onDelete} topRight={<Chip className={TONES[tone]}>{rarity}</Chip>}>
      <CardTitle type={row.type} name={row.name} description={row.description} emptyDescription="Las leyes de la metafísica aún no han sido redactadas para este sistema..." />
      <p className="flex items-center gap-1.5 text-xs text-white/60">
        <Sparkles size={12} className="text-brand" aria-hidden />
        {source !== "" ? source : "Origen Desconocido"}
      </p>
      <dl className="mt-auto grid grid-cols-2 gap-2 text-xs">
        <div>
          <dt className="text-[10px] font-bold uppercase tracking-wider text-white/40">Coste</dt>
          <dd className="truncate text-white/70">{cost !== "" ? `"${cost}"` : "Sin coste aparente"}</dd>
        </div>
        <div>
          <dt className="text-[10px] font-bold uppercase tracking-wider text-white/40">Hechizos</dt>
          <dd className="text-white/70">{spellCount(row)}</dd>
        </div>
      </dl>
      {limited && <Chip className="self-start bg-white/10">Tiene Limitaciones</Chip>}
    </EntityCard>
  );
}
