/** The content of a route whose page has not been built yet: the frame shows around an empty area. */
export function EmptyPage() {
  return null;
}
