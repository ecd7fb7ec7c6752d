import { describe, expect, it, vi } from "vitest";
import {
  characterMetadataText, DEFAULT_COLORS, DEFAULT_TAGS, defaultSlots, defaultTraits, metadataObject, readCharacterMetadata,
  readSecondaryNovels,
} from "./characterMetadata";

const DEFAULTED = {
  tags: [...DEFAULT_TAGS],
  traits: defaultTraits(),
  visuals: { colors: [...DEFAULT_COLORS] },
  vitals: { age: "", height: "", origin: "", archetype: "", nicknames: "", rank: "", faction_ids: [] },
  physical: { hair: "", eyes: "", skin: "", build: "", accessories: [], impression: "" },
  psychology: { fears: "", desires: "", motivation: "", alignment: "Neutral", stability: 50, arquetype: "", virtue: "", flaw: "" },
  narrative: { arc: "Crecimiento", quote: "", incitingIncident: "", gravity: 50 },
  gallery: [],
  relationships: [],
  customAttributes: [],
  loadout: defaultSlots(),
};

describe("reading the character metadata", () => {
  it.each([
    ["a missing value", undefined],
    ["an empty text", ""],
    ["an empty object", "{}"],
    ["JSON that is not an object", "42"],
  ])("%s opens with every default", (_case, stored) => {
    expect(readCharacterMetadata(stored)).toEqual({ metadata: DEFAULTED, unreadable: false });
  });

  it.each([
    ["partial groups merge over their defaults", { vitals: { age: "30" }, psychology: { alignment: "Caótico" } }, { vitals: { ...DEFAULTED.vitals, age: "30" }, psychology: { ...DEFAULTED.psychology, alignment: "Caótico" } }],
    ["unknown keys and unknown members of groups stay", { pos: { x: 1 }, parent_id: 4, vitals: { signo: "Aries" } }, { pos: { x: 1 }, parent_id: 4, vitals: expect.objectContaining({ signo: "Aries" }) }],
    ["an empty trait list opens with the default traits", { traits: [] }, { traits: defaultTraits() }],
    ["an empty tag list stays empty", { tags: [] }, { tags: [] }],
    ["an empty slot list stays empty", { loadout: [] }, { loadout: [] }],
    ["English trait names are translated, unknown ones kept", { traits: [{ id: "a", name: "Chaotic", secondaryName: "Lawful", value: 2, type: "scale" }, { id: "b", name: "Tímido", value: 0, type: "scale" }] }, { traits: [{ id: "a", name: "Caótico", secondaryName: "Legal", value: 2, type: "scale" }, { id: "b", name: "Tímido", value: 0, type: "scale" }] }],
    ["English tags are translated", { tags: ["Orphan", "Pirata"] }, { tags: ["Huérfano", "Pirata"] }],
    ["an older single organisation becomes the list and stays", { vitals: { faction_id: 7 } }, { vitals: expect.objectContaining({ faction_id: 7, faction_ids: [7] }) }],
    ["a stored organisation list wins over the single one", { vitals: { faction_id: 7, faction_ids: [2, 3] } }, { vitals: expect.objectContaining({ faction_ids: [2, 3] }) }],
    ["accessories kept as one text become the non-blank pieces", { physical: { accessories: "anillo, , cicatriz " } }, { physical: expect.objectContaining({ accessories: ["anillo", "cicatriz"] }) }],
    ["visuals without colours keep the key colour and get no samples", { visuals: { color_key: "#ff0000" } }, { visuals: { color_key: "#ff0000", colors: [] } }],
    ["entries that are not objects are dropped from lists of records", { gallery: [null, "x", { id: "gal_1", url: "u", title: "t", description: "" }] }, { gallery: [{ id: "gal_1", url: "u", title: "t", description: "" }] }],
  ])("%s", (_case, stored, expected) => {
    const { metadata, unreadable } = readCharacterMetadata(JSON.stringify(stored));
    expect(unreadable).toBe(false);
    expect(metadata).toMatchObject(expected);
    // The same object handed over unparsed (the fallback store may keep one) reads the same.
    expect(readCharacterMetadata(stored).metadata).toEqual(metadata);
  });

  it("a text that does not parse gives the bare metadata, logged without the text", () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    const { metadata, unreadable } = readCharacterMetadata('{"secreto": "mi diario"');
    expect(unreadable).toBe(true);
    expect(metadata).toMatchObject({ tags: [], traits: [], visuals: { colors: [] }, loadout: [], relationships: [], gallery: [] });
    expect(metadata.narrative).toEqual(DEFAULTED.narrative);
    expect(log).toHaveBeenCalledWith("Error parsing metadata");
    expect(JSON.stringify(log.mock.calls)).not.toContain("diario");
  });

  it("keeps the shared novels out of the metadata, read and written", () => {
    const { metadata } = readCharacterMetadata({ secondary_novels: [3], tags: ["x"] });
    expect(metadata).not.toHaveProperty("secondary_novels");
    expect(JSON.parse(characterMetadataText({ ...metadata, secondary_novels: [3] }))).not.toHaveProperty("secondary_novels");
  });

  it.each([
    ["[1, \"2\"]", [1, "2"]],
    [[4], [4]],
    ["", []],
    ["{oops", []],
    ['{"a":1}', []],
  ])("secondary_novels %j reads as %j", (stored, expected) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(readSecondaryNovels(stored)).toEqual(expected);
  });

  it.each([
    [undefined, {}],
    ['{"a":1}', { a: 1 }],
    ["{broken", null],
    ["[1]", null],
  ])("metadata %j to write over is %j", (stored, expected) => {
    expect(metadataObject(stored)).toEqual(expected);
  });
});
