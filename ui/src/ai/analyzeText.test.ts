import { describe, expect, it, vi } from "vitest";
import { aiSettingsOf } from "@/data/stores/aiSettings";
import type { Settings } from "@/data/records";
import type { ProviderRequest } from "@/host/services";
import { hostAnalyzerServices, makeAnalyzeText, NO_HOST_MESSAGE } from "./analyzeText";

const MODELS = { openai: "gpt-4o-mini", gemini: "gemini-1.5-flash", claude: "claude-3-5-haiku-20241022" };
const OPENAI_OK = JSON.stringify({ choices: [{ message: { content: "respuesta" } }] });

/** analyzeText over a stored settings row and a recording transport that answers like OpenAI. */
function analyzerOver(row: Settings | null) {
  const sent: ProviderRequest[] = [];
  const analyze = makeAnalyzeText({
    readSettings: async () => aiSettingsOf(row),
    models: async () => MODELS,
    send: async (request) => {
      sent.push(request);
      return { status: 200, statusText: "OK", body: OPENAI_OK };
    },
  });
  return { analyze, sent };
}

describe("analyzeText and the stored settings", () => {
  const missing = (id: string) => `Falta la clave API para ${id}. Por favor, configúrala en Ajustes.`;

  it.each<[string, Settings | null, string]>([
    ["no settings row", null, "La IA no está activada en los ajustes."],
    ["AI switched off", { ai_enabled: 0, ai_provider: "openai", ai_metadata: '{"openai":"sk-1"}' }, "La IA no está activada en los ajustes."],
    ["Gemini chosen with only an OpenAI key", { ai_enabled: 1, ai_provider: "gemini", ai_metadata: '{"openai":"sk-1"}' }, missing("gemini")],
    ["a key of blanks", { ai_enabled: 1, ai_provider: "openai", ai_metadata: '{"openai":" \\t "}' }, missing("openai")],
    ["a key that is no text", { ai_enabled: 1, ai_provider: "claude", ai_metadata: '{"claude":42}' }, missing("claude")],
    ["an unreadable key set", { ai_enabled: 1, ai_provider: "openai", ai_metadata: '{"openai":"sk-secret' }, missing("openai")],
    ["an unknown provider without a key", { ai_enabled: 1, ai_provider: "mistral", ai_metadata: "{}" }, missing("mistral")],
    ["an unknown provider with a key", { ai_enabled: 1, ai_provider: "mistral", ai_metadata: '{"mistral":"k"}' }, "Proveedor de IA no soportado."],
  ])("%s: fails with its message and sends nothing", async (_, row, message) => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(console, "log").mockImplementation(() => {});
    const { analyze, sent } = analyzerOver(row);
    await expect(analyze("<p>texto</p>", "instrucciones")).rejects.toThrow(message);
    expect(sent).toEqual([]);
    // The key set is never written to the log, not even when it cannot be read.
    expect(JSON.stringify(errors.mock.calls)).not.toContain("sk-secret");
  });

  it.each<[string, Settings]>([
    ["an empty provider means OpenAI", { ai_enabled: 1, ai_provider: "", ai_metadata: '{"openai":"  sk-1  "}' }],
    ["a key set stored as an object (browser store)", { ai_enabled: true as unknown as number, ai_provider: "openai", ai_metadata: { openai: "sk-1" } }],
    ["keys an older database keeps in ai_metadata", { ai_enabled: 1, ai_provider: "openai", ai_metadata: '{"openai":"sk-1","gemini":"g-2"}' }],
  ])("%s: one request to OpenAI with the trimmed key", async (_, row) => {
    vi.spyOn(console, "log").mockImplementation(() => {});
    const { analyze, sent } = analyzerOver(row);
    await expect(analyze("", "instrucciones")).resolves.toBe("respuesta");
    expect(sent).toHaveLength(1);
    expect(sent[0]?.provider).toBe("openai");
    expect(sent[0]?.headers.Authorization).toBe("Bearer sk-1");
  });

  it("logs the provider it starts with", async () => {
    const log = vi.spyOn(console, "log").mockImplementation(() => {});
    await analyzerOver({ ai_enabled: 1, ai_provider: "", ai_metadata: '{"openai":"sk-1"}' }).analyze("a", "b");
    expect(log).toHaveBeenCalledWith("[AI] Starting analysis with provider:", "openai");
    expect(JSON.stringify(log.mock.calls)).not.toContain("sk-1");
  });

  it("without the host, fails with a plain message instead of reaching for the network", async () => {
    vi.spyOn(console, "log").mockImplementation(() => {});
    const fetchSpy = vi.spyOn(globalThis, "fetch");
    const analyze = makeAnalyzeText({
      ...hostAnalyzerServices,
      readSettings: async () => aiSettingsOf({ ai_enabled: 1, ai_provider: "claude", ai_metadata: '{"claude":"k"}' }),
    });
    await expect(analyze("texto", "instrucciones")).rejects.toThrow(NO_HOST_MESSAGE);
    expect(fetchSpy).not.toHaveBeenCalled();
  });
});
