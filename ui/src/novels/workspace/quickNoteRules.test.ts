import { describe, expect, it } from "vitest";
import { byLastChange, editedNoteFields, newNoteFields, tintOf } from "./quickNoteRules";

describe("quick note saves", () => {
  it.each([
    ["both empty stores nothing", { title: "", content: "", color: "blue" as const }, null, null],
    [
      "text only gets the title Sin título",
      { title: "", content: "una idea", color: "green" as const },
      { title: "Sin título", content: "una idea", color: "green" },
      { title: "", content: "una idea", color: "green" },
    ],
    [
      "title only",
      { title: "Giro", content: "", color: "yellow" as const },
      { title: "Giro", content: "", color: "yellow" },
      { title: "Giro", content: "", color: "yellow" },
    ],
    [
      "a title of spaces is kept as typed",
      { title: " ", content: "", color: "red" as const },
      { title: " ", content: "", color: "red" },
      { title: " ", content: "", color: "red" },
    ],
  ])("%s", (_, form, asNew, asEdit) => {
    expect(newNoteFields(form)).toEqual(asNew);
    expect(editedNoteFields(form)).toEqual(asEdit);
  });

  it.each([
    [undefined, "yellow"],
    [null, "yellow"],
    ["purple", "purple"],
    ["#ff0000", "yellow"],
  ])("tint of a note with color %s is %s", (color, tint) => {
    expect(tintOf({ color })).toBe(tint);
  });
});

describe("quick note order", () => {
  it("puts the most recently changed first, keeping ties in place", () => {
    const notes = [
      { id: 1, updated_at: "2025-01-01T10:00:00.000Z" },
      { id: 2, updated_at: "2025-03-01T10:00:00.000Z" },
      { id: 3, updated_at: undefined },
      { id: 4, updated_at: "2025-01-01T10:00:00.000Z" },
    ];
    expect(byLastChange(notes).map((n) => n.id)).toEqual([2, 1, 4, 3]);
  });
});
