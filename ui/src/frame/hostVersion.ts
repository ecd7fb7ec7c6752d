import { appVersion, isHost } from "@/host/services";

/** The version the host reports, or null without a host; a refused call fails. */
export async function hostVersion(): Promise<string | null> {
  return isHost() ? appVersion() : null;
}
