// What each AI service is sent and how its answer is read: one entry per provider id.
import type { AiProviderId } from "@/data/stores/aiSettings";

export interface ProviderCall {
  /** Path on the service's API host, query included. */
  path: string;
  headers: Record<string, string>;
  body: unknown;
}

export interface RawAnswer {
  status: number;
  statusText: string;
  body: string;
}

export interface Provider {
  request(model: string, key: string, text: string, instructions: string): ProviderCall;
  /** The answer text; throws the service's error as the writer should read it. */
  read(answer: RawAnswer): string;
}

export const AI_ERRORS = {
  disabled: "La IA no está activada en los ajustes.",
  missingKey: (provider: string) => `Falta la clave API para ${provider}. Por favor, configúrala en Ajustes.`,
  unsupported: "Proveedor de IA no soportado.",
  geminiNoCandidates:
    "Gemini no devolvió candidatos. Puede que el contenido haya sido bloqueado por filtros de seguridad.",
  geminiSafety: "El análisis fue bloqueado por los filtros de seguridad de Google.",
  geminiEmpty: "La respuesta de Gemini está vacía o mal formada.",
} as const;

type JsonObject = Record<string, unknown>;

function isObject(value: unknown): value is JsonObject {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** Follows a path of keys and indexes; undefined wherever it breaks off. */
function at(value: unknown, ...path: Array<string | number>): unknown {
  let current = value;
  for (const step of path) {
    if (typeof step === "number" ? !Array.isArray(current) : !isObject(current)) return undefined;
    current = (current as Record<string | number, unknown>)[step];
  }
  return current;
}

const isSuccess = (status: number) => status >= 200 && status <= 299;

/** An error status: the body is read as JSON (a body that is not JSON fails with the reader's error). */
function serviceError(prefix: string, answer: RawAnswer, log?: (body: unknown) => void): Error {
  const body: unknown = JSON.parse(answer.body);
  log?.(body);
  const message = at(body, "error", "message");
  return new Error(prefix + (typeof message === "string" && message !== "" ? message : answer.statusText));
}

/** A success body without the text where the service puts it. */
function requiredText(body: unknown, service: string, ...path: Array<string | number>): string {
  const text = at(body, ...path);
  if (typeof text !== "string") throw new Error(`Respuesta inesperada de ${service}: falta ${path.join(".")}`);
  return text;
}

const JSON_HEADERS = { "Content-Type": "application/json" };

const openai: Provider = {
  request: (model, key, text, instructions) => ({
    path: "/v1/chat/completions",
    headers: { ...JSON_HEADERS, Authorization: `Bearer ${key}` },
    body: {
      model,
      messages: [
        { role: "system", content: instructions },
        { role: "user", content: text },
      ],
      temperature: 0.7,
    },
  }),
  read: (answer) => {
    if (!isSuccess(answer.status)) throw serviceError("OpenAI Error: ", answer);
    return requiredText(JSON.parse(answer.body), "OpenAI", "choices", 0, "message", "content");
  },
};

const gemini: Provider = {
  request: (model, key, text, instructions) => {
    console.log("[AI] Calling Gemini v1...");
    return {
      path: `/v1/models/${encodeURIComponent(model)}:generateContent?key=${encodeURIComponent(key)}`,
      headers: { ...JSON_HEADERS },
      body: {
        contents: [{ parts: [{ text: `${instructions}\n\nTEXTO A ANALIZAR (HTML):\n${text}` }] }],
        generationConfig: { temperature: 0.7, maxOutputTokens: 2048 },
      },
    };
  },
  read: (answer) => {
    if (!isSuccess(answer.status)) {
      throw serviceError("Error de Gemini: ", answer, (body) => console.error("[AI] Gemini API Error:", body));
    }
    const body: unknown = JSON.parse(answer.body);
    console.log("[AI] Gemini Response received:", body);
    const candidates = at(body, "candidates");
    if (!Array.isArray(candidates) || candidates.length === 0) throw new Error(AI_ERRORS.geminiNoCandidates);
    if (at(candidates, 0, "finishReason") === "SAFETY") throw new Error(AI_ERRORS.geminiSafety);
    const text = at(candidates, 0, "content", "parts", 0, "text");
    if (typeof text !== "string" || text === "") throw new Error(AI_ERRORS.geminiEmpty);
    return text;
  },
};

const claude: Provider = {
  request: (model, key, text, instructions) => ({
    path: "/v1/messages",
    headers: {
      ...JSON_HEADERS,
      "x-api-key": key,
      "anthropic-version": "2023-06-01",
      "dangerously-allow-browser": "true",
    },
    body: {
      model,
      max_tokens: 2048,
      messages: [{ role: "user", content: `${instructions}\n\nTEXTO:\n${text}` }],
    },
  }),
  read: (answer) => {
    if (!isSuccess(answer.status)) throw serviceError("Claude Error: ", answer);
    return requiredText(JSON.parse(answer.body), "Claude", "content", 0, "text");
  },
};

export const PROVIDERS: Readonly<Record<AiProviderId, Provider>> = { openai, gemini, claude };

/** The provider of a stored id, or null for an id none has (own keys only: "toString" is no provider). */
export function providerOf(id: string): { id: AiProviderId; provider: Provider } | null {
  if (!Object.hasOwn(PROVIDERS, id)) return null;
  return { id: id as AiProviderId, provider: PROVIDERS[id as AiProviderId] };
}
