import { useState } from "react";
import { useLocalImage } from "@/data/pictures/useLocalImage";
import { STOCK_COVER } from "./stockCover";

interface CoverImageProps {
  value: string | null | undefined;
  alt: string;
  className?: string;
}

/** A novel's cover through the picture loader; the stock cover when it has none or it cannot be shown. */
export function CoverImage({ value, alt, className }: CoverImageProps) {
  const loaded = useLocalImage(value);
  const [broken, setBroken] = useState<string | null>(null);
  const src = loaded !== null && loaded !== broken ? loaded : STOCK_COVER;
  return (
    <img
      src={src}
      alt={alt}
      loading="lazy"
      decoding="async"
      draggable={false}
      className={className}
      onError={() => {
        if (src !== STOCK_COVER) setBroken(src);
      }}
    />
  );
}
