// The worldbuilding hub and locations against `inkwarden serve`: linking books, a location with a picture,
// a map and a pin, found from another book, its notes after a reload, and its deletion. What the pages
// wrote is read back from inkwarden.db with the sqlite3 shell.
import { readdir } from "node:fs/promises";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { saveLocation } from "@/data/stores/locations";
import { saveNovel } from "@/data/stores/novels";
import { startHostSession, type HostSession } from "../novels/session";
import { backToHub, cardNames, choosePicture, clickHidden, openCategory, openWorld, pngOf, setBookLinked } from "./worldPage";

let session: HostSession;
beforeAll(async () => {
  session = await startHostSession();
});
afterAll(() => session?.close());

const secondaryOf = async (name: string) =>
  JSON.parse((await session.sql<{ s: string }>(`SELECT secondary_novels AS s FROM locations WHERE name = '${name}'`))[0]?.s ?? "null") as number[];

describe("the world encyclopedia with the database", () => {
  it("links books, keeps a located and pictured location across books and reloads, and deletes it", async () => {
    const { page, baseUrl } = session;
    const one = await saveNovel({ title: "Libro Uno", saga: "Crónicas de Sal" });
    const two = await saveNovel({ title: "Libro Dos", saga: "Crónicas de Sal" });
    await saveNovel({ title: "Suelta" });
    await saveLocation(one.id, { name: "Faro" });
    await saveLocation(two.id, { name: "Bruma" });

    await openWorld(page, baseUrl, "Crónicas de Sal");
    await setBookLinked(page, "Libro Uno", false);
    await openCategory(page, "locations", "Mundo & Ubicaciones");
    expect(await cardNames(page)).toEqual(["Bruma"]);
    await backToHub(page);

    // With no book linked no category opens.
    await setBookLinked(page, "Libro Dos", false);
    await page.getByTestId("category-locations").click();
    await expect.poll(() => page.getByRole("heading", { name: "Enciclopedia del Mundo" }).isVisible()).toBe(true);

    // Linking shares every entity of the world with the book.
    await setBookLinked(page, "Libro Uno", true);
    await expect.poll(() => secondaryOf("Bruma")).toEqual([one.id]);
    await setBookLinked(page, "Libro Dos", true);
    await expect.poll(() => secondaryOf("Faro")).toEqual([two.id]);
    await setBookLinked(page, "Libro Uno", false);
    await expect.poll(() => secondaryOf("Bruma")).toEqual([]);
    await openCategory(page, "locations", "Mundo & Ubicaciones");
    expect(await cardNames(page)).toEqual(["Bruma", "Faro"]);

    // A new location of Libro Dos (the one linked book), with a picture, the world map, a pin and notes.
    await page.getByRole("button", { name: "Nueva Ubicación" }).click();
    const sheet = page.getByRole("dialog", { name: "Ficha de ubicación" });
    await sheet.getByLabel("Nombre").fill("Vaelmar");
    await choosePicture(page, await pngOf(page, 320, 180), "Mapeo Visual");
    await expect.poll(() => sheet.getByRole("button", { name: "Subir Visual" }).locator("img").count()).toBe(1);
    await clickHidden(sheet.getByRole("checkbox", { name: "Libro Uno" }));
    await sheet.getByRole("tab", { name: "Geografía" }).click();
    await sheet.getByTestId("world-map-input").setInputFiles({ name: "mapa.png", mimeType: "image/png", buffer: await pngOf(page, 400, 300) });
    await page.getByText("Mapa del mundo actualizado.").waitFor();
    const map = sheet.getByTestId("world-map");
    await map.scrollIntoViewIfNeeded();
    const box = (await map.boundingBox())!;
    await page.mouse.click(box.x + box.width * 0.25, box.y + box.height * 0.75);
    await sheet.getByTestId("map-marker").waitFor();
    await sheet.getByRole("tab", { name: "Notas" }).click();
    await sheet.getByRole("textbox", { name: "Notas Internas" }).fill("El faro de Vaelmar miente a los barcos.");
    await sheet.getByRole("button", { name: "Sincronizar Atlas" }).click();
    await page.getByText("Ubicación guardada correctamente").waitFor();

    const [stored] = await session.sql<{ novel_id: number; image: string; metadata: string; secondary_novels: string }>(
      "SELECT novel_id, image, metadata, secondary_novels FROM locations WHERE name = 'Vaelmar'",
    );
    expect(stored?.novel_id).toBe(two.id);
    expect(stored?.image).toMatch(/^data:image\/jpeg;base64,/);
    expect(JSON.parse(stored!.secondary_novels)).toEqual([one.id]);
    const metadata = JSON.parse(stored!.metadata) as { notes: string; geography: { map_x: number; map_y: number } };
    expect(metadata.notes).toBe("El faro de Vaelmar miente a los barcos.");
    expect(metadata.geography.map_x).toBeCloseTo(25, 0);
    expect(metadata.geography.map_y).toBeCloseTo(75, 0);
    const [novel] = await session.sql<{ metadata: string }>(`SELECT metadata FROM novels WHERE id = ${two.id}`);
    const mapPath = (JSON.parse(novel!.metadata) as { world_map: string }).world_map;
    const folder = join(session.serve.home, "Documents", "Inkwarden", "novels", String(two.id), "locations");
    expect(mapPath.startsWith(folder)).toBe(true);
    expect((await readdir(folder)).some((file) => /^world_map_\d+_\d+\.png$/.test(file))).toBe(true);

    // Found from the other book after a reload, with its notes, picture, map and pin.
    await page.reload();
    await openWorld(page, baseUrl, "Crónicas de Sal");
    await setBookLinked(page, "Libro Dos", false);
    await openCategory(page, "locations", "Mundo & Ubicaciones");
    expect(await cardNames(page)).toContain("Vaelmar");
    await page.getByRole("article", { name: "Vaelmar" }).click();
    await sheet.getByRole("tab", { name: "Notas" }).click();
    expect(await sheet.getByRole("textbox", { name: "Notas Internas" }).inputValue()).toBe("El faro de Vaelmar miente a los barcos.");
    await sheet.getByRole("tab", { name: "Geografía" }).click();
    await sheet.getByTestId("map-marker").waitFor();
    await sheet.getByTestId("world-map").locator("img").first().waitFor();
    await sheet.getByRole("button", { name: "VOLVER" }).click();
    // The card's trash button is clicked by position: the sheet must have left first.
    await sheet.waitFor({ state: "detached" });

    await page.getByRole("article", { name: "Vaelmar" }).getByRole("button", { name: "Eliminar Vaelmar" }).click({ force: true });
    await page.getByRole("dialog", { name: "Eliminar Ubicación" }).getByRole("button", { name: "Eliminar" }).click();
    await page.getByText("Ubicación eliminada correctamente").waitFor();
    await expect.poll(async () => (await session.sql("SELECT id FROM locations WHERE name = 'Vaelmar'")).length).toBe(0);
    await expect.poll(() => cardNames(page)).not.toContain("Vaelmar");
  }, 180_000);
});
