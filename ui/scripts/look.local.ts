import type { Page } from "playwright-core";
import { resetDbForTests } from "@/data/getDb";
import { saveCharacter } from "@/data/stores/characters";
import { saveNovel } from "@/data/stores/novels";
import { saveItem } from "@/data/stores/items";
import { saveLocation } from "@/data/stores/locations";
import { useBridgeTransport } from "@/host/bridge";
import { openBrowser } from "../e2e/support/browser";
import { startServe } from "../e2e/support/serve";

const shots = process.argv.slice(2);
const server = await startServe();
useBridgeTransport({ baseUrl: server.baseUrl, headers: server.bridgeHeaders });
resetDbForTests();
const novel = await saveNovel({ title: "La Torre de Sal", categories: ["Fantasía"], saga: "Ámbar" });
await saveNovel({ title: "El Puerto", categories: [], saga: "Ámbar" });
const ana = await saveCharacter(novel.id, { name: "Elena Vance", role: "Protagonista", description: "Cartógrafa del puerto.", metadata: "" });
const bruno = await saveCharacter(novel.id, { name: "Bruno Sal", role: "Villano", metadata: JSON.stringify({ relationships: [{ targetId: `character-${ana.id}`, type: "Enemistad", description: "" }] }) });
await saveCharacter(novel.id, { name: "Irene", role: "Secundario", metadata: JSON.stringify({ relationships: [{ targetId: `character-${bruno.id}`, type: "Familia", description: "" }] }) });
await saveLocation(novel.id, { name: "Puerto Gris" });
await saveItem(novel.id, { name: "Espada de Ámbar", type: "Arma", rarity: "Legendario", metadata: JSON.stringify({ properties: { is_unique: true, owner_id: ana.id } }) });
const browser = await openBrowser();
process.on("exit", () => { void server.stop(); });
try {
await browser.context.route((url) => url.hostname !== "127.0.0.1", (route) => route.abort("blockedbyclient"));
const page: Page = browser.page;
await page.setViewportSize({ width: 1400, height: 900 });
page.on("console", (m) => { console.log("console:", m.type(), m.text()); });
page.on("pageerror", (e) => console.log("pageerror:", e.message));
await page.goto(server.url);
import("@/data/stores/writingStats").then(() => {});
for (const [name, path] of [["dashboard", "/"], ["overview", `/novela?id=${novel.id}`], ["overview-missing", "/novela?id=999"], ["workspace", `/novelas/editor?id=${novel.id}`]] as const) {
  await page.goto(`${server.baseUrl}${path}`);
  await page.waitForTimeout(6000);
  if (name === "overview") { await page.getByRole("tab", { name: "Personajes" }).click(); await page.waitForTimeout(1500); }
  if (name === "workspace") { await page.getByRole("tab", { name: "Personajes" }).click(); await page.waitForTimeout(1500); }
  await page.screenshot({ path: `/tmp/look/${name}.png` });
}
} finally {
await browser.close();
await server.stop();
}
console.log("done", shots);
