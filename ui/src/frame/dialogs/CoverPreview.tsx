import { LocalImage } from "@/data/pictures/LocalImage";

/** The chosen cover inside the novel dialog's drop box. */
export function CoverPreview({ value }: { value: string }) {
  return <LocalImage src={value} alt="Portada" className="absolute inset-0 h-full w-full object-cover" />;
}
