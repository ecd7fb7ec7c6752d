import { describe, expect, it } from "vitest";
import {
  addNotification,
  markAllAsRead,
  markAsRead,
  notificationId,
  notificationTime,
  removeNotification,
  unreadCount,
  unreadDotKind,
  type AppNotification,
  type NotificationKind,
} from "./notificationRules";

function listOf(...kinds: NotificationKind[]): AppNotification[] {
  let list: AppNotification[] = [];
  kinds.forEach((type, i) => {
    list = addNotification(list, { title: `t${i}`, message: "m", type }, new Date(2025, 0, 31, 9, i), () => `id${i}`);
  });
  return list;
}

describe("notification list", () => {
  it("puts each new notification first, unread, with its time and id", () => {
    const list = listOf("info", "error", "success");
    expect(list.map((n) => n.title)).toEqual(["t2", "t1", "t0"]);
    expect(list.every((n) => !n.read)).toBe(true);
    expect(list[0]).toMatchObject({ id: "id2", type: "success", timestamp: new Date(2025, 0, 31, 9, 2) });
  });

  it("makes ids of nine base-36 characters", () => {
    for (const random of [() => 0, () => 0.999999, Math.random]) {
      expect(notificationId(random)).toMatch(/^[0-9a-z]{9}$/);
    }
  });

  it("marks one, marks all, removes one", () => {
    const list = listOf("info", "warning", "error");
    expect(markAsRead(list, "id1").map((n) => n.read)).toEqual([false, true, false]);
    expect(markAllAsRead(list).every((n) => n.read)).toBe(true);
    expect(removeNotification(list, "id1").map((n) => n.id)).toEqual(["id2", "id0"]);
  });

  it("shows the time as two-digit hour and minute", () => {
    expect(notificationTime(new Date(2025, 0, 31, 7, 5))).toBe("07:05");
    expect(notificationTime(new Date(2025, 0, 31, 23, 59))).toBe("23:59");
  });
});

describe("unread count and dot colour", () => {
  it.each<{ kinds: NotificationKind[]; read: string[]; count: number; dot: string | null }>([
    { kinds: ["info", "error", "success"], read: ["id1"], count: 2, dot: "info" },
    { kinds: ["info", "error", "success"], read: [], count: 3, dot: "error" },
    { kinds: ["success", "warning", "error"], read: ["id2"], count: 2, dot: "warning" },
    { kinds: ["success", "success"], read: [], count: 2, dot: "info" },
    { kinds: ["error"], read: ["id0"], count: 0, dot: null },
    { kinds: [], read: [], count: 0, dot: null },
  ])("$kinds with $read read: $count unread, dot $dot", ({ kinds, read, count, dot }) => {
    const list = read.reduce(markAsRead, listOf(...kinds));
    expect(unreadCount(list)).toBe(count);
    expect(unreadDotKind(list)).toBe(dot);
  });
});
