import { describe, expect, it } from "vitest";
import {
  isPresetSelected,
  novelDialogResult,
  novelFormFrom,
  parseDailyGoal,
  parseTags,
  toggleCategory,
} from "./dialogRules";

describe("tags text to list", () => {
  it.each([
    [" magia,, dragones ,épica", ["magia", "dragones", "épica"]],
    ["", []],
    [" , ,", []],
    ["Cyberpunk", ["Cyberpunk"]],
  ])("%j gives %j", (text, tags) => {
    expect(parseTags(text)).toEqual(tags);
  });
});

describe("daily goal field", () => {
  it.each([
    ["1500abc", 1500],
    ["250", 250],
    [" 42", 42],
    ["12.9", 12],
    ["0", null],
    ["", null],
    ["abc", null],
    ["-5", null],
  ])("%j saves %j", (text, goal) => {
    expect(parseDailyGoal(text)).toBe(goal);
  });

  it("highlights a preset only while the field's text equals it", () => {
    expect(isPresetSelected("250", 250)).toBe(true);
    expect(isPresetSelected("2500", 250)).toBe(false);
    expect(isPresetSelected("250 ", 250)).toBe(false);
  });
});

describe("novel dialog form", () => {
  it("starts empty without initial data", () => {
    expect(novelFormFrom(null)).toEqual({
      title: "",
      description: "",
      image: "",
      categories: [],
      tags: "",
      isSaga: false,
      sagaName: "",
    });
  });

  it.each([
    { tags: ["magia", "épica"], text: "magia, épica" },
    { tags: "ya, escrito", text: "ya, escrito" },
    { tags: null, text: "" },
  ])("fills tags $tags as $text", ({ tags, text }) => {
    expect(novelFormFrom({ title: "T", tags }).tags).toBe(text);
  });

  it("takes a novel's saga as the switch and the name", () => {
    expect(novelFormFrom({ title: "T", saga: "Crónicas" })).toMatchObject({ isSaga: true, sagaName: "Crónicas" });
    expect(novelFormFrom({ title: "T", saga: null })).toMatchObject({ isSaga: false, sagaName: "" });
  });

  it("needs a title to save", () => {
    expect(novelDialogResult(novelFormFrom(null))).toBeNull();
    expect(novelDialogResult({ ...novelFormFrom(null), title: "   " })).toBeNull();
  });

  it("saves tags as a list and the saga only while the switch is on, even when empty", () => {
    const form = { ...novelFormFrom(null), title: "Luz", tags: "a, b", sagaName: "Crónicas" };
    expect(novelDialogResult(form)).toMatchObject({ tags: ["a", "b"], saga: null });
    expect(novelDialogResult({ ...form, isSaga: true })).toMatchObject({ saga: "Crónicas" });
    expect(novelDialogResult({ ...form, isSaga: true, sagaName: "" })).toMatchObject({ saga: "" });
  });

  it("toggles categories in and out", () => {
    expect(toggleCategory(["Drama"], "Terror")).toEqual(["Drama", "Terror"]);
    expect(toggleCategory(["Drama", "Terror"], "Drama")).toEqual(["Terror"]);
  });
});
