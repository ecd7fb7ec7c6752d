// Creating a novel from the novel dialog: store it, then keep an inline cover as a file.
import { saveNovelCover } from "@/data/pictures/pictureStore";
import { onStore } from "@/data/stores/seam";
import { getSagaNames, saveNovel, updateNovel } from "@/data/stores/novels";
import type { NovelDialogResult } from "./dialogs/dialogRules";
import type { NovelCreation } from "./modals/ModalProvider";
import { navigate } from "./router/router";

const coverFailureMessage = () =>
  onStore({
    db: async () => "Error saving novel cover during creation:",
    fallback: () => "Error saving novel cover in mock storage:",
  });

/** Stores the novel on whichever store is in use; a cover that cannot be stored leaves the inline picture. */
export async function createNovel(novel: NovelDialogResult): Promise<boolean> {
  let id: number;
  try {
    const stored = await saveNovel({
      title: novel.title,
      description: novel.description,
      image: novel.image,
      categories: novel.categories,
      tags: novel.tags,
      saga: novel.saga,
    });
    id = stored.id;
  } catch (error) {
    console.error("Error creating novel:", error);
    return false;
  }
  if (novel.image.startsWith("data:image")) {
    try {
      const path = await saveNovelCover(id, novel.image);
      await updateNovel(id, { image: path });
    } catch (error) {
      console.error(await coverFailureMessage(), error);
    }
  }
  return true;
}

export const novelCreation: NovelCreation = {
  loadSagaNames: getSagaNames,
  createNovel,
  showLibrary: () => navigate("/novelas"),
};
