// The world map of the location sheet: the map of the world's first novel that has one, pan and zoom,
// and this location's marker, placed with a click that did not drag the map.
import { Globe, MapPin, Minus, Plus, RotateCcw, Upload } from "lucide-react";
import { useRef, useState, type MouseEvent } from "react";
import { saveLocationImage } from "@/data/pictures/pictureStore";
import { useLocalImage } from "@/data/pictures/useLocalImage";
import { now } from "@/data/clock";
import { setNovelMetadataEntry } from "@/data/stores/novels";
import { readFileAsDataUrl } from "@/frame/sheet/cropPicture";
import { useModals } from "@/frame/modals/ModalProvider";
import type { CategoryProps } from "../../shared";
import { hasMarker, mapPoint, START_VIEW, worldMapOf, zoomedIn, zoomedOut, type View } from "./mapRules";

/** Moves smaller than this (in pixels) still count as a click. */
const DRAG_THRESHOLD = 3;

export const MAP_STORE_FAILED = "No se pudo guardar el mapa del mundo.";

export interface WorldMapPanelProps {
  category: CategoryProps;
  /** The location's home book: an upload is recorded on it. */
  home: number | null;
  mapX: number | undefined;
  mapY: number | undefined;
  onPlace: (point: { x: number; y: number }) => void;
}

export function WorldMapPanel({ category, home, mapX, mapY, onPlace }: WorldMapPanelProps) {
  const { showToast } = useModals();
  const [uploaded, setUploaded] = useState<string | null>(null);
  const [uploading, setUploading] = useState(false);
  const [view, setView] = useState<View>(START_VIEW);
  const [pointer, setPointer] = useState<{ x: number; y: number } | null>(null);
  const drag = useRef<{ x: number; y: number; moved: boolean } | null>(null);
  const panel = useRef<HTMLDivElement>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  const storedMap = useLocalImage(worldMapOf(category.allNovels));
  const shown = uploaded ?? storedMap;

  const upload = async (file: File | undefined) => {
    if (file === undefined) return;
    const novel = category.allNovels.find((candidate) => home !== null && Number(candidate.id) === Number(home));
    if (novel === undefined) return;
    let dataUrl: string;
    try {
      dataUrl = await readFileAsDataUrl(file);
    } catch (error) {
      console.error("Error reading map picture:", error);
      return;
    }
    const previous = uploaded;
    setUploaded(dataUrl);
    setUploading(true);
    try {
      const path = await saveLocationImage(novel.id, `world_map_${now().getTime()}`, dataUrl);
      const stored = await setNovelMetadataEntry(novel.id, "world_map", path);
      if (stored === null) throw new Error(`novel ${novel.id} is gone`);
      category.onNovelUpdated(stored);
      showToast("Mapa del mundo actualizado.", "success");
      void category.reloadLists();
    } catch (error) {
      // The map keeps its old picture: nothing of the new one was recorded.
      console.error("Error saving world map:", error);
      setUploaded(previous);
      showToast(MAP_STORE_FAILED, "error");
    } finally {
      setUploading(false);
    }
  };

  const relative = (event: MouseEvent) => {
    const box = panel.current?.getBoundingClientRect();
    return box === undefined ? null : { x: event.clientX - box.left, y: event.clientY - box.top, width: box.width, height: box.height };
  };

  const onMouseDown = (event: MouseEvent) => {
    if (event.button !== 0) return;
    drag.current = { x: event.clientX, y: event.clientY, moved: false };
  };
  const onMouseMove = (event: MouseEvent) => {
    const at = relative(event);
    if (at !== null) setPointer({ x: (at.x / at.width) * 100, y: (at.y / at.height) * 100 });
    const current = drag.current;
    if (current === null) return;
    const dx = event.clientX - current.x;
    const dy = event.clientY - current.y;
    if (!current.moved && Math.hypot(dx, dy) < DRAG_THRESHOLD) return;
    current.moved = true;
    current.x = event.clientX;
    current.y = event.clientY;
    setView((value) => ({ ...value, pan: { x: value.pan.x + dx, y: value.pan.y + dy } }));
  };
  const onMouseUp = (event: MouseEvent) => {
    const current = drag.current;
    drag.current = null;
    if (current === null || current.moved) return;
    const at = relative(event);
    if (at !== null) onPlace(mapPoint(at, at, view));
  };

  const chooser = (
    <input
      ref={fileInput}
      type="file"
      accept="image/*"
      data-testid="world-map-input"
      className="hidden"
      onChange={(event) => {
        void upload(event.target.files?.[0]);
        event.target.value = "";
      }}
    />
  );

  if (shown === null) {
    return (
      <div className="flex flex-col items-center gap-4 rounded-3xl border border-dashed border-white/15 bg-black/30 px-6 py-14 text-center">
        {chooser}
        <Globe size={40} className="text-brand/70" aria-hidden />
        <h4 className="text-lg font-bold text-white">Sin Mapa de Referencia</h4>
        <p className="max-w-md text-sm text-white/50">Sube una imagen de tu mundo o región para empezar a posicionar tus ubicaciones de forma interactiva.</p>
        <button type="button" disabled={uploading} onClick={() => fileInput.current?.click()} className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-xs font-bold uppercase tracking-wider text-white disabled:opacity-60">
          <Upload size={14} aria-hidden />
          {uploading ? "Subiendo..." : "Subir Mapa del Mundo"}
        </button>
      </div>
    );
  }

  return (
    <div className="group relative">
      {chooser}
      <div
        ref={panel}
        data-testid="world-map"
        role="application"
        aria-label="Mapa del mundo"
        className="relative h-[420px] cursor-crosshair select-none overflow-hidden rounded-3xl border border-white/10 bg-black/50 bg-[radial-gradient(rgba(255,255,255,0.08)_1px,transparent_1px)] [background-size:18px_18px]"
        onMouseDown={onMouseDown}
        onMouseMove={onMouseMove}
        onMouseUp={onMouseUp}
        onMouseLeave={() => {
          drag.current = null;
          setPointer(null);
        }}
      >
        <div
          data-testid="world-map-layer"
          className="absolute inset-0"
          style={{ transform: `translate(${view.pan.x}px, ${view.pan.y}px) scale(${view.zoom})`, transformOrigin: "50% 50%" }}
        >
          <img src={shown} alt="" draggable={false} className="pointer-events-none h-full w-full object-contain" />
          {hasMarker(mapX) && (
            <span
              data-testid="map-marker"
              className="pointer-events-none absolute"
              style={{ left: `${mapX}%`, top: `${mapY ?? 0}%`, transform: `translate(-50%, -100%) scale(${1 / (0.8 * view.zoom)})`, transformOrigin: "50% 100%" }}
            >
              <span className="absolute bottom-0 left-1/2 h-6 w-6 -translate-x-1/2 translate-y-1/2 animate-ping rounded-full bg-brand/40" />
              <MapPin size={32} className="relative fill-brand text-white drop-shadow-lg" aria-hidden />
            </span>
          )}
        </div>
        <div className="absolute bottom-3 left-3 rounded-xl bg-black/70 px-3 py-2 font-mono text-[11px] text-white/70" data-testid="map-readout">
          <span>Coordenadas X/Y {pointer === null ? "-- : --" : `${Math.round(pointer.x)} : ${Math.round(pointer.y)}`}</span>
          <span className="ml-4">Zoom {Math.round(view.zoom * 100)}%</span>
        </div>
      </div>
      <div className="absolute right-3 top-3 flex flex-col gap-2">
        <MapButton label="Acercar" onClick={() => setView(zoomedIn)}>
          <Plus size={16} aria-hidden />
        </MapButton>
        <MapButton label="Alejar" onClick={() => setView(zoomedOut)}>
          <Minus size={16} aria-hidden />
        </MapButton>
        <MapButton label="Restablecer vista" onClick={() => setView(START_VIEW)}>
          <RotateCcw size={16} aria-hidden />
        </MapButton>
      </div>
      <button
        type="button"
        disabled={uploading}
        onClick={() => fileInput.current?.click()}
        className="absolute bottom-3 right-3 flex items-center gap-2 rounded-xl bg-black/70 px-3 py-2 text-[11px] font-bold uppercase tracking-wider text-white/80 opacity-0 transition hover:bg-brand focus:opacity-100 group-hover:opacity-100 disabled:opacity-60"
      >
        <Upload size={12} aria-hidden />
        {uploading ? "Subiendo..." : "Cambiar Mapa"}
      </button>
    </div>
  );
}

function MapButton({ label, onClick, children }: { label: string; onClick: () => void; children: React.ReactNode }) {
  return (
    <button type="button" aria-label={label} title={label} onClick={onClick} className="rounded-xl bg-black/70 p-2 text-white/70 transition hover:bg-brand hover:text-white">
      {children}
    </button>
  );
}
