// Cuts a pixel rectangle out of a picture and encodes it as a JPEG data URL (the encoder's default quality).

export interface PixelArea {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface CutPicture {
  dataUrl: string;
  /** RGBA bytes of the cut, row by row. */
  pixels: Uint8ClampedArray;
}

function loadImage(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error("the picture could not be decoded"));
    image.src = src;
  });
}

export async function cropPicture(src: string, area: PixelArea): Promise<CutPicture> {
  const image = await loadImage(src);
  const width = Math.max(1, Math.round(area.width));
  const height = Math.max(1, Math.round(area.height));
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  if (context === null) throw new Error("no 2D canvas");
  context.drawImage(image, Math.round(area.x), Math.round(area.y), width, height, 0, 0, width, height);
  return { dataUrl: canvas.toDataURL("image/jpeg"), pixels: context.getImageData(0, 0, width, height).data };
}

/** A chosen file as a data URL. */
export function readFileAsDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => (typeof reader.result === "string" ? resolve(reader.result) : reject(new Error("unreadable file")));
    reader.onerror = () => reject(reader.error ?? new Error("unreadable file"));
    reader.readAsDataURL(file);
  });
}
