import { Globe, Users } from "lucide-react";
import type { Culture } from "@/data/stores/cultures";
import { CardTitle, Chip, EntityCard, member, storedMetadataOf, text, type CardProps } from "../../shared";
import { beliefCount, cultureBadges } from "./cultureRules";

export function CultureCard({ row, onOpen, onDelete }: CardProps<Culture>) {
  const identity = storedMetadataOf(row).identity;
  const structure = text(member(identity, "social_structure"));
  const language = text(member(identity, "language"));
  const badges = cultureBadges(row);
  return (
    <EntityCard name={row.name} image={row.image} symbol={Globe} onOpen={onOpen} onDelete={onDelete}>
      <CardTitle type={row.type} name={row.name} description={row.description} emptyDescription="Los anales de la historia aún no han documentado este legado..." />
      <p className="flex items-center gap-1.5 text-xs text-white/60">
        <Users size={12} className="text-brand" aria-hidden />
        {structure !== "" ? structure : "No Registrada"}
      </p>
      <dl className="mt-auto grid grid-cols-2 gap-2 text-xs">
        <div>
          <dt className="text-[10px] font-bold uppercase tracking-wider text-white/40">Lenguaje</dt>
          <dd className="truncate text-white/70">{language !== "" ? language : "Dialecto Desconocido"}</dd>
        </div>
        <div>
          <dt className="text-[10px] font-bold uppercase tracking-wider text-white/40">Creencias</dt>
          <dd className="text-white/70">{beliefCount(row)}</dd>
        </div>
      </dl>
      <div className="flex gap-2">
        {badges.religion && <Chip className="bg-white/10">Tiene Religión</Chip>}
        {badges.traditions && <Chip className="bg-white/10">Tiene Tradiciones</Chip>}
      </div>
    </EntityCard>
  );
}
