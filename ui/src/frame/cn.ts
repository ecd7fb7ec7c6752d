import { clsx, type ClassValue } from "clsx";
import { twMerge } from "tailwind-merge";

/** Joins class names; a later utility class overrides an earlier conflicting one. */
export function cn(...classes: ClassValue[]): string {
  return twMerge(clsx(classes));
}
