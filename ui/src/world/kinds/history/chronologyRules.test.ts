import { describe, expect, it } from "vitest";
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import { handedOver, type Obj } from "../../shared";
import {
  askedEvent,
  deleteEventMessage,
  displayedEvents,
  eventInstructions,
  laneEvents,
  readEventMetadata,
  readInteger,
  toggledLanes,
  type LaneId,
} from "./chronologyRules";

let nextId = 1;
function event(title: string, metadata: unknown = {}, extra: Partial<TimelineEvent> = {}): TimelineEvent {
  return { id: nextId++, novel_id: 1, title, metadata: typeof metadata === "string" ? metadata : JSON.stringify(metadata), ...extra };
}
const titles = (events: readonly TimelineEvent[]) => events.map((e) => e.title);

describe("the order and the search of the chronology", () => {
  it.each([
    ["equal keys keep their load order; a negative key comes first", [event("a", { sort_date: 0 }), event("b", { sort_date: 0 }), event("c", { sort_date: -400 })], "", ["c", "a", "b"]],
    ["a missing key counts as 0", [event("a", { sort_date: 5 }), event("b"), event("c", { sort_date: -1 })], "", ["c", "b", "a"]],
    ["a key stored as text still sorts as a number", [event("a", { sort_date: "100" }), event("b", { sort_date: 20 })], "", ["b", "a"]],
    ["metadata that does not parse counts as 0", [event("a", { sort_date: 1 }), event("b", "{roto"), event("c", { sort_date: -2 })], "", ["c", "b", "a"]],
    ["the world's date plays no part", [event("a", { sort_date: 2 }, { event_date: "Año 1" }), event("b", { sort_date: 1 }, { event_date: "Año 999" })], "", ["b", "a"]],
    ["the search keeps titles that contain it, ignoring case", [event("La Caída", { sort_date: 2 }), event("Fundación"), event("caída final", { sort_date: 1 })], "CAÍDA", ["caída final", "La Caída"]],
  ])("%s", (_, events, search, expected) => {
    expect(titles(displayedEvents(events, search))).toEqual(expected);
  });
});

describe("the event a search result opens", () => {
  const loaded = [event("Fundación"), { ...event("La Caída"), id: "41" as unknown as number }, event("Tratado")];
  const fundacion = loaded[0]!.id;
  it.each([
    ["an event loaded", fundacion, "Fundación"],
    ["an id a store keeps as text", 41, "La Caída"],
    ["an event not among the books shown", 9999, null],
    ["nothing asked", null, null],
  ])("%s", (_, asked, expected) => {
    expect(askedEvent(loaded, asked)?.title ?? null).toBe(expected);
  });
});

describe("the number field", () => {
  it.each([
    ["-400", -400],
    ["100", 100],
    [" 7 ", 7],
    ["+3", 3],
    ["", 0],
    ["-", 0],
    ["12.5", 0],
    ["1e3", 0],
    ["doce", 0],
    ["99999999999999999999", 0],
  ])("%j stores %d", (text, stored) => {
    expect(readInteger(text)).toBe(stored);
  });
});

describe("the event sheet's metadata", () => {
  it("holds exactly the six keys, stored values over the defaults, and drops the rest", () => {
    expect(readEventMetadata({ sort_date: -12, factions: [4], significance: "", participants: "no es lista", extra: "x", secondary_novels: [2] })).toEqual({
      sort_date: -12,
      significance: "Normal",
      participants: [],
      locations: [],
      factions: [4],
      consequences: "",
    });
  });

  it("keeps the organisations of a stored event when it is saved again", () => {
    const meta = readEventMetadata({ factions: [7, 9], locations: [3], notes: "fuera" });
    const record = handedOver({ row: { id: 5, title: "Pacto" } as Obj, meta, books: { home: 1, secondary: [2] } });
    expect(JSON.parse(String(record.metadata))).toEqual({ sort_date: 0, significance: "Normal", participants: [], locations: [3], factions: [7, 9], consequences: "" });
    expect(record.secondary_novels).toBe("[2]");
  });
});

describe("the lanes", () => {
  it.each<[LaneId[], LaneId, LaneId[]]>([
    [["global"], "characters", ["global", "characters"]],
    [["global", "characters"], "locations", ["global", "characters", "locations"]],
    [["global", "characters"], "global", ["characters"]],
    [["factions", "global"], "global", ["factions"]],
    [["global"], "global", ["global"]],
    [["characters"], "characters", ["characters"]],
  ])("%j with %s toggled gives %j", (on, lane, expected) => {
    expect(toggledLanes(on, lane)).toEqual(expected);
  });

  const shown = [
    event("solo", {}),
    event("gente", { participants: [1] }),
    event("todo", { participants: [1], factions: [2], locations: [3] }),
    event("lugar", { locations: [3], participants: [] }),
  ];
  it.each<[LaneId, string[]]>([
    ["global", ["solo", "gente", "todo", "lugar"]],
    ["characters", ["gente", "todo"]],
    ["factions", ["todo"]],
    ["locations", ["todo", "lugar"]],
  ])("the lane %s keeps %j in order", (lane, expected) => {
    expect(titles(laneEvents(shown, lane))).toEqual(expected);
  });
});

describe("texts built from an event", () => {
  it.each([
    ["Batalla del Vado", '¿Estás seguro de que deseas eliminar "Batalla del Vado"? El pasado será olvidado y esta acción no se puede deshacer.'],
    ["", "¿Estás seguro de que deseas eliminar este hito? El pasado será olvidado y esta acción no se puede deshacer."],
  ])("the delete confirmation for %j", (title, message) => {
    expect(deleteEventMessage(title)).toBe(message);
  });

  it("writes the analysis prompt around the event's data, every line after the first indented by twelve spaces", () => {
    const text = eventInstructions(
      { title: "Vado", event_date: "Año 3", type: "Batalla", description: "Cruzaron." },
      { sort_date: 3, significance: "Mayor", participants: [1], locations: [], factions: [9], consequences: "Paz" },
    );
    const pad = " ".repeat(12);
    expect(text).toBe(
      [
        "Analiza este evento histórico para una novela.",
        pad,
        `${pad}DATOS DEL EVENTO:`,
        `${pad}{\n  "title": "Vado",\n  "date": "Año 3",\n  "type": "Batalla",\n  "description": "Cruzaron.",\n  "significance": "Mayor",\n  "consequences": "Paz",\n  "participants": [\n    1\n  ],\n  "locations": []\n}`,
        pad,
        `${pad}Tus tareas:`,
        `${pad}1. Evaluar el impacto narrativo (causa y efecto).`,
        `${pad}2. Identificar posibles agujeros de guion (inconsistencias cronológicas o lógicas).`,
        `${pad}3. Sugerir 3 consecuencias inesperadas (efecto mariposa).`,
        pad,
        `${pad}Responde ÚNICAMENTE en este formato JSON:`,
        `${pad}{`,
        `${pad}  "feedback": "Análisis general del evento...",`,
        `${pad}  "risks": ["Posible agujero de guion 1", "Inconsistencia 2"],`,
        `${pad}  "suggestions": ["Consecuencia inesperada 1", "Consecuencia 2"]`,
        `${pad}}`,
      ].join("\n"),
    );
  });
});
