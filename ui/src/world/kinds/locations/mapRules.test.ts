import { describe, expect, it } from "vitest";
import type { Novel } from "@/data/records";
import { hasMarker, mapPoint, START_VIEW, worldMapOf, zoomedIn, zoomedOut } from "./mapRules";

const panel = { width: 800, height: 400 };

describe("placing on the map", () => {
  it.each([
    { what: "at rest, the click itself", click: { x: 200, y: 100 }, view: START_VIEW, point: { x: 25, y: 25 } },
    { what: "the centre stays the centre at any zoom", click: { x: 400, y: 200 }, view: { zoom: 3, pan: { x: 0, y: 0 } }, point: { x: 50, y: 50 } },
    { what: "zoom 2 after panning puts the point under the pointer", click: { x: 500, y: 260 }, view: { zoom: 2, pan: { x: 100, y: 60 } }, point: { x: 50, y: 50 } },
    { what: "fractions are kept", click: { x: 1, y: 1 }, view: { zoom: 2, pan: { x: 0, y: 0 } }, point: { x: 25.0625, y: 25.125 } },
  ])("$what", ({ click, view, point }) => {
    const placed = mapPoint(click, panel, view);
    expect(placed.x).toBeCloseTo(point.x, 9);
    expect(placed.y).toBeCloseTo(point.y, 9);
  });

  it("and the marker drawn at that point lands back under the click", () => {
    const view = { zoom: 2.5, pan: { x: -130, y: 40 } };
    const click = { x: 611, y: 97 };
    const { x, y } = mapPoint(click, panel, view);
    // The layer is scaled about the panel's centre, then moved by the pan.
    const drawnX = ((x / 100) * panel.width - panel.width / 2) * view.zoom + panel.width / 2 + view.pan.x;
    const drawnY = ((y / 100) * panel.height - panel.height / 2) * view.zoom + panel.height / 2 + view.pan.y;
    expect(drawnX).toBeCloseTo(click.x);
    expect(drawnY).toBeCloseTo(click.y);
  });
});

describe("zoom", () => {
  it("moves by halves between 1 and 5", () => {
    let view = START_VIEW;
    for (let i = 0; i < 10; i++) view = zoomedIn(view);
    expect(view.zoom).toBe(5);
    expect(zoomedOut(zoomedOut({ ...view, zoom: 1.5 })).zoom).toBe(1);
  });
});

describe("the marker and the map", () => {
  it.each([
    [undefined, false],
    [0, false],
    [12.5, true],
    ["12", false],
  ])("map_x %j shows a marker: %s", (value, shown) => {
    expect(hasMarker(value)).toBe(shown);
  });

  it("shows the first novel of the list that has a map", () => {
    const novels: Novel[] = [
      { id: 1, title: "A", metadata: "{}" },
      { id: 2, title: "B", metadata: '{"world_map":"/m/b.png"}' },
      { id: 3, title: "C", metadata: { world_map: "/m/c.png" } },
    ];
    expect(worldMapOf(novels)).toBe("/m/b.png");
    expect(worldMapOf(novels.slice(0, 1))).toBeNull();
  });
});
