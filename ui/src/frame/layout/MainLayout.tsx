import { useEffect, type ReactNode } from "react";
import { useFrameServices } from "../frameServices";
import { useNotifications } from "../notifications/NotificationProvider";
import { Header } from "./Header";
import { SideNav } from "./SideNav";

/** Side navigation on the left; header and the page on the right. */
export function MainLayout({ children }: { children: ReactNode }) {
  const { runReleaseCheck } = useFrameServices();
  const { addNotification } = useNotifications();

  useEffect(() => {
    void runReleaseCheck(addNotification);
  }, [runReleaseCheck, addNotification]);

  return (
    <div className="flex min-h-screen">
      <SideNav />
      <div className="flex min-w-0 flex-1 flex-col">
        <Header />
        <div data-testid="page-content" className="min-w-0 flex-1 overflow-x-hidden p-8">
          {children}
        </div>
      </div>
    </div>
  );
}
