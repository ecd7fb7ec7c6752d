import { Bell, CheckCheck, Trash2, X } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { useEffect, useRef, useState } from "react";
import { cn } from "../cn";
import { NOTIFICATION_LOOK } from "../kindLook";
import { notificationTime, unreadDotKind, type AppNotification } from "./notificationRules";
import { useNotifications } from "./NotificationProvider";

/** The bell in the header and its panel. */
export function NotificationCenter() {
  const { notifications, unreadCount, markAsRead, markAllAsRead, removeNotification, clearAll } = useNotifications();
  const [open, setOpen] = useState(false);
  const centre = useRef<HTMLDivElement>(null);
  const dot = unreadDotKind(notifications);

  useEffect(() => {
    if (!open) return;
    const onPointerDown = (event: MouseEvent) => {
      if (centre.current && !centre.current.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", onPointerDown);
    return () => document.removeEventListener("mousedown", onPointerDown);
  }, [open]);

  return (
    <div ref={centre} className="relative">
      <button
        type="button"
        aria-label="Notificaciones"
        aria-expanded={open}
        onClick={() => setOpen((value) => !value)}
        className="relative rounded-xl p-2.5 text-white/60 transition-colors hover:bg-white/5 hover:text-white"
      >
        <Bell size={20} aria-hidden />
        {unreadCount > 0 && dot !== null && (
          <span
            data-testid="unread-dot"
            data-kind={dot}
            className={cn(
              "absolute right-2 top-2 h-2.5 w-2.5 rounded-full ring-2 ring-background",
              NOTIFICATION_LOOK[dot].solid,
            )}
          />
        )}
      </button>

      <AnimatePresence>
        {open && (
          <motion.div
            role="region"
            aria-label="Notificaciones"
            initial={{ opacity: 0, y: -8, scale: 0.98 }}
            animate={{ opacity: 1, y: 0, scale: 1 }}
            exit={{ opacity: 0, y: -8, scale: 0.98 }}
            transition={{ duration: 0.15, ease: "easeOut" }}
            className="absolute right-0 top-full z-50 mt-2 flex max-h-[500px] w-[320px] flex-col overflow-hidden rounded-2xl border border-glass-border bg-surface/95 shadow-2xl backdrop-blur-xl"
          >
            <div className="flex items-center justify-between gap-2 border-b border-white/5 px-4 py-3">
              <div>
                <h3 className="text-sm font-bold text-white">Notificaciones</h3>
                <p className="text-[10px] font-semibold uppercase tracking-wider text-white/40">Inkwarden Center</p>
              </div>
              <div className="flex gap-1">
                {unreadCount > 0 && (
                  <button
                    type="button"
                    title="Marcar todo como leído"
                    aria-label="Marcar todo como leído"
                    onClick={markAllAsRead}
                    className="rounded-lg p-1.5 text-white/50 hover:bg-white/10 hover:text-white"
                  >
                    <CheckCheck size={16} aria-hidden />
                  </button>
                )}
                <button
                  type="button"
                  title="Limpiar todo"
                  aria-label="Limpiar todo"
                  onClick={clearAll}
                  className="rounded-lg p-1.5 text-white/50 hover:bg-white/10 hover:text-rose-400"
                >
                  <Trash2 size={16} aria-hidden />
                </button>
              </div>
            </div>

            <div className="max-h-[350px] overflow-y-auto p-2">
              {notifications.length === 0 ? (
                <div className="px-4 py-10 text-center">
                  <Bell size={28} className="mx-auto mb-3 text-white/15" aria-hidden />
                  <p className="text-sm font-semibold text-white/60">No hay novedades</p>
                  <p className="mt-1 text-xs text-white/40">Te avisaremos cuando suceda algo importante.</p>
                </div>
              ) : (
                <ul className="space-y-1.5">
                  {notifications.map((notification) => (
                    <NotificationCard
                      key={notification.id}
                      notification={notification}
                      onRead={() => markAsRead(notification.id)}
                      onRemove={() => removeNotification(notification.id)}
                    />
                  ))}
                </ul>
              )}
            </div>

            <p className="border-t border-white/5 py-2 text-center text-[10px] font-semibold uppercase tracking-widest text-white/30">
              Novelist Neural Network
            </p>
          </motion.div>
        )}
      </AnimatePresence>
    </div>
  );
}

interface NotificationCardProps {
  notification: AppNotification;
  onRead: () => void;
  onRemove: () => void;
}

function NotificationCard({ notification, onRead, onRemove }: NotificationCardProps) {
  const look = NOTIFICATION_LOOK[notification.type];
  return (
    <li
      data-notification-type={notification.type}
      data-read={notification.read}
      onClick={onRead}
      className={cn(
        "group relative cursor-pointer overflow-hidden rounded-xl border p-3 pl-4 transition",
        notification.read
          ? "border-transparent bg-white/[0.02] opacity-60"
          : "border-white/10 bg-white/[0.07] hover:bg-white/10",
      )}
    >
      {!notification.read && <span className={cn("absolute inset-y-0 left-0 w-1", look.solid)} aria-hidden />}
      <div className="flex gap-3">
        <span className={cn("mt-0.5 shrink-0", look.text)}>
          <look.Icon size={18} aria-hidden />
        </span>
        <div className="min-w-0 flex-1">
          <div className="flex items-baseline justify-between gap-2 pr-4">
            <p className="truncate text-sm font-semibold text-white">{notification.title}</p>
            <time className="shrink-0 text-[10px] text-white/40">{notificationTime(notification.timestamp)}</time>
          </div>
          <p className="mt-0.5 line-clamp-2 text-xs text-white/60">{notification.message}</p>
          {notification.action && (
            <button
              type="button"
              onClick={(event) => {
                event.stopPropagation();
                notification.action?.onClick();
              }}
              className="mt-2 text-xs font-bold text-brand hover:underline"
            >
              {notification.action.label} →
            </button>
          )}
        </div>
      </div>
      <button
        type="button"
        aria-label="Eliminar notificación"
        onClick={(event) => {
          event.stopPropagation();
          onRemove();
        }}
        className="absolute right-2 top-2 rounded p-0.5 text-white/40 opacity-0 transition group-hover:opacity-100 hover:text-white"
      >
        <X size={12} aria-hidden />
      </button>
    </li>
  );
}
