import { TagField } from "@/frame/forms/TagField";
import { tagsFromText, tagsToText } from "@/frame/forms/tagRules";

/** A tag field whose value is kept as one "a, b" text in the metadata. */
export function TagTextField({ label, value, onChange, placeholder, suggestions }: { label: string; value: unknown; onChange: (text: string) => void; placeholder?: string; suggestions?: readonly string[] }) {
  return (
    <TagField
      label={label}
      tags={tagsFromText(typeof value === "string" ? value : "")}
      onChange={(tags) => onChange(tagsToText(tags))}
      placeholder={placeholder}
      suggestions={suggestions}
    />
  );
}
