import { BrainCircuit } from "lucide-react";
import type { Chapter } from "@/data/records";
import type { Connection } from "./boardRules";
import { TOOLBAR_BUTTON } from "./BoardToolbar";
import { usePlotDiagnosis, type Analyze } from "./usePlotDiagnosis";

interface DiagnosisButtonProps {
  chapters: readonly Chapter[];
  connections: readonly Connection[];
  /** The AI call; the assistant's own unless a test gives another. */
  analyze?: Analyze;
}

/** "Diagnóstico IA", which reads "Analizando..." and stays disabled while the AI answers. */
export function DiagnosisButton({ chapters, connections, analyze }: DiagnosisButtonProps) {
  const diagnosis = usePlotDiagnosis(chapters, connections, analyze);
  return (
    <button type="button" onClick={diagnosis.run} disabled={diagnosis.running} className={TOOLBAR_BUTTON}>
      <BrainCircuit size={14} aria-hidden className="text-brand" />
      {diagnosis.running ? "Analizando..." : "Diagnóstico IA"}
    </button>
  );
}
