import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";
import * as rules from "./notificationRules";
import type { AppNotification, NewNotification } from "./notificationRules";

export interface NotificationsApi {
  notifications: AppNotification[];
  unreadCount: number;
  addNotification: (notification: NewNotification) => void;
  markAsRead: (id: string) => void;
  markAllAsRead: () => void;
  removeNotification: (id: string) => void;
  clearAll: () => void;
}

const NotificationContext = createContext<NotificationsApi | null>(null);

export function NotificationProvider({ children }: { children: ReactNode }) {
  const [notifications, setNotifications] = useState<AppNotification[]>([]);

  const addNotification = useCallback((n: NewNotification) => setNotifications((list) => rules.addNotification(list, n)), []);
  const markAsRead = useCallback((id: string) => setNotifications((list) => rules.markAsRead(list, id)), []);
  const markAllAsRead = useCallback(() => setNotifications((list) => rules.markAllAsRead(list)), []);
  const removeNotification = useCallback((id: string) => setNotifications((list) => rules.removeNotification(list, id)), []);
  const clearAll = useCallback(() => setNotifications([]), []);

  const api = useMemo<NotificationsApi>(
    () => ({
      notifications,
      unreadCount: rules.unreadCount(notifications),
      addNotification,
      markAsRead,
      markAllAsRead,
      removeNotification,
      clearAll,
    }),
    [notifications, addNotification, markAsRead, markAllAsRead, removeNotification, clearAll],
  );

  return <NotificationContext.Provider value={api}>{children}</NotificationContext.Provider>;
}

export function useNotifications(): NotificationsApi {
  const api = useContext(NotificationContext);
  if (api === null) throw new Error("useNotifications must be used within a NotificationProvider");
  return api;
}
