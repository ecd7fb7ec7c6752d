// Plain rules of the notification list: kept in memory, newest first.

export type NotificationKind = "info" | "warning" | "success" | "error";

export interface NotificationAction {
  label: string;
  onClick: () => void;
}

export interface AppNotification {
  id: string;
  title: string;
  message: string;
  type: NotificationKind;
  action?: NotificationAction;
  timestamp: Date;
  read: boolean;
}

export interface NewNotification {
  title: string;
  message: string;
  type: NotificationKind;
  action?: NotificationAction;
}

/** Nine random base-36 characters. */
export function notificationId(random: () => number = Math.random): string {
  let id = "";
  while (id.length < 9) id += Math.floor(random() * 36).toString(36);
  return id;
}

export function addNotification(
  list: readonly AppNotification[],
  input: NewNotification,
  now: Date = new Date(),
  makeId: () => string = notificationId,
): AppNotification[] {
  const notification: AppNotification = { ...input, id: makeId(), timestamp: now, read: false };
  return [notification, ...list];
}

export function markAsRead(list: readonly AppNotification[], id: string): AppNotification[] {
  return list.map((n) => (n.id === id ? { ...n, read: true } : n));
}

export function markAllAsRead(list: readonly AppNotification[]): AppNotification[] {
  return list.map((n) => (n.read ? n : { ...n, read: true }));
}

export function removeNotification(list: readonly AppNotification[], id: string): AppNotification[] {
  return list.filter((n) => n.id !== id);
}

export function unreadCount(list: readonly AppNotification[]): number {
  return list.filter((n) => !n.read).length;
}

/** The colour of the bell's dot: the most serious unread kind (error, then warning, else info); null when all are read. */
export function unreadDotKind(list: readonly AppNotification[]): "error" | "warning" | "info" | null {
  const unread = list.filter((n) => !n.read);
  if (unread.length === 0) return null;
  if (unread.some((n) => n.type === "error")) return "error";
  if (unread.some((n) => n.type === "warning")) return "warning";
  return "info";
}

/** Two-digit hour and minute in local time. */
export function notificationTime(date: Date): string {
  const two = (n: number): string => n.toString().padStart(2, "0");
  return `${two(date.getHours())}:${two(date.getMinutes())}`;
}
