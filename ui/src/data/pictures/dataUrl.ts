// What a picture's data URL says about itself: the file extension and the bytes.

/** "jpeg" and "jpg" give "jpg"; other subtypes as written, in lower case; no image header gives "jpg". */
export function extensionOf(dataUrl: string): string {
  const match = /^data:image\/([^;,]+);base64,/i.exec(dataUrl);
  const subtype = match?.[1]?.toLowerCase();
  if (subtype === undefined || subtype === "jpeg") return "jpg";
  return subtype;
}

/** The Base64 text after the first comma (or the whole text), decoded; bad Base64 throws. */
export function base64Bytes(dataUrl: string): Uint8Array {
  const comma = dataUrl.indexOf(",");
  const text = comma >= 0 ? dataUrl.slice(comma + 1) : dataUrl;
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export function bytesToBase64(bytes: Uint8Array): string {
  let binary = "";
  const chunk = 0x8000;
  for (let i = 0; i < bytes.length; i += chunk) {
    binary += String.fromCharCode(...bytes.subarray(i, i + chunk));
  }
  return btoa(binary);
}

const MIME_BY_EXTENSION: Readonly<Record<string, string>> = {
  jpg: "image/jpeg",
  jpeg: "image/jpeg",
  png: "image/png",
  webp: "image/webp",
  avif: "image/avif",
  gif: "image/gif",
  svg: "image/svg+xml",
};

/** The picture type of a stored file, from its extension ("" when unknown: the web view then sniffs). */
export function mimeOfPath(path: string): string {
  const extension = /\.([^./\\]+)$/.exec(path)?.[1]?.toLowerCase() ?? "";
  return MIME_BY_EXTENSION[extension] ?? "";
}
