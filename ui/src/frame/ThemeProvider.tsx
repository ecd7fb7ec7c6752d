import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { APP_THEMES, applyThemeVariables, getThemeById, type AppTheme } from "./themes";
import { logFailure } from "./failures";

/** Where the chosen theme id is kept: the settings row when there is a database, nowhere otherwise. */
export interface ThemeStore {
  /** The stored id, or null when there is no database or nothing is set. */
  loadTheme: () => Promise<string | null>;
  /** Stores the id; does nothing without a database. */
  saveTheme: (id: string) => Promise<void>;
}

export interface ThemeApi {
  currentTheme: AppTheme;
  setTheme: (id: string) => void;
}

const ThemeContext = createContext<ThemeApi | null>(null);

export function ThemeProvider({ store, children }: { store: ThemeStore; children: ReactNode }) {
  // The first theme is current, but no variable is written yet: the stylesheet defaults show.
  const [currentTheme, setCurrentTheme] = useState<AppTheme>(APP_THEMES[0] as AppTheme);
  const storeRef = useRef(store);
  storeRef.current = store;
  const chosenByWriter = useRef(false);

  useEffect(() => {
    let active = true;
    storeRef.current.loadTheme().then(
      (id) => {
        // A choice made while the stored id was on its way wins over it.
        if (!active || chosenByWriter.current || id === null || id === "") return;
        const theme = getThemeById(id);
        setCurrentTheme(theme);
        applyThemeVariables(theme);
      },
      logFailure("Error loading theme settings:"),
    );
    return () => {
      active = false;
    };
  }, []);

  const setTheme = useCallback((id: string) => {
    chosenByWriter.current = true;
    const theme = getThemeById(id);
    setCurrentTheme(theme);
    applyThemeVariables(theme);
    storeRef.current.saveTheme(id).catch(logFailure("Error saving theme settings:"));
  }, []);

  const api = useMemo(() => ({ currentTheme, setTheme }), [currentTheme, setTheme]);
  return <ThemeContext.Provider value={api}>{children}</ThemeContext.Provider>;
}

export function useTheme(): ThemeApi {
  const api = useContext(ThemeContext);
  if (api === null) throw new Error("useTheme must be used within a ThemeProvider");
  return api;
}
