import { StrictMode, useSyncExternalStore, type ComponentType } from "react";
import { createRoot, type Root } from "react-dom/client";
import { makeDailyBackup } from "@/data/backup/backup";
import { MainLayout } from "./layout/MainLayout";
import { FrameSlotsProvider, type FrameSlots } from "./layout/frameSlots";
import { RootLayout } from "./layout/RootLayout";
import { loadRouteDocument } from "./router/loadRouteDocument";
import { PageRouter, setActiveRouter, type RouteLoader } from "./router/router";

function FrameApp({ router, slots }: { router: PageRouter; slots: FrameSlots }) {
  const { Page, visit } = useSyncExternalStore(router.subscribe, router.getState);
  return (
    <FrameSlotsProvider slots={slots}>
      <RootLayout>
        {/* The main layout belongs to each page: it is built anew at every visit. */}
        <MainLayout key={visit}>
          <Page />
        </MainLayout>
      </RootLayout>
    </FrameSlotsProvider>
  );
}

let mounted: { root: Root; router: PageRouter } | null = null;

/**
 * The first call mounts the frame with this page in #root; later calls come from route modules loaded
 * by the router and hand it their page.
 */
export function mountFramePage(Page: ComponentType, loadRoute: RouteLoader = loadRouteDocument, slots: FrameSlots = {}): Root {
  if (mounted !== null) {
    mounted.router.registerPage(Page);
    return mounted.root;
  }
  const container = document.getElementById("root");
  if (container === null) throw new Error("page has no #root element");
  const router = new PageRouter(Page, loadRoute);
  setActiveRouter(router);
  const root = createRoot(container);
  root.render(
    <StrictMode>
      <FrameApp router={router} slots={slots} />
    </StrictMode>,
  );
  mounted = { root, router };
  // The first start of each day keeps a copy of the library; the host skips it when today's exists.
  void makeDailyBackup();
  return root;
}
