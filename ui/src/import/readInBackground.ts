// Reads a file into the neutral document in a worker where the browser offers one (the program's own
// script file, as the page's policy requires), or in the page itself where it does not.
import type { ManuskriptProject } from "./manuskript/project";
import type { ImportFormat, SourceDocument } from "./model";
import { ImportRefusal, type RefusalReason } from "./refusals";

export type ReadRequest =
  | { kind: "manuscript"; name: string; bytes: Uint8Array }
  | { kind: "manuskript"; files: Array<{ path: string; bytes: Uint8Array }> };

export type ReadAnswer =
  | { ok: true; source: SourceDocument; project: ManuskriptProject | null }
  | { ok: false; reason: RefusalReason; format: ImportFormat | null; detail: string };

function inWorker(request: ReadRequest): Promise<ReadAnswer> {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL("./worker.ts", import.meta.url), { type: "module" });
    worker.onmessage = (event: MessageEvent<ReadAnswer>) => {
      worker.terminate();
      resolve(event.data);
    };
    worker.onerror = (event) => {
      worker.terminate();
      reject(new Error(event.message || "the import worker failed"));
    };
    // Copied, not transferred: the page still has the bytes if the worker fails and it reads them itself.
    worker.postMessage(request);
  });
}

/** The file read, or refused with the reason; a worker that cannot start leaves the work to the page. */
export async function readInBackground(request: ReadRequest): Promise<ReadAnswer> {
  if (typeof Worker !== "undefined") {
    try {
      return await inWorker(request);
    } catch (error) {
      console.warn("Import worker unavailable, reading in the page:", error);
    }
  }
  const { readAnySource } = await import("./readAny");
  return readAnySource(request);
}

export function refusalOf(answer: Extract<ReadAnswer, { ok: false }>): ImportRefusal {
  return new ImportRefusal(answer.reason, answer.format, answer.detail);
}
