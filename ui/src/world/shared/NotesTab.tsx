import { Section } from "@/frame/forms/Section";
import { TextArea } from "@/frame/forms/TextArea";

/** The "Notas" tab of every sheet: a free text kept in the entity's `metadata.notes`. */
export function NotesTab({ heading, placeholder, value, onChange }: { heading: string; placeholder: string; value: unknown; onChange: (text: string) => void }) {
  return (
    <Section title={heading}>
      <TextArea aria-label={heading} rows={16} placeholder={placeholder} value={typeof value === "string" ? value : ""} onChange={onChange} />
    </Section>
  );
}
