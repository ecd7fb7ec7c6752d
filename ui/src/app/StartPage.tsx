import { useHostVersion } from "./hostVersion";

/** The start route until the dashboard lands: it shows only what the host reports. */
export function StartPage() {
  const version = useHostVersion();
  return <main className="min-h-screen p-8">{version !== null && <p>Versión {version}</p>}</main>;
}
