// Shared by the frame's component tests: providers around a component, with services the test controls.
import { MotionGlobalConfig } from "motion/react";
import type { ReactNode } from "react";
import { vi } from "vitest";
import type { FrameServices } from "../frameServices";
import { RootLayout } from "../layout/RootLayout";

MotionGlobalConfig.skipAnimations = true;

export function fakeServices(changes: Partial<FrameServices> = {}): FrameServices {
  return {
    theme: { loadTheme: vi.fn(async () => null), saveTheme: vi.fn(async () => undefined) },
    loadProfile: vi.fn(async () => ({ name: null, alias: null, avatar: null })),
    hostVersion: vi.fn(async () => null),
    novelCreation: {
      loadSagaNames: vi.fn(async () => []),
      createNovel: vi.fn(async () => true),
      showLibrary: vi.fn(),
    },
    runReleaseCheck: vi.fn(async () => undefined),
    ...changes,
  };
}

export function withFrame(children: ReactNode, services: FrameServices = fakeServices()) {
  return <RootLayout services={services}>{children}</RootLayout>;
}
