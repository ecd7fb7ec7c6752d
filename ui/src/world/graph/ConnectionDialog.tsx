// "Nueva Conexión": the name of a relation just drawn between two entities. An empty name is accepted.
import { Link2 } from "lucide-react";
import { useEffect, useState, type KeyboardEvent } from "react";
import { DialogFooter, DialogHeader, DialogShell } from "@/frame/dialogs/DialogShell";
import { TextField } from "@/frame/forms/TextField";

export const DEFAULT_CONCEPT = "Relación";

export function ConnectionDialog({ open, onCancel, onConfirm }: { open: boolean; onCancel: () => void; onConfirm: (label: string) => void }) {
  const [concept, setConcept] = useState(DEFAULT_CONCEPT);
  // Every opening starts again from "Relación".
  useEffect(() => {
    if (open) setConcept(DEFAULT_CONCEPT);
  }, [open]);

  const confirm = () => onConfirm(concept);
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      confirm();
    }
  };

  return (
    <DialogShell open={open} onClose={onCancel} label="Nueva Conexión">
      <DialogHeader Icon={Link2} title="Nueva Conexión" caption="Vínculo del Lore" onClose={onCancel} />
      <div className="px-6 pb-6">
        <TextField label="Concepto" placeholder="Ej: Aliado secreto..." value={concept} onChange={setConcept} onKeyDown={onKeyDown} />
      </div>
      <DialogFooter onCancel={onCancel} onConfirm={confirm} confirmText="Confirmar" />
    </DialogShell>
  );
}
