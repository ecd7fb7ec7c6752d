// "Galería Visual": design pictures of the character, stored whole as files; one can become the portrait.
import { ImagePlus, Trash2, UserSquare } from "lucide-react";
import { useRef } from "react";
import type { GalleryEntry } from "@/data/characterMetadata";
import { saveCharacterImage } from "@/data/pictures/pictureStore";
import { useLocalImage } from "@/data/pictures/useLocalImage";
import { useModals } from "@/frame/modals/ModalProvider";
import { readFileAsDataUrl } from "@/frame/sheet/cropPicture";
import { editListEntry, editMetadata, editRow, removeListEntry, type ApplyEdit } from "../sheet/sheetEdits";
import { newGalleryEntry, pictureOwner, type WorkingCharacter } from "../sheet/sheetRules";

export function GalleryTab({ working, edit }: { working: WorkingCharacter; edit: ApplyEdit }) {
  const { showToast } = useModals();
  const fileInput = useRef<HTMLInputElement>(null);
  const gallery = working.metadata.gallery;

  const add = async (file: File | undefined) => {
    if (file === undefined) return;
    try {
      const { novel, name } = pictureOwner(working.row);
      const url = await saveCharacterImage(novel, name, await readFileAsDataUrl(file));
      edit(editMetadata((metadata) => ({ ...metadata, gallery: [...metadata.gallery, newGalleryEntry(url)] })));
      showToast("Imagen añadida a la galería.", "success");
    } catch (error) {
      console.error("Error uploading gallery image:", error);
      showToast("Error al subir imagen.", "error");
    }
  };
  const choose = () => fileInput.current?.click();

  return (
    <div className="space-y-6">
      <div className="flex flex-wrap items-end justify-between gap-4">
        <div>
          <h2 className="text-2xl font-bold text-white">Galería de Diseño</h2>
          <p className="mt-1 text-sm text-white/50">Variaciones, ángulos y bocetos del personaje.</p>
        </div>
        <button type="button" onClick={choose} className="flex items-center gap-2 rounded-xl bg-brand px-4 py-2.5 text-sm font-bold text-white shadow-lg hover:brightness-110">
          <ImagePlus size={16} aria-hidden />
          Añadir Diseño
        </button>
      </div>
      <input
        ref={fileInput}
        type="file"
        accept="image/*"
        aria-label="Elegir diseño"
        className="hidden"
        onChange={(event) => {
          void add(event.target.files?.[0]);
          event.target.value = "";
        }}
      />
      {gallery.length === 0 ? (
        <button
          type="button"
          onClick={choose}
          className="flex w-full flex-col items-center gap-2 rounded-3xl border-2 border-dashed border-white/10 px-8 py-16 text-white/40 transition hover:border-brand/50 hover:text-white/70"
        >
          <ImagePlus size={32} aria-hidden />
          <span className="font-semibold">No hay variaciones visuales aún.</span>
          <span className="text-xs uppercase tracking-widest">Subir primer diseño</span>
        </button>
      ) : (
        <div className="grid gap-5 sm:grid-cols-2 lg:grid-cols-3 2xl:grid-cols-4">
          {gallery.map((entry) => (
            <GalleryCard key={entry.id} entry={entry} isPortrait={entry.url === working.row.image} edit={edit} onUse={() => {
              edit(editRow("image", entry.url));
              showToast("Imagen de perfil actualizada.", "success");
            }} />
          ))}
        </div>
      )}
    </div>
  );
}

function GalleryCard({ entry, isPortrait, edit, onUse }: { entry: GalleryEntry; isPortrait: boolean; edit: ApplyEdit; onUse: () => void }) {
  const picture = useLocalImage(entry.url);
  return (
    <div className="group overflow-hidden rounded-3xl border border-white/10 bg-black/20" data-testid="gallery-card">
      <div className="relative aspect-[3/4] bg-black/40">
        {picture === null ? (
          <div className="h-full w-full animate-pulse bg-white/5" />
        ) : (
          <img src={picture} alt={entry.title} className="h-full w-full object-cover" />
        )}
        <div className="absolute inset-0 flex items-center justify-center gap-3 bg-black/60 opacity-0 transition group-focus-within:opacity-100 group-hover:opacity-100">
          <button type="button" title="Usar como perfil" aria-label="Usar como perfil" onClick={onUse} className="rounded-xl bg-brand p-3 text-white hover:brightness-110">
            <UserSquare size={18} aria-hidden />
          </button>
          <button
            type="button"
            title="Eliminar diseño"
            aria-label="Eliminar diseño"
            onClick={() => edit(removeListEntry("gallery", entry.id))}
            className="rounded-xl bg-red-500/80 p-3 text-white hover:bg-red-500"
          >
            <Trash2 size={18} aria-hidden />
          </button>
        </div>
      </div>
      <div className="p-4">
        <input
          aria-label="Título del diseño"
          placeholder="Título del diseño..."
          value={entry.title}
          onChange={(event) => edit(editListEntry("gallery", entry.id, { title: event.target.value }))}
          className="w-full bg-transparent text-sm font-bold text-white outline-none placeholder:text-white/30"
        />
        <p className={isPortrait ? "mt-1 text-[10px] font-bold uppercase tracking-widest text-brand" : "mt-1 text-[10px] font-bold uppercase tracking-widest text-white/30"}>
          {isPortrait ? "Imagen de Perfil Actual" : "Versión Alternativa"}
        </p>
      </div>
    </div>
  );
}
