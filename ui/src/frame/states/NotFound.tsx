/** What a page shows when the record it was asked for is not there: a heading and "VOLVER". */
export function NotFound({ title, onBack }: { title: string; onBack: () => void }) {
  return (
    <div className="flex min-h-[60vh] flex-col items-center justify-center gap-6">
      <h1 className="text-3xl font-bold text-white">{title}</h1>
      <button
        type="button"
        onClick={onBack}
        className="rounded-xl bg-brand px-6 py-3 text-sm font-bold tracking-widest text-white hover:brightness-110"
      >
        VOLVER
      </button>
    </div>
  );
}
