// What the worker does with a request; also the page's own way when no worker can start.
import { readManuskript } from "./manuskript/project";
import { readSource } from "./readers";
import { ImportRefusal } from "./refusals";
import type { ReadAnswer, ReadRequest } from "./readInBackground";

export async function readAnySource(request: ReadRequest): Promise<ReadAnswer> {
  try {
    if (request.kind === "manuskript") {
      const project = readManuskript(request.files);
      return { ok: true, source: project.source, project };
    }
    return { ok: true, source: await readSource(request.bytes, request.name), project: null };
  } catch (error) {
    if (error instanceof ImportRefusal) return { ok: false, reason: error.reason, format: error.format, detail: error.detail };
    return { ok: false, reason: "malformed", format: null, detail: error instanceof Error ? error.message : String(error) };
  }
}
