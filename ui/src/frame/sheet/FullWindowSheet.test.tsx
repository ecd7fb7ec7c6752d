// @vitest-environment jsdom
// The sheet shell with a working copy: edits are kept until saved, and "VOLVER" asks before dropping them.
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { FileText } from "lucide-react";
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { TextField } from "../forms/TextField";
import { withFrame } from "../testing/frameTestKit";
import { FullWindowSheet } from "./FullWindowSheet";
import { useWorkingCopy } from "./useWorkingCopy";

afterEach(cleanup);

interface Row {
  name: string;
  links: string[];
}

function Editor({ row, open, onClose }: { row: Row; open: boolean; onClose: () => void }) {
  const copy = useWorkingCopy(row, open, (source: Row) => ({ ...source }));
  return (
    <FullWindowSheet
      open={open}
      label="Ficha"
      picture={null}
      project="PROYECTO: X"
      subtitle="Gestor"
      tabs={[{ id: "a", label: "Resumen", icon: FileText }]}
      activeTab="a"
      onTabChange={() => {}}
      header={
        <button type="button" onClick={() => copy.updateStored((value) => ({ ...value, links: [...value.links, "x"] }))}>
          Vincular
        </button>
      }
      onClose={onClose}
      isDirty={copy.isDirty}
    >
      <TextField label="Nombre" value={copy.value.name} onChange={(name) => copy.update((value) => ({ ...value, name }))} />
      <p>{copy.value.links.length} vínculos</p>
    </FullWindowSheet>
  );
}

const STORED: Row = { name: "Elena", links: [] };

function Opener() {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Abrir
      </button>
      <Editor row={STORED} open={open} onClose={() => setOpen(false)} />
    </>
  );
}

describe("full-window sheet", () => {
  it("closes at once without edits, also after a change the store already holds", async () => {
    const user = userEvent.setup();
    render(withFrame(<Opener />));
    await user.click(screen.getByRole("button", { name: "Vincular" }));
    expect(screen.getByText("1 vínculos")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "VOLVER" }));
    expect(screen.queryByRole("dialog", { name: "Ficha" })).toBeNull();
  });

  it("asks before dropping edits; keeping them stays, discarding reopens on the stored values", async () => {
    const user = userEvent.setup();
    render(withFrame(<Opener />));
    const name = screen.getByLabelText("Nombre");
    await user.clear(name);
    await user.type(name, "Irene");

    await user.click(screen.getByRole("button", { name: "VOLVER" }));
    await user.click(await screen.findByRole("button", { name: "Seguir editando" }));
    expect(screen.getByLabelText<HTMLInputElement>("Nombre").value).toBe("Irene");

    await user.click(screen.getByRole("button", { name: "VOLVER" }));
    await user.click(await screen.findByRole("button", { name: "Descartar cambios" }));
    expect(screen.queryByRole("dialog", { name: "Ficha" })).toBeNull();

    await user.click(screen.getByRole("button", { name: "Abrir" }));
    expect(screen.getByLabelText<HTMLInputElement>("Nombre").value).toBe("Elena");
  });
});
