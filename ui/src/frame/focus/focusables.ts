// Which elements of a dialog or a full-window view take the keyboard's focus, and in what order.

const FOCUSABLE = [
  "a[href]",
  "button:not([disabled])",
  "input:not([disabled]):not([type=hidden])",
  "textarea:not([disabled])",
  "select:not([disabled])",
  "[contenteditable=true]",
  "[tabindex]",
].join(", ");

const FIELD = "input:not([disabled]):not([type=hidden]):not([type=checkbox]):not([type=radio]), textarea:not([disabled]), select:not([disabled])";

/** The elements Tab visits inside `root`, in document order. */
export function focusables(root: HTMLElement): HTMLElement[] {
  return [...root.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (element) => element.tabIndex >= 0 && element.closest("[inert], [hidden]") === null,
  );
}

/** Where focus goes when a dialog opens: its first field, else the element marked `data-autofocus` (a confirmation's safe button), else the first focusable. */
export function initialFocus(root: HTMLElement): HTMLElement {
  return root.querySelector<HTMLElement>(FIELD) ?? root.querySelector<HTMLElement>("[data-autofocus]") ?? focusables(root)[0] ?? root;
}

/** The element Tab (or Shift+Tab) must wrap to so that focus stays inside, or null when the browser's own step stays inside. */
export function wrapTarget(items: readonly HTMLElement[], active: Element | null, backwards: boolean): HTMLElement | null {
  const first = items[0];
  const last = items[items.length - 1];
  if (first === undefined || last === undefined) return null;
  const at = active === null ? -1 : items.indexOf(active as HTMLElement);
  if (at === -1) return backwards ? last : first;
  if (backwards && at === 0) return last;
  if (!backwards && at === items.length - 1) return first;
  return null;
}
