// The AI assistant: the one call to the chosen service, the fixed prompts, and reading what comes back.
export { analyzeText, NO_HOST_MESSAGE } from "./analyzeText";
export { AI_PROMPTS, type AiPromptKey } from "./prompts";
export { AI_ERRORS } from "./providers";
export { stripAnswerFence, withoutJsonFences } from "./answers";
export { sanitizeAnswerHtml } from "./answerHtml";
