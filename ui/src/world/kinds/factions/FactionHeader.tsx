import { Shield } from "lucide-react";
import type { Faction } from "@/data/stores/factions";
import { ColorField } from "@/frame/forms/ColorField";
import { HeaderTypeSelect, type SheetPartProps } from "../../shared";
import type { FactionMetadata } from "./factionMetadata";
import { FACTION_TYPES } from "./factionRules";

type Props = SheetPartProps<Faction, FactionMetadata>;

export function FactionHeaderSymbol({ accent }: Props) {
  return (
    <span className="flex h-12 w-12 shrink-0 items-center justify-center rounded-2xl bg-brand/15" style={{ color: accent, boxShadow: `inset 0 -2px 0 ${accent}` }}>
      <Shield size={24} aria-hidden />
    </span>
  );
}

/** The type, the motto and the two heraldic colours. */
export function FactionHeaderDetails({ row, meta, setRow, setMeta }: Props) {
  const setColor = (key: "primary" | "secondary", color: string) => setMeta((value) => ({ ...value, colors: { ...value.colors, [key]: color } }));
  return (
    <div className="mt-1 flex flex-wrap items-center gap-3 border-b-2 pb-2" style={{ borderColor: meta.colors.primary ?? "#ef4444" }}>
      <HeaderTypeSelect label="Tipo de organización" value={row.type} options={FACTION_TYPES} onChange={(type) => setRow((value) => ({ ...value, type }))} />
      <input
        aria-label="Lema"
        placeholder={'"Lema o frase célebre..."'}
        value={meta.lore.motto ?? ""}
        onChange={(event) => {
          const motto = event.target.value;
          setMeta((value) => ({ ...value, lore: { ...value.lore, motto } }));
        }}
        className="min-w-[14rem] flex-1 bg-transparent text-sm italic text-white/70 outline-none placeholder:text-white/25"
      />
      <ColorField aria-label="Color primario" value={meta.colors.primary ?? "#ef4444"} onChange={(color) => setColor("primary", color)} className="block h-7 w-7 cursor-pointer" />
      <ColorField aria-label="Color secundario" value={meta.colors.secondary ?? "#1e1e1e"} onChange={(color) => setColor("secondary", color)} className="block h-7 w-7 cursor-pointer" />
    </div>
  );
}
