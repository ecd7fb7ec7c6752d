// Keeps the web view's own shortcuts (developer tools, reload, page zoom, printing) from acting. Only
// those: every other key, the editor's formatting shortcuts included, passes untouched.

export interface KeyLike {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

const ZOOM_KEYS = ["+", "=", "-", "_", "0"];

export function isBlockedShortcut(event: KeyLike): boolean {
  const key = event.key.toLowerCase();
  if (key === "f12" || key === "f5") return true;
  const command = event.ctrlKey || event.metaKey;
  if (!command) return false;
  // Inspector and element picker: Ctrl+Shift+I/C, or Cmd+Option+I/C. Ctrl+Shift+J is the editor's
  // "justify" and Ctrl+Alt+C its code block, so neither is taken.
  const inspector = (event.ctrlKey && event.shiftKey) || (event.metaKey && event.altKey);
  if (inspector && (key === "i" || key === "c")) return true;
  // Page zoom ("+" is Shift+= on many layouts).
  if (!event.altKey && ZOOM_KEYS.includes(key)) return true;
  // Reload and print.
  return !event.shiftKey && !event.altKey && (key === "r" || key === "p");
}
