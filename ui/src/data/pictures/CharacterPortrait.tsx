import { User } from "lucide-react";
import { useLocalImage } from "./useLocalImage";

export interface CharacterPortraitProps {
  /** The stored picture value. */
  src: string | null | undefined;
  name: string;
  className?: string;
}

/** Fills its box with the character's picture, or shows a person symbol in a faint brand colour. */
export function CharacterPortrait({ src, name, className }: CharacterPortraitProps) {
  const picture = useLocalImage(src);
  return (
    <div className={className} style={{ overflow: "hidden", display: "flex", alignItems: "center", justifyContent: "center" }}>
      {picture !== null ? (
        <img src={picture} alt={name} style={{ width: "100%", height: "100%", objectFit: "cover" }} />
      ) : (
        <User role="img" aria-label={name} style={{ width: "50%", height: "50%", color: "var(--brand)", opacity: 0.3 }} />
      )}
    </div>
  );
}
