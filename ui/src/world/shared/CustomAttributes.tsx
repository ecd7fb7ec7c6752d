import { Plus, Trash2 } from "lucide-react";
import { Section } from "@/frame/forms/Section";
import { TextField } from "@/frame/forms/TextField";
import { newAttribute, removedAt, replacedAt, type CustomAttribute } from "./listRules";

export interface CustomAttributeTexts {
  title: string;
  add: string;
  namePlaceholder: string;
  valuePlaceholder: string;
  empty: string;
  emptyLine?: string;
}

/** The "Atributos" tab: rows of name and value kept in the metadata's `customAttributes`. */
export function CustomAttributes({ attributes, onChange, texts }: { attributes: readonly CustomAttribute[]; onChange: (list: CustomAttribute[]) => void; texts: CustomAttributeTexts }) {
  return (
    <Section
      title={texts.title}
      aside={
        <button type="button" onClick={() => onChange([...attributes, newAttribute()])} className="flex items-center gap-1 rounded-lg bg-brand/15 px-3 py-1.5 text-xs font-bold text-brand hover:bg-brand/25">
          <Plus size={14} aria-hidden />
          {texts.add}
        </button>
      }
    >
      {attributes.length === 0 ? (
        <div className="py-8 text-center text-white/40">
          <p className="font-semibold">{texts.empty}</p>
          {texts.emptyLine !== undefined && <p className="mt-1 text-sm">{texts.emptyLine}</p>}
        </div>
      ) : (
        <ul className="space-y-3">
          {attributes.map((attribute, index) => (
            <li key={attribute.id} className="flex items-center gap-3">
              <TextField
                aria-label="Nombre del atributo"
                compact
                className="w-1/3"
                placeholder={texts.namePlaceholder}
                value={attribute.name}
                onChange={(name) => onChange(replacedAt(attributes, index, { ...attribute, name }))}
              />
              <TextField
                aria-label="Valor del atributo"
                compact
                className="flex-1"
                placeholder={texts.valuePlaceholder}
                value={attribute.value}
                onChange={(value) => onChange(replacedAt(attributes, index, { ...attribute, value }))}
              />
              <button type="button" aria-label="Eliminar atributo" onClick={() => onChange(removedAt(attributes, index))} className="rounded-lg p-2 text-white/40 hover:bg-red-500/20 hover:text-red-400">
                <Trash2 size={16} aria-hidden />
              </button>
            </li>
          ))}
        </ul>
      )}
    </Section>
  );
}
