import { useEffect, useState } from "react";
import { mimeOfPath } from "./dataUrl";
import { isDirectAddress, loadPicture } from "./loadPicture";

/**
 * The picture loader: a source the web view can show for a stored picture value, or null. A file is
 * read whole into a temporary object address, released when the value changes or the view goes away.
 */
export function useLocalImage(value: string | null | undefined): string | null {
  const [loaded, setLoaded] = useState<{ value: string; url: string } | null>(null);

  useEffect(() => {
    if (!value || isDirectAddress(value)) return;
    let gone = false;
    let url: string | null = null;
    void loadPicture(value).then((source) => {
      if (gone || source === null || source.kind !== "file") return;
      url = URL.createObjectURL(new Blob([source.bytes.slice()], { type: mimeOfPath(source.path) }));
      setLoaded({ value, url });
    });
    return () => {
      gone = true;
      if (url !== null) URL.revokeObjectURL(url);
    };
  }, [value]);

  if (!value) return null;
  if (isDirectAddress(value)) return value;
  // An address made for an earlier value has been released; never show it for this one.
  return loaded !== null && loaded.value === value ? loaded.url : null;
}
