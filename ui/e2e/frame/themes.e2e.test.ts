// The stored theme against a real host: read from the settings row at each load of the interface.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { resetDbForTests } from "@/data/getDb";
import { getStoredTheme, saveStoredTheme } from "@/data/stores/settings";
import { startFrameSession, type FrameSession } from "./frameSession";

let session: FrameSession;

beforeAll(async () => {
  session = await startFrameSession();
  await session.openApp();
});
afterAll(async () => {
  resetDbForTests();
  await session?.close();
});

const variables = () =>
  session.page.evaluate(() => {
    const style = getComputedStyle(document.documentElement);
    const read = (name: string) => style.getPropertyValue(name).trim().toLowerCase();
    return { brand: read("--brand"), background: read("--background"), surface: read("--surface-low") };
  });

async function reloadWithStoredTheme(id: string): Promise<void> {
  await session.execute("UPDATE settings SET theme = $1 WHERE id = 1", [id]);
  await session.page.reload();
  await session.page.getByRole("complementary", { name: "Navegación principal" }).waitFor();
}

describe("stored theme", () => {
  it("shows Inkwarden Azure on a new database, whose theme is the column default", async () => {
    expect(await session.select("SELECT theme FROM settings")).toEqual([{ theme: "dark" }]);
    await expect.poll(variables).toEqual({ brand: "#2196f3", background: "#0f1115", surface: "#1a1d23" });
  });

  it.each([
    { id: "jade-sanctuary", expected: { brand: "#10b981", background: "#08100d", surface: "#0e1a15" } },
    { id: "no-such-theme", expected: { brand: "#2196f3", background: "#0f1115", surface: "#1a1d23" } },
    { id: "solar-flare", expected: { brand: "#f59e0b", background: "#0f0d0a", surface: "#1a1611" } },
  ])("a stored $id gives its colours after a reload", async ({ id, expected }) => {
    await reloadWithStoredTheme(id);
    await expect.poll(variables).toEqual(expected);
  });
});

describe("the theme operations of the settings store", () => {
  it("store the id as given in the settings row and read it back", async () => {
    resetDbForTests();
    await saveStoredTheme("midnight-nebula");
    expect(await session.select("SELECT theme FROM settings WHERE id = 1")).toEqual([{ theme: "midnight-nebula" }]);
    expect(await getStoredTheme()).toBe("midnight-nebula");
    await session.page.reload();
    await expect.poll(variables).toEqual({ brand: "#a855f7", background: "#0d0b14", surface: "#161221" });
  });
});
