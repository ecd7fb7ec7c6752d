// @vitest-environment jsdom
import "@testing-library/jest-dom/vitest";
import { act, cleanup, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Chapter } from "@/data/records";
import { withFrame } from "@/frame/testing/frameTestKit";
import type { Connection } from "./boardRules";
import { DiagnosisButton } from "./DiagnosisButton";
import { diagnosisPrompt } from "./diagnosisRules";

const chapters: Chapter[] = [{ id: 1, novel_id: 1, title: "Uno", summary: "s", characters: "[2]" }];
const connections: Connection[] = [{ id: "x", source: "1", target: "note-1", label: "pista", type: "custom", data: {} }];

afterEach(cleanup);
beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
});

function deferred() {
  let settle!: { resolve: (value: string) => void; reject: (error: Error) => void };
  const promise = new Promise<string>((resolve, reject) => {
    settle = { resolve, reject };
  });
  return { promise, ...settle };
}

describe("plot diagnosis", () => {
  it("sends every chapter and connection with an empty text, is busy meanwhile, and shows the answer", async () => {
    const call = deferred();
    const analyze = vi.fn(() => call.promise);
    render(withFrame(<DiagnosisButton chapters={chapters} connections={connections} analyze={analyze} />));
    await userEvent.click(screen.getByRole("button", { name: "Diagnóstico IA" }));
    expect(screen.getByRole("button", { name: "Analizando..." })).toBeDisabled();
    expect(analyze).toHaveBeenCalledWith("", diagnosisPrompt(chapters, connections));

    await act(async () => call.resolve("1. 🕳️ Un hueco\n2. 🎭 Un giro"));
    const dialog = await screen.findByRole("dialog", { name: "Diagnóstico de Trama (IA)" });
    expect(within(dialog).getByText(/Un hueco/)).toHaveTextContent("1. 🕳️ Un hueco 2. 🎭 Un giro");
    expect(screen.getByRole("button", { name: "Diagnóstico IA" })).toBeEnabled();
    await userEvent.click(within(dialog).getByRole("button", { name: "Entendido" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it.each([
    ["an empty answer", () => Promise.resolve("  "), "Es necesario configurar una API Key para usar esta función."],
    ["a failed call, without its own message", () => Promise.reject(new Error("La IA no está activada en los ajustes.")), "Error en el diagnóstico"],
  ])("reports %s in a toast", async (_case, analyze, toast) => {
    render(withFrame(<DiagnosisButton chapters={chapters} connections={connections} analyze={analyze} />));
    await userEvent.click(screen.getByRole("button", { name: "Diagnóstico IA" }));
    expect(await screen.findByText(toast)).toBeInTheDocument();
    expect(screen.queryByText("La IA no está activada en los ajustes.")).toBeNull();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByRole("button", { name: "Diagnóstico IA" })).toBeEnabled();
  });
});
