import type { CSSProperties } from "react";
import { useLocalImage } from "./useLocalImage";

export interface LocalImageProps {
  /** The stored picture value: a file path, an inline picture or a web address. */
  src: string | null | undefined;
  alt: string;
  className?: string;
  style?: CSSProperties;
  /** Shown when the value gives no picture. */
  fallbackSrc?: string;
}

/** A stored picture, or the fall-back, or nothing at all. */
export function LocalImage({ src, alt, className, style, fallbackSrc }: LocalImageProps) {
  const loaded = useLocalImage(src);
  const shown = loaded ?? fallbackSrc;
  if (!shown) return null;
  return <img src={shown} alt={alt} className={className} style={style} />;
}
