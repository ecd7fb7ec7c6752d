import { describe, expect, it } from "vitest";
import { removedAt } from "../../shared";
import { readMagicMetadata } from "./magicMetadata";
import { frequencyChip, spellCount, withNewTier } from "./magicRules";

describe("magic systems", () => {
  it("numbers new tiers by count, so levels may repeat after a removal", () => {
    let tiers = readMagicMetadata({}).power_tiers;
    tiers = withNewTier(withNewTier(tiers));
    expect(tiers.map((tier) => tier.level)).toEqual([1, 2, 3]);
    tiers = withNewTier(removedAt(tiers, 1));
    expect(tiers.map((tier) => tier.level)).toEqual([1, 3, 3]);
    expect(tiers.at(-1)?.name).toBe("Nuevo Rango");
  });

  it.each([
    [{ fundamentals: { source: "Sol" } }, "Común", "pink"],
    [{ fundamentals: { rarity: "Único" } }, "Único", "amber"],
    [{ fundamentals: { rarity: "Legendario" } }, "Legendario", "amber"],
    [{ fundamentals: { rarity: "Raro" } }, "Raro", "purple"],
    [{}, "Común", "pink"],
  ])("frequency chip of %j", (metadata, rarity, tone) => {
    expect(frequencyChip({ metadata: JSON.stringify(metadata) })).toEqual({ rarity, tone });
  });

  it("counts the spells", () => {
    expect(spellCount({ metadata: JSON.stringify({ spells: [{}, {}] }) })).toBe(2);
    expect(spellCount({ metadata: "{" })).toBe(0);
  });
});
