// Delivery: a finished file goes to the writer's Downloads folder.
import { browserDownload } from "@/data/browserDownload";
import { isHost, saveDownload } from "../host/services";

/**
 * Inside the host, its downloads service writes the file under a free name and gives the final path.
 * In a plain browser it is an ordinary download, and the browser picks the place (the name is given back).
 */
export async function deliverFile(fileName: string, mediaType: string, bytes: Uint8Array): Promise<string> {
  if (isHost()) return saveDownload(fileName, bytes);
  browserDownload(fileName, mediaType, bytes);
  return fileName;
}
