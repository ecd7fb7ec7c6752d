import type { HTMLAttributes } from "react";
import { cn } from "./cn";

/** A block in the shared translucent panel style; extra classes (corners, padding) override as usual. */
export function GlassPanel({ className, ...props }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cn("glass-panel rounded-2xl", className)} {...props} />;
}
