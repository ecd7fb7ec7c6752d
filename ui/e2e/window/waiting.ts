// Waiting for the window's page and for conditions that come true in their own time.
import type { Session } from "./webdriver";

/** Resolves once the session's page is at `url` and fully loaded. */
export async function waitForPage(session: Session, url: string): Promise<void> {
  await session.executeAsync(
    `const [url, done] = arguments;
     const check = () => location.href === url && document.readyState === "complete" ? done(true) : setTimeout(check, 50);
     check();`,
    [url],
  );
}

/** Probes until the value is accepted; fails after 20 s with what was last seen. */
export async function until<T>(probe: () => Promise<T>, accept: (value: T) => boolean, what: string): Promise<T> {
  const deadline = Date.now() + 20_000;
  let value = await probe();
  while (!accept(value)) {
    if (Date.now() > deadline) throw new Error(`${what}: still ${JSON.stringify(value)}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
    value = await probe();
  }
  return value;
}
