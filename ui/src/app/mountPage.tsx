import type { ComponentType } from "react";
import type { Root } from "react-dom/client";
import { mountFramePage } from "@/frame/FrameApp";
import { loadRouteDocument } from "@/frame/router/loadRouteDocument";
import { HeaderSearch } from "@/search";
import "./styles.css";

/**
 * Mounts a route's page inside the application frame (providers, side navigation, header). Every route
 * entry calls this once; when the frame moves to another route it runs that route's entry, whose call
 * hands its page to the frame instead of mounting a second time.
 */
export function mountPage(Page: ComponentType): Root {
  return mountFramePage(Page, loadRouteDocument, { HeaderSearch });
}
