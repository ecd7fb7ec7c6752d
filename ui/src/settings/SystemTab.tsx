import { Database } from "lucide-react";
import { GlassPanel } from "@/frame/GlassPanel";
import { BackupCards } from "./BackupCards";
import { UpdateCard } from "./UpdateCard";
import type { SettingsMessage } from "./useSettingsPage";

interface SystemTabProps {
  busy: boolean;
  setBusy: (busy: boolean) => void;
  showMessage: (kind: SettingsMessage["kind"], text: string) => void;
}

/** The backup notice, the update card, then backup and restore side by side and the automatic copies. */
export function SystemTab({ busy, setBusy, showMessage }: SystemTabProps) {
  return (
    <div className="space-y-6">
      <GlassPanel className="p-6">
        <h2 className="mb-2 flex items-center gap-2 text-xl font-semibold">
          <Database className="h-5 w-5 text-brand" /> Gestión de Copias de Seguridad
        </h2>
        <p className="text-sm text-text-primary/70">
          Este archivo contiene toda la <strong>base de datos textual</strong>: novelas, capítulos, fichas de personajes y configuración.
        </p>
        <div className="mt-4 rounded-xl border border-red-500/30 bg-red-500/10 p-4 text-sm">
          <p className="mb-1 font-semibold text-red-300">
            ⚠️ Importante: Imágenes no incluidas
          </p>
          <p className="text-text-primary/80">
            Las imágenes (portadas, avatares) se guardan en tu carpeta de <strong>Documentos/Inkwarden</strong>. Debes copiar esa carpeta manualmente si
            cambias de equipo.
          </p>
          <p className="mt-3 text-text-primary/80">
            <span className="font-semibold text-brand">Auto-Recuperación:</span> Si restauras este backup en otro PC, el sistema reconectará las imágenes
            automáticamente siempre que la carpeta <code className="font-mono">Inkwarden</code> exista en tus Documentos.
          </p>
        </div>
      </GlassPanel>
      <UpdateCard />
      <BackupCards busy={busy} setBusy={setBusy} showMessage={showMessage} />
    </div>
  );
}
