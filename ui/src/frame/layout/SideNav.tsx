import { Book, BookOpen, ChevronLeft, Globe, LayoutDashboard, Settings, Users, type LucideIcon } from "lucide-react";
import { motion } from "motion/react";
import { useEffect, useState } from "react";
import { MAKER_SETTINGS } from "../buildSettings";
import { cn } from "../cn";
import { useFrameServices, type Profile } from "../frameServices";
import { AppLink } from "../router/AppLink";
import { useCurrentRoute } from "../router/router";
import {
  displayVersion,
  FALLBACK_VERSION,
  isNavItemActive,
  NAV_ITEMS,
  versionLine,
  type NavSymbol,
} from "./layoutRules";
import { ProfileCard } from "./ProfileCard";
import { logFailure } from "../failures";

const SYMBOLS: Record<NavSymbol, LucideIcon> = {
  dashboard: LayoutDashboard,
  book: Book,
  people: Users,
  globe: Globe,
  gear: Settings,
};

export const NAV_WIDTH_EXPANDED = 260;
export const NAV_WIDTH_COLLAPSED = 80;

const EMPTY_PROFILE: Profile = { name: null, alias: null, avatar: null };

export function SideNav() {
  const { loadProfile, hostVersion } = useFrameServices();
  const { route } = useCurrentRoute();
  const [collapsed, setCollapsed] = useState(false);
  const [profile, setProfile] = useState<Profile>(EMPTY_PROFILE);
  const [version, setVersion] = useState(FALLBACK_VERSION);

  useEffect(() => {
    let active = true;
    loadProfile().then(
      (loaded) => active && setProfile(loaded),
      logFailure("Error loading profile:"),
    );
    hostVersion().then(
      (v) => active && v !== null && setVersion(displayVersion(v)),
      () => undefined,
    );
    return () => {
      active = false;
    };
  }, [loadProfile, hostVersion]);

  return (
    <motion.aside
      aria-label="Navegación principal"
      data-collapsed={collapsed}
      initial={false}
      animate={{ width: collapsed ? NAV_WIDTH_COLLAPSED : NAV_WIDTH_EXPANDED }}
      transition={{ duration: 0.2, ease: "easeOut" }}
      style={{ width: collapsed ? NAV_WIDTH_COLLAPSED : NAV_WIDTH_EXPANDED }}
      className="sticky top-0 z-50 flex h-screen shrink-0 flex-col border-r border-glass-border bg-surface/60 backdrop-blur-xl"
    >
      <div className={cn("flex h-20 items-center gap-3 px-6", collapsed && "justify-center px-0")}>
        <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-xl bg-brand text-white shadow-lg shadow-black/30">
          <BookOpen size={20} aria-hidden />
        </span>
        {!collapsed && (
          <span className="whitespace-nowrap font-display text-2xl font-bold text-white">
            Ink<span className="text-brand">warden</span>
          </span>
        )}
      </div>

      <button
        type="button"
        aria-label={collapsed ? "Expandir menú" : "Contraer menú"}
        onClick={() => setCollapsed((value) => !value)}
        className="absolute -right-3 top-24 flex h-6 w-6 items-center justify-center rounded-full bg-brand text-white shadow-lg transition hover:brightness-110"
      >
        <ChevronLeft size={14} aria-hidden className={cn("transition-transform duration-200", collapsed && "rotate-180")} />
      </button>

      <nav className="mt-6 flex-1 space-y-1.5 px-4">
        {NAV_ITEMS.map((item) => {
          const Icon = SYMBOLS[item.symbol];
          const active = route !== null && isNavItemActive(item.route, route);
          return (
            <AppLink
              key={item.route}
              href={item.route}
              title={collapsed ? item.label : undefined}
              aria-label={item.label}
              aria-current={active ? "page" : undefined}
              className={cn(
                "flex items-center gap-3 rounded-xl px-4 py-3 text-sm font-semibold transition-all duration-200 hover:translate-x-1",
                collapsed && "justify-center px-0",
                active ? "bg-brand text-white shadow-lg shadow-black/20" : "text-white/50 hover:bg-white/5 hover:text-white",
              )}
            >
              <Icon size={20} aria-hidden className="shrink-0" />
              {!collapsed && <span className="whitespace-nowrap">{item.label}</span>}
            </AppLink>
          );
        })}
      </nav>

      {!collapsed && (
        <div className="space-y-3 p-4">
          <ProfileCard profile={profile} />
          <div className="space-y-0.5 px-2 text-[10px] text-white/30">
            <p>{versionLine(version)}</p>
            <p>
              Desarrollado por{" "}
              <a
                href={MAKER_SETTINGS.website}
                target="_blank"
                rel="noopener noreferrer"
                className="font-semibold text-white/50 hover:text-brand"
              >
                {MAKER_SETTINGS.name}
              </a>
            </p>
          </div>
        </div>
      )}
    </motion.aside>
  );
}
