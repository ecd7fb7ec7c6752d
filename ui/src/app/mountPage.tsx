import { StrictMode, type ComponentType } from "react";
import { createRoot, type Root } from "react-dom/client";
import "./styles.css";

/** Mounts a route's page into the #root element of its HTML file. Every route entry calls this once. */
export function mountPage(Page: ComponentType): Root {
  const container = document.getElementById("root");
  if (container === null) throw new Error("page has no #root element");
  const root = createRoot(container);
  root.render(
    <StrictMode>
      <Page />
    </StrictMode>,
  );
  return root;
}
