// Stand-ins for the three AI services on 127.0.0.1, for every test of an AI feature. One server answers
// all three under their own base path; it records each request and answers what the test set, in the
// services' own formats.
//
//   const ai = await startAiProviders();
//   const server = await startServe({ env: ai.env });      // the host sends AI requests here
//   ai.replyText("openai", "Resumen de prueba");           // or ai.reply("gemini", { status: 400, body: … })
//   … the feature calls analyzeText …
//   ai.requests.at(-1)                                     // { provider, path, query, headers, body, raw }
//   await ai.close();
import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";

export type AiProviderName = "openai" | "gemini" | "claude";

export interface RecordedAiRequest {
  provider: AiProviderName;
  method: string;
  /** Path on the service's API host, e.g. "/v1/chat/completions". */
  path: string;
  query: Record<string, string>;
  /** Header names in lower case. */
  headers: Record<string, string>;
  /** The body as parsed JSON (undefined when it is not JSON). */
  body: unknown;
  raw: string;
}

export interface AiReply {
  status?: number;
  statusText?: string;
  /** An object or array is sent as JSON; a string as it is. */
  body: unknown;
  /** Holds the answer back this long (to see a busy state). */
  delayMs?: number;
}

export interface AiProviders {
  /** Environment for `startServe` that points the host's three provider bases here. */
  env: Record<string, string>;
  /** Every request received, oldest first. */
  requests: RecordedAiRequest[];
  /** What every later request to `provider` is answered (until set again or `reset`). */
  reply(provider: AiProviderName, reply: AiReply): void;
  /** A success answer carrying `text`, shaped as the service shapes it. */
  replyText(provider: AiProviderName, text: string, delayMs?: number): void;
  /** Forgets the requests and goes back to the default answers ("Respuesta de prueba"). */
  reset(): void;
  close(): Promise<void>;
}

const BASE_PATHS: Record<AiProviderName, string> = { openai: "/openai", gemini: "/gemini", claude: "/anthropic" };
const ENV_NAMES: Record<AiProviderName, string> = {
  openai: "INKWARDEN_ENDPOINT_OPENAI",
  gemini: "INKWARDEN_ENDPOINT_GEMINI",
  claude: "INKWARDEN_ENDPOINT_ANTHROPIC",
};

/** A success body as the service sends it, carrying `text`. */
export function successBody(provider: AiProviderName, text: string): unknown {
  switch (provider) {
    case "openai":
      return {
        id: "chatcmpl-test",
        object: "chat.completion",
        created: 1735689600,
        model: "gpt-4o-mini-2024-07-18",
        choices: [{ index: 0, message: { role: "assistant", content: text, refusal: null }, logprobs: null, finish_reason: "stop" }],
        usage: { prompt_tokens: 12, completion_tokens: 8, total_tokens: 20 },
      };
    case "gemini":
      return {
        candidates: [
          {
            content: { parts: [{ text }], role: "model" },
            finishReason: "STOP",
            index: 0,
            safetyRatings: [{ category: "HARM_CATEGORY_HARASSMENT", probability: "NEGLIGIBLE" }],
          },
        ],
        usageMetadata: { promptTokenCount: 12, candidatesTokenCount: 8, totalTokenCount: 20 },
        modelVersion: "gemini-1.5-flash",
      };
    case "claude":
      return {
        id: "msg_test",
        type: "message",
        role: "assistant",
        model: "claude-3-5-haiku-20241022",
        content: [{ type: "text", text }],
        stop_reason: "end_turn",
        stop_sequence: null,
        usage: { input_tokens: 12, output_tokens: 8 },
      };
  }
}

/** An error body as the service sends it, carrying `message`. */
export function errorBody(provider: AiProviderName, message: string): unknown {
  switch (provider) {
    case "openai":
      return { error: { message, type: "invalid_request_error", param: null, code: "invalid_api_key" } };
    case "gemini":
      return { error: { code: 400, message, status: "INVALID_ARGUMENT" } };
    case "claude":
      return { type: "error", error: { type: "authentication_error", message } };
  }
}

function defaultReplies(): Record<AiProviderName, AiReply> {
  return {
    openai: { body: successBody("openai", "Respuesta de prueba") },
    gemini: { body: successBody("gemini", "Respuesta de prueba") },
    claude: { body: successBody("claude", "Respuesta de prueba") },
  };
}

function readBody(request: IncomingMessage): Promise<string> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    request.on("data", (chunk: Buffer) => chunks.push(chunk));
    request.on("end", () => resolve(Buffer.concat(chunks).toString("utf8")));
    request.on("error", reject);
  });
}

function parsedJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

export async function startAiProviders(): Promise<AiProviders> {
  let replies = defaultReplies();
  const requests: RecordedAiRequest[] = [];

  const server = createServer((request: IncomingMessage, response: ServerResponse) => {
    void (async () => {
      const raw = await readBody(request);
      const url = new URL(request.url ?? "/", "http://127.0.0.1");
      const provider = (Object.keys(BASE_PATHS) as AiProviderName[]).find((name) => url.pathname.startsWith(`${BASE_PATHS[name]}/`));
      if (provider === undefined) {
        response.writeHead(404).end();
        return;
      }
      const headers: Record<string, string> = {};
      for (const [name, value] of Object.entries(request.headers)) headers[name] = Array.isArray(value) ? value.join(", ") : (value ?? "");
      requests.push({
        provider,
        method: request.method ?? "",
        path: url.pathname.slice(BASE_PATHS[provider].length),
        query: Object.fromEntries(url.searchParams),
        headers,
        body: parsedJson(raw),
        raw,
      });
      const reply = replies[provider];
      if (reply.delayMs !== undefined) await new Promise((done) => setTimeout(done, reply.delayMs));
      const text = typeof reply.body === "string" ? reply.body : JSON.stringify(reply.body);
      response.statusCode = reply.status ?? 200;
      if (reply.statusText !== undefined) response.statusMessage = reply.statusText;
      response.setHeader("Content-Type", typeof reply.body === "string" ? "text/plain" : "application/json");
      response.end(text);
    })().catch(() => response.destroy());
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  const env = Object.fromEntries(
    (Object.keys(BASE_PATHS) as AiProviderName[]).map((name) => [ENV_NAMES[name], `http://127.0.0.1:${port}${BASE_PATHS[name]}`]),
  );

  return {
    env,
    requests,
    reply: (provider, reply) => {
      replies = { ...replies, [provider]: reply };
    },
    replyText: (provider, text, delayMs) => {
      replies = { ...replies, [provider]: { body: successBody(provider, text), delayMs } };
    },
    reset: () => {
      requests.length = 0;
      replies = defaultReplies();
    },
    close: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
