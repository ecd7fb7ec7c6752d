import { describe, expect, it } from "vitest";
import type { UpdateEvent } from "@/host/services";
import { downloadLabel, INITIAL_UPDATE_STATE, updateReducer, type UpdateCardState } from "./updateRules";

const offered = { currentVersion: "1.0.3", version: "1.0.4", date: null, body: "", rawJson: {} };

function afterEvents(events: UpdateEvent[]): UpdateCardState[] {
  let state = updateReducer(updateReducer(INITIAL_UPDATE_STATE, { type: "checked", update: offered }), { type: "installing" });
  return events.map((event) => (state = updateReducer(state, { type: "event", event })));
}

describe("update card", () => {
  it("shows 25, 50, 75 and 100 % for 1,000 bytes in chunks of 250", () => {
    const chunk: UpdateEvent = { event: "Progress", data: { chunkLength: 250 } };
    const states = afterEvents([{ event: "Started", data: { contentLength: 1000 } }, chunk, chunk, chunk, chunk, { event: "Finished" }]);
    expect(states.map((s) => Math.round(s.progress))).toEqual([0, 25, 50, 75, 100, 100]);
    expect(downloadLabel(states[2]!)).toBe("Descargando... 50%");
  });

  it("counts the bytes while the length is not announced", () => {
    const states = afterEvents([{ event: "Started", data: { contentLength: null } }, { event: "Progress", data: { chunkLength: 3 * 1024 * 1024 } }]);
    expect(states[1]).toMatchObject({ progress: 0, received: 3 * 1024 * 1024, total: null });
    expect(downloadLabel(states[1]!)).toBe("Descargando... 3 MB");
  });

  it("a failure during the download ends in error with installing off, and a new check starts afresh", () => {
    const [started] = afterEvents([{ event: "Started", data: { contentLength: 10 } }]);
    const failed = updateReducer(started!, { type: "failed", message: "La descarga se cortó" });
    expect(failed).toMatchObject({ status: "error", installing: false, error: "La descarga se cortó" });
    const again = updateReducer(updateReducer(failed, { type: "checking" }), { type: "checked", update: offered });
    expect(again).toMatchObject({ status: "available", installing: false, error: "" });
  });
});
