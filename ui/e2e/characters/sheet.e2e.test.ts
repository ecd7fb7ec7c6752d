// The character sheet against a real `inkwarden serve`, opened from the characters page: fields in several
// tabs, a cropped portrait stored as a file, relationships drawn on the map (written at once on both
// characters), saving, reopening, and what the database file holds.
import { readdir } from "node:fs/promises";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { AI_PROMPTS } from "@/ai";
import { saveAiSettings } from "@/data/stores/aiSettings";
import { saveCharacter } from "@/data/stores/characters";
import { saveNovel } from "@/data/stores/novels";
import { startHostSession, type HostSession } from "../novels/session";
import { startAiProviders, type AiProviders } from "../support/aiProviders";

let session: HostSession;
let ai: AiProviders;
let novelId: number;
const ids: Record<string, number> = {};

interface StoredCharacter {
  id: number;
  novel_id: number;
  name: string;
  image: string | null;
  biography: string | null;
  metadata: string | null;
}

async function stored(name: string): Promise<StoredCharacter & { meta: Record<string, any> }> {
  const [row] = await session.sql<StoredCharacter>(`SELECT id, novel_id, name, image, biography, metadata FROM characters WHERE id = ${ids[name]}`);
  if (row === undefined) throw new Error(`no character ${name}`);
  return { ...row, meta: JSON.parse(row.metadata || "{}") };
}

const sheet = (page: Page) => page.getByRole("dialog", { name: "Ficha de personaje" });

async function openSheet(page: Page, name: string): Promise<void> {
  await page.getByRole("button", { name, exact: true }).click();
  await sheet(page).waitFor();
  await expect.poll(() => sheet(page).getByLabel("Nombre del Personaje").inputValue()).toBe(name);
}

/** A small PNG made by the page itself: a red left half and a blue right half. */
async function twoColourPng(page: Page): Promise<Buffer> {
  const dataUrl = await page.evaluate(() => {
    const canvas = document.createElement("canvas");
    canvas.width = 60;
    canvas.height = 80;
    const context = canvas.getContext("2d")!;
    context.fillStyle = "#ff0000";
    context.fillRect(0, 0, 30, 80);
    context.fillStyle = "#0000ff";
    context.fillRect(30, 0, 30, 80);
    return canvas.toDataURL("image/png");
  });
  return Buffer.from(dataUrl.split(",")[1]!, "base64");
}

beforeAll(async () => {
  ai = await startAiProviders();
  session = await startHostSession({ env: ai.env });
  session.page.setDefaultTimeout(15_000);
  await saveAiSettings({ enabled: true, provider: "openai", keys: { openai: "sk-e2e-characters", gemini: "", claude: "" } });
  const novel = await saveNovel({ title: "La Torre de Sal" });
  novelId = novel.id;
  for (const name of ["Elena Vance", "Bruno Sal", "Irene"]) {
    ids[name] = (await saveCharacter(novelId, { name, role: "Secundario", metadata: "" })).id;
  }
  await session.page.goto(`${session.baseUrl}/personajes`);
  await session.page.getByRole("button", { name: "Elena Vance", exact: true }).waitFor();
}, 180_000);

afterAll(async () => {
  await session?.close();
  await ai?.close();
});

describe("character sheet", () => {
  it("edits several tabs, crops a portrait, links characters on the map, saves, and finds it all after reopening", { timeout: 120_000 }, async () => {
    const { page } = session;
    await openSheet(page, "Elena Vance");
    const panel = sheet(page);

    // Overview: profile and role.
    await panel.getByLabel("Edad").fill("31");
    await panel.getByLabel("Apodos / Alias (Separados por coma)").fill("Ele, Cartógrafa");
    await panel.getByRole("group", { name: "Rol" }).getByRole("button", { name: "Protagonista" }).click();
    // Physical: a feature and accessories through the chip input (the last piece stays in the field until Enter).
    await panel.getByRole("tab", { name: "Físico" }).click();
    await panel.getByLabel("Ojos").fill("Grises");
    const accessories = panel.getByRole("textbox", { name: "Accesorios & Marcas Distintivas" });
    await accessories.pressSequentially("anillo, cicatriz, capa");
    await accessories.press("Enter");
    // Psychology and narrative.
    await panel.getByRole("tab", { name: "Psicología" }).click();
    await panel.getByRole("button", { name: "Caótico" }).click();
    await panel.getByLabel("Miedos & Puntos de Quiebre").fill("El mar abierto");
    await panel.getByRole("tab", { name: "Narrativa" }).click();
    await panel.getByLabel("Biografía Completa").fill("Nació en el puerto de sal.");

    // Portrait: choose, crop, store as a file; its colours become the palette.
    await panel.getByRole("tab", { name: "Resumen" }).click();
    await panel.getByLabel("Elegir retrato").setInputFiles({ name: "retrato.png", mimeType: "image/png", buffer: await twoColourPng(page) });
    const crop = page.getByRole("dialog", { name: "Ajustar Imagen" });
    await crop.getByRole("button", { name: "Guardar Recorte" }).click();
    await crop.waitFor({ state: "hidden" });
    await panel.getByRole("img", { name: "Elena Vance" }).first().waitFor();

    // Relationships: several at once from the open character, and one dragged between two others.
    await panel.getByRole("tab", { name: "Relaciones" }).click();
    await panel.getByRole("button", { name: "Agregar Relación" }).click();
    const pick = page.getByRole("dialog", { name: "Establecer Vínculos" });
    await pick.getByLabel("Buscar personaje").fill("bru");
    await pick.getByRole("button", { name: /Bruno Sal/ }).click();
    await pick.getByLabel("Relación").selectOption("Familia");
    await pick.getByRole("button", { name: "Confirmar (1)" }).click();
    await expect.poll(async () => (await stored("Bruno Sal")).meta.relationships).toEqual([{ targetId: `character-${ids["Elena Vance"]}`, type: "Familia", description: "" }]);
    await panel.locator('[data-testid="map-edge-label"][data-type="Familia"]').waitFor();

    await panel.getByRole("button", { name: "Agregar Relación" }).click();
    await pick.getByLabel("Buscar personaje").fill("ire");
    await pick.getByRole("button", { name: /Irene/ }).click();
    await pick.getByRole("button", { name: "Confirmar (1)" }).click();
    await panel.locator('[data-testid="map-edge-label"][data-type="Amistad"]').waitFor();
    // A second, dragged from Bruno's bottom handle to Irene's top handle: both are written at once.
    const bruno = panel.locator('[data-testid="map-node"][data-name="Bruno Sal"]').locator("..");
    const irene = panel.locator('[data-testid="map-node"][data-name="Irene"]').locator("..");
    await bruno.locator(".react-flow__handle-bottom").dragTo(irene.locator(".react-flow__handle-top"));
    const relationDialog = page.getByRole("dialog", { name: "Nueva Relación" });
    await relationDialog.getByLabel("Tipo de Relación").selectOption("Enemistad");
    await relationDialog.getByLabel("Descripción (Opcional)").fill("Rivales en el puerto");
    await relationDialog.getByRole("button", { name: "Guardar" }).click();
    await expect.poll(async () => (await stored("Irene")).meta.relationships?.map((r: { type: string }) => r.type)).toEqual(["Amistad", "Enemistad"]);
    expect(await panel.getByTestId("involved-count").textContent()).toBe("2 Total");

    // Deleting from the label removes that relationship from both lists.
    await panel.locator('[data-testid="map-edge-label"][data-type="Enemistad"]').getByRole("button", { name: "Eliminar Enemistad" }).click();
    await page.getByRole("dialog", { name: "¿Eliminar Relación?" }).getByRole("button", { name: "Si, Borrar" }).click();
    await expect.poll(async () => (await stored("Irene")).meta.relationships?.map((r: { type: string }) => r.type)).toEqual(["Amistad"]);
    expect((await stored("Bruno Sal")).meta.relationships).toHaveLength(1);

    await panel.getByRole("button", { name: "Guardar" }).click();
    await page.getByText("Personaje guardado con éxito").waitFor();
    // Saved: VOLVER closes without asking.
    await panel.getByRole("button", { name: "VOLVER" }).click();
    await sheet(page).waitFor({ state: "hidden" });

    const elena = await stored("Elena Vance");
    expect(elena.biography).toBe("Nació en el puerto de sal.");
    expect(elena.meta).toMatchObject({
      vitals: { age: "31", nicknames: "Ele, Cartógrafa" },
      physical: { eyes: "Grises", accessories: ["anillo", "cicatriz", "capa"] },
      psychology: { alignment: "Caótico", fears: "El mar abierto" },
      relationships: [
        { targetId: `character-${ids["Bruno Sal"]}`, type: "Familia", description: "" },
        { targetId: `character-${ids["Irene"]}`, type: "Amistad", description: "" },
      ],
      tags: ["Cínico", "Huérfano", "Ex-Militar", "Técnico"],
    });
    expect(elena.meta.visuals.colors.length).toBeGreaterThan(0);
    expect(elena.meta.visuals.colors).not.toEqual(["#2d3748", "#4a5568", "#718096"]);
    const folder = join(session.serve.home, "Documents", "Inkwarden", "novels", String(novelId), "characters");
    expect(elena.image).toMatch(new RegExp(`^${folder}/${ids["Elena Vance"]}_\\d+\\.jpg$`));
    expect(await readdir(folder)).toEqual([elena.image!.slice(folder.length + 1)]);

    // Reopened (on the tab last used): the stored values and both arrows.
    await openSheet(page, "Elena Vance");
    await sheet(page).getByRole("tab", { name: "Resumen" }).click();
    expect(await sheet(page).getByLabel("Edad").inputValue()).toBe("31");
    await sheet(page).getByRole("tab", { name: "Relaciones" }).click();
    await sheet(page).locator('[data-testid="map-edge-label"][data-type="Familia"]').waitFor();
    expect(await sheet(page).getByTestId("involved-count").textContent()).toBe("2 Total");
  });

  it("asks before dropping unsaved edits, and reopens on what is stored", async () => {
    const { page } = session;
    await sheet(page).getByLabel("Nombre del Personaje").fill("Elena la Cartógrafa");
    await sheet(page).getByRole("button", { name: "VOLVER" }).click();
    const ask = page.getByRole("dialog", { name: "Cambios sin guardar" });
    await ask.getByRole("button", { name: "Descartar cambios" }).click();
    await sheet(page).waitFor({ state: "hidden" });
    await openSheet(page, "Elena Vance");
    expect((await stored("Elena Vance")).name).toBe("Elena Vance");
    await sheet(page).getByRole("button", { name: "VOLVER" }).click();
    await sheet(page).waitFor({ state: "hidden" });
  });

  it("refuses a blank name and tells a new character that its inventory needs a first save", async () => {
    const { page } = session;
    await page.getByRole("button", { name: "Nuevo Personaje" }).click();
    await sheet(page).getByRole("tab", { name: "Inventario" }).click();
    await sheet(page).getByText("Guarda el personaje por primera vez para gestionar su inventario.").waitFor();
    await sheet(page).getByLabel("Nombre del Personaje").fill("   ");
    await sheet(page).getByRole("button", { name: "Guardar" }).click();
    await page.getByText("El personaje debe tener un nombre.").waitFor();
    expect(await session.sql(`SELECT id FROM characters WHERE novel_id = ${novelId}`)).toHaveLength(3);
    await sheet(page).getByRole("button", { name: "VOLVER" }).click();
    await page.getByRole("dialog", { name: "Cambios sin guardar" }).getByRole("button", { name: "Descartar cambios" }).click();
    await sheet(page).waitFor({ state: "hidden" });
  });

  it("fills the analysis panel from the AI service's answer and stores its complexity with the next save", async () => {
    const { page } = session;
    const answer = { complexity: 7, analysis: "Una cartógrafa marcada por la pérdida.", risks: ["Resuelve todo sola"], suggestions: ["Un error que la persiga", "Un rival digno", "Un secreto familiar"] };
    ai.replyText("openai", "```json\n" + JSON.stringify(answer) + "\n```");
    await openSheet(page, "Elena Vance");
    await sheet(page).getByRole("tab", { name: "Resumen" }).click();
    await sheet(page).getByRole("button", { name: "IA", exact: true }).click();
    const panel = sheet(page).getByRole("region", { name: "Análisis de IA" });
    await panel.getByText("Análisis de IA: 7/10").waitFor();
    await panel.getByText("Un secreto familiar").waitFor();
    await page.getByText("Análisis de personaje completado.").waitFor();
    const request = ai.requests.at(-1)?.body as { messages: Array<{ role: string; content: string }> };
    expect(request.messages[0]?.content.startsWith(`${AI_PROMPTS.CHARACTER_ANALYSIS}\n\nDATOS DEL PERSONAJE:\n{\n  "name": "Elena Vance"`)).toBe(true);

    // An answer that is not JSON: the error toast, and the panel stays as it was.
    ai.replyText("openai", "No puedo ayudarte con eso.");
    await sheet(page).getByRole("button", { name: "IA", exact: true }).click();
    await page.getByText("Error al analizar el personaje.").waitFor();
    await panel.getByText("Análisis de IA: 7/10").waitFor();

    await sheet(page).getByRole("button", { name: "Guardar" }).click();
    await expect.poll(async () => (await stored("Elena Vance")).meta.vitals.complexity).toBe(7);
  });
});
