// The character sheet: the full-window editor of one character. It edits a working copy and hands it to
// the opening page's `onSave`; the page stores it with its own columns and may hand the stored record back
// as `character`, which the sheet then continues with. Besides that hand-over it writes only pictures,
// item ownership and the relationships of the map (each at once).
import { Activity, Brain, Eye, History, Image, Loader2, Network, Package, Save, Sparkles, User } from "lucide-react";
import { useCallback, useEffect, useState, type ReactNode } from "react";
import { AI_PROMPTS, analyzeText } from "@/ai";
import type { Relationship } from "@/data/characterMetadata";
import { CharacterPortrait } from "@/data/pictures/CharacterPortrait";
import { getNovels } from "@/data/stores/novels";
import { ColorField } from "@/frame/forms/ColorField";
import { useModals } from "@/frame/modals/ModalProvider";
import { FullWindowSheet, type SheetTab } from "@/frame/sheet/FullWindowSheet";
import { useWorkingCopy } from "@/frame/sheet/useWorkingCopy";
import { GalleryTab } from "../gallery/GalleryTab";
import { InventoryTab } from "../inventory/InventoryTab";
import { RelationshipMap } from "../relationships/RelationshipMap";
import { SagaVersionsDialog } from "../versions/SagaVersionsDialog";
import { analysisInstructions, ANALYSIS_DONE, ANALYSIS_FAILED, readAnalysisAnswer, withComplexity, type CharacterAnalysis } from "./analysis";
import { NarrativeTab } from "./NarrativeTab";
import { OverviewTab } from "./OverviewTab";
import { PhysicalTab } from "./PhysicalTab";
import { PsychologyTab } from "./PsychologyTab";
import { editGroup, editMetadata, editRow, type Edit } from "./sheetEdits";
import {
  buildWorking, completeness, handOver, keyColor, linkedProjectsLine, NAME_MISSING, projectLine, type CharacterDraft, type CharacterRecord,
} from "./sheetRules";
import type { CharacterRow, ItemRow, NamedRow, NovelRow } from "./sheetTypes";
import { logFailure } from "@/frame/failures";

export type SheetTabId = "overview" | "physical" | "psychology" | "narrative" | "gallery" | "inventory" | "relationships";

const TABS: readonly SheetTab<SheetTabId>[] = [
  { id: "overview", label: "Resumen", icon: User },
  { id: "physical", label: "Físico", icon: Eye },
  { id: "psychology", label: "Psicología", icon: Brain },
  { id: "narrative", label: "Narrativa", icon: Activity },
  { id: "gallery", label: "Galería Visual", icon: Image },
  { id: "inventory", label: "Inventario", icon: Package },
  { id: "relationships", label: "Relaciones", icon: Network },
];

export interface CharacterSheetProps {
  isOpen: boolean;
  /** The row to edit; keep it in state (its identity rebuilds the working copy). One without `id` is new. */
  character: CharacterDraft;
  /** "VOLVER": hides the sheet, nothing is saved. */
  onClose: () => void;
  /** Stores the handed-over record with the page's own columns. */
  onSave: (record: CharacterRecord) => void | Promise<void>;
  allNovels?: readonly NovelRow[];
  allCharacters?: readonly CharacterRow[];
  allLocations?: readonly NamedRow[];
  allCultures?: readonly NamedRow[];
  allFactions?: readonly NamedRow[];
  allMagicSystems?: readonly NamedRow[];
  allItems?: readonly ItemRow[];
}

const NONE: readonly never[] = [];

export function CharacterSheet({
  isOpen,
  character,
  onClose,
  onSave,
  allNovels = NONE,
  allCharacters = NONE,
  allLocations = NONE,
  allCultures = NONE,
  allFactions = NONE,
  allMagicSystems = NONE,
  allItems = NONE,
}: CharacterSheetProps) {
  const { showToast } = useModals();
  const copy = useWorkingCopy(character, isOpen, buildWorking);
  const working = copy.value;
  const edit = copy.update as (change: Edit) => void;
  const [tab, setTab] = useState<SheetTabId>("overview");
  const [analysis, setAnalysis] = useState<CharacterAnalysis | null>(null);
  const [analyzing, setAnalyzing] = useState(false);
  const [versionsOpen, setVersionsOpen] = useState(false);
  const [ownNovels, setOwnNovels] = useState<NovelRow[]>([]);
  const [items, setItems] = useState<readonly ItemRow[]>(allItems);
  useEffect(() => setItems(allItems), [allItems]);

  // Read once, when the sheet is created, for "Novela Asignada".
  useEffect(() => {
    getNovels().then(
      (novels) => setOwnNovels(novels.map((novel) => ({ ...novel, id: Number(novel.id), title: String(novel.title ?? "") }))),
      logFailure("Error loading novels:"),
    );
  }, []);

  const save = () => {
    const record = handOver(working);
    if (record === null) {
      showToast(NAME_MISSING, "error");
      return;
    }
    void Promise.resolve(onSave(record)).catch(logFailure("Error saving character:"));
  };

  const analyze = async () => {
    setAnalyzing(true);
    try {
      const answer = await analyzeText("", analysisInstructions(AI_PROMPTS.CHARACTER_ANALYSIS, working));
      const read = readAnalysisAnswer(answer);
      if (read !== null) {
        setAnalysis(read);
        edit(editMetadata((metadata) => withComplexity(metadata, read)));
        showToast(ANALYSIS_DONE, "success");
      }
    } catch (error) {
      console.error("Error analyzing character:", error);
      showToast(ANALYSIS_FAILED, "error");
    } finally {
      setAnalyzing(false);
    }
  };

  const relationshipsStored = useCallback(
    (relationships: Relationship[]) => copy.updateStored((w) => ({ ...w, metadata: { ...w.metadata, relationships } })),
    [copy.updateStored],
  );

  const rowId = working.row.id === undefined || working.row.id === null ? null : Number(working.row.id);
  const percent = completeness(working);
  const color = keyColor(working.metadata);
  const archetype = working.metadata.vitals.archetype;
  const role = working.row.role ?? "";

  return (
    <>
      <FullWindowSheet
        open={isOpen}
        label="Ficha de personaje"
        picture={<CharacterPortrait src={working.row.image} name={working.row.name ?? ""} className="h-full w-full text-brand" />}
        project={projectLine(working.row, allNovels)}
        subtitle={linkedProjectsLine(working.secondary)}
        tabs={TABS}
        activeTab={tab}
        onTabChange={setTab}
        onClose={onClose}
        isDirty={copy.isDirty}
        header={
          <div className="flex flex-wrap items-center gap-5">
            <div className="min-w-0 flex-1">
              <input
                aria-label="Nombre del Personaje"
                placeholder="Nombre del Personaje"
                value={working.row.name ?? ""}
                onChange={(event) => edit(editRow("name", event.target.value))}
                className="w-full bg-transparent font-display text-3xl font-bold text-white outline-none placeholder:text-white/20"
              />
              <div className="mt-2 flex flex-wrap items-center gap-3">
                {archetype && <Badge>{archetype}</Badge>}
                {role && <Badge>{role}</Badge>}
                <div className="flex items-center gap-2" title="Perfil de Personaje">
                  <span className="text-[10px] font-bold uppercase tracking-widest text-white/40">Perfil de Personaje</span>
                  <span className="text-xs font-bold text-white" data-testid="completeness">
                    {percent}%
                  </span>
                  <span className="h-1.5 w-24 overflow-hidden rounded-full bg-white/10">
                    <span className="block h-full bg-[#3b82f6]" style={{ width: `${percent}%` }} />
                  </span>
                </div>
                <div className="flex items-center gap-2">
                  <ColorField aria-label="Color Key" value={color} onChange={(value) => edit(editGroup("visuals", "color_key", value))} className="block h-4 w-4 cursor-pointer" />
                  <span className="text-[10px] font-bold uppercase tracking-widest text-white/40">Color Key</span>
                </div>
              </div>
            </div>
            <div className="flex items-center gap-2">
              <HeaderButton onClick={() => void analyze()} disabled={analyzing}>
                {analyzing ? <Loader2 size={16} className="animate-spin" aria-hidden /> : <Sparkles size={16} aria-hidden />}
                {analyzing ? "Analizando..." : "IA"}
              </HeaderButton>
              <HeaderButton onClick={() => setVersionsOpen(true)}>
                <History size={16} aria-hidden />
                Versiones de Saga
              </HeaderButton>
              <button type="button" onClick={save} className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white shadow-lg shadow-brand/20 hover:brightness-110">
                <Save size={16} aria-hidden />
                Guardar
              </button>
            </div>
          </div>
        }
      >
        {tab === "overview" && (
          <OverviewTab
            working={working}
            edit={edit}
            allNovels={allNovels}
            ownNovels={ownNovels}
            allLocations={allLocations}
            allCultures={allCultures}
            allFactions={allFactions}
            allMagicSystems={allMagicSystems}
            analysis={analysis}
            onDropAnalysis={() => setAnalysis(null)}
          />
        )}
        {tab === "physical" && <PhysicalTab working={working} edit={edit} />}
        {tab === "psychology" && <PsychologyTab working={working} edit={edit} />}
        {tab === "narrative" && <NarrativeTab working={working} edit={edit} />}
        {tab === "gallery" && <GalleryTab working={working} edit={edit} />}
        {tab === "inventory" && (
          <InventoryTab working={working} edit={edit} items={items} onItemChanged={(item) => setItems((list) => list.map((entry) => (entry.id === item.id ? item : entry)))} />
        )}
        {tab === "relationships" && (
          <RelationshipMap
            currentCharId={rowId}
            currentName={working.row.name ?? ""}
            novelId={working.row.novel_id ?? null}
            currentMetadata={working.metadata}
            onRelationshipsStored={relationshipsStored}
          />
        )}
      </FullWindowSheet>
      <SagaVersionsDialog
        open={isOpen && versionsOpen}
        onClose={() => setVersionsOpen(false)}
        current={working.row}
        parentId={working.metadata.parent_id}
        allCharacters={allCharacters}
        allNovels={allNovels}
        onSyncBiography={(biography) => edit(editRow("biography", biography))}
      />
    </>
  );
}

function Badge({ children }: { children: string }) {
  return <span className="rounded-full border border-brand/30 bg-brand/10 px-3 py-0.5 text-[11px] font-bold uppercase tracking-wider text-brand">{children}</span>;
}

function HeaderButton({ onClick, disabled = false, children }: { onClick: () => void; disabled?: boolean; children: ReactNode }) {
  return (
    <button
      type="button"
      onClick={onClick}
      disabled={disabled}
      className="flex items-center gap-2 rounded-xl border border-white/10 bg-white/5 px-4 py-2.5 text-sm font-bold text-white/80 transition hover:bg-white/10 hover:text-white disabled:opacity-60"
    >
      {children}
    </button>
  );
}
