// Creating a novel from the novel dialog: store it, then keep an inline cover as a file.
import { coverAsFile } from "@/data/pictures/pictureStore";
import { getSagaNames, saveNovel, updateNovel } from "@/data/stores/novels";
import type { NovelDialogResult } from "./dialogs/dialogRules";
import type { NovelCreation } from "./modals/ModalProvider";
import { navigate } from "./router/router";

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
  const image = await coverAsFile(id, novel.image);
  if (image !== novel.image) {
    try {
      await updateNovel(id, { image });
    } catch (error) {
      // The novel is stored, with its cover inline.
      console.error("Error saving novel cover:", error);
    }
  }
  return true;
}

export const novelCreation: NovelCreation = {
  loadSagaNames: getSagaNames,
  createNovel,
  showLibrary: () => navigate("/novelas"),
};
