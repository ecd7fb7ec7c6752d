// @vitest-environment jsdom
// The sheet's hand-over and its AI analysis, with the AI call replaced: what is handed to the opener, how an
// answer fills the panel, and that an answer that is not JSON gives the error toast and changes nothing.
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fallbackStorage } from "@/data/fallback/storage";
import { withFrame } from "@/frame/testing/frameTestKit";
import { CharacterSheet } from "./CharacterSheet";
import type { CharacterDraft, CharacterRecord } from "./sheetRules";

const analyzeText = vi.hoisted(() => vi.fn<(text: string, instructions: string) => Promise<string>>());
vi.mock("@/ai", async (importOriginal) => ({ ...(await importOriginal<typeof import("@/ai")>()), analyzeText }));

beforeEach(() => {
  fallbackStorage().clear();
  analyzeText.mockReset();
});
afterEach(cleanup);

const ELENA: CharacterDraft = { id: 4, novel_id: 1, name: "Elena", role: "Villano", metadata: '{"vitals":{"complexity":3}}', secondary_novels: "[]" };

function Opener({ onSave }: { onSave: (record: CharacterRecord) => void }) {
  const [character] = useState(ELENA);
  return <CharacterSheet isOpen character={character} onClose={() => {}} onSave={onSave} allNovels={[{ id: 1, title: "La Torre" }]} />;
}

async function analyse(answer: string | Error) {
  const user = userEvent.setup();
  const onSave = vi.fn();
  if (answer instanceof Error) analyzeText.mockRejectedValue(answer);
  else analyzeText.mockResolvedValue(answer);
  render(withFrame(<Opener onSave={onSave} />));
  await user.click(screen.getByRole("button", { name: "IA" }));
  return { user, onSave };
}

describe("character sheet", { timeout: 30_000 }, () => {
  it("hands over the working row with the metadata as text, and shows the home project", async () => {
    const user = userEvent.setup();
    const onSave = vi.fn();
    render(withFrame(<Opener onSave={onSave} />));
    expect(screen.getByText("PROYECTO: LA TORRE")).toBeTruthy();
    await user.clear(screen.getByLabelText("Edad"));
    await user.type(screen.getByLabelText("Edad"), "40");
    await user.click(screen.getByRole("button", { name: "Guardar" }));
    const record = onSave.mock.calls[0]![0] as CharacterRecord;
    expect(record).toMatchObject({ id: 4, name: "Elena", novel_id: 1, secondary_novels: "[]" });
    expect(JSON.parse(record.metadata).vitals).toMatchObject({ age: "40", complexity: 3 });
  });

  it("fills the analysis panel from a fenced JSON answer and keeps its complexity for the next save", async () => {
    const answer = { complexity: 8, analysis: "Antiheroína trágica.", risks: ["Demasiado hábil"], suggestions: ["Un miedo concreto", "Una deuda", "Un aliado"] };
    const { user, onSave } = await analyse("```json\n" + JSON.stringify(answer) + "\n```");
    const panel = await screen.findByRole("region", { name: "Análisis de IA" });
    expect(within(panel).getByText("Análisis de IA: 8/10")).toBeTruthy();
    expect(within(panel).getByText('"Antiheroína trágica."')).toBeTruthy();
    expect(within(panel).getByText("Demasiado hábil")).toBeTruthy();
    expect(await screen.findByText("Análisis de personaje completado.")).toBeTruthy();
    const [text, instructions] = analyzeText.mock.calls[0]!;
    expect(text).toBe("");
    expect(instructions).toContain("DATOS DEL PERSONAJE:\n{\n  \"name\": \"Elena\"");
    await user.click(screen.getByRole("button", { name: "Guardar" }));
    expect(JSON.parse((onSave.mock.calls[0]![0] as CharacterRecord).metadata).vitals.complexity).toBe(8);
  });

  it.each([
    ["an answer that is not JSON", "Lo siento, no puedo analizar eso."],
    ["a failing service", new Error("La IA no está activada en los ajustes.")],
  ])("%s gives the error toast, no panel and no change", async (_case, answer) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { user, onSave } = await analyse(answer);
    expect(await screen.findByText("Error al analizar el personaje.")).toBeTruthy();
    expect(screen.queryByRole("region", { name: "Análisis de IA" })).toBeNull();
    await waitFor(() => expect(screen.getByRole("button", { name: "IA" })).toBeTruthy());
    await user.click(screen.getByRole("button", { name: "Guardar" }));
    expect(JSON.parse((onSave.mock.calls[0]![0] as CharacterRecord).metadata).vitals.complexity).toBe(3);
  });
});
