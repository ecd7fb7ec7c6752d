// Plain rules of the toasts: kept in order of arrival, one per message on screen.

export type ToastKind = "success" | "error" | "warning" | "info";

export interface Toast {
  id: string;
  message: string;
  type: ToastKind;
  duration: number;
}

export const DEFAULT_TOAST_DURATION = 3000;

/** The current time in milliseconds followed by a random fraction, as text. */
export function toastId(now: number = Date.now(), random: () => number = Math.random): string {
  return `${now}${random()}`;
}

/** Appends a toast unless one with the same message is already on screen; gives the list unchanged then. */
export function addToast(
  list: readonly Toast[],
  message: string,
  type: ToastKind = "info",
  duration: number = DEFAULT_TOAST_DURATION,
  makeId: () => string = toastId,
): readonly Toast[] {
  if (list.some((toast) => toast.message === message)) return list;
  return [...list, { id: makeId(), message, type, duration }];
}

export function removeToast(list: readonly Toast[], id: string): readonly Toast[] {
  return list.filter((toast) => toast.id !== id);
}
