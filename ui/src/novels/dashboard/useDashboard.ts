// The dashboard's data and actions: one load (summary, streak after its check, today's progress, the last
// 30 days), reloaded after every change made from the page; the sheet's lists follow the first load.
import { useCallback, useEffect, useState } from "react";
import { loadWorldLists, NO_WORLD_LISTS, type CharacterRecord, type WorldLists } from "@/characters";
import { today } from "@/data/clock";
import type { Character } from "@/data/records";
import { getAllCharacters, storeCharacter } from "@/data/stores/characters";
import { getDashboardSummary, type DashboardSummary } from "@/data/stores/dashboard";
import { deleteNovel, setNovelStatus } from "@/data/stores/novels";
import { getDaysSince, getTodayProgress, setDailyGoal, validateStreak } from "@/data/stores/writingStats";
import { useModals } from "@/frame/modals/ModalProvider";
import { LOADING, ready, type Loadable } from "@/frame/states/loadable";
import { runLogged } from "@/frame/failures";
import { archiveConfirmation } from "../library/libraryRules";
import { chartDays, dayBefore, deleteNovelConfirmation, pickSuggestion, suggestionCandidates, type ChartDay, type Suggestion } from "./dashboardRules";

export interface DashboardData extends DashboardSummary {
  streak: number;
  todayWords: number;
  goal: number;
  days: ChartDay[];
  suggestion: Suggestion | null;
}

export interface Dashboard {
  data: Loadable<DashboardData>;
  /** Every character and the world lists, for the character sheet; empty until read. */
  sheetLists: WorldLists & { allCharacters: Character[] };
  reload: () => Promise<void>;
  changeGoal: () => void;
  askArchive: (novel: { id: number; title: string; status?: string | null }) => void;
  askDelete: (novel: { id: number; title: string }) => void;
  /** Stores what the sheet hands over (its home novel as stored given apart); gives the stored character. */
  saveCharacter: (record: CharacterRecord, storedNovelId: number | null) => Promise<Character | null>;
}

async function loadDashboard(): Promise<DashboardData> {
  // The streak is checked (and broken when it has lapsed) before it is shown; the rest reads independently.
  const day = today();
  const [summary, streak, progress, records] = await Promise.all([
    getDashboardSummary(),
    validateStreak(),
    getTodayProgress(),
    getDaysSince(dayBefore(day, 29)),
  ]);
  const first = summary.recentNovels[0];
  const candidates =
    first === undefined
      ? []
      : suggestionCandidates(
          first.id,
          summary.recentCharacters.map((character) => character.name),
          summary.firstLocations.map((location) => String(location.name ?? "")),
        );
  return {
    ...summary,
    streak,
    todayWords: progress.words,
    goal: progress.goal,
    days: chartDays(records, day, progress.goal),
    suggestion: pickSuggestion(candidates),
  };
}

export function useDashboard(): Dashboard {
  const { openConfirmation, openDailyGoalModal, showToast } = useModals();
  const [data, setData] = useState<Loadable<DashboardData>>(LOADING);
  const [sheetLists, setSheetLists] = useState<Dashboard["sheetLists"]>({ ...NO_WORLD_LISTS, allCharacters: [] });

  // A failed load keeps what the page showed.
  const reload = useCallback(async () => {
    try {
      setData(ready(await loadDashboard()));
    } catch (error) {
      console.error("Error loading dashboard:", error);
    }
  }, []);

  useEffect(() => {
    void reload().then(async () => {
      try {
        const [allCharacters, lists] = await Promise.all([getAllCharacters(), loadWorldLists()]);
        setSheetLists({ ...lists, allCharacters });
      } catch (error) {
        console.error("Error loading the character sheet's lists:", error);
      }
    });
  }, [reload]);

  const act = useCallback(
    (what: string, action: () => Promise<void>) => () => runLogged(`Error ${what}:`, action, reload),
    [reload],
  );

  const changeGoal = useCallback(() => {
    if (data.state !== "ready") return;
    openDailyGoalModal(data.value.goal, (goal) => {
      // The new goal shows at once; the reload brings the rest.
      setData((shown) => (shown.state === "ready" ? ready({ ...shown.value, goal }) : shown));
      act("changing the daily goal", () => setDailyGoal(goal))();
    });
  }, [data, openDailyGoalModal, act]);

  const askArchive = useCallback(
    (novel: { id: number; title: string; status?: string | null }) => {
      const { nextStatus, ...texts } = archiveConfirmation({ title: novel.title, status: novel.status ?? "active" });
      openConfirmation({ ...texts, type: "info", onConfirm: act("archiving novel", () => setNovelStatus(novel.id, nextStatus)) });
    },
    [openConfirmation, act],
  );

  const askDelete = useCallback(
    (novel: { id: number; title: string }) =>
      openConfirmation({ ...deleteNovelConfirmation(novel.title), type: "danger", onConfirm: act("deleting novel", () => deleteNovel(novel.id)) }),
    [openConfirmation, act],
  );

  const saveCharacter = useCallback(
    async (record: CharacterRecord, storedNovelId: number | null) => {
      if (record.id === undefined || record.id === null) return null;
      try {
        // The home novel and the shared novels are stored with the rest, so a change made in the sheet is kept.
        const stored = await storeCharacter(storedNovelId, {
          id: record.id,
          novel_id: record.novel_id ?? storedNovelId,
          name: record.name,
          role: record.role,
          biography: record.biography,
          metadata: record.metadata,
          image: record.image,
          secondary_novels: record.secondary_novels,
        });
        await reload();
        showToast("Cambios guardados correctamente", "success");
        return stored;
      } catch (error) {
        console.error("Error saving character:", error);
        return null;
      }
    },
    [reload, showToast],
  );

  return { data, sheetLists, reload, changeGoal, askArchive, askDelete, saveCharacter };
}
