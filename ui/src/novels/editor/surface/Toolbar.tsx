// The surface's tool bar: marks, alignment, headings, the lexicon, typographic inserts, and on the right
// the three panels, focus mode and the saved badge.
import type { Editor } from "@tiptap/core";
import { useEditorState } from "@tiptap/react";
import {
  AlignCenter, AlignJustify, AlignLeft, AlignRight, Bold, BookPlus, Focus, Heading1, Heading2, Heading3, History,
  Italic, NotebookPen, Save, Strikethrough, Underline, Users, type LucideIcon,
} from "lucide-react";
import type { ReactNode } from "react";
import { cn } from "@/frame/cn";
import type { Alignment } from "./extensions";
import { ELLIPSIS, EM_DASH, insertTypographic, LATIN_QUOTES } from "./inserts";

export type SurfacePanel = "notebook" | "versions" | "reference";

export interface ToolbarProps {
  editor: Editor;
  panel: SurfacePanel | null;
  focusMode: boolean;
  onTogglePanel: (panel: SurfacePanel) => void;
  onToggleFocusMode: () => void;
  onAddSelectionToLexicon: () => void;
  className?: string;
}

interface ToolProps {
  hint: string;
  active?: boolean;
  onClick: () => void;
  children: ReactNode;
}

function Tool({ hint, active = false, onClick, children }: ToolProps) {
  return (
    <button
      type="button"
      title={hint}
      aria-label={hint}
      aria-pressed={active}
      // Keeps the selection in the text while the button is pressed.
      onMouseDown={(event) => event.preventDefault()}
      onClick={onClick}
      className={cn(
        "flex h-8 min-w-8 items-center justify-center rounded-lg px-1.5 text-sm text-white/60 transition-colors hover:bg-white/10 hover:text-white",
        active && "bg-brand/20 text-brand hover:bg-brand/25 hover:text-brand",
      )}
    >
      {children}
    </button>
  );
}

const Group = ({ children }: { children: ReactNode }) => (
  <div className="flex items-center gap-0.5 border-r border-white/10 pr-2 last:border-r-0">{children}</div>
);

const MARKS: Array<{ name: "bold" | "italic" | "underline" | "strike"; hint: string; Icon: LucideIcon }> = [
  { name: "bold", hint: "Negrita", Icon: Bold },
  { name: "italic", hint: "Cursiva", Icon: Italic },
  { name: "underline", hint: "Subrayado", Icon: Underline },
  { name: "strike", hint: "Tachado", Icon: Strikethrough },
];

const ALIGNS: Array<{ value: Alignment; hint: string; Icon: LucideIcon }> = [
  { value: "left", hint: "Alinear a la izquierda", Icon: AlignLeft },
  { value: "center", hint: "Centrar", Icon: AlignCenter },
  { value: "right", hint: "Alinear a la derecha", Icon: AlignRight },
  { value: "justify", hint: "Justificar", Icon: AlignJustify },
];

const HEADINGS: Array<{ level: 1 | 2 | 3; hint: string; Icon: LucideIcon }> = [
  { level: 1, hint: "Título 1", Icon: Heading1 },
  { level: 2, hint: "Título 2", Icon: Heading2 },
  { level: 3, hint: "Título 3", Icon: Heading3 },
];

const PANELS: Array<{ panel: SurfacePanel; hint: string; Icon: LucideIcon }> = [
  { panel: "notebook", hint: "Cuaderno de Ruta (Outline & Notas)", Icon: NotebookPen },
  { panel: "versions", hint: "Historial de Versiones", Icon: History },
];

export function Toolbar({ editor, panel, focusMode, onTogglePanel, onToggleFocusMode, onAddSelectionToLexicon, className }: ToolbarProps) {
  const active = useEditorState({
    editor,
    selector: ({ editor: e }) => ({
      bold: e.isActive("bold"),
      italic: e.isActive("italic"),
      underline: e.isActive("underline"),
      strike: e.isActive("strike"),
      align: ALIGNS.find(({ value }) => e.isActive({ textAlign: value }))?.value ?? null,
      heading: HEADINGS.find(({ level }) => e.isActive("heading", { level }))?.level ?? null,
    }),
  });

  return (
    <div role="toolbar" className={cn("flex flex-wrap items-center gap-2 border-b border-white/10 px-4 py-2", className)}>
      <Group>
        {MARKS.map(({ name, hint, Icon }) => (
          <Tool key={name} hint={hint} active={active[name]} onClick={() => editor.chain().focus().toggleMark(name).run()}>
            <Icon size={16} />
          </Tool>
        ))}
      </Group>
      <Group>
        {ALIGNS.map(({ value, hint, Icon }) => (
          <Tool key={value} hint={hint} active={active.align === value} onClick={() => editor.chain().focus().setTextAlign(value).run()}>
            <Icon size={16} />
          </Tool>
        ))}
      </Group>
      <Group>
        {HEADINGS.map(({ level, hint, Icon }) => (
          <Tool key={level} hint={hint} active={active.heading === level} onClick={() => editor.chain().focus().toggleHeading({ level }).run()}>
            <Icon size={16} />
          </Tool>
        ))}
      </Group>
      <Group>
        <Tool hint="Agregar selección al Lexicón" onClick={onAddSelectionToLexicon}>
          <BookPlus size={16} />
        </Tool>
      </Group>
      <Group>
        <Tool hint="Insertar Guion Largo (—)" onClick={() => insertTypographic(editor, EM_DASH)}>
          ——
        </Tool>
        <Tool hint="Insertar Comillas Latinas (« »)" onClick={() => insertTypographic(editor, LATIN_QUOTES)}>
          « »
        </Tool>
        <Tool hint="Insertar Puntos Suspensivos (…)" onClick={() => insertTypographic(editor, ELLIPSIS)}>
          ...
        </Tool>
      </Group>
      <div className="ml-auto flex items-center gap-0.5">
        {PANELS.map(({ panel: which, hint, Icon }) => (
          <Tool key={which} hint={hint} active={panel === which} onClick={() => onTogglePanel(which)}>
            <Icon size={16} />
          </Tool>
        ))}
        <Tool hint="Modo Enfoque" active={focusMode} onClick={onToggleFocusMode}>
          <Focus size={16} />
        </Tool>
        <Tool hint="Referencia Rápida" active={panel === "reference"} onClick={() => onTogglePanel("reference")}>
          <Users size={16} />
        </Tool>
        <span className="ml-2 flex items-center gap-1.5 rounded-full bg-emerald-500/10 px-3 py-1 text-xs font-semibold text-emerald-400">
          <Save size={13} />
          Guardado
        </span>
      </div>
    </div>
  );
}
