// @vitest-environment jsdom
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { MAKER_SETTINGS } from "../buildSettings";
import { fakeServices, withFrame } from "../testing/frameTestKit";
import { MainLayout } from "./MainLayout";

afterEach(() => {
  cleanup();
  window.history.replaceState(null, "", "/");
});

function renderAt(path: string, services = fakeServices()) {
  window.history.replaceState(null, "", path);
  render(withFrame(<MainLayout><p>Contenido</p></MainLayout>, services));
  return services;
}

const nav = () => screen.getByRole("complementary", { name: "Navegación principal" });
const items = () => within(within(nav()).getByRole("navigation")).getAllByRole("link");

describe("main layout", () => {
  it("puts the page in the content area beside the navigation and under the header", () => {
    renderAt("/");
    expect(within(screen.getByTestId("page-content")).getByText("Contenido")).toBeTruthy();
    expect(screen.getByPlaceholderText("Buscar en tus historias...")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Nuevo Proyecto" })).toBeTruthy();
  });

  it.each([
    ["/novelas/editor?id=3", "Mis Novelas"],
    ["/", "Dashboard"],
    ["/settings", "Ajustes"],
  ])("on %s lights only %s", (path, label) => {
    renderAt(path);
    const current = items().filter((link) => link.getAttribute("aria-current") === "page");
    expect(current.map((link) => link.getAttribute("aria-label"))).toEqual([label]);
  });

  it("lists the five items in order", () => {
    renderAt("/");
    expect(items().map((l) => [l.getAttribute("aria-label"), l.getAttribute("href")])).toEqual([
      ["Dashboard", "/"],
      ["Mis Novelas", "/novelas"],
      ["Personajes", "/personajes"],
      ["Worldbuilding", "/worldbuilding"],
      ["Ajustes", "/settings"],
    ]);
  });

  it("collapses to the symbols alone and expands again", async () => {
    renderAt("/");
    expect(within(nav()).getByText("Mis Novelas")).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: "Contraer menú" }));
    expect(nav().getAttribute("data-collapsed")).toBe("true");
    expect(within(nav()).queryByText("Mis Novelas")).toBeNull();
    expect(within(nav()).queryByText(/Inkwarden - v/)).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Expandir menú" }));
    expect(within(nav()).getByText("Mis Novelas")).toBeTruthy();
  });

  it.each([
    { profile: { name: "ana", alias: null, avatar: null }, initials: "AN", name: "ana", alias: "@autor" },
    { profile: { name: "", alias: "@pluma", avatar: null }, initials: "IN", name: "Escritor", alias: "@pluma" },
  ])("shows the profile of $profile.name", async ({ profile, initials, name, alias }) => {
    renderAt("/", fakeServices({ loadProfile: async () => profile }));
    expect(await within(nav()).findByText(initials)).toBeTruthy();
    expect(within(nav()).getByText(name)).toBeTruthy();
    expect(within(nav()).getByText(alias)).toBeTruthy();
  });

  it("shows the avatar picture when one is set", async () => {
    renderAt("/", fakeServices({ loadProfile: async () => ({ name: "ana", alias: null, avatar: "data:image/png;base64,AAAA" }) }));
    const picture = await within(nav()).findByRole("img", { name: "ana" });
    expect(picture.getAttribute("src")).toBe("data:image/png;base64,AAAA");
    expect(within(nav()).queryByText("AN")).toBeNull();
  });

  it.each([
    { host: "1.0.3", line: "Inkwarden - v1.0.3-rc1" },
    { host: "2.0.0-rc3", line: "Inkwarden - v2.0.0-rc3" },
    { host: null, line: "Inkwarden - v1.0.0-rc1" },
  ])("with host version $host reads $line", async ({ host, line }) => {
    const hostVersion = vi.fn(async () => host);
    renderAt("/", fakeServices({ hostVersion }));
    await waitFor(() => expect(hostVersion).toHaveBeenCalled());
    expect(await within(nav()).findByText(line)).toBeTruthy();
  });

  it("keeps 1.0.0-rc1 when the host does not answer", async () => {
    renderAt("/", fakeServices({ hostVersion: async () => Promise.reject(new Error("refused")) }));
    expect(await within(nav()).findByText("Inkwarden - v1.0.0-rc1")).toBeTruthy();
  });

  it("credits the maker with a link that opens elsewhere", () => {
    renderAt("/");
    const link = within(nav()).getByRole("link", { name: MAKER_SETTINGS.name });
    expect(link.getAttribute("href")).toBe(MAKER_SETTINGS.website);
    expect(link.getAttribute("target")).toBe("_blank");
    expect(link.closest("p")?.textContent).toBe(`Desarrollado por ${MAKER_SETTINGS.name}`);
  });

  it("starts the release check with the notification list", async () => {
    const services = renderAt("/");
    await waitFor(() => expect(services.runReleaseCheck).toHaveBeenCalledWith(expect.any(Function)));
  });

  it("opens the novel dialog in create mode from Nuevo Proyecto", async () => {
    renderAt("/");
    await userEvent.click(screen.getByRole("button", { name: "Nuevo Proyecto" }));
    expect(await screen.findByRole("heading", { name: "Crear Nueva Novela" })).toBeTruthy();
  });
});
