// The reading of a manuscript file, off the page's thread: unzipping, Word and Markdown conversion and
// the first simplification of a long book take seconds, during which the window must stay responsive.
import { readAnySource } from "./readAny";
import type { ReadAnswer, ReadRequest } from "./readInBackground";

self.onmessage = async (event: MessageEvent<ReadRequest>) => {
  const answer: ReadAnswer = await readAnySource(event.data);
  (self as unknown as Worker).postMessage(answer);
};
