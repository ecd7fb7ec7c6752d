// Delivery: a finished file goes to the writer's Downloads folder.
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

function browserDownload(fileName: string, mediaType: string, bytes: Uint8Array): void {
  const url = URL.createObjectURL(new Blob([bytes.slice()], { type: mediaType }));
  const anchor = document.createElement("a");
  anchor.href = url;
  anchor.download = fileName;
  anchor.style.display = "none";
  document.body.append(anchor);
  anchor.click();
  anchor.remove();
  // The download has taken its copy once the click has been handled.
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
