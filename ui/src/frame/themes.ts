// The colour themes. The order is the order of the theme picker; the first row is the fall-back.

export interface AppTheme {
  id: string;
  name: string;
  brand: string;
  background: string;
  surface: string;
  text: string;
  glassBorder: string;
  selection: string;
}

export const APP_THEMES: readonly AppTheme[] = [
  {
    id: "inkwarden-azure",
    name: "Inkwarden Azure",
    brand: "#2196F3",
    background: "#0f1115",
    surface: "#1a1d23",
    text: "#F2F4F8",
    glassBorder: "rgba(33, 150, 243, 0.15)",
    selection: "rgba(33, 150, 243, 0.3)",
  },
  {
    id: "midnight-nebula",
    name: "Midnight Nebula",
    brand: "#a855f7",
    background: "#0d0b14",
    surface: "#161221",
    text: "#f5f3ff",
    glassBorder: "rgba(168, 85, 247, 0.15)",
    selection: "rgba(168, 85, 247, 0.3)",
  },
  {
    id: "cyber-bloom",
    name: "Cyber Bloom",
    brand: "#ec4899",
    background: "#130910",
    surface: "#1f111b",
    text: "#fdf2f8",
    glassBorder: "rgba(236, 72, 153, 0.15)",
    selection: "rgba(236, 72, 153, 0.3)",
  },
  {
    id: "jade-sanctuary",
    name: "Jade Sanctuary",
    brand: "#10b981",
    background: "#08100d",
    surface: "#0e1a15",
    text: "#ecfdf5",
    glassBorder: "rgba(16, 185, 129, 0.15)",
    selection: "rgba(16, 185, 129, 0.3)",
  },
  {
    id: "crimson-vanguard",
    name: "Crimson Vanguard",
    brand: "#ef4444",
    background: "#100a0a",
    surface: "#1a1212",
    text: "#fef2f2",
    glassBorder: "rgba(239, 68, 68, 0.15)",
    selection: "rgba(239, 68, 68, 0.3)",
  },
  {
    id: "solar-flare",
    name: "Solar Flare",
    brand: "#f59e0b",
    background: "#0f0d0a",
    surface: "#1a1611",
    text: "#fffbeb",
    glassBorder: "rgba(245, 158, 11, 0.15)",
    selection: "rgba(245, 158, 11, 0.3)",
  },
  {
    id: "iron-slate",
    name: "Iron Slate",
    brand: "#94a3b8",
    background: "#0f1115",
    surface: "#1e293b",
    text: "#f8fafc",
    glassBorder: "rgba(148, 163, 184, 0.15)",
    selection: "rgba(148, 163, 184, 0.3)",
  },
];

const FALLBACK_THEME = APP_THEMES[0] as AppTheme;

/** The row with this id, or the first row for anything else (the column default "dark" included). */
export function getThemeById(id: string | null | undefined): AppTheme {
  return APP_THEMES.find((theme) => theme.id === id) ?? FALLBACK_THEME;
}

/** The six style variables a theme writes on the document root. */
export function themeVariables(theme: AppTheme): Record<string, string> {
  return {
    "--brand": theme.brand,
    "--background": theme.background,
    "--surface-low": theme.surface,
    "--text-primary": theme.text,
    "--glass-border": theme.glassBorder,
    "--selection": theme.selection,
  };
}

export function applyThemeVariables(theme: AppTheme, root: HTMLElement = document.documentElement): void {
  for (const [name, value] of Object.entries(themeVariables(theme))) root.style.setProperty(name, value);
}
