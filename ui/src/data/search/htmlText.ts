// The text of a chapter's HTML for the fallback store's search, by the same rule as the host's
// html_text(): tags and comments gone, entities decoded, a line break wherever a block ends, and inline
// marks removed without splitting the word they sit in.

const INLINE_TAGS = new Set([
  "a", "abbr", "b", "code", "em", "font", "i", "kbd", "mark", "q", "s", "small", "span", "strike", "strong", "sub", "sup", "u",
]);

const ENTITIES: Readonly<Record<string, string>> = {
  amp: "&", lt: "<", gt: ">", quot: '"', apos: "'", nbsp: " ",
  aacute: "á", eacute: "é", iacute: "í", oacute: "ó", uacute: "ú",
  Aacute: "Á", Eacute: "É", Iacute: "Í", Oacute: "Ó", Uacute: "Ú",
  ntilde: "ñ", Ntilde: "Ñ", uuml: "ü", Uuml: "Ü", iexcl: "¡", iquest: "¿", laquo: "«", raquo: "»",
  mdash: "—", ndash: "–", hellip: "…", ldquo: "“", rdquo: "”", lsquo: "‘", rsquo: "’",
  ccedil: "ç", Ccedil: "Ç", agrave: "à", egrave: "è", ograve: "ò", ouml: "ö", auml: "ä", middot: "·", shy: "",
};

// A comment; a tag (its name, then attributes whose quoted values may hold ">"); or an entity.
const PIECE = /<!--[\s\S]*?(?:-->|$)|<\/?([A-Za-z][A-Za-z0-9]*|!)(?:[^>"']|"[^"]*(?:"|$)|'[^']*(?:'|$))*(?:>|$)|&(#[xX][0-9a-fA-F]+|#[0-9]+|[A-Za-z]+);/g;

function entity(name: string): string | null {
  if (name.startsWith("#")) {
    const hex = name[1] === "x" || name[1] === "X";
    const code = Number.parseInt(name.slice(hex ? 2 : 1), hex ? 16 : 10);
    const valid = code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
    return String.fromCodePoint(valid ? code : 0xfffd);
  }
  return ENTITIES[name] ?? null;
}

export function htmlText(html: string): string {
  let out = "";
  const breakLine = () => {
    if (out !== "" && !out.endsWith("\n")) out += "\n";
  };
  let last = 0;
  for (const m of html.matchAll(PIECE)) {
    out += html.slice(last, m.index);
    last = m.index + m[0].length;
    const [piece, tag, name] = m;
    if (name !== undefined) out += entity(name) ?? piece;
    else if (tag !== undefined && !INLINE_TAGS.has(tag.toLowerCase())) breakLine();
  }
  out += html.slice(last);
  return out.replace(/^[\n ]+|[\n ]+$/g, "");
}
