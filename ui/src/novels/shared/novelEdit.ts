// Storing what the novel dialog gives in edit mode: an inline cover becomes a file first (kept inline
// when that fails), then the novel's own fields are written.
import { coverAsFile } from "@/data/pictures/pictureStore";
import { updateNovel } from "@/data/stores/novels";
import type { NovelDialogResult } from "@/frame/dialogs/dialogRules";

export async function storeNovelEdit(novelId: number, result: NovelDialogResult): Promise<void> {
  const image = await coverAsFile(novelId, result.image);
  await updateNovel(novelId, {
    title: result.title,
    description: result.description,
    image,
    categories: result.categories,
    tags: result.tags,
    saga: result.saga,
  });
}
