import { describe, expect, it } from "vitest";
import { beliefCount, cultureBadges } from "./cultureRules";

describe("cultures", () => {
  it.each([
    [{ beliefs: { gods_entities: "Panteón", practiced_magic: [1, 2, 3] } }, 4],
    [{ beliefs: { practiced_magic: [1] } }, 1],
    [{ beliefs: { gods_entities: "" } }, 0],
    [{}, 0],
  ])("beliefs of %j count %i", (metadata, count) => {
    expect(beliefCount({ metadata: JSON.stringify(metadata) })).toBe(count);
  });

  it("shows the religion and tradition badges from what is stored", () => {
    expect(cultureBadges({ metadata: JSON.stringify({ beliefs: { gods_entities: "Sol" }, traditions: { festivals: "" } }) })).toEqual({ religion: true, traditions: false });
  });
});
