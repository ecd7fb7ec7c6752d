import { Box, Zap } from "lucide-react";
import type { Item } from "@/data/stores/items";
import { CardTitle, Chip, EntityCard, type CardProps } from "../../shared";
import { ownerName, rarityOf } from "./itemRules";

export function ItemCard({ row, listRows, category, onOpen, onDelete }: CardProps<Item>) {
  const rarity = rarityOf(row.rarity);
  const owner = ownerName(row, { factions: category.lists.factions, items: listRows, locations: category.lists.locations });
  return (
    <EntityCard
      name={row.name}
      image={row.image}
      symbol={Box}
      onOpen={onOpen}
      onDelete={onDelete}
      topRight={
        <Chip style={{ color: rarity.color, boxShadow: `0 0 12px ${rarity.glow}`, borderColor: rarity.color }} className="border">
          {rarity.name}
        </Chip>
      }
    >
      <CardTitle type={row.type} name={row.name} description={row.description} emptyDescription="Sin descripción registrada..." />
      {owner !== null && (
        <p className="flex items-center gap-1.5 text-xs text-white/60">
          <Zap size={12} className="text-brand" aria-hidden />
          Pertenece a: {owner}
        </p>
      )}
      <p className="mt-auto text-[10px] font-bold uppercase tracking-[0.2em] text-white/30">Propiedades</p>
    </EntityCard>
  );
}
