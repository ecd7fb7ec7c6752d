import { Plus, Search } from "lucide-react";
import { useModals } from "../modals/ModalProvider";
import { NotificationCenter } from "../notifications/NotificationCenter";
import { useFrameSlots } from "./frameSlots";

export function Header() {
  const { openCreateNovelModal } = useModals();
  const { HeaderSearch } = useFrameSlots();
  return (
    <header className="sticky top-0 z-40 flex h-20 shrink-0 items-center justify-between gap-6 border-b border-glass-border bg-background/70 px-8 backdrop-blur-xl">
      {HeaderSearch !== undefined ? (
        <HeaderSearch />
      ) : (
        <div className="relative w-full max-w-md">
          <Search size={18} className="pointer-events-none absolute left-4 top-1/2 -translate-y-1/2 text-white/40" aria-hidden />
          <input
            type="search"
            aria-label="Buscar"
            placeholder="Buscar en tus historias..."
            className="w-full rounded-xl border border-white/10 bg-white/5 py-2.5 pl-11 pr-4 text-sm text-white outline-none transition placeholder:text-white/30 focus:border-brand focus:bg-white/10"
          />
        </div>
      )}
      <div className="flex items-center gap-3">
        <NotificationCenter />
        <button
          type="button"
          onClick={() => openCreateNovelModal()}
          className="flex items-center gap-2 whitespace-nowrap rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white shadow-lg shadow-black/30 transition hover:brightness-110"
        >
          <Plus size={18} aria-hidden />
          Nuevo Proyecto
        </button>
      </div>
    </header>
  );
}
