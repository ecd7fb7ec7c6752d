import { createContext, useCallback, useContext, useMemo, useRef, useState, type ReactNode } from "react";
import { ConfirmationDialog, type ConfirmationOptions } from "../dialogs/ConfirmationDialog";
import { DailyGoalDialog } from "../dialogs/DailyGoalDialog";
import { CONNECTION_COLORS, type NovelDialogResult } from "../dialogs/dialogRules";
import { NovelDialog } from "../dialogs/NovelDialog";
import { PromptDialog, type PromptOptions } from "../dialogs/PromptDialog";
import { addToast, removeToast, type Toast, type ToastKind } from "../toasts/toastRules";
import { ToastStack } from "../toasts/ToastStack";

export interface ModalsApi {
  /** Opens the novel dialog empty; `onCreated` runs once after the novel has been created. */
  openCreateNovelModal: (onCreated?: () => void) => void;
  /** Opens the confirmation dialog; the options replace the previous ones as a whole. */
  openConfirmation: (options: ConfirmationOptions) => void;
  openDailyGoalModal: (currentGoal: number, onSave: (goal: number) => void) => void;
  openPrompt: (options: PromptOptions) => void;
  showToast: (message: string, type?: ToastKind, duration?: number) => void;
}

/** How the provider reads saga names and creates a novel; replaceable in tests. */
export interface NovelCreation {
  loadSagaNames: () => Promise<string[]>;
  /** Creates the novel; true when it was stored. */
  createNovel: (novel: NovelDialogResult) => Promise<boolean>;
  /** Shows the library with fresh data. */
  showLibrary: () => void;
}

const ModalContext = createContext<ModalsApi | null>(null);

interface GoalRequest {
  currentGoal: number;
  onSave: (goal: number) => void;
}

export function ModalProvider({ creation, children }: { creation: NovelCreation; children: ReactNode }) {
  const [toasts, setToasts] = useState<readonly Toast[]>([]);
  // Options stay after closing so that a dialog keeps its texts while it animates out.
  const [confirmation, setConfirmation] = useState<ConfirmationOptions | null>(null);
  const [confirmationOpen, setConfirmationOpen] = useState(false);
  const [prompt, setPrompt] = useState<PromptOptions | null>(null);
  const [promptOpen, setPromptOpen] = useState(false);
  const [promptColor, setPromptColor] = useState<string>(CONNECTION_COLORS[0]);
  const [goal, setGoal] = useState<GoalRequest | null>(null);
  const [goalOpen, setGoalOpen] = useState(false);
  const [novelOpen, setNovelOpen] = useState(false);
  const [sagaNames, setSagaNames] = useState<string[]>([]);
  const pendingCallback = useRef<(() => void) | null>(null);
  const creationRef = useRef(creation);
  creationRef.current = creation;

  const showToast = useCallback((message: string, type?: ToastKind, duration?: number) => {
    setToasts((list) => addToast(list, message, type, duration));
  }, []);
  const expireToast = useCallback((id: string) => setToasts((list) => removeToast(list, id)), []);

  const openCreateNovelModal = useCallback((onCreated?: () => void) => {
    pendingCallback.current = onCreated ?? null;
    setSagaNames([]);
    setNovelOpen(true);
    void creationRef.current.loadSagaNames().then(setSagaNames, (error: unknown) => {
      console.error("Error loading saga names:", error);
    });
  }, []);

  const createNovel = useCallback(async (novel: NovelDialogResult) => {
    let created = false;
    try {
      created = await creationRef.current.createNovel(novel);
    } catch (error) {
      console.error("Error creating novel:", error);
    }
    if (!created) return;
    const callback = pendingCallback.current;
    pendingCallback.current = null;
    callback?.();
    creationRef.current.showLibrary();
  }, []);

  const api = useMemo<ModalsApi>(
    () => ({
      openCreateNovelModal,
      openConfirmation: (options) => {
        setConfirmation(options);
        setConfirmationOpen(true);
      },
      openDailyGoalModal: (currentGoal, onSave) => {
        setGoal({ currentGoal, onSave });
        setGoalOpen(true);
      },
      openPrompt: (options) => {
        setPrompt(options);
        setPromptOpen(true);
      },
      showToast,
    }),
    [openCreateNovelModal, showToast],
  );

  return (
    <ModalContext.Provider value={api}>
      {children}
      <ConfirmationDialog open={confirmationOpen} options={confirmation} onClose={() => setConfirmationOpen(false)} />
      <PromptDialog
        open={promptOpen}
        options={prompt}
        color={promptColor}
        onColorChange={setPromptColor}
        onClose={() => setPromptOpen(false)}
      />
      <DailyGoalDialog
        open={goalOpen}
        currentGoal={goal?.currentGoal ?? 0}
        onSave={(value) => goal?.onSave(value)}
        onClose={() => setGoalOpen(false)}
      />
      <NovelDialog
        isOpen={novelOpen}
        onClose={() => setNovelOpen(false)}
        onSave={(novel) => void createNovel(novel)}
        sagaNames={sagaNames}
      />
      <ToastStack toasts={toasts} onExpire={expireToast} />
    </ModalContext.Provider>
  );
}

export function useModals(): ModalsApi {
  const api = useContext(ModalContext);
  if (api === null) throw new Error("useModals must be used within a ModalProvider");
  return api;
}
