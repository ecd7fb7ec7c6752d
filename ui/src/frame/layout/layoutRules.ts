// Plain rules of the main layout: navigation, profile card and version line.

export type NavSymbol = "dashboard" | "book" | "people" | "globe" | "gear";

export interface NavItem {
  label: string;
  route: string;
  symbol: NavSymbol;
}

export const NAV_ITEMS: readonly NavItem[] = [
  { label: "Dashboard", route: "/", symbol: "dashboard" },
  { label: "Mis Novelas", route: "/novelas", symbol: "book" },
  { label: "Personajes", route: "/personajes", symbol: "people" },
  { label: "Worldbuilding", route: "/worldbuilding", symbol: "globe" },
  { label: "Ajustes", route: "/settings", symbol: "gear" },
];

/** Active when the route is the item's, or the item is not "/" and the route starts with it. */
export function isNavItemActive(itemRoute: string, currentRoute: string): boolean {
  if (currentRoute === itemRoute) return true;
  return itemRoute !== "/" && currentRoute.startsWith(itemRoute);
}

export const PRODUCT_NAME = "Inkwarden";

/** The avatar's fall-back letters: the name's first two letters, else the product's, in capitals. */
export function profileInitials(name: string | null | undefined): string {
  const source = name && name.trim() !== "" ? name.trim() : PRODUCT_NAME;
  return Array.from(source).slice(0, 2).join("").toUpperCase();
}

export function profileName(name: string | null | undefined): string {
  return name && name.trim() !== "" ? name : "Escritor";
}

export function profileAlias(alias: string | null | undefined): string {
  return alias && alias.trim() !== "" ? alias : "@autor";
}

/** Shown until the host has told its version, and for good without a host. */
export const FALLBACK_VERSION = "1.0.0-rc1";

/** The version as shown: "-rc1" is appended unless it already says "rc". */
export function displayVersion(hostVersion: string): string {
  return hostVersion.includes("rc") ? hostVersion : `${hostVersion}-rc1`;
}

export function versionLine(shownVersion: string): string {
  return `${PRODUCT_NAME} - v${shownVersion}`;
}
