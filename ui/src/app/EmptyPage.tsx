/** The content area of a route whose page has not been built yet. */
export function EmptyPage() {
  return <main className="min-h-screen" />;
}
