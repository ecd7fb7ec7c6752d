// analyzeText through a real `inkwarden serve` (its http and credentials services) to the local stand-ins
// of the three AI services.
import { readdir, readFile, stat } from "node:fs/promises";
import { join } from "node:path";
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { analyzeText } from "@/ai";
import { getDb, resetDbForTests } from "@/data/getDb";
import { getAiKeyStore, getAiSettings, saveAiSettings } from "@/data/stores/aiSettings";
import { useBridgeTransport } from "@/host/bridge";
import { errorBody, startAiProviders, successBody, type AiProviderName, type AiProviders, type AiReply, type RecordedAiRequest } from "../support/aiProviders";
import { KEYRING_LAUNCHER, startServe, type ServeInstance, type ServeOptions } from "../support/serve";

const KEYS: Record<AiProviderName, string> = {
  openai: "sk-proj-e2e-openai-4f9a",
  gemini: "AIzaSy-e2e-gemini-77b1",
  claude: "sk-ant-e2e-claude-c0de",
};
const INSTRUCTIONS = "Resume el capítulo.";
const HTML = "<p>Érase una vez «un dragón».</p>";

interface Host {
  server: ServeInstance;
  console: { text(): string };
}

async function startHost(ai: AiProviders, options: ServeOptions = {}): Promise<Host> {
  const server = await startServe({ ...options, env: { ...ai.env, ...options.env } });
  useBridgeTransport({ baseUrl: server.baseUrl, headers: server.bridgeHeaders });
  resetDbForTests();
  if ((await getDb()) === null) throw new Error(`no database:\n${server.stderr()}`);
  const spies = (["log", "info", "warn", "error"] as const).map((level) => vi.spyOn(console, level).mockImplementation(() => {}));
  return { server, console: { text: () => JSON.stringify(spies.flatMap((spy) => spy.mock.calls)) } };
}

async function stopHost(host: Host | undefined): Promise<void> {
  useBridgeTransport(null);
  resetDbForTests();
  await host?.server.stop();
}

/** The text of every file under `folder` except those `skip` names, for a search for keys. */
async function filesText(folder: string, skip: (path: string) => boolean = () => false): Promise<string> {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true });
  const texts = await Promise.all(
    entries
      .filter((entry) => entry.isFile())
      .map((entry) => join(entry.parentPath, entry.name))
      .filter((path) => !skip(path))
      .map((path) => readFile(path, "latin1")),
  );
  return texts.join("\n");
}

function expectKeysNowhere(text: string, where: string): void {
  for (const key of Object.values(KEYS)) expect(text.includes(key), `${key} in ${where}`).toBe(false);
}

/** The request as each service expects it, with the key only where that service wants it. */
function expectRequestOf(provider: AiProviderName, request: RecordedAiRequest | undefined, text: string): void {
  expect(request?.provider).toBe(provider);
  expect(request?.method).toBe("POST");
  expect(request?.headers["content-type"]).toBe("application/json");
  const key = KEYS[provider];
  const { authorization, "x-api-key": apiKey, ...otherHeaders } = request?.headers ?? {};
  const query = request?.query ?? {};
  switch (provider) {
    case "openai":
      expect(request?.path).toBe("/v1/chat/completions");
      expect(authorization).toBe(`Bearer ${key}`);
      expect(apiKey).toBeUndefined();
      expect(query).toEqual({});
      expect(request?.body).toEqual({
        model: "gpt-4o-mini",
        messages: [
          { role: "system", content: INSTRUCTIONS },
          { role: "user", content: text },
        ],
        temperature: 0.7,
      });
      break;
    case "gemini":
      expect(request?.path).toBe("/v1/models/gemini-1.5-flash:generateContent");
      expect(query).toEqual({ key });
      expect(authorization).toBeUndefined();
      expect(apiKey).toBeUndefined();
      expect(request?.body).toEqual({
        contents: [{ parts: [{ text: `${INSTRUCTIONS}\n\nTEXTO A ANALIZAR (HTML):\n${text}` }] }],
        generationConfig: { temperature: 0.7, maxOutputTokens: 2048 },
      });
      break;
    case "claude":
      expect(request?.path).toBe("/v1/messages");
      expect(apiKey).toBe(key);
      expect(authorization).toBeUndefined();
      expect(query).toEqual({});
      expect(otherHeaders["anthropic-version"]).toBe("2023-06-01");
      expect(otherHeaders["dangerously-allow-browser"]).toBe("true");
      expect(request?.body).toEqual({
        model: "claude-3-5-haiku-20241022",
        max_tokens: 2048,
        messages: [{ role: "user", content: `${INSTRUCTIONS}\n\nTEXTO:\n${text}` }],
      });
      break;
  }
  // Nowhere else: not in the body, not in another header.
  expect(request?.raw.includes(key)).toBe(false);
  expect(JSON.stringify(otherHeaders).includes(key)).toBe(false);
}

describe("analyzeText against each service", () => {
  let ai: AiProviders;
  let host: Host | undefined;

  beforeAll(async () => {
    ai = await startAiProviders();
    host = await startHost(ai);
  });
  afterAll(async () => {
    await stopHost(host);
    await ai.close();
  });
  beforeEach(() => ai.reset());

  const noCandidates = "Gemini no devolvió candidatos. Puede que el contenido haya sido bloqueado por filtros de seguridad.";
  const geminiCandidate = (candidate: unknown): AiReply => ({ body: { candidates: [candidate] } });

  it.each<[AiProviderName, string, string, AiReply, { answer: string } | { error: string | RegExp }]>([
    ["openai", "success", HTML, { body: successBody("openai", "Un resumen.") }, { answer: "Un resumen." }],
    ["openai", "success, empty text", "", { body: successBody("openai", "Nada que resumir.") }, { answer: "Nada que resumir." }],
    ["openai", "error with a message", HTML, { status: 401, body: errorBody("openai", "Incorrect API key provided.") }, { error: "OpenAI Error: Incorrect API key provided." }],
    ["openai", "error without a message", HTML, { status: 500, statusText: "Internal Server Error", body: {} }, { error: "OpenAI Error: Internal Server Error" }],
    ["openai", "error body that is not JSON", HTML, { status: 502, body: "Bad Gateway" }, { error: /JSON/ }],
    ["gemini", "success", HTML, { body: successBody("gemini", "Resumen de Gemini.") }, { answer: "Resumen de Gemini." }],
    ["gemini", "success, empty text", "", { body: successBody("gemini", "Vacío.") }, { answer: "Vacío." }],
    ["gemini", "error with a message", HTML, { status: 400, body: errorBody("gemini", "API key not valid. Please pass a valid API key.") }, { error: "Error de Gemini: API key not valid. Please pass a valid API key." }],
    ["gemini", "error without a message", HTML, { status: 503, statusText: "Service Unavailable", body: { error: { code: 503 } } }, { error: "Error de Gemini: Service Unavailable" }],
    ["gemini", "no candidates", HTML, { body: { promptFeedback: { blockReason: "SAFETY" } } }, { error: noCandidates }],
    ["gemini", "an empty candidate list", HTML, { body: { candidates: [] } }, { error: noCandidates }],
    ["gemini", "stopped for safety", HTML, geminiCandidate({ finishReason: "SAFETY", index: 0 }), { error: "El análisis fue bloqueado por los filtros de seguridad de Google." }],
    ["gemini", "an empty text", HTML, geminiCandidate({ content: { parts: [{ text: "" }], role: "model" }, finishReason: "STOP" }), { error: "La respuesta de Gemini está vacía o mal formada." }],
    ["gemini", "no parts", HTML, geminiCandidate({ content: { role: "model" }, finishReason: "MAX_TOKENS" }), { error: "La respuesta de Gemini está vacía o mal formada." }],
    ["claude", "success", HTML, { body: successBody("claude", "Resumen de Claude.") }, { answer: "Resumen de Claude." }],
    ["claude", "success, empty text", "", { body: successBody("claude", "Corto.") }, { answer: "Corto." }],
    ["claude", "error with a message", HTML, { status: 401, body: errorBody("claude", "invalid x-api-key") }, { error: "Claude Error: invalid x-api-key" }],
    ["claude", "error without a message", HTML, { status: 529, statusText: "Overloaded", body: { type: "error" } }, { error: "Claude Error: Overloaded" }],
  ])("%s, %s: one request as the service expects it", async (provider, _, text, reply, outcome) => {
    await saveAiSettings({ enabled: true, provider, keys: KEYS });
    ai.reply(provider, reply);
    const call = analyzeText(text, INSTRUCTIONS);
    if ("answer" in outcome) await expect(call).resolves.toBe(outcome.answer);
    else await expect(call).rejects.toThrow(outcome.error);
    expect(ai.requests).toHaveLength(1);
    expectRequestOf(provider, ai.requests[0], text);
  });

  it("reads keys an older database keeps in ai_metadata, and moves them out at the next save", async () => {
    const legacy = { openai: "sk-legacy-openai-0101", gemini: "AIza-legacy-gemini-0202", claude: "" };
    await saveAiSettings({ enabled: true, provider: "openai", keys: { openai: "", gemini: "", claude: "" } });
    const db = await getDb();
    await db?.execute("UPDATE settings SET ai_metadata = $1 WHERE id = 1", [JSON.stringify(legacy)]);

    await expect(analyzeText(HTML, INSTRUCTIONS)).resolves.toBe("Respuesta de prueba");
    expect(ai.requests[0]?.headers.authorization).toBe(`Bearer ${legacy.openai}`);

    const settings = await getAiSettings();
    await saveAiSettings({ enabled: settings.enabled, provider: "gemini", keys: settings.keys });
    const rows = await db?.select<{ ai_metadata: string }>("SELECT ai_metadata FROM settings WHERE id = 1");
    expect(JSON.parse(rows?.[0]?.ai_metadata ?? "null")).toEqual({ openai: "", gemini: "", claude: "" });
    await expect(analyzeText(HTML, INSTRUCTIONS)).resolves.toBe("Respuesta de prueba");
    expect(ai.requests[1]?.query.key).toBe(legacy.gemini);
  });

  it("keeps saved keys in the private file alone when no keyring answers", async () => {
    const server = host?.server;
    if (server === undefined) throw new Error("no host");
    for (const provider of ["openai", "gemini", "claude"] as const) {
      await saveAiSettings({ enabled: true, provider, keys: KEYS });
      await expect(analyzeText(HTML, INSTRUCTIONS)).resolves.toBe("Respuesta de prueba");
    }
    expect(await getAiKeyStore()).toBe("file");
    const keyFile = join(server.home, ".config", "com.brelvik.inkwarden", "credentials.json");
    expect((await stat(keyFile)).mode & 0o777).toBe(0o600);
    expect(JSON.parse(await readFile(keyFile, "utf8"))).toEqual(KEYS);
    expectKeysNowhere(await filesText(server.home, (path) => path === keyFile), "the home folder, the database included");
    expectKeysNowhere(server.stderr(), "the host's stderr");
    expectKeysNowhere(host?.console.text() ?? "", "the console");
  });
});

describe("keys in a real keyring", () => {
  let ai: AiProviders;
  let host: Host | undefined;

  beforeAll(async () => {
    ai = await startAiProviders();
    host = await startHost(ai, { launcher: KEYRING_LAUNCHER });
  });
  afterAll(async () => {
    await stopHost(host);
    await ai.close();
  });

  it("are stored there, used, and found in the clear nowhere: not in the database, files, stderr or console", async () => {
    const server = host?.server;
    if (server === undefined) throw new Error("no host");
    expect(await getAiKeyStore()).toBe("keyring");
    for (const provider of ["openai", "gemini", "claude"] as const) {
      await saveAiSettings({ enabled: true, provider, keys: KEYS });
      await expect(analyzeText(HTML, INSTRUCTIONS)).resolves.toBe("Respuesta de prueba");
      expectRequestOf(provider, ai.requests.at(-1), HTML);
    }
    expect((await getAiSettings()).keys).toEqual(KEYS);
    const db = await getDb();
    const rows = await db?.select<{ ai_metadata: string }>("SELECT ai_metadata FROM settings WHERE id = 1");
    expect(JSON.parse(rows?.[0]?.ai_metadata ?? "null")).toEqual({ openai: "", gemini: "", claude: "" });

    // The whole home: the database and its journal, the configuration folder, the keyring's own files.
    expectKeysNowhere(await filesText(server.home), "the home folder");
    expectKeysNowhere(server.stderr(), "the host's stderr");
    expectKeysNowhere(host?.console.text() ?? "", "the console");
  });
});
