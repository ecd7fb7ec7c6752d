import { Box, Shield } from "lucide-react";
import type { Faction } from "@/data/stores/factions";
import { CardTitle, Chip, EntityCard, member, storedMetadataOf, text, type CardProps } from "../../shared";
import { hasAllies, hasLeader, statusChip, worldInfluence } from "./factionRules";

const TONES = { green: "text-emerald-300", red: "text-red-300", amber: "text-amber-300" } as const;

export function FactionCard({ row, listRows, category, onOpen, onDelete }: CardProps<Faction>) {
  const metadata = storedMetadataOf(row);
  const primary = text(member(metadata.colors, "primary")) || "#ef4444";
  const { status, tone } = statusChip(metadata);
  const motto = text(member(metadata.lore, "motto"));
  const influence = worldInfluence(metadata.power);
  const superiors = row.parent_type === "faction" ? listRows : row.parent_type === "location" ? category.lists.locations : row.parent_type === "item" ? category.lists.items : [];
  const superior = row.parent_id === null || row.parent_id === undefined ? undefined : superiors.find((candidate) => Number(candidate.id) === Number(row.parent_id));
  return (
    <EntityCard name={row.name} image={row.image} symbol={Shield} onOpen={onOpen} onDelete={onDelete} topRight={<Chip className={TONES[tone]}>{status}</Chip>}>
      <div className="-mt-5 mb-2 h-1 rounded-full" style={{ backgroundColor: primary }} />
      <CardTitle type={row.type} name={row.name} description={row.description} emptyDescription="Los archivos GeoWarden aún no han documentado esta entidad..." />
      {motto !== "" && <p className="truncate text-xs italic text-white/60">"{motto}"</p>}
      {superior !== undefined && (
        <p className="flex items-center gap-1.5 text-xs text-white/60">
          <Box size={12} aria-hidden />
          Bajo: {superior.name}
        </p>
      )}
      <div className="mt-auto">
        <div className="mb-1 flex justify-between text-[10px] font-bold uppercase tracking-wider text-white/40">
          <span>Influencia Mundial</span>
          <span>{influence}%</span>
        </div>
        <div className="h-1.5 overflow-hidden rounded-full bg-white/10">
          <div className="h-full rounded-full" style={{ width: `${Math.min(100, influence)}%`, backgroundColor: primary }} />
        </div>
        <div className="mt-2 flex gap-2">
          {hasLeader(metadata) && <Chip className="bg-white/10">Tiene Líder</Chip>}
          {hasAllies(metadata) && <Chip className="bg-white/10">Tiene Aliados</Chip>}
        </div>
      </div>
    </EntityCard>
  );
}
