// Keeps the web view's developer-tool and view-source shortcuts from acting.

export interface KeyLike {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

export function isBlockedShortcut(event: KeyLike): boolean {
  const key = event.key.toLowerCase();
  if (key === "f12") return true;
  const command = event.ctrlKey || event.metaKey;
  if (!command) return false;
  // Inspector, console and element picker: Ctrl+Shift+I/J/C, or Cmd+Option+I/J/C.
  if ((event.shiftKey || event.altKey) && ["i", "j", "c"].includes(key)) return true;
  // View source.
  return key === "u" && !event.shiftKey;
}
