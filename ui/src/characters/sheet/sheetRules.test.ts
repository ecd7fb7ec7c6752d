import { afterEach, describe, expect, it } from "vitest";
import { setClock } from "@/data/clock";
import {
  buildWorking, completeness, handOver, linkedProjectsLine, pictureOwner, projectLine, radarShare, slotIcon,
} from "./sheetRules";

afterEach(() => setClock(null));

const FULL = {
  name: "Elena",
  role: "Protagonista",
  biography: "Nació en el puerto.",
  metadata: JSON.stringify({
    vitals: { age: "30" },
    psychology: { fears: "el mar", desires: "volver", motivation: "su hermano" },
    gallery: [{ id: "gal_1", url: "/x.png", title: "t", description: "" }],
    relationships: [{ targetId: "character-2", type: "Amistad", description: "" }],
  }),
};

describe("character sheet rules", () => {
  it.each([
    ["every counted field but the origin", FULL, 91],
    ["the same with an origin stored", { ...FULL, metadata: FULL.metadata.replace('"age":"30"', '"age":"30","origin":"Sal"') }, 100],
    ["nothing filled but the default arc", { name: "" }, 9],
  ])("completeness with %s is %i %", (_case, row, percent) => {
    expect(completeness(buildWorking(row))).toBe(percent);
  });

  it("hands over the row with both JSON columns as text, and nothing for a blank name", () => {
    const working = buildWorking({ id: 4, name: "Elena", novel_id: 1, secondary_novels: "[2]", metadata: '{"pos":{"x":3}}' });
    const record = handOver(working);
    expect(record).toMatchObject({ id: 4, name: "Elena", novel_id: 1, secondary_novels: "[2]" });
    expect(JSON.parse(record!.metadata)).toMatchObject({ pos: { x: 3 }, tags: ["Cínico", "Huérfano", "Ex-Militar", "Técnico"] });
    expect(JSON.parse(record!.metadata)).not.toHaveProperty("secondary_novels");
    expect(handOver(buildWorking({ name: "   " }))).toBeNull();
    expect(handOver(buildWorking({}))).toBeNull();
  });

  it("places a trait from one tenth of the radius at −3 to the rim at 3", () => {
    expect(radarShare(-3)).toBeCloseTo(0.1);
    expect(radarShare(0)).toBeCloseTo(0.55);
    expect(radarShare(3)).toBe(1);
    expect(radarShare(9)).toBe(1);
    expect(radarShare("x")).toBeCloseTo(0.55);
  });

  it("names the home project, the linked ones and the picture's owner", () => {
    const novels = [{ id: 3, title: "La Torre" }];
    expect(projectLine({ novel_id: 3 }, novels)).toBe("PROYECTO: LA TORRE");
    expect(projectLine({ novel_id: 9 }, novels)).toBe("PROYECTO: CARGANDO...");
    expect(linkedProjectsLine([1, 2])).toBe("+2 Proyectos Vinculados");
    expect(linkedProjectsLine([])).toBe("Gestor de Personajes");
    setClock(() => new Date(1_700_000_000_000));
    expect(pictureOwner({ id: 7, novel_id: 3 })).toEqual({ novel: 3, name: 7 });
    expect(pictureOwner({ novel_id: null })).toEqual({ novel: "uncategorized", name: "temp_1700000000000" });
  });

  it("shows the box for a slot icon not in the table", () => {
    expect(slotIcon("Shield")).toBe("Shield");
    expect(slotIcon("Hacha")).toBe("Box");
  });
});
