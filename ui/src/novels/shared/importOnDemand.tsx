// "Importar Manuscrito": the button, and the import dialog loaded the first time it is asked for (with the
// Word, Markdown and ZIP readers and the editor's format), so the library and the workspace open without them.
import { FileUp } from "lucide-react";
import { lazy, Suspense, useState } from "react";
import type { ImportDialogProps, ImportInto } from "@/import";

const LazyImportDialog = lazy(async () => {
  const [{ ImportDialog }, { chapterFormat }] = await Promise.all([import("@/import"), import("./chapterFormat")]);
  const format = chapterFormat();
  return { default: (props: Omit<ImportDialogProps, "format">) => <ImportDialog {...props} format={format} /> };
});

interface ImportManuscriptButtonProps {
  into: ImportInto;
  /** The novel's id once the chapters are stored. */
  onImported: (novelId: number) => void;
  className?: string;
}

export function ImportManuscriptButton({ into, onImported, className }: ImportManuscriptButtonProps) {
  const [open, setOpen] = useState(false);
  const [wanted, setWanted] = useState(false);
  return (
    <>
      <button
        type="button"
        onClick={() => {
          setWanted(true);
          setOpen(true);
        }}
        className={className}
      >
        <FileUp size={16} aria-hidden />
        Importar Manuscrito
      </button>
      {wanted && (
        <Suspense fallback={null}>
          <LazyImportDialog
            isOpen={open}
            onClose={() => setOpen(false)}
            into={into}
            allowManuskript={into.kind === "new"}
            onImported={(novelId) => {
              setOpen(false);
              onImported(novelId);
            }}
          />
        </Suspense>
      )}
    </>
  );
}
