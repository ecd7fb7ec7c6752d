// @vitest-environment jsdom
import { act, cleanup, render, renderHook, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MainLayout } from "./layout/MainLayout";
import { useModals, type ModalsApi } from "./modals/ModalProvider";
import { useNotifications, type NotificationsApi } from "./notifications/NotificationProvider";
import { fakeServices, withFrame } from "./testing/frameTestKit";
import { useTheme, type ThemeApi } from "./ThemeProvider";

const root = document.documentElement;

beforeEach(() => {
  root.removeAttribute("style");
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("hooks outside their providers", () => {
  it.each<[string, () => unknown, string]>([
    ["useTheme", () => useTheme(), "useTheme must be used within a ThemeProvider"],
    ["useNotifications", () => useNotifications(), "useNotifications must be used within a NotificationProvider"],
    ["useModals", () => useModals(), "useModals must be used within a ModalProvider"],
  ])("%s fails with its message", (_, hook, message) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(hook)).toThrow(message);
  });
});

function grab<T>(hook: () => T, services = fakeServices()): { current: () => T } {
  let value: T | null = null;
  function Grab() {
    value = hook();
    return null;
  }
  render(withFrame(<Grab />, services));
  return {
    current: () => {
      if (value === null) throw new Error("not rendered");
      return value;
    },
  };
}

describe("theme provider", () => {
  it.each([
    { stored: "jade-sanctuary", name: "Jade Sanctuary", brand: "#10b981", surface: "#0e1a15" },
    { stored: "dark", name: "Inkwarden Azure", brand: "#2196F3", surface: "#1a1d23" },
    { stored: "no-such-theme", name: "Inkwarden Azure", brand: "#2196F3", surface: "#1a1d23" },
  ])("a stored $stored shows $name", async ({ stored, name, brand, surface }) => {
    const services = fakeServices({ theme: { loadTheme: async () => stored, saveTheme: vi.fn() } });
    const theme = grab<ThemeApi>(useTheme, services);
    await waitFor(() => expect(root.style.getPropertyValue("--brand")).toBe(brand));
    expect(root.style.getPropertyValue("--surface-low")).toBe(surface);
    expect(theme.current().currentTheme.name).toBe(name);
  });

  it("writes no variable without a stored theme, so the stylesheet defaults stay", async () => {
    const loadTheme = vi.fn(async () => null);
    const theme = grab<ThemeApi>(useTheme, fakeServices({ theme: { loadTheme, saveTheme: vi.fn() } }));
    await waitFor(() => expect(loadTheme).toHaveBeenCalled());
    await Promise.resolve();
    expect(root.getAttribute("style")).toBeNull();
    expect(theme.current().currentTheme.id).toBe("inkwarden-azure");
  });

  it("setTheme applies the six variables at once and stores the id as given", async () => {
    const saveTheme = vi.fn(async () => undefined);
    const theme = grab<ThemeApi>(useTheme, fakeServices({ theme: { loadTheme: async () => null, saveTheme } }));
    act(() => theme.current().setTheme("jade-sanctuary"));
    expect(root.style.getPropertyValue("--brand")).toBe("#10b981");
    expect(root.style.getPropertyValue("--background")).toBe("#08100d");
    expect(root.style.getPropertyValue("--surface-low")).toBe("#0e1a15");
    expect(root.style.getPropertyValue("--text-primary")).toBe("#ecfdf5");
    expect(root.style.getPropertyValue("--glass-border")).toBe("rgba(16, 185, 129, 0.15)");
    expect(root.style.getPropertyValue("--selection")).toBe("rgba(16, 185, 129, 0.3)");
    expect(theme.current().currentTheme.name).toBe("Jade Sanctuary");
    expect(saveTheme).toHaveBeenCalledWith("jade-sanctuary");
    act(() => theme.current().setTheme("unknown"));
    expect(theme.current().currentTheme.name).toBe("Inkwarden Azure");
    expect(saveTheme).toHaveBeenLastCalledWith("unknown");
  });

  it("logs failures to load or store and keeps the current colours", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const theme = grab<ThemeApi>(
      useTheme,
      fakeServices({
        theme: {
          loadTheme: async () => Promise.reject(new Error("disk")),
          saveTheme: async () => Promise.reject(new Error("disk")),
        },
      }),
    );
    await waitFor(() => expect(error).toHaveBeenCalledWith("Error loading theme settings:", expect.any(Error)));
    act(() => theme.current().setTheme("cyber-bloom"));
    await waitFor(() => expect(error).toHaveBeenCalledWith("Error saving theme settings:", expect.any(Error)));
    expect(root.style.getPropertyValue("--brand")).toBe("#ec4899");
  });
});

describe("toasts", () => {
  it("shows a message once while it is on screen and again after it has gone", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const modals = grab<ModalsApi>(useModals);
    act(() => {
      modals.current().showToast("Capítulo guardado", "success");
      modals.current().showToast("Capítulo guardado", "error");
    });
    expect(screen.getAllByRole("status")).toHaveLength(1);
    expect(screen.getByRole("status").getAttribute("data-toast-type")).toBe("success");
    await act(() => vi.advanceTimersByTimeAsync(3000));
    await waitFor(() => expect(screen.queryByRole("status")).toBeNull());
    act(() => modals.current().showToast("Capítulo guardado"));
    expect(screen.getByRole("status").getAttribute("data-toast-type")).toBe("info");
  });

  it("keeps a toast for its own duration", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const modals = grab<ModalsApi>(useModals);
    act(() => modals.current().showToast("Largo", "warning", 8000));
    await act(() => vi.advanceTimersByTimeAsync(7900));
    expect(screen.getByText("Largo")).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(200));
    await waitFor(() => expect(screen.queryByText("Largo")).toBeNull());
  });

  it("stacks toasts above every dialog", () => {
    const modals = grab<ModalsApi>(useModals);
    act(() => {
      modals.current().openConfirmation({ title: "T", message: "M", onConfirm: vi.fn() });
      modals.current().showToast("Encima");
    });
    const toastLayer = screen.getByText("Encima").closest("[aria-live]") as HTMLElement;
    const dialogLayer = screen.getByTestId("dialog-backdrop");
    const z = (el: HTMLElement) => Number(/z-\[(\d+)\]/.exec(el.className)?.[1]);
    expect(z(toastLayer)).toBeGreaterThan(z(dialogLayer));
  });
});

describe("creating a novel from the manager", () => {
  const dialogResult = {
    title: "Nueva",
    description: "",
    image: "",
    categories: [],
    tags: [],
    isSaga: false,
    sagaName: "",
    saga: null,
  };

  async function createThrough(services = fakeServices()) {
    const modals = grab<ModalsApi>(useModals, services);
    const callback = vi.fn();
    act(() => modals.current().openCreateNovelModal(callback));
    await userEvent.type(await screen.findByLabelText("Título de la Obra"), "Nueva{Enter}");
    return { modals, callback, services };
  }

  it("offers the saga names read at each opening", async () => {
    const loadSagaNames = vi.fn(async () => ["Crónicas"]);
    const services = fakeServices();
    services.novelCreation.loadSagaNames = loadSagaNames;
    const modals = grab<ModalsApi>(useModals, services);
    act(() => modals.current().openCreateNovelModal());
    await userEvent.click(await screen.findByRole("switch", { name: "¿Es parte de una saga?" }));
    await userEvent.click(screen.getByLabelText("Nombre de la saga"));
    expect(within(await screen.findByRole("listbox")).getByText("Crónicas")).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: "Cancelar" }));
    act(() => modals.current().openCreateNovelModal());
    await waitFor(() => expect(loadSagaNames).toHaveBeenCalledTimes(2));
  });

  it("creates, runs the callback once, and shows the library", async () => {
    const { callback, services, modals } = await createThrough();
    await waitFor(() => expect(services.novelCreation.showLibrary).toHaveBeenCalledTimes(1));
    expect(services.novelCreation.createNovel).toHaveBeenCalledWith(dialogResult);
    expect(callback).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).toBeNull();
    // A later creation without a callback does not run the old one.
    act(() => modals.current().openCreateNovelModal());
    await userEvent.type(await screen.findByLabelText("Título de la Obra"), "Otra{Enter}");
    await waitFor(() => expect(services.novelCreation.showLibrary).toHaveBeenCalledTimes(2));
    expect(callback).toHaveBeenCalledTimes(1);
  });

  it("runs nothing more when the novel could not be stored", async () => {
    const services = fakeServices();
    services.novelCreation.createNovel = vi.fn(async () => false);
    const { callback } = await createThrough(services);
    await waitFor(() => expect(services.novelCreation.createNovel).toHaveBeenCalled());
    expect(callback).not.toHaveBeenCalled();
    expect(services.novelCreation.showLibrary).not.toHaveBeenCalled();
  });
});

describe("notification centre", () => {
  /** The main layout (with the bell in its header) and the notification list behind it. */
  function renderLayout(): () => NotificationsApi {
    let api: NotificationsApi | null = null;
    function Grab({ children }: { children: ReactNode }) {
      api = useNotifications();
      return children;
    }
    render(withFrame(<Grab><MainLayout>{null}</MainLayout></Grab>));
    return () => api as unknown as NotificationsApi;
  }

  it("shows the unread dot by the most serious unread kind and the panel's texts", async () => {
    const notifications = renderLayout();
    expect(screen.queryByTestId("unread-dot")).toBeNull();

    act(() => {
      notifications().addNotification({ title: "Uno", message: "m1", type: "info" });
      notifications().addNotification({ title: "Dos", message: "m2", type: "error" });
      notifications().addNotification({ title: "Tres", message: "m3", type: "warning" });
    });
    expect(screen.getByTestId("unread-dot").getAttribute("data-kind")).toBe("error");
    const dos = notifications().notifications.find((n) => n.title === "Dos");
    act(() => notifications().markAsRead(dos?.id ?? ""));
    expect(notifications().unreadCount).toBe(2);
    expect(screen.getByTestId("unread-dot").getAttribute("data-kind")).toBe("warning");

    await userEvent.click(screen.getByRole("button", { name: "Notificaciones" }));
    const panel = screen.getByRole("region", { name: "Notificaciones" });
    expect(within(panel).getByText("Inkwarden Center")).toBeTruthy();
    expect(within(panel).getByText("Novelist Neural Network")).toBeTruthy();
    expect(within(panel).getAllByText(/^(Uno|Dos|Tres)$/).map((el) => el.textContent)).toEqual(["Tres", "Dos", "Uno"]);

    await userEvent.click(within(panel).getByText("Tres"));
    expect(notifications().unreadCount).toBe(1);
    await userEvent.click(within(panel).getByRole("button", { name: "Marcar todo como leído" }));
    expect(notifications().unreadCount).toBe(0);
    expect(screen.queryByTestId("unread-dot")).toBeNull();
    expect(within(panel).queryByRole("button", { name: "Marcar todo como leído" })).toBeNull();

    await userEvent.click(within(panel).getByRole("button", { name: "Limpiar todo" }));
    expect(within(panel).getByText("No hay novedades")).toBeTruthy();
    expect(within(panel).getByText("Te avisaremos cuando suceda algo importante.")).toBeTruthy();

    await userEvent.click(screen.getByPlaceholderText("Buscar en tus historias..."));
    await waitFor(() => expect(screen.queryByRole("region", { name: "Notificaciones" })).toBeNull());
  });

  it("runs an action without marking it read, and removes one by its ×", async () => {
    const notifications = renderLayout();
    const onClick = vi.fn();
    act(() => {
      notifications().addNotification({ title: "Con acción", message: "m", type: "info", action: { label: "Ver", onClick } });
      notifications().addNotification({ title: "Otra", message: "m", type: "success" });
    });
    await userEvent.click(screen.getByRole("button", { name: "Notificaciones" }));
    await userEvent.click(screen.getByRole("button", { name: "Ver →" }));
    expect(onClick).toHaveBeenCalledTimes(1);
    expect(notifications().unreadCount).toBe(2);
    const otra = screen.getByText("Otra").closest("li") as HTMLElement;
    await userEvent.click(within(otra).getByRole("button", { name: "Eliminar notificación" }));
    expect(notifications().notifications.map((n) => n.title)).toEqual(["Con acción"]);
  });
});
