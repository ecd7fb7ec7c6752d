import { RefreshCw } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { useEffect, useReducer, useState } from "react";
import { cn } from "@/frame/cn";
import { GlassPanel } from "@/frame/GlassPanel";
import { hostVersion } from "@/frame/hostVersion";
import { checkForUpdate, downloadAndInstallUpdate, isHost, restart } from "@/host/services";
import { downloadLabel, INITIAL_UPDATE_STATE, UPDATE_TEXT, updateReducer } from "./updateRules";

const NO_HOST_CHECK_MS = 1500;

function messageOf(error: unknown, fallback: string): string {
  return error instanceof Error && error.message !== "" ? error.message : fallback;
}

/** "Actualizaciones del Sistema": look for a newer release, then download, install and restart. */
export function UpdateCard() {
  const [state, dispatch] = useReducer(updateReducer, INITIAL_UPDATE_STATE);
  const [version, setVersion] = useState("1.0.0");

  useEffect(() => {
    hostVersion()
      .then((found) => found !== null && setVersion(found))
      .catch(() => undefined);
  }, []);

  const check = async () => {
    dispatch({ type: "checking" });
    if (!isHost()) {
      await new Promise((resolve) => setTimeout(resolve, NO_HOST_CHECK_MS));
      dispatch({ type: "checked", update: null });
      return;
    }
    try {
      dispatch({ type: "checked", update: await checkForUpdate() });
    } catch (error) {
      console.error("Update check failed:", error);
      dispatch({ type: "failed", message: messageOf(error, UPDATE_TEXT.checkFailed) });
    }
  };

  const install = async () => {
    if (state.update === null) return;
    dispatch({ type: "installing" });
    try {
      await downloadAndInstallUpdate((event) => dispatch({ type: "event", event }));
      await restart();
    } catch (error) {
      console.error("Update failed:", error);
      dispatch({ type: "failed", message: messageOf(error, UPDATE_TEXT.installFailed) });
    }
  };

  const spinning = state.status === "checking" || state.installing;
  return (
    <GlassPanel className="relative p-6" data-testid="update-card">
      <div className="mb-4 flex items-start justify-between gap-4">
        <div>
          <h2 className="text-xl font-semibold">Actualizaciones del Sistema</h2>
          <p className="text-sm text-text-primary/60">Mantén tu Inkwarden al día con las últimas funciones y correcciones de seguridad.</p>
        </div>
        <RefreshCw className={cn("h-6 w-6 text-brand", spinning && "animate-spin")} aria-hidden />
      </div>
      <AnimatePresence mode="wait">
        <motion.div key={state.status} initial={{ opacity: 0 }} animate={{ opacity: 1 }} exit={{ opacity: 0 }} transition={{ duration: 0.15 }}>
          {state.status === "idle" && (
            <button type="button" onClick={() => void check()} className="rounded-xl bg-brand px-5 py-2.5 text-sm font-semibold text-white">
              Buscar Actualizaciones
            </button>
          )}
          {state.status === "checking" && <p className="animate-pulse text-sm">Buscando nuevas versiones...</p>}
          {state.status === "uptodate" && (
            <div className="space-y-2">
              <p className="rounded-xl border border-emerald-500/30 bg-emerald-500/10 p-3 text-sm text-emerald-300">¡Tu sistema está actualizado!</p>
              <button type="button" onClick={() => void check()} className="text-sm text-brand underline">
                Buscar de nuevo
              </button>
            </div>
          )}
          {state.status === "available" && state.update !== null && (
            <div className="space-y-3">
              <div className="rounded-xl border border-brand/40 bg-brand/10 p-4 text-sm">
                <p className="font-semibold">Nueva versión disponible: {state.update.version}</p>
                <p className="mt-1 whitespace-pre-line text-text-primary/70">{state.update.body !== "" ? state.update.body : UPDATE_TEXT.noNotes}</p>
              </div>
              {state.installing ? (
                <div className="space-y-2" role="status">
                  <p className="text-sm">{downloadLabel(state)}</p>
                  <div className="h-2 overflow-hidden rounded-full bg-white/10">
                    {state.total === null && state.progress < 100 ? (
                      <div className="h-full w-1/3 animate-pulse rounded-full bg-brand" data-testid="indeterminate-bar" />
                    ) : (
                      <div className="h-full rounded-full bg-brand transition-all" style={{ width: `${Math.round(state.progress)}%` }} />
                    )}
                  </div>
                </div>
              ) : (
                <button type="button" onClick={() => void install()} className="rounded-xl bg-brand px-5 py-2.5 text-sm font-semibold text-white">
                  Instalar y Reiniciar
                </button>
              )}
            </div>
          )}
          {state.status === "error" && (
            <div className="space-y-2">
              <div className="rounded-xl border border-red-500/30 bg-red-500/10 p-3 text-sm">
                <p className="font-semibold text-red-300">Error en la búsqueda</p>
                <p className="text-text-primary/80">{state.error}</p>
              </div>
              <button type="button" onClick={() => void check()} className="text-sm text-brand underline">
                Intentar nuevamente
              </button>
            </div>
          )}
        </motion.div>
      </AnimatePresence>
      <span className="absolute right-4 bottom-3 text-xs text-text-primary/40">v{version}</span>
    </GlassPanel>
  );
}
