// The import's steps: choose a file, read it (a worker) and convert it (a batch at a time), preview and
// change the chapters, store them in one write. Nothing is stored before the writer confirms.
import { useCallback, useEffect, useRef, useState } from "react";
import { storeManuscript, type ImportTarget, type ManuscriptImport } from "@/data/stores/manuscripts";
import { convertDocument } from "./convert";
import type { FolderTitles, ManuskriptProject } from "./manuskript/project";
import { projectRecords } from "./manuskript/records";
import type { ChapterFormat, ImportedDocument } from "./model";
import { READ_FAILED, STORE_FAILED, titleFromFileName, type WorkStage } from "./previewRules";
import { readInBackground, refusalOf, type ReadRequest } from "./readInBackground";
import { ImportRefusal } from "./refusals";
import {
  availableRules, chapterContent, titleBlockIndex, chapterWords, mergeWithNext, renamed, sameRule, splitAt, splitDocument, suggestedRule,
  type PlannedChapter, type SplitRule,
} from "./splitRules";

/** Where the chapters go: a new novel, or after the chapters of the novel that is open. */
export type ImportInto = { kind: "new" } | { kind: "append"; novelId: number };

/** Progress shows only for work that lasts longer than this. */
export const PROGRESS_AFTER_MS = 1000;

export interface Preview {
  doc: ImportedDocument;
  rules: SplitRule[];
  rule: SplitRule;
  chapters: PlannedChapter[];
  /** A lone paragraph before the first chapter, kept as the new novel's description. */
  description: string | null;
  title: string;
  project: ManuskriptProject | null;
  folders: FolderTitles;
}

export type ImportStep =
  | { kind: "choose" }
  | { kind: "working"; stage: WorkStage; done: number; total: number; showProgress: boolean }
  | { kind: "refused"; message: string }
  | { kind: "preview"; preview: Preview; error: string | null };

export interface ImportFlow {
  step: ImportStep;
  chooseFile(file: File): void;
  chooseProject(files: readonly File[]): void;
  setRule(rule: SplitRule): void;
  setFolders(folders: FolderTitles): void;
  merge(index: number): void;
  split(index: number, at: number): void;
  rename(index: number, title: string): void;
  setTitle(title: string): void;
  confirm(): Promise<void>;
  reset(): void;
}

function withRule(preview: Omit<Preview, "chapters" | "description">, into: ImportInto): Preview {
  const { chapters, description } = splitDocument(preview.doc, preview.rule, { takeDescription: into.kind === "new" });
  return { ...preview, chapters, description };
}

/** The new novel's title: the document's own, its one top heading, or the file's name. */
export function documentTitle(doc: ImportedDocument): string {
  const heading = doc.blocks[titleBlockIndex(doc.blocks)]?.text.trim();
  return doc.title?.trim() || heading || titleFromFileName(doc.fileName);
}

/** What the store is given: the chapters as the editor writes them, and a project's other records. */
export function importPlan(preview: Preview, into: ImportInto, stamp: number): ManuscriptImport {
  const { doc } = preview;
  const target: ImportTarget =
    into.kind === "new"
      ? { kind: "new", title: preview.title.trim() || titleFromFileName(doc.fileName), description: doc.description ?? preview.description }
      : { kind: "append", novelId: into.novelId };
  const chapters = preview.chapters.map((chapter) => ({
    title: chapter.title.trim() || "Sin título",
    content: chapterContent(doc.blocks, chapter),
    word_count: chapterWords(doc.blocks, chapter),
  }));
  return { target, chapters, ...(preview.project === null ? {} : projectRecords(preview.project, stamp)) };
}

export function useImport(format: ChapterFormat, into: ImportInto, onStored: (novelId: number, chapters: number) => void): ImportFlow {
  const [step, setStep] = useState<ImportStep>({ kind: "choose" });
  // The run each step belongs to: a new choice or closing the dialog leaves an older run's results unused.
  const run = useRef(0);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const stopTimer = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };
  useEffect(() => () => stopTimer(), []);

  const working = useCallback((id: number, stage: WorkStage, done = 0, total = 0) => {
    setStep((current) => {
      if (run.current !== id) return current;
      const shown = current.kind === "working" && current.showProgress;
      return { kind: "working", stage, done, total, showProgress: shown };
    });
  }, []);

  const startWork = useCallback(
    (stage: WorkStage): number => {
      run.current += 1;
      const id = run.current;
      stopTimer();
      setStep({ kind: "working", stage, done: 0, total: 0, showProgress: false });
      timer.current = setTimeout(() => {
        setStep((current) => (run.current === id && current.kind === "working" ? { ...current, showProgress: true } : current));
      }, PROGRESS_AFTER_MS);
      return id;
    },
    [],
  );

  const refuse = useCallback((id: number, error: unknown) => {
    if (run.current !== id) return;
    stopTimer();
    if (!(error instanceof ImportRefusal)) console.error("Import failed:", error);
    setStep({ kind: "refused", message: error instanceof ImportRefusal ? error.message : READ_FAILED });
  }, []);

  const toPreview = useCallback(
    async (id: number, doc: ImportedDocument, project: ManuskriptProject | null, folders: FolderTitles, title: string) => {
      if (run.current !== id) return;
      stopTimer();
      if (doc.blocks.every((block) => block.words === 0)) throw new ImportRefusal("empty", doc.format);
      const rules = availableRules(doc);
      const rule = project !== null ? { kind: "sections" as const } : suggestedRule(doc);
      setStep({ kind: "preview", error: null, preview: withRule({ doc, rules, rule, project, folders, title }, into) });
    },
    [into],
  );

  const read = useCallback(
    async (request: ReadRequest, fileName: string) => {
      const id = startWork("reading");
      try {
        const answer = await readInBackground(request);
        if (!answer.ok) throw refusalOf(answer);
        working(id, "converting");
        const doc = await convertDocument(answer.source, fileName, format, ({ done, total }) => working(id, "converting", done, total));
        await toPreview(id, doc, answer.project, "inTitles", documentTitle(doc));
      } catch (error) {
        refuse(id, error);
      }
    },
    [format, startWork, working, toPreview, refuse],
  );

  const chooseFile = useCallback(
    (file: File) => {
      void file.arrayBuffer().then(
        (buffer) =>
          read(
            /\.msk$/i.test(file.name) ? { kind: "manuskript", files: [{ path: file.name, bytes: new Uint8Array(buffer) }] } : { kind: "manuscript", name: file.name, bytes: new Uint8Array(buffer) },
            file.name,
          ),
        (error: unknown) => refuse(run.current, error),
      );
    },
    [read, refuse],
  );

  const chooseProject = useCallback(
    (files: readonly File[]) => {
      const wanted = files.filter((file) => /(^|\/)(MANUSKRIPT|[^/]+\.(txt|md|opml|xml))$/i.test(file.webkitRelativePath || file.name));
      void Promise.all(wanted.map(async (file) => ({ path: file.webkitRelativePath || file.name, bytes: new Uint8Array(await file.arrayBuffer()) }))).then(
        (read_) => read({ kind: "manuskript", files: read_ }, files[0]?.webkitRelativePath.split("/")[0] ?? "Manuskript"),
        (error: unknown) => refuse(run.current, error),
      );
    },
    [read, refuse],
  );

  const change = useCallback((update: (preview: Preview) => Preview) => {
    setStep((current) => (current.kind === "preview" ? { ...current, error: null, preview: update(current.preview) } : current));
  }, []);

  const setRule = useCallback(
    (rule: SplitRule) => change((preview) => (sameRule(preview.rule, rule) && rule.kind !== "separator" ? preview : withRule({ ...preview, rule }, into))),
    [change, into],
  );

  const setFolders = useCallback(
    (folders: FolderTitles) => {
      if (step.kind !== "preview" || step.preview.project === null || step.preview.folders === folders) return;
      const { project, title } = step.preview;
      const id = startWork("converting");
      void import("./manuskript/project")
        .then(({ manuskriptSource }) => convertDocument(manuskriptSource(project, folders), step.preview.doc.fileName, format, ({ done, total }) => working(id, "converting", done, total)))
        .then((doc) => toPreview(id, doc, project, folders, title))
        .catch((error: unknown) => refuse(id, error));
    },
    [step, startWork, format, working, toPreview, refuse],
  );

  const confirm = useCallback(async () => {
    if (step.kind !== "preview") return;
    const { preview } = step;
    const id = startWork("storing");
    try {
      const novelId = await storeManuscript(importPlan(preview, into, Date.now()));
      if (run.current !== id) return;
      stopTimer();
      setStep({ kind: "choose" });
      onStored(novelId, preview.chapters.length);
    } catch (error) {
      console.error("Error storing imported manuscript:", error);
      if (run.current !== id) return;
      stopTimer();
      setStep({ kind: "preview", preview, error: STORE_FAILED });
    }
  }, [step, into, startWork, onStored]);

  const reset = useCallback(() => {
    run.current += 1;
    stopTimer();
    setStep({ kind: "choose" });
  }, []);

  return {
    step,
    chooseFile,
    chooseProject,
    setRule,
    setFolders,
    merge: (index) => change((preview) => ({ ...preview, chapters: mergeWithNext(preview.chapters, index) })),
    split: (index, at) => change((preview) => ({ ...preview, chapters: splitAt(preview.chapters, preview.doc.blocks, index, at) })),
    rename: (index, title) => change((preview) => ({ ...preview, chapters: renamed(preview.chapters, index, title) })),
    setTitle: (title) => change((preview) => ({ ...preview, title })),
    confirm,
    reset,
  };
}
