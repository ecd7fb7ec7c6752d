import { useEffect, useState } from "react";
import { appVersion, isHost } from "@/host/services";

/** The version the host reports, or null without a host or when the host does not answer. */
export async function loadHostVersion(): Promise<string | null> {
  if (!isHost()) return null;
  try {
    return await appVersion();
  } catch (error) {
    console.warn("Failed to read the host version:", error);
    return null;
  }
}

export function useHostVersion(): string | null {
  const [version, setVersion] = useState<string | null>(null);
  useEffect(() => {
    let current = true;
    void loadHostVersion().then((v) => {
      if (current) setVersion(v);
    });
    return () => {
      current = false;
    };
  }, []);
  return version;
}
