// The five encyclopedia categories built on the shared pieces, against `inkwarden serve` and the local
// stand-in of OpenAI: one entry of each created, found after a reload, cross-linked, analysed and deleted.
// What the pages wrote is read back from inkwarden.db with the sqlite3 shell.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { saveAiSettings } from "@/data/stores/aiSettings";
import { saveLocation } from "@/data/stores/locations";
import { saveNovel } from "@/data/stores/novels";
import { startHostSession, type HostSession } from "../novels/session";
import { startAiProviders, type AiProviders } from "../support/aiProviders";
import { backToHub, cardNames, clickHidden, openCategory, openWorld, pngOf } from "./worldPage";

interface KindSpec {
  id: string;
  heading: string;
  newButton: string;
  sheet: string;
  save: string;
  saved: string;
  table: string;
  name: string;
  /** Columns a new entry gets without the writer touching its lists. */
  stored: Record<string, string>;
  ai: { title: string; heading: string; success: string };
  deleteTitle: string;
  deleted: string;
}

const KINDS: KindSpec[] = [
  {
    id: "items", heading: "Objetos & Artefactos", newButton: "Nuevo Objeto", sheet: "Ficha de objeto", save: "Guardar en Archivo",
    saved: "Objeto guardado correctamente", table: "items", name: "Espada del Alba", stored: { type: "Objeto", rarity: "Común" },
    ai: { title: "Análisis de Artefacto", heading: "DATOS DEL OBJETO:", success: "Análisis del objeto completado." },
    deleteTitle: "Eliminar Objeto", deleted: "Objeto eliminado correctamente",
  },
  {
    id: "factions", heading: "Facciones & Organizaciones", newButton: "Nueva Organización", sheet: "Ficha de organización", save: "Registrar Cambios",
    saved: "Organización guardada correctamente", table: "factions", name: "Orden del Alba", stored: { type: "Gremio", motto: "" },
    ai: { title: "Inteligencia Geopolítica", heading: "DATOS DE LA FACCIÓN:", success: "Análisis geopolítico completado." },
    deleteTitle: "Eliminar Organización", deleted: "Organización eliminada correctamente",
  },
  {
    id: "magic", heading: "Sistemas de Magia", newButton: "Nuevo Sistema", sheet: "Ficha de sistema de magia", save: "Sellar Conocimiento",
    saved: "Sistema de magia guardado correctamente", table: "magic_systems", name: "Cartomancia", stored: { type: "Hard Magic" },
    ai: { title: "Diagnóstico del Sistema", heading: "DATOS DEL SISTEMA:", success: "Análisis del sistema completado." },
    deleteTitle: "Eliminar Sistema de Magia", deleted: "Sistema de magia eliminado correctamente",
  },
  {
    id: "cultures", heading: "Culturas & Tradiciones", newButton: "Nueva Cultura", sheet: "Ficha de cultura", save: "Registrar Cultura",
    saved: "Cultura guardada correctamente", table: "cultures", name: "Pueblo de la Marea", stored: { type: "Étnica" },
    ai: { title: "Diagnóstico Sociocultural", heading: "DATOS DE LA CULTURA:", success: "Análisis cultural finalizado." },
    deleteTitle: "Eliminar Cultura", deleted: "Cultura eliminada correctamente",
  },
  {
    id: "bestiary", heading: "Bestiario & Flora", newButton: "Nueva Entrada", sheet: "Ficha de especie", save: "Guardar Registro",
    saved: "Entrada guardada correctamente", table: "bestiary_flora", name: "Grifo de Niebla", stored: { species_type: "Criatura", habitat: "" },
    ai: { title: "Análisis de Especie", heading: "DATOS DE LA CRIATURA:", success: "Análisis biológico completado." },
    deleteTitle: "Eliminar Entrada del Bestiario", deleted: "Entrada eliminada correctamente",
  },
];

const WORLD = "Mar de Niebla";
let ai: AiProviders;
let session: HostSession;
let page: Page;

beforeAll(async () => {
  ai = await startAiProviders();
  session = await startHostSession({ env: ai.env });
  page = session.page;
  await saveAiSettings({ enabled: true, provider: "openai", keys: { openai: "sk-e2e-world", gemini: "", claude: "" } });
  const novel = await saveNovel({ title: "Libro de la Niebla", saga: WORLD });
  await saveLocation(novel.id, { name: "Vaelmar", type: "Ciudad" });
});
afterAll(async () => {
  await session?.close();
  await ai?.close();
});
beforeEach(() => ai.reset());

const row = async (table: string, name: string) =>
  (await session.sql<Record<string, unknown> & { id: number; metadata: string }>(`SELECT * FROM ${table} WHERE name = '${name.replaceAll("'", "''")}'`))[0];
const metadataOf = async (table: string, name: string) => JSON.parse((await row(table, name))?.metadata ?? "null") as Record<string, Record<string, unknown>>;
const sheetOf = (kind: KindSpec) => page.getByRole("dialog", { name: kind.sheet });

async function openEntry(kind: KindSpec) {
  await openCategory(page, kind.id, kind.heading);
  await page.getByRole("article", { name: kind.name }).click();
  await sheetOf(kind).waitFor();
}

async function saveSheet(kind: KindSpec) {
  await sheetOf(kind).getByRole("button", { name: kind.save }).click();
  await page.getByText(kind.saved).first().waitFor();
  await sheetOf(kind).waitFor({ state: "detached" });
}

describe("the encyclopedia categories with the database", () => {
  it("creates one entry of each kind and finds them all after a reload", async () => {
    await openWorld(page, session.baseUrl, WORLD);
    for (const kind of KINDS) {
      await openCategory(page, kind.id, kind.heading);
      await page.getByRole("button", { name: kind.newButton }).click();
      await sheetOf(kind).getByLabel("Nombre", { exact: true }).fill(kind.name);
      await saveSheet(kind);
      expect(await row(kind.table, kind.name), kind.id).toMatchObject({ ...kind.stored, secondary_novels: "[]" });
      await backToHub(page);
    }
    await page.reload();
    await openWorld(page, session.baseUrl, WORLD);
    for (const kind of KINDS) {
      await openCategory(page, kind.id, kind.heading);
      expect(await cardNames(page), kind.id).toEqual([kind.name]);
      await backToHub(page);
    }
  }, 240_000);

  it("cross-links: an object in an arsenal (and out again), a magic system practised by a culture, a creature in a location", async () => {
    const [items, factions, magic, cultures, bestiary] = KINDS as [KindSpec, KindSpec, KindSpec, KindSpec, KindSpec];
    const factionId = (await row("factions", factions.name))!.id;

    await openEntry(factions);
    await sheetOf(factions).getByRole("tab", { name: "Arsenal / Recursos" }).click();
    await sheetOf(factions).getByRole("list", { name: "Vincular Nuevos Recursos" }).getByRole("button", { name: items.name }).click();
    await page.getByText(`${items.name} vinculado a la facción`).waitFor();
    await expect.poll(async () => (await metadataOf("items", items.name)).properties?.faction_ids).toEqual([factionId]);
    await sheetOf(factions).getByRole("list", { name: "Recursos Asignados" }).getByText(items.name).waitFor();
    await sheetOf(factions).getByRole("button", { name: `Quitar ${items.name} del arsenal` }).click();
    await page.getByText(`${items.name} removido del arsenal`).waitFor();
    await expect.poll(async () => (await metadataOf("items", items.name)).properties?.faction_ids).toEqual([]);
    await sheetOf(factions).getByRole("list", { name: "Vincular Nuevos Recursos" }).getByRole("button", { name: items.name }).click();
    await expect.poll(async () => (await metadataOf("items", items.name)).properties?.faction_ids).toEqual([factionId]);
    await sheetOf(factions).getByRole("button", { name: "VOLVER" }).click();
    await backToHub(page);

    // Saving the object afterwards keeps its place in the arsenal.
    await openEntry(items);
    await sheetOf(items).getByRole("tab", { name: "Propiedades" }).click();
    await sheetOf(items).getByLabel("Material").fill("Acero del alba");
    await saveSheet(items);
    expect((await metadataOf("items", items.name)).properties).toMatchObject({ faction_ids: [factionId], material: "Acero del alba" });
    await backToHub(page);

    const magicId = (await row("magic_systems", magic.name))!.id;
    await openEntry(cultures);
    await sheetOf(cultures).getByRole("tab", { name: "Creencias & Valores" }).click();
    await clickHidden(sheetOf(cultures).getByRole("group", { name: "Sistemas Arcanos Practicados" }).getByRole("checkbox"));
    await saveSheet(cultures);
    expect((await metadataOf("cultures", cultures.name)).beliefs?.practiced_magic).toEqual([magicId]);
    // The culture's list is its own: the magic system does not list the culture.
    expect((await metadataOf("magic_systems", magic.name))?.lore?.practiced_by).toBeUndefined();
    await backToHub(page);

    const placeId = (await row("locations", "Vaelmar"))!.id;
    await openEntry(bestiary);
    await sheetOf(bestiary).getByRole("tab", { name: "Hábitat & Dieta" }).click();
    await sheetOf(bestiary).getByRole("textbox", { name: "Buscar zona, ecosistema o región..." }).fill("vael");
    await sheetOf(bestiary).getByRole("option", { name: "Vaelmar" }).click();
    await sheetOf(bestiary).getByRole("button", { name: "Quitar Vaelmar" }).waitFor();
    await saveSheet(bestiary);
    expect((await metadataOf("bestiary_flora", bestiary.name)).ecology?.locations).toEqual([placeId]);
    await backToHub(page);
  }, 240_000);

  it.each([
    { id: "magic", control: "Esencia Visual", table: "magic_systems", prefix: "magic_" },
    { id: "cultures", control: "Retrato Cultural", table: "cultures", prefix: "culture_" },
  ])("$id: the header control opens the crop step and the picture is stored", async ({ id, control, table, prefix }) => {
    const kind = KINDS.find((entry) => entry.id === id)!;
    await openEntry(kind);
    const chooser = page.waitForEvent("filechooser");
    await sheetOf(kind).getByRole("button", { name: control }).click();
    await (await chooser).setFiles({ name: "dibujo.png", mimeType: "image/png", buffer: await pngOf(page, 320, 180) });
    const crop = page.getByRole("dialog", { name: control });
    await crop.getByTestId("crop-area").locator("img").waitFor();
    await crop.getByRole("button", { name: "Confirmar" }).click();
    await crop.waitFor({ state: "detached" });
    await sheetOf(kind).getByRole("button", { name: control }).locator("img").waitFor();
    await saveSheet(kind);
    const image = String((await row(table, kind.name))?.image ?? "");
    expect(image).toContain(prefix);
    await page.getByRole("article", { name: kind.name }).locator("img").waitFor();
    await backToHub(page);
  }, 120_000);

  it("analyses each kind through the provider and shows the answer", async () => {
    for (const kind of KINDS) {
      ai.replyText("openai", '```json\n{"complexity": 6, "feedback": "Coherente y evocador", "risks": ["Poco conflicto"], "suggestions": ["Un precio oculto"]}\n```');
      await openEntry(kind);
      await sheetOf(kind).getByRole("button", { name: "IA", exact: true }).click();
      const panel = sheetOf(kind).getByRole("region", { name: kind.ai.title });
      await panel.waitFor();
      expect(await panel.textContent()).toContain('"Coherente y evocador"');
      await page.getByText(kind.ai.success).first().waitFor();
      const request = ai.requests.at(-1)?.body as { messages: Array<{ role: string; content: string }> };
      expect(request.messages[0]?.content, kind.id).toContain(kind.ai.heading);
      expect(request.messages[0]?.content, kind.id).toContain(kind.name);
      await sheetOf(kind).getByRole("button", { name: "VOLVER" }).click();
      await backToHub(page);
    }
  }, 240_000);

  it("deletes each entry after confirmation", async () => {
    for (const kind of KINDS) {
      await openCategory(page, kind.id, kind.heading);
      await page.getByRole("article", { name: kind.name }).getByRole("button", { name: `Eliminar ${kind.name}` }).click({ force: true });
      await page.getByRole("dialog", { name: kind.deleteTitle }).getByRole("button", { name: "Eliminar" }).click();
      await page.getByText(kind.deleted).first().waitFor();
      await expect.poll(() => row(kind.table, kind.name)).toBeUndefined();
      await backToHub(page);
    }
  }, 240_000);
});
