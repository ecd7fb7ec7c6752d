// The standard PDF fonts hold the Windows-1252 (WinAnsi) set: Spanish text fits whole,
// and anything outside it is replaced visibly instead of turning into other letters.

const WINANSI_EXTRAS = "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";

function fitsWinAnsi(char: string): boolean {
  const code = char.codePointAt(0) ?? 0;
  return code === 0x0a || (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff) || WINANSI_EXTRAS.includes(char);
}

export interface PdfSafeText {
  text: string;
  replaced: boolean;
}

export function pdfSafeText(input: string): PdfSafeText {
  let text = "";
  let replaced = false;
  for (const char of input) {
    if (fitsWinAnsi(char)) {
      text += char;
    } else if (/[\t\r\v\f]/.test(char)) {
      text += " ";
    } else if (/\p{Cf}|\p{Cc}/u.test(char)) {
      // Invisible format and control characters have nothing to draw.
    } else {
      // A letter whose accent the fonts lack keeps its base letter (ő → o); anything else becomes "?".
      const base = char.normalize("NFD").replace(/\p{M}/gu, "");
      const fallback = base !== "" && [...base].every(fitsWinAnsi) ? base : "?";
      text += fallback;
      replaced = true;
    }
  }
  return { text, replaced };
}
