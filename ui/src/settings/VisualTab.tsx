import { Check } from "lucide-react";
import { cn } from "@/frame/cn";
import { GlassPanel } from "@/frame/GlassPanel";
import { useTheme } from "@/frame/ThemeProvider";
import { APP_THEMES } from "@/frame/themes";

/** One card per theme; a click applies and stores it at once (no save needed). */
export function VisualTab() {
  const { currentTheme, setTheme } = useTheme();
  return (
    <GlassPanel className="p-6">
      <h2 className="mb-4 text-xl font-semibold">Tema del Sistema</h2>
      <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-3">
        {APP_THEMES.map((theme) => {
          const current = theme.id === currentTheme.id;
          return (
            <button
              key={theme.id}
              type="button"
              aria-pressed={current}
              onClick={() => setTheme(theme.id)}
              style={{ backgroundColor: theme.background, color: theme.text }}
              className={cn("relative rounded-2xl border-2 p-4 text-left transition-transform hover:-translate-y-0.5", current ? "border-brand" : "border-white/10")}
            >
              {current && <Check className="absolute top-3 right-3 h-5 w-5" style={{ color: theme.brand }} aria-hidden />}
              <p className="font-semibold">{theme.name}</p>
              <p className="text-xs opacity-60">Personalizado</p>
              <div className="mt-3 flex gap-2">
                <span className="h-4 w-4 rounded-full" style={{ backgroundColor: theme.brand }} />
                <span className="h-4 w-4 rounded-full border border-white/20" style={{ backgroundColor: theme.surface }} />
              </div>
              <div className="mt-3 h-1.5 w-2/3 rounded-full" style={{ backgroundColor: theme.brand }} />
            </button>
          );
        })}
      </div>
    </GlassPanel>
  );
}
