// The versions of one character across novels, for the saga versions dialog.
import { metadataObject } from "@/data/characterMetadata";
import { sameId } from "@/data/ids";

export interface VersionCandidate {
  id?: number | null;
  name?: string | null;
  novel_id?: number | null;
  metadata?: unknown;
  [field: string]: unknown;
}

export interface Version<T extends VersionCandidate> {
  character: T;
  current: boolean;
  /** Another version in the same novel as the open character. */
  localDuplicate: boolean;
}

const sameName = (a: unknown, b: unknown) => {
  const x = String(a ?? "").trim().toLowerCase();
  return x !== "" && x === String(b ?? "").trim().toLowerCase();
};

function parentOf(candidate: VersionCandidate): unknown {
  return metadataObject(candidate.metadata)?.parent_id;
}

/**
 * The open character's versions: itself, any candidate of the same name (trimmed, ignoring case), the one
 * its link id names, and those whose `parent_id` is that link id. Same novel first, each group in the
 * candidates' order.
 */
export function sagaVersions<T extends VersionCandidate>(
  current: VersionCandidate,
  parentId: unknown,
  candidates: readonly T[],
): Array<Version<T>> {
  const linkId = parentId ?? current.id;
  const versions = candidates.filter(
    (candidate) =>
      sameId(candidate.id, current.id) || sameName(candidate.name, current.name) || sameId(candidate.id, linkId) || sameId(parentOf(candidate), linkId),
  );
  const local = versions.filter((candidate) => sameId(candidate.novel_id, current.novel_id));
  const elsewhere = versions.filter((candidate) => !sameId(candidate.novel_id, current.novel_id));
  return [...local, ...elsewhere].map((character) => {
    const isCurrent = sameId(character.id, current.id);
    return { character, current: isCurrent, localDuplicate: !isCurrent && sameId(character.novel_id, current.novel_id) };
  });
}
