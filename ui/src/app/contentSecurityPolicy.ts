// The Content Security Policy of every page, put first in <head> by the build (vite.config.ts). Script and
// style sheets come only from the program's own files: an inline handler or a <style> that reaches the page
// (an AI answer, a pasted chapter, a restored backup) does nothing. Style attributes stay allowed: the editor
// writes alignment as `style="text-align: …"`. Pictures may be web addresses, as a picture column may hold
// one. The host adds frame-ancestors, which only a header can carry.

/** The page's policy; `releaseApiBase` is the one outside address the page itself asks (the release check). */
export function contentSecurityPolicy(releaseApiBase: string): string {
  const directives: Record<string, string[]> = {
    "default-src": ["'self'"],
    "script-src": ["'self'"],
    "style-src": ["'self'"],
    "style-src-attr": ["'unsafe-inline'"],
    "img-src": ["'self'", "data:", "blob:", "https:"],
    "font-src": ["'self'", "data:"],
    "connect-src": ["'self'", new URL(releaseApiBase).origin],
    "object-src": ["'none'"],
    "base-uri": ["'none'"],
    "form-action": ["'none'"],
  };
  return Object.entries(directives)
    .map(([name, sources]) => `${name} ${sources.join(" ")}`)
    .join("; ");
}
