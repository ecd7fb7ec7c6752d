// Storing what the novel dialog gives in edit mode: an inline cover becomes a file first (kept inline
// when that fails), then the novel's own fields are written.
import { saveNovelCover } from "@/data/pictures/pictureStore";
import { updateNovel } from "@/data/stores/novels";
import type { NovelDialogResult } from "@/frame/dialogs/dialogRules";

const isInlinePicture = (image: string | null | undefined): image is string => typeof image === "string" && image.startsWith("data:image");

export async function storeNovelEdit(novelId: number, result: NovelDialogResult): Promise<void> {
  let image = result.image;
  if (isInlinePicture(image)) {
    try {
      image = await saveNovelCover(novelId, image);
    } catch (error) {
      console.error("Error saving novel cover:", error);
    }
  }
  await updateNovel(novelId, {
    title: result.title,
    description: result.description,
    image,
    categories: result.categories,
    tags: result.tags,
    saga: result.saga,
  });
}
