// A bridge call made by the window's page with the secret the host injected, as the interface makes it.
import type { Session } from "./webdriver";

export const ORIGIN = "inkwarden://localhost";

export async function bridgeFromPage<T>(session: Session, op: string, args: Record<string, unknown>): Promise<T> {
  const result = await session.executeAsync<{ status: number; body: string }>(
    `const [url, args, done] = arguments;
     fetch(url, { method: "POST", headers: { "Content-Type": "application/json", "Inkwarden-Token": window.__INKWARDEN__.token }, body: JSON.stringify(args) })
       .then(async (response) => done({ status: response.status, body: await response.text() }))
       .catch((error) => done({ status: 0, body: String(error) }));`,
    [`${ORIGIN}/ipc/${op}`, args],
  );
  if (result.status !== 200) throw new Error(`${op}: ${result.status} ${result.body}`);
  return JSON.parse(result.body) as T;
}
