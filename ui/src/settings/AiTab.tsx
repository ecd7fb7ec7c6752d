import { Check, KeyRound, ShieldCheck, Sparkles } from "lucide-react";
import type { AiKeyStore } from "@/data/stores/aiSettings";
import { cn } from "@/frame/cn";
import { GlassPanel } from "@/frame/GlassPanel";
import { AI_PROVIDERS, keyStoreNote, providerOf, type SettingsForm } from "./settingsRules";

interface AiTabProps {
  form: SettingsForm;
  edit: (change: Partial<SettingsForm>) => void;
  keyStore: AiKeyStore | null;
}

export function AiTab({ form, edit, keyStore }: AiTabProps) {
  const provider = providerOf(form);
  return (
    <div className="space-y-6">
      <GlassPanel className={cn("flex items-center justify-between gap-6 p-6", form.ai_enabled && "border-brand/50 bg-brand/10")}>
        <div className="flex items-start gap-4">
          <Sparkles className="mt-1 h-6 w-6 text-brand" />
          <div>
            <h2 className="text-xl font-semibold">Asistencia por Inteligencia Artificial</h2>
            <p className="text-sm text-text-primary/60">Activa o desactiva todas las funciones experimentales de IA en el sistema.</p>
          </div>
        </div>
        <button
          type="button"
          role="switch"
          aria-checked={form.ai_enabled}
          aria-label="Asistencia por Inteligencia Artificial"
          onClick={() => edit({ ai_enabled: !form.ai_enabled })}
          className={cn("relative h-7 w-12 shrink-0 rounded-full transition-colors", form.ai_enabled ? "bg-brand" : "bg-white/15")}
        >
          <span className={cn("absolute top-1 h-5 w-5 rounded-full bg-white transition-all", form.ai_enabled ? "left-6" : "left-1")} />
        </button>
      </GlassPanel>

      {form.ai_enabled && (
        <>
          <div className="flex gap-3 rounded-xl border border-emerald-500/30 bg-emerald-500/10 p-4 text-sm">
            <ShieldCheck className="h-5 w-5 shrink-0 text-emerald-400" />
            <p>
              <span className="font-semibold">Compromiso de Privacidad</span>: Inkwarden utiliza las APIs oficiales de los proveedores.
              Según sus términos de uso empresarial (API), tu información <strong>no es utilizada para entrenar sus modelos</strong>. Tu
              creatividad permanece privada.
            </p>
          </div>

          <GlassPanel className="p-6">
            <h3 className="mb-4 text-lg font-semibold">Motor de IA</h3>
            <div className="grid gap-3 sm:grid-cols-3" role="radiogroup" aria-label="Motor de IA">
              {AI_PROVIDERS.map(({ id, label }) => (
                <button
                  key={id}
                  type="button"
                  role="radio"
                  aria-checked={provider === id}
                  onClick={() => edit({ ai_provider: id })}
                  className={cn(
                    "flex items-center justify-between rounded-xl border px-4 py-3 text-left text-sm font-semibold",
                    provider === id ? "border-brand bg-brand/15" : "border-glass-border hover:border-brand/40",
                  )}
                >
                  {label}
                  {provider === id && <Check className="h-4 w-4 text-brand" />}
                </button>
              ))}
            </div>
          </GlassPanel>

          <GlassPanel className="space-y-3 p-6">
            <h3 className="flex items-center gap-2 text-lg font-semibold">
              <KeyRound className="h-5 w-5 text-brand" /> Llaves de API (Local Only)
            </h3>
            <p className="text-sm text-text-primary/60">
              Ingresa tu llave personal para el proveedor seleccionado. Las llaves se almacenan de forma local y nunca salen de tu ordenador salvo para las
              peticiones a la API.
            </p>
            <p className="text-xs text-text-primary/50" data-testid="key-store-note">{keyStoreNote(keyStore)}</p>
            <label className="block">
              <span className="mb-2 block text-xs font-semibold tracking-wide text-text-primary/60">API KEY: {provider}</span>
              <input
                type="password"
                autoComplete="off"
                placeholder="sk-..."
                value={form.keys[provider]}
                onChange={(e) => edit({ keys: { ...form.keys, [provider]: e.target.value } })}
                className="w-full rounded-xl border border-glass-border bg-black/20 px-4 py-3 font-mono outline-none focus:border-brand/60"
              />
            </label>
          </GlassPanel>
        </>
      )}
    </div>
  );
}
