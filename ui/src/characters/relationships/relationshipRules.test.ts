import { describe, expect, it } from "vitest";
import type { Relationship } from "@/data/characterMetadata";
import {
  addBetween, colorOf, deleteMessage, editBetween, focusOf, relationshipGraph, removeBetween, searchedGraph, type MapCharacter,
} from "./relationshipRules";

const rel = (target: number | string, type: string, description = ""): Relationship => ({
  targetId: typeof target === "number" ? `character-${target}` : target,
  type,
  description,
});
const who = (id: number, name: string, ...relationships: Relationship[]): MapCharacter => ({ id, name, relationships });
const arrows = (characters: MapCharacter[]) =>
  relationshipGraph(1, characters).edges.map((edge) => `${edge.source}>${edge.target}:${edge.type}`);
const shownNames = (characters: MapCharacter[]) => relationshipGraph(1, characters).nodes.map((node) => node.name);

describe("the relationship graph around the open character", () => {
  it.each([
    ["alone: only its own portrait", [who(1, "Ana"), who(2, "Bea")], ["Ana"], []],
    ["a relationship held by another character is drawn from the open one", [who(1, "Ana"), who(2, "Bea", rel(1, "Familia"))], ["Ana", "Bea"], ["character-1>character-2:Familia"]],
    ["both lists of one relationship give one arrow", [who(1, "Ana", rel(2, "Amistad")), who(2, "Bea", rel(1, "Amistad"))], ["Ana", "Bea"], ["character-1>character-2:Amistad"]],
    ["two types between one pair give two arrows", [who(1, "Ana", rel(2, "Amistad"), rel(2, "Romance")), who(2, "Bea")], ["Ana", "Bea"], ["character-1>character-2:Amistad", "character-1>character-2:Romance"]],
    ["reached through a third character; a separate pair is left out", [who(1, "Ana", rel(2, "Amistad")), who(2, "Bea", rel(3, "Enemistad")), who(3, "Cai"), who(4, "Dan", rel(5, "Romance")), who(5, "Eva")], ["Ana", "Bea", "Cai"], ["character-1>character-2:Amistad", "character-2>character-3:Enemistad"]],
    ["ends that are not characters of the book are not drawn", [who(1, "Ana", rel(99, "Amistad"), rel("location-2", "Familia"))], ["Ana"], []],
  ])("%s", (_case, characters, names, expectedArrows) => {
    expect(shownNames(characters)).toEqual(names);
    expect(arrows(characters)).toEqual(expectedArrows);
  });

  it("search hides other nodes and every edge that loses an end; focus lights the neighbours", () => {
    const graph = relationshipGraph(1, [who(1, "Ana", rel(2, "Amistad"), rel(3, "Amistad")), who(2, "Bea"), who(3, "Cai")]);
    const found = searchedGraph(graph, "BE");
    expect(found.nodes.map((n) => n.name)).toEqual(["Bea"]);
    expect(found.edges).toEqual([]);
    const lit = focusOf(graph.edges, "character-2");
    expect([...lit.nodes].sort()).toEqual(["character-1", "character-2"]);
    expect([...lit.edges]).toEqual(["e-manual-character-1-character-2-Amistad"]);
  });

  it.each([
    ["Amistad", "#3b82f6"],
    ["Enemistad", "#ef4444"],
    ["Familia", "#eab308"],
    ["Romance", "#d946ef"],
    ["Rivalidad", "#cbd5e1"],
  ])("%s is drawn in %s", (type, colour) => {
    expect(colorOf(type)).toBe(colour);
  });
});

describe("changes to both characters' lists", () => {
  const ana = { id: 1, list: [rel(3, "Familia")] };
  const bea = { id: 2, list: [] };

  it("adding writes the relationship on both sides, and nothing the second time", () => {
    const changes = addBetween(ana, bea, "Amistad", "de la infancia");
    expect(changes).toEqual([
      { id: 1, list: [rel(3, "Familia"), rel(2, "Amistad", "de la infancia")] },
      { id: 2, list: [rel(1, "Amistad", "de la infancia")] },
    ]);
    const [anaAfter, beaAfter] = changes.map((change) => ({ id: change.id, list: change.list }));
    expect(addBetween(anaAfter!, beaAfter!, "Amistad", "otra vez")).toEqual([]);
  });

  it("editing one of two types changes it on both sides and leaves the other type", () => {
    const a = { id: 1, list: [rel(2, "Amistad"), rel(2, "Romance")] };
    const b = { id: 2, list: [rel(1, "Amistad"), rel(1, "Romance")] };
    expect(editBetween(a, b, "Amistad", "Enemistad", "traición")).toEqual([
      { id: 1, list: [rel(2, "Enemistad", "traición"), rel(2, "Romance")] },
      { id: 2, list: [rel(1, "Enemistad", "traición"), rel(1, "Romance")] },
    ]);
  });

  it("editing a relationship stored on one side only completes the other side; one not held writes nothing", () => {
    const a = { id: 1, list: [rel(2, "Amistad")] };
    expect(editBetween(a, { id: 2, list: [] }, "Amistad", "Familia", "")).toEqual([
      { id: 1, list: [rel(2, "Familia")] },
      { id: 2, list: [rel(1, "Familia")] },
    ]);
    expect(editBetween({ id: 1, list: [] }, { id: 2, list: [rel(1, "Amistad")] }, "Amistad", "Familia", "")).toEqual([]);
  });

  it("deleting removes that type from both sides and keeps other types", () => {
    const a = { id: 1, list: [rel(2, "Amistad"), rel(2, "Romance"), rel(2, "Amistad")] };
    const b = { id: 2, list: [rel(1, "Amistad"), rel(3, "Amistad")] };
    expect(removeBetween(a, b, "Amistad")).toEqual([
      { id: 1, list: [rel(2, "Romance")] },
      { id: 2, list: [rel(3, "Amistad")] },
    ]);
    expect(deleteMessage("Romance")).toBe('Se borrará de forma permanente el vínculo de "Romance".');
    expect(deleteMessage(undefined)).toBe("Se borrará de forma permanente el vínculo de esta relación.");
  });
});
