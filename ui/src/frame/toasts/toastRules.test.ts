import { describe, expect, it } from "vitest";
import { addToast, removeToast, toastId } from "./toastRules";

describe("toasts", () => {
  it("appends in order of arrival with kind info and 3000 ms by default", () => {
    let ids = 0;
    const makeId = () => `t${ids++}`;
    let list = addToast([], "Guardado", undefined, undefined, makeId);
    list = addToast(list, "Error al guardar", "error", 8000, makeId);
    expect(list).toEqual([
      { id: "t0", message: "Guardado", type: "info", duration: 3000 },
      { id: "t1", message: "Error al guardar", type: "error", duration: 8000 },
    ]);
  });

  it("shows a message once while it is on screen, and again after it has gone", () => {
    const first = addToast([], "Copiado", "success");
    const twice = addToast(first, "Copiado", "error", 9000);
    expect(twice).toBe(first);
    const gone = removeToast(twice, first[0]!.id);
    expect(addToast(gone, "Copiado")).toHaveLength(1);
  });

  it("makes ids from the time in milliseconds and a random fraction", () => {
    expect(toastId(1738344309000, () => 0.25)).toBe("17383443090000.25");
  });
});
