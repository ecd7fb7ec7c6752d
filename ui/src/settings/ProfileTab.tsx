import { AtSign, Camera, Loader2, Save, UserCircle } from "lucide-react";
import { useRef } from "react";
import { LocalImage } from "@/data/pictures/LocalImage";
import { GlassPanel } from "@/frame/GlassPanel";
import { TextField } from "@/frame/forms/TextField";
import type { SettingsForm, Socials } from "./settingsRules";

interface ProfileTabProps {
  form: SettingsForm;
  edit: (change: Partial<SettingsForm>) => void;
  onAvatar: (file: File) => Promise<void>;
  onSave: () => Promise<void>;
  busy: boolean;
}

export function ProfileTab({ form, edit, onAvatar, onSave, busy }: ProfileTabProps) {
  const chooser = useRef<HTMLInputElement>(null);
  const social = (key: keyof Socials, value: string) => edit({ socials: { ...form.socials, [key]: value } });

  return (
    <div className="grid gap-8 md:grid-cols-[260px_1fr]">
      <GlassPanel className="flex flex-col items-center p-6 text-center">
        <div className="relative h-32 w-32">
          <div className="flex h-full w-full items-center justify-center overflow-hidden rounded-3xl border border-glass-border bg-surface">
            {form.avatar !== null && form.avatar !== "" ? (
              <LocalImage src={form.avatar} alt="Avatar" className="h-full w-full object-cover" />
            ) : (
              <UserCircle className="h-16 w-16 text-text-primary/30" />
            )}
          </div>
          <button
            type="button"
            aria-label="Cambiar avatar"
            onClick={() => chooser.current?.click()}
            className="absolute -right-2 -bottom-2 rounded-xl bg-brand p-2 text-white shadow-lg"
          >
            <Camera className="h-4 w-4" />
          </button>
          <input
            ref={chooser}
            type="file"
            accept="image/*"
            hidden
            data-testid="avatar-input"
            onChange={(event) => {
              const file = event.target.files?.[0];
              event.target.value = "";
              if (file !== undefined) void onAvatar(file);
            }}
          />
        </div>
        <p className="mt-4 text-lg font-semibold">{form.name !== "" ? form.name : "Tu Nombre"}</p>
        <p className="text-sm text-text-primary/50">{form.alias !== "" ? form.alias : "@usuario"}</p>
      </GlassPanel>

      <div className="space-y-6">
        <GlassPanel className="space-y-4 p-6">
          <h2 className="text-xl font-semibold">Información Básica</h2>
          <TextField label="Nombre Público" placeholder="Ej. Tomasina Verdal" value={form.name} onChange={(name) => edit({ name })} />
          <TextField
            label="Alias / Identificador"
            placeholder="autor_inkwarden"
            icon={<AtSign className="h-4 w-4" />}
            value={form.alias}
            onChange={(alias) => edit({ alias })}
          />
        </GlassPanel>
        <GlassPanel className="space-y-4 p-6">
          <h2 className="text-xl font-semibold">Redes Sociales</h2>
          <TextField label="X (Twitter)" placeholder="https://x.com/tu_usuario" value={form.socials.twitter} onChange={(text) => social("twitter", text)} />
          <TextField label="Instagram" placeholder="@usuario" value={form.socials.instagram} onChange={(text) => social("instagram", text)} />
          <TextField label="Sitio Web / Portfolio" placeholder="https://tusitio.com" value={form.socials.web} onChange={(text) => social("web", text)} />
        </GlassPanel>
        <div className="flex justify-end">
          <button
            type="button"
            onClick={() => void onSave()}
            disabled={busy}
            className="flex items-center gap-2 rounded-xl bg-brand px-6 py-3 font-semibold text-white disabled:opacity-60"
          >
            {busy ? <Loader2 className="h-5 w-5 animate-spin" /> : <Save className="h-5 w-5" />}
            Guardar Cambios
          </button>
        </div>
      </div>
    </div>
  );
}
