import { Compass, Globe, Leaf, Mountain, Radar as RadarIcon, Wind } from "lucide-react";
import type { Location } from "@/data/stores/locations";
import { cn } from "@/frame/cn";
import { ColorField } from "@/frame/forms/ColorField";
import { Section } from "@/frame/forms/Section";
import { SliderField } from "@/frame/forms/SliderField";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { TagTextField, type SheetPartProps } from "../../shared";
import type { Geography, LocationMetadata, Radar } from "./locationMetadata";
import { PRESETS, PROFILE, profileStep, REALITY_LAW_TYPES, sheetCompleteness, TAGS } from "./locationRules";
import { WorldMapPanel } from "./WorldMapPanel";

type Props = SheetPartProps<Location, LocationMetadata>;

export function LocationGeographyTab({ row, meta, books, setMeta, category }: Props) {
  const geography = meta.geography;
  const radar: Partial<Radar> = typeof geography.resources_radar === "object" && geography.resources_radar !== null ? geography.resources_radar : {};
  const density = sheetCompleteness(row, meta);
  const setGeography = (change: (value: Geography) => Geography) => setMeta((value) => ({ ...value, geography: change(value.geography) }));
  const setSensory = (key: "scent" | "sound" | "colors" | "color_hex", text: string) => setGeography((value) => ({ ...value, sensory: { ...value.sensory, [key]: text } }));
  const setEcosystem = (key: "flora" | "fauna", text: string) => setGeography((value) => ({ ...value, ecosystem: { ...value.ecosystem, [key]: text } }));
  const setTag = (key: "climate" | "terrain" | "atmosphere" | "gravity", text: string) => setGeography((value) => ({ ...value, [key]: text }));

  return (
    <div className="space-y-6">
      <Section
        title="Perfil del Lugar"
        icon={<RadarIcon size={14} aria-hidden />}
        aside={
          <span className="flex items-center gap-2 text-xs font-bold text-white/70" aria-label="Densidad de Mundo" data-checks={density.checks}>
            <Globe size={16} className={cn("text-brand", density.percent > 80 && "animate-pulse")} aria-hidden />
            Densidad de Mundo {density.percent}%
          </span>
        }
      >
        <div className="mb-6 flex flex-wrap gap-2" role="group" aria-label="Preajustes">
          {PRESETS.map((preset) => (
            <button
              key={preset.label}
              type="button"
              onClick={() => setGeography((value) => ({ ...value, resources_radar: { ...preset.radar } }))}
              className="rounded-xl border border-white/10 px-3 py-1.5 text-xs font-bold text-white/60 transition hover:border-brand hover:text-white"
            >
              {preset.label}
            </button>
          ))}
        </div>
        <div className="grid gap-4 md:grid-cols-2">
          {PROFILE.map(({ key, label, descriptions }) => {
            const value = typeof radar[key] === "number" ? radar[key] : 0;
            const high = value > 80;
            return (
              <div key={key} className={cn("rounded-2xl border p-4", high ? "border-brand/50 bg-brand/10" : "border-white/10 bg-white/[0.03]")}>
                <SliderField
                  label={label}
                  min={0}
                  max={100}
                  value={value}
                  display={`${value}%`}
                  onChange={(next) => setGeography((current) => ({ ...current, resources_radar: { ...(current.resources_radar ?? {}), [key]: Math.round(next) } as Radar }))}
                />
                <p className="mt-2 flex items-center gap-2 text-xs text-white/60">
                  <Compass size={12} className={cn(high ? "animate-spin text-brand [animation-duration:6s]" : "text-white/30")} aria-hidden />
                  {descriptions[profileStep(value)]}
                </p>
              </div>
            );
          })}
        </div>
      </Section>

      <Section title="Atmósfera Sensorial (Anclajes)" icon={<Wind size={14} aria-hidden />}>
        <div className="grid gap-4 md:grid-cols-2">
          <TextField label="Olfato / Clima" placeholder="Ej: Ozono y metal..." value={geography.sensory?.scent} onChange={(text) => setSensory("scent", text)} />
          <TextField label="Paisaje Sonoro" placeholder="Ej: Murmullo constante..." value={geography.sensory?.sound} onChange={(text) => setSensory("sound", text)} />
        </div>
        <div className="mt-4" title="Elige un color dominante para la atmósfera">
          <p className="mb-2 text-xs font-semibold uppercase tracking-wider text-white/50">Color Key & Tonos Visuales Dominantes</p>
          <div className="flex items-start gap-4">
            <ColorField aria-label="Color dominante" value={geography.sensory?.color_hex ?? "#1f232b"} onChange={(color) => setSensory("color_hex", color)} className="block h-12 w-12 shrink-0 cursor-pointer" />
            <TextArea
              aria-label="Color Key & Tonos Visuales Dominantes"
              className="flex-1"
              rows={3}
              placeholder="Describe los matices, luces y sombras que definen visualmente este lugar..."
              value={geography.sensory?.colors}
              onChange={(text) => setSensory("colors", text)}
            />
          </div>
        </div>
      </Section>

      <Section title="Naturaleza & Ecosistema" icon={<Leaf size={14} aria-hidden />}>
        <div className="grid gap-4 md:grid-cols-2">
          <TagTextField {...TAGS.flora} value={geography.ecosystem?.flora} onChange={(text) => setEcosystem("flora", text)} />
          <TagTextField {...TAGS.fauna} value={geography.ecosystem?.fauna} onChange={(text) => setEcosystem("fauna", text)} />
        </div>
      </Section>

      <Section title="Bioma & Fenómenos" icon={<Mountain size={14} aria-hidden />}>
        <div className="grid gap-4 md:grid-cols-2">
          <TagTextField {...TAGS.climate} value={geography.climate} onChange={(text) => setTag("climate", text)} />
          <TagTextField {...TAGS.terrain} value={geography.terrain} onChange={(text) => setTag("terrain", text)} />
          <TagTextField {...TAGS.atmosphere} value={geography.atmosphere} onChange={(text) => setTag("atmosphere", text)} />
          <TagTextField {...TAGS.gravity} value={geography.gravity} onChange={(text) => setTag("gravity", text)} />
        </div>
      </Section>

      {typeof row.type === "string" && REALITY_LAW_TYPES.includes(row.type) && (
        <Section title="Leyes de la Realidad">
          <p className="mb-3 text-sm text-white/50">Condiciones físicas o místicas globales que definen esta ubicación.</p>
          <TextArea
            aria-label="Leyes de la Realidad"
            placeholder="Ej: La magia no funciona aquí, Gravedad inversa en los polos..."
            value={meta.society.reality_laws}
            onChange={(reality_laws) => setMeta((value) => ({ ...value, society: { ...value.society, reality_laws } }))}
          />
        </Section>
      )}

      <section aria-label="Mapa del mundo" className="space-y-3">
        <span className="inline-flex items-center gap-2 rounded-full bg-brand/15 px-3 py-1 text-[10px] font-bold uppercase tracking-wider text-brand">
          <Globe size={12} aria-hidden />
          Cartografía Activa
        </span>
        <WorldMapPanel
          category={category}
          home={books.home === null ? null : Number(books.home)}
          mapX={geography.map_x}
          mapY={geography.map_y}
          onPlace={({ x, y }) => setGeography((value) => ({ ...value, map_x: x, map_y: y }))}
        />
      </section>
    </div>
  );
}
