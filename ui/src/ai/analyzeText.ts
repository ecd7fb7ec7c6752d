// The one call every AI feature makes: the writer's text and the feature's instructions go to the service
// chosen in the settings, with the writer's key, in one request; the answer comes back as plain text.
import { getAiSettings, type AiProviderId, type AiSettings } from "@/data/stores/aiSettings";
import { isHost, providerModels, providerSend, type ProviderAnswer, type ProviderRequest } from "@/host/services";
import { AI_ERRORS, providerOf } from "./providers";

/** Without the host nothing can reach a provider: the page itself may not (its security policy forbids it). */
export const NO_HOST_MESSAGE =
  "No se pudo contactar con el servicio de IA: las funciones de IA solo están disponibles en la aplicación de escritorio.";

export interface AnalyzerServices {
  readSettings: () => Promise<AiSettings>;
  models: () => Promise<Record<AiProviderId, string>>;
  send: (request: ProviderRequest) => Promise<ProviderAnswer>;
}

let cachedModels: Promise<Record<AiProviderId, string>> | null = null;

/** The host's model table, asked once per page load (a failed ask is asked again next time). */
function hostModels(): Promise<Record<AiProviderId, string>> {
  cachedModels ??= providerModels().catch((error: unknown) => {
    cachedModels = null;
    throw error;
  });
  return cachedModels;
}

export const hostAnalyzerServices: AnalyzerServices = {
  readSettings: getAiSettings,
  models: () => (isHost() ? hostModels() : Promise.reject(new Error(NO_HOST_MESSAGE))),
  send: (request) => (isHost() ? providerSend(request) : Promise.reject(new Error(NO_HOST_MESSAGE))),
};

/** analyzeText over other services (tests). */
export function makeAnalyzeText(services: AnalyzerServices) {
  return async function analyze(text: string, instructions: string): Promise<string> {
    const settings = await services.readSettings();
    console.log("[AI] Starting analysis with provider:", settings.provider);
    if (!settings.enabled) throw new Error(AI_ERRORS.disabled);
    const stored = Object.hasOwn(settings.keys, settings.provider) ? settings.keys[settings.provider] : undefined;
    const key = (stored ?? "").trim();
    if (key === "") throw new Error(AI_ERRORS.missingKey(settings.provider));
    const chosen = providerOf(settings.provider);
    if (chosen === null) throw new Error(AI_ERRORS.unsupported);

    const model = (await services.models())[chosen.id];
    const call = chosen.provider.request(model, key, text, instructions);
    const answer = await services.send({
      provider: chosen.id,
      path: call.path,
      headers: call.headers,
      body: JSON.stringify(call.body),
    });
    return chosen.provider.read(answer);
  };
}

/**
 * Sends `text` (often a chapter's HTML, may be empty) with `instructions` (an entry of AI_PROMPTS, with
 * whatever context the feature appends) to the AI service chosen in the settings and gives its answer.
 * Settings and keys are read afresh at every call. Fails with an Error whose message is meant for the
 * writer: AI switched off, missing key, unsupported provider, the service's own error, or a transport error.
 */
export const analyzeText: (text: string, instructions: string) => Promise<string> = makeAnalyzeText(hostAnalyzerServices);
