// Which books a record belongs to: its home book and the further books of its `secondary_novels`.
// Ids compare as numbers, so 3 and "3" name the same book.
import { sameId } from "@/data/ids";

export type BookId = number | string;

export interface Books {
  home: BookId | null;
  secondary: BookId[];
}

export type BookState = "home" | "linked" | "unlinked";

export function bookState(books: Books, id: BookId): BookState {
  if (sameId(books.home, id)) return "home";
  return books.secondary.some((linked) => sameId(linked, id)) ? "linked" : "unlinked";
}

/** Ticking a book links it, unticking unlinks it; the home book cannot be unticked. */
export function toggledBook(books: Books, id: BookId): Books {
  switch (bookState(books, id)) {
    case "home":
      return books;
    case "linked":
      return { ...books, secondary: books.secondary.filter((linked) => !sameId(linked, id)) };
    case "unlinked":
      return { ...books, secondary: [...books.secondary, id] };
  }
}

/** "Hacer Original": the book becomes the home; the previous home (if any) joins the further books. */
export function madeOriginal(books: Books, id: BookId): Books {
  const previous = books.home === null ? [] : [books.home];
  return { home: id, secondary: [...books.secondary, ...previous].filter((linked) => !sameId(linked, id)) };
}
