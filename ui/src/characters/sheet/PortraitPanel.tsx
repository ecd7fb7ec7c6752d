// The portrait (3:4): a click chooses a picture, the crop dialog cuts it, the cut is stored as a file and
// its three dominant colours become the palette. Over its bottom, the swatches of "Identidad Visual".
import { Check, ImageIcon, Pencil, Plus, Trash2 } from "lucide-react";
import { useRef, useState, type ReactNode } from "react";
import { DEFAULT_KEY_COLOR } from "@/data/characterMetadata";
import { saveCharacterImage } from "@/data/pictures/pictureStore";
import { useLocalImage } from "@/data/pictures/useLocalImage";
import { cn } from "@/frame/cn";
import { useModals } from "@/frame/modals/ModalProvider";
import { CropDialog } from "@/frame/sheet/CropDialog";
import { readFileAsDataUrl, type CutPicture } from "@/frame/sheet/cropPicture";
import { dominantColors } from "./palette";
import { editGroup, editRow, type ApplyEdit } from "./sheetEdits";
import { pictureOwner, type WorkingCharacter } from "./sheetRules";

export const IMAGE_SAVE_FAILED = "Error al guardar la imagen.";

interface PortraitPanelProps {
  working: WorkingCharacter;
  edit: ApplyEdit;
}

export function PortraitPanel({ working, edit }: PortraitPanelProps) {
  const { showToast } = useModals();
  const fileInput = useRef<HTMLInputElement>(null);
  const [pending, setPending] = useState<string | null>(null);
  const picture = useLocalImage(working.row.image);

  const choose = async (file: File | undefined) => {
    if (file === undefined) return;
    try {
      setPending(await readFileAsDataUrl(file));
    } catch (error) {
      console.error("Error saving image", error);
      showToast(IMAGE_SAVE_FAILED, "error");
    }
  };

  const store = async (cut: CutPicture) => {
    setPending(null);
    try {
      const { novel, name } = pictureOwner(working.row);
      const stored = await saveCharacterImage(novel, name, cut.dataUrl);
      const colours = dominantColors(cut.pixels);
      edit(editRow("image", stored));
      if (colours.length > 0) edit(editGroup("visuals", "colors", colours));
    } catch (error) {
      console.error("Error saving image", error);
      showToast(IMAGE_SAVE_FAILED, "error");
    }
  };

  return (
    <div className="relative">
      <button
        type="button"
        aria-label="Cambiar retrato"
        onClick={() => fileInput.current?.click()}
        className="group relative block aspect-[3/4] w-full overflow-hidden rounded-3xl border border-white/10 bg-black/30"
      >
        {picture !== null ? (
          <img src={picture} alt={working.row.name ?? ""} className="h-full w-full object-cover transition group-hover:scale-105" />
        ) : (
          <span className="flex h-full flex-col items-center justify-center gap-3 text-white/30">
            <ImageIcon size={40} aria-hidden />
            <span className="text-xs font-bold uppercase tracking-widest">Inicializar Registro Visual</span>
          </span>
        )}
      </button>
      <input
        ref={fileInput}
        type="file"
        accept="image/*"
        aria-label="Elegir retrato"
        className="hidden"
        onChange={(event) => {
          void choose(event.target.files?.[0]);
          event.target.value = "";
        }}
      />
      <Swatches working={working} edit={edit} />
      <CropDialog
        picture={pending}
        title="Ajustar Imagen"
        aspect={3 / 4}
        confirmText="Guardar Recorte"
        zoomSlider
        onCancel={() => setPending(null)}
        onCropped={(cut) => void store(cut)}
        onFailure={(error) => {
          setPending(null);
          console.error("Error saving image", error);
          showToast(IMAGE_SAVE_FAILED, "error");
        }}
      />
    </div>
  );
}

type Picker = { kind: "edit"; index: number } | { kind: "add"; color: string } | null;

/** One dot per colour: a click makes it the key colour; one picker open at a time. */
function Swatches({ working, edit }: PortraitPanelProps) {
  const colors = working.metadata.visuals.colors;
  const [picker, setPicker] = useState<Picker>(null);
  const setColors = (next: string[]) => edit(editGroup("visuals", "colors", next));

  return (
    <div className="absolute inset-x-3 bottom-3 rounded-2xl bg-black/70 p-3 backdrop-blur">
      <p className="mb-2 text-[10px] font-bold uppercase tracking-[0.2em] text-white/50">Identidad Visual</p>
      <div className="flex flex-wrap items-center gap-2">
        {colors.map((color, index) => (
          <span key={`${color}-${index}`} className="group relative flex items-center">
            <button
              type="button"
              aria-label={`Usar ${color} como color clave`}
              onClick={() => edit(editGroup("visuals", "color_key", color))}
              className="h-6 w-6 rounded-full border-2 border-white/30"
              style={{ backgroundColor: color }}
            />
            <button
              type="button"
              aria-label={`Editar ${color}`}
              onClick={() => setPicker({ kind: "edit", index })}
              className="ml-0.5 hidden rounded p-0.5 text-white/60 hover:text-white group-hover:block"
            >
              <Pencil size={10} aria-hidden />
            </button>
          </span>
        ))}
        <button
          type="button"
          aria-label="Añadir color"
          onClick={() => setPicker({ kind: "add", color: DEFAULT_KEY_COLOR })}
          className="flex h-6 w-6 items-center justify-center rounded-full border border-dashed border-white/30 text-white/50 hover:text-white"
        >
          <Plus size={12} aria-hidden />
        </button>
      </div>
      {picker !== null && (
        <div role="dialog" aria-label="Selector de color" className="mt-3 flex items-center gap-2">
          <input
            type="color"
            aria-label="Color"
            value={picker.kind === "edit" ? (colors[picker.index] ?? DEFAULT_KEY_COLOR) : picker.color}
            onChange={(event) => {
              const color = event.target.value.toLowerCase();
              if (picker.kind === "edit") setColors(colors.map((c, i) => (i === picker.index ? color : c)));
              else setPicker({ kind: "add", color });
            }}
            className="h-8 w-10 cursor-pointer rounded border-0 bg-transparent"
          />
          {picker.kind === "edit" ? (
            <>
              <PickerButton onClick={() => setPicker(null)} icon={<Check size={12} aria-hidden />} label="Listo" />
              <PickerButton
                onClick={() => {
                  setColors(colors.filter((_, i) => i !== picker.index));
                  setPicker(null);
                }}
                icon={<Trash2 size={12} aria-hidden />}
                label="Eliminar color"
                danger
              />
            </>
          ) : (
            <PickerButton
              onClick={() => {
                setColors([...colors, picker.color]);
                setPicker(null);
              }}
              icon={<Plus size={12} aria-hidden />}
              label="Añadir Tono"
            />
          )}
        </div>
      )}
    </div>
  );
}

function PickerButton({ onClick, icon, label, danger = false }: { onClick: () => void; icon: ReactNode; label: string; danger?: boolean }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className={cn(
        "flex items-center gap-1 rounded-lg px-2 py-1 text-[11px] font-bold",
        danger ? "text-red-300 hover:bg-red-500/20" : "bg-brand/80 text-white hover:bg-brand",
      )}
    >
      {icon}
      {danger ? <span className="sr-only">{label}</span> : label}
    </button>
  );
}
