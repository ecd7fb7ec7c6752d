import { useReactFlow } from "@xyflow/react";
import { LayoutGrid, Maximize, Maximize2, Minimize2, ZoomIn, ZoomOut, type LucideIcon } from "lucide-react";

interface BoardControlsProps {
  fullScreen: boolean;
  onToggleFullScreen: () => void;
  onResetLayout: () => void;
}

/** The column of buttons on the left: zoom, fit, reset layout, full screen. */
export function BoardControls({ fullScreen, onToggleFullScreen, onResetLayout }: BoardControlsProps) {
  const flow = useReactFlow();
  const buttons: Array<{ hint: string; Icon: LucideIcon; run: () => void }> = [
    { hint: "Acercar", Icon: ZoomIn, run: () => void flow.zoomIn() },
    { hint: "Alejar", Icon: ZoomOut, run: () => void flow.zoomOut() },
    { hint: "Ajustar Vista", Icon: Maximize, run: () => void flow.fitView() },
    { hint: "Reorganizar capítulos", Icon: LayoutGrid, run: onResetLayout },
    fullScreen
      ? { hint: "Salir de pantalla completa", Icon: Minimize2, run: onToggleFullScreen }
      : { hint: "Pantalla completa", Icon: Maximize2, run: onToggleFullScreen },
  ];
  return (
    <div className="absolute left-4 top-1/2 z-10 flex -translate-y-1/2 flex-col gap-1 rounded-2xl border border-white/10 bg-black/50 p-1.5 backdrop-blur">
      {buttons.map(({ hint, Icon, run }) => (
        <button
          key={hint}
          type="button"
          title={hint}
          aria-label={hint}
          onClick={run}
          className="rounded-xl p-2 text-white/60 transition hover:bg-white/10 hover:text-white"
        >
          <Icon size={16} aria-hidden />
        </button>
      ))}
    </div>
  );
}
