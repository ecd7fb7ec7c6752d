// Moving between pages without reloading the document: each route's entry module registers its page
// through mountPage, and the router loads that module the first time its route is visited.
import { useSyncExternalStore, type ComponentType } from "react";
import { parseTarget, routeOfPath, type AppRoute } from "./routes";
import { logFailure } from "../failures";

/** Runs the entry module of a route (given by its path), which registers the route's page. */
export type RouteLoader = (route: AppRoute) => Promise<void>;

export interface RouterState {
  /** The current route, or null on a page outside the routes (not found). */
  route: AppRoute | null;
  /** The current address: path and query. */
  href: string;
  Page: ComponentType;
  /** Grows at every navigation, so the page is built anew and reads fresh data even at the same address. */
  visit: number;
}

export class PageRouter {
  private readonly pages = new Map<AppRoute, ComponentType>();
  private readonly listeners = new Set<() => void>();
  private loadingRoute: AppRoute | null = null;
  private queue: Promise<void> = Promise.resolve();
  private state: RouterState;

  constructor(
    initialPage: ComponentType,
    private readonly loadRoute: RouteLoader,
    private readonly win: Window = window,
  ) {
    const route = routeOfPath(win.location.pathname);
    if (route !== null) this.pages.set(route, initialPage);
    this.state = { route, href: this.currentHref(), Page: initialPage, visit: 0 };
    win.addEventListener("popstate", () => this.enqueue(() => this.showCurrentLocation()));
  }

  getState = (): RouterState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** Called by a route's entry module as it runs: its page belongs to the route being loaded. */
  registerPage(Page: ComponentType): void {
    if (this.loadingRoute !== null) this.pages.set(this.loadingRoute, Page);
  }

  /** Shows an in-app address ("/novelas/editor?id=3"); anything else loads as a new document. */
  navigate(to: string, options: { replace?: boolean } = {}): Promise<void> {
    return this.enqueue(async () => {
      const target = parseTarget(to, this.win.location.href);
      if (target === null) return this.win.location.assign(to);
      const Page = await this.pageFor(target.route);
      if (Page === null) return this.win.location.assign(target.href);
      try {
        if (options.replace) this.win.history.replaceState(null, "", target.href);
        else this.win.history.pushState(null, "", target.href);
      } catch {
        return this.win.location.assign(target.href);
      }
      this.show(target.route, Page);
      this.win.scrollTo?.(0, 0);
    });
  }

  private enqueue(step: () => Promise<void> | void): Promise<void> {
    // One navigation at a time: a route module registers its page for the route being loaded.
    this.queue = this.queue.then(step).catch(logFailure("Navigation failed:"));
    return this.queue;
  }

  private async showCurrentLocation(): Promise<void> {
    const route = routeOfPath(this.win.location.pathname);
    const Page = route === null ? null : await this.pageFor(route);
    if (route === null || Page === null) return this.win.location.reload();
    this.show(route, Page);
  }

  private async pageFor(route: AppRoute): Promise<ComponentType | null> {
    const known = this.pages.get(route);
    if (known !== undefined) return known;
    this.loadingRoute = route;
    try {
      await this.loadRoute(route);
    } catch (error) {
      console.error("Failed to load page:", error);
      return null;
    } finally {
      this.loadingRoute = null;
    }
    return this.pages.get(route) ?? null;
  }

  private show(route: AppRoute, Page: ComponentType): void {
    this.state = { route, href: this.currentHref(), Page, visit: this.state.visit + 1 };
    for (const listener of this.listeners) listener();
  }

  private currentHref(): string {
    const { pathname, search, hash } = this.win.location;
    return `${pathname}${search}${hash}`;
  }
}

let activeRouter: PageRouter | null = null;

export function setActiveRouter(router: PageRouter | null): void {
  activeRouter = router;
}

/**
 * Asked before a move to another page while a view holds unsaved work: false lets the move go on; true
 * holds it, and the guard asks the writer and calls `proceed` to move after all.
 */
export type LeaveGuard = (proceed: () => void) => boolean;

let leaveGuard: LeaveGuard | null = null;

/** Sets the guard asked before in-app moves; gives the function that takes it away again. */
export function guardLeaving(guard: LeaveGuard): () => void {
  leaveGuard = guard;
  return () => {
    if (leaveGuard === guard) leaveGuard = null;
  };
}

/** Moves to an in-app address; without a running router (tests, plain documents) it loads the address. */
export function navigate(to: string, options: { replace?: boolean } = {}): void {
  const guard = leaveGuard;
  const proceed = () => {
    if (leaveGuard === guard) leaveGuard = null;
    navigate(to, options);
  };
  if (guard !== null && guard(proceed)) return;
  if (activeRouter === null) {
    window.location.assign(to);
    return;
  }
  void activeRouter.navigate(to, options);
}

const NO_ROUTER_STATE = { route: null, href: "", visit: 0 };

/** The current route and address, following navigation. */
export function useCurrentRoute(): Pick<RouterState, "route" | "href" | "visit"> {
  const router = activeRouter;
  const getState = router?.getState ?? (() => null);
  // The same state when the frame is drawn ahead of time (the page's static frame, see app/frameShell).
  const state = useSyncExternalStore(router?.subscribe ?? (() => () => undefined), getState, getState);
  if (state === null) {
    const route = typeof window === "undefined" ? null : routeOfPath(window.location.pathname);
    return { ...NO_ROUTER_STATE, route };
  }
  return state;
}
