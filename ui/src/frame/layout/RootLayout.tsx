import type { ReactNode } from "react";
import { defaultFrameServices } from "../defaultServices";
import { FrameServicesProvider, type FrameServices } from "../frameServices";
import { ModalProvider } from "../modals/ModalProvider";
import { NotificationProvider } from "../notifications/NotificationProvider";
import { ThemeProvider } from "../ThemeProvider";
import { DatabaseProblemNotice } from "./DatabaseProblemNotice";
import { IndexBuildNotice } from "./IndexBuildNotice";
import { KeyboardGuard } from "./KeyboardGuard";

/** Theme, notifications and modals around every page, with the keyboard guard and the background layer. */
export function RootLayout({ services = defaultFrameServices, children }: { services?: FrameServices; children: ReactNode }) {
  return (
    <FrameServicesProvider services={services}>
      <ThemeProvider store={services.theme}>
        <NotificationProvider>
          <ModalProvider creation={services.novelCreation}>
            <KeyboardGuard />
            <DatabaseProblemNotice />
            <IndexBuildNotice />
            <div aria-hidden className="fixed inset-0 -z-10 bg-background" />
            <div data-frame-root className="relative min-h-screen">
              {children}
            </div>
          </ModalProvider>
        </NotificationProvider>
      </ThemeProvider>
    </FrameServicesProvider>
  );
}
