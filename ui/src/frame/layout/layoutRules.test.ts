import { describe, expect, it } from "vitest";
import { isBlockedShortcut } from "./keyboardGuard";
import {
  displayVersion,
  FALLBACK_VERSION,
  isNavItemActive,
  NAV_ITEMS,
  profileAlias,
  profileInitials,
  profileName,
  versionLine,
} from "./layoutRules";

describe("active navigation item", () => {
  it.each([
    ["/", ["Dashboard"]],
    ["/novelas", ["Mis Novelas"]],
    ["/novelas/editor", ["Mis Novelas"]],
    ["/novela", []],
    ["/personajes", ["Personajes"]],
    ["/worldbuilding", ["Worldbuilding"]],
    ["/settings", ["Ajustes"]],
  ])("%s lights %j", (route, labels) => {
    expect(NAV_ITEMS.filter((item) => isNavItemActive(item.route, route)).map((item) => item.label)).toEqual(labels);
  });
});

describe("profile card", () => {
  it.each([
    ["ana", "AN"],
    ["Élodie", "ÉL"],
    ["", "IN"],
    [null, "IN"],
  ])("initials of %j are %s", (name, initials) => {
    expect(profileInitials(name)).toBe(initials);
  });

  it("falls back to Escritor and @autor", () => {
    expect(profileName("")).toBe("Escritor");
    expect(profileName(null)).toBe("Escritor");
    expect(profileName("Ana")).toBe("Ana");
    expect(profileAlias(null)).toBe("@autor");
    expect(profileAlias("@ana")).toBe("@ana");
  });
});

describe("version line", () => {
  it.each([
    ["1.0.3", "Inkwarden - v1.0.3-rc1"],
    ["2.0.0-rc3", "Inkwarden - v2.0.0-rc3"],
  ])("host version %s reads %s", (version, line) => {
    expect(versionLine(displayVersion(version))).toBe(line);
  });

  it("reads 1.0.0-rc1 until the host answers", () => {
    expect(versionLine(FALLBACK_VERSION)).toBe("Inkwarden - v1.0.0-rc1");
  });
});

describe("keyboard guard", () => {
  const key = (k: string, mods: Partial<Record<"ctrlKey" | "metaKey" | "shiftKey" | "altKey", boolean>> = {}) => ({
    key: k,
    ctrlKey: false,
    metaKey: false,
    shiftKey: false,
    altKey: false,
    ...mods,
  });

  it.each([
    [key("F12"), true],
    [key("F5"), true],
    [key("I", { ctrlKey: true, shiftKey: true }), true],
    [key("C", { ctrlKey: true, shiftKey: true }), true],
    [key("i", { metaKey: true, altKey: true }), true],
    [key("r", { ctrlKey: true }), true],
    [key("p", { ctrlKey: true }), true],
    [key("+", { ctrlKey: true, shiftKey: true }), true],
    [key("=", { ctrlKey: true }), true],
    [key("-", { ctrlKey: true }), true],
    [key("0", { ctrlKey: true }), true],
    [key("c", { ctrlKey: true }), false],
    [key("v", { ctrlKey: true }), false],
    [key("z", { ctrlKey: true }), false],
    [key("u"), false],
    [key("c", { ctrlKey: true, altKey: true }), false],
  ])("%j blocked: %s", (event, blocked) => {
    expect(isBlockedShortcut(event)).toBe(blocked);
  });

  // Every shortcut of the editor's tool bar reaches the editor.
  it.each([
    ["Negrita", key("b", { ctrlKey: true })],
    ["Cursiva", key("i", { ctrlKey: true })],
    ["Subrayado", key("u", { ctrlKey: true })],
    ["Subrayado (Mac)", key("u", { metaKey: true })],
    ["Tachado", key("S", { ctrlKey: true, shiftKey: true })],
    ["Alinear a la izquierda", key("L", { ctrlKey: true, shiftKey: true })],
    ["Centrar", key("E", { ctrlKey: true, shiftKey: true })],
    ["Alinear a la derecha", key("R", { ctrlKey: true, shiftKey: true })],
    ["Justificar", key("J", { ctrlKey: true, shiftKey: true })],
    ["Título 1", key("1", { ctrlKey: true, altKey: true })],
    ["Título 2", key("2", { ctrlKey: true, altKey: true })],
    ["Título 3", key("3", { ctrlKey: true, altKey: true })],
    ["Deshacer", key("z", { ctrlKey: true })],
    ["Rehacer", key("Z", { ctrlKey: true, shiftKey: true })],
  ])("%s passes", (_tool, event) => {
    expect(isBlockedShortcut(event)).toBe(false);
  });
});
