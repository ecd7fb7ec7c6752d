import { Loader2, Save } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { useEffect, useState } from "react";
import { cn } from "@/frame/cn";
import { Loading } from "@/frame/states/Loading";
import { AiTab } from "./AiTab";
import { ProfileTab } from "./ProfileTab";
import { SettingsMessageBox } from "./SettingsMessageBox";
import { SETTINGS_TABS, tabFromSearch, type SettingsTab } from "./settingsRules";
import { SystemTab } from "./SystemTab";
import { useSettingsPage } from "./useSettingsPage";
import { VisualTab } from "./VisualTab";

/** "Ajustes": profile, system tools, AI and theme, one tab at a time (`?tab=`). */
export function SettingsPage() {
  const page = useSettingsPage();
  const [tab, setTab] = useState<SettingsTab>(() => tabFromSearch(window.location.search));

  useEffect(() => {
    const follow = () => setTab(tabFromSearch(window.location.search));
    window.addEventListener("popstate", follow);
    return () => window.removeEventListener("popstate", follow);
  }, []);

  const choose = (id: SettingsTab) => {
    setTab(id);
    const url = new URL(window.location.href);
    url.searchParams.set("tab", id);
    window.history.replaceState(window.history.state, "", url);
  };

  if (page.load.state === "loading" || page.form === null) {
    return <Loading />;
  }
  const form = page.form;

  return (
    <div className="mx-auto max-w-5xl pb-24">
      <header className="mb-8">
        <h1 className="text-4xl font-bold">Ajustes</h1>
        <p className="mt-2 text-text-primary/60">Gestiona tu perfil y los datos de tu sistema.</p>
      </header>

      <nav className="mb-8 flex gap-6 border-b border-glass-border" role="tablist">
        {SETTINGS_TABS.map(({ id, label }) => (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={tab === id}
            onClick={() => choose(id)}
            className={cn(
              "-mb-px border-b-2 px-1 pb-3 text-sm font-semibold transition-colors",
              tab === id ? "border-brand text-brand" : "border-transparent text-text-primary/50 hover:text-text-primary",
            )}
          >
            {label}
          </button>
        ))}
      </nav>

      <AnimatePresence mode="wait">
        <motion.div
          key={tab}
          role="tabpanel"
          initial={{ opacity: 0, y: 6 }}
          animate={{ opacity: 1, y: 0 }}
          exit={{ opacity: 0 }}
          transition={{ duration: 0.15 }}
        >
          {tab === "profile" && <ProfileTab form={form} edit={page.edit} onAvatar={page.changeAvatar} onSave={page.save} busy={page.busy} />}
          {tab === "system" && <SystemTab busy={page.busy} setBusy={page.setBusy} showMessage={page.showMessage} />}
          {tab === "ai" && <AiTab form={form} edit={page.edit} keyStore={page.load.keyStore} />}
          {tab === "visual" && <VisualTab />}
        </motion.div>
      </AnimatePresence>

      {tab !== "profile" && (
        <button
          type="button"
          onClick={() => void page.save()}
          disabled={page.busy}
          className="fixed right-8 bottom-8 z-40 flex items-center gap-2 rounded-xl bg-brand px-6 py-3 font-semibold text-white shadow-lg disabled:opacity-60"
        >
          {page.busy ? <Loader2 className="h-5 w-5 animate-spin" /> : <Save className="h-5 w-5" />}
          Guardar Ajustes
        </button>
      )}

      <SettingsMessageBox message={page.message} onClose={page.closeMessage} />
    </div>
  );
}
