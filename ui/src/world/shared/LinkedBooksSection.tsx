import { Link2 } from "lucide-react";
import type { ReactNode } from "react";
import { Section } from "@/frame/forms/Section";
import { LinkedBooksPanel } from "@/frame/sheet/LinkedBooksPanel";
import type { Books } from "@/frame/sheet/linkedBooks";
import type { Novel } from "@/data/records";

/** The linked-books panel of a sheet under the kind's heading and line; changes count when the sheet is saved. */
export function LinkedBooksSection({ title, line, badge, novels, books, onChange }: { title: string; line: string; badge?: ReactNode; novels: readonly Novel[]; books: Books; onChange: (books: Books) => void }) {
  return (
    <Section title={title} icon={<Link2 size={14} aria-hidden />} aside={badge !== undefined ? <span className="rounded-full bg-brand/15 px-3 py-1 text-[10px] font-bold uppercase tracking-wider text-brand">{badge}</span> : undefined}>
      <p className="mb-4 text-sm text-white/50">{line}</p>
      <LinkedBooksPanel novels={novels} books={books} onChange={onChange} homeMark="(ORIGINAL)" />
    </Section>
  );
}
