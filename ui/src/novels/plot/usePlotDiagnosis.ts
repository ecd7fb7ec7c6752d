// "Diagnóstico IA": the novel's chapters and stored connections go to the AI service, and its answer
// comes back in the confirmation dialog.
import { useCallback, useRef, useState } from "react";
import { analyzeText } from "@/ai";
import type { Chapter } from "@/data/records";
import { useModals } from "@/frame/modals/ModalProvider";
import type { Connection } from "./boardRules";
import { DIAGNOSIS_DIALOG, DIAGNOSIS_FAILED, DIAGNOSIS_NO_ANSWER, diagnosisPrompt } from "./diagnosisRules";

export type Analyze = (text: string, instructions: string) => Promise<string>;

export interface PlotDiagnosis {
  running: boolean;
  run: () => void;
}

/** Every chapter of the novel, whatever the board shows, and every stored connection. */
export function usePlotDiagnosis(
  chapters: readonly Chapter[],
  connections: readonly Connection[],
  analyze: Analyze = analyzeText,
): PlotDiagnosis {
  const { openConfirmation, showToast } = useModals();
  const [running, setRunning] = useState(false);
  const latest = useRef({ chapters, connections });
  latest.current = { chapters, connections };

  const run = useCallback(() => {
    setRunning(true);
    void (async () => {
      try {
        const answer = await analyze("", diagnosisPrompt(latest.current.chapters, latest.current.connections));
        if (answer.trim() === "") showToast(DIAGNOSIS_NO_ANSWER, "error");
        else openConfirmation({ ...DIAGNOSIS_DIALOG, type: "info", message: answer, onConfirm: () => {} });
      } catch (error) {
        // The writer gets the board's own message; the service's goes to the log.
        console.error("Plot diagnosis error:", error);
        showToast(DIAGNOSIS_FAILED, "error");
      } finally {
        setRunning(false);
      }
    })();
  }, [analyze, openConfirmation, showToast]);

  return { running, run };
}
