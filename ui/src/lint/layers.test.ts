import { readdir, readFile } from "node:fs/promises";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { findImports, findLayerViolations, type SourceFile } from "./layers";

const srcDir = fileURLToPath(new URL("..", import.meta.url));

async function sourceFiles(): Promise<SourceFile[]> {
  const entries = await readdir(srcDir, { withFileTypes: true, recursive: true });
  const paths = entries
    .filter((e) => e.isFile() && /\.tsx?$/.test(e.name) && !/\.test\.tsx?$/.test(e.name))
    .map((e) => relative(srcDir, join(e.parentPath, e.name)).split("\\").join("/"));
  return Promise.all(paths.map(async (path) => ({ path, source: await readFile(join(srcDir, path), "utf8") })));
}

describe("layering of ui/src", () => {
  it("holds for every source file", async () => {
    const files = await sourceFiles();
    expect(files.some((f) => f.path === "host/bridge.ts")).toBe(true);
    expect(findLayerViolations(files)).toEqual([]);
  });
});

describe("the layering check", () => {
  it("reads every form of import", () => {
    const source = [
      'import { a, type B, c as d } from "./x";',
      'import * as all from "@/host/services";',
      'import Default from "react";',
      'import "./styles.css";',
      'export { e } from "../y";',
      "const lazy = import('./z');",
      "import {",
      "  dbSelect,",
      "  appVersion,",
      '} from "@/host/services";',
      '// import { hidden } from "./commented";',
    ].join("\n");
    expect(findImports(source)).toEqual([
      { specifier: "./x", names: ["a", "B", "c"] },
      { specifier: "@/host/services", names: ["*"] },
      { specifier: "react", names: [] },
      { specifier: "./styles.css", names: [] },
      { specifier: "../y", names: ["e"] },
      { specifier: "./z", names: ["*"] },
      { specifier: "@/host/services", names: ["dbSelect", "appVersion"] },
    ]);
  });

  it.each([
    { path: "novels/LibraryPage.tsx", source: 'import { invoke } from "@/host/bridge";', bad: true },
    { path: "novels/LibraryPage.tsx", source: 'import { invoke } from "../host/bridge.ts";', bad: true },
    { path: "frame/nav/SideNav.tsx", source: 'import { isHost } from "../../host/bridge";', bad: true },
    { path: "novels/LibraryPage.tsx", source: 'import { dbSelect } from "@/host/services";', bad: true },
    { path: "novels/store.ts", source: 'import { dbExecute as run } from "../host/services";', bad: true },
    { path: "settings/Page.tsx", source: 'import * as host from "@/host/services";', bad: true },
    { path: "host/services.ts", source: 'import { getDb } from "@/data/db";', bad: true },
    { path: "data/db.ts", source: 'import { NovelCard } from "@/novels/NovelCard";', bad: true },
    { path: "settings/AiTab.tsx", source: 'import { credentialGet } from "@/host/services";', bad: true },
    { path: "novels/editor/AiTab.tsx", source: 'import { providerSend } from "@/host/services";', bad: true },
    { path: "ai/analyzeText.ts", source: 'import { providerSend, isHost } from "@/host/services";', bad: false },
    { path: "data/stores/aiSettings.ts", source: 'import { credentialSet } from "@/host/services";', bad: false },
    { path: "novels/LibraryPage.tsx", source: 'import { appVersion, isHost } from "@/host/services";', bad: false },
    { path: "novels/store.ts", source: 'import { getDb } from "@/data/db";', bad: false },
    { path: "data/db.ts", source: 'import { dbLoad } from "@/host/services";', bad: false },
    { path: "data/picture.ts", source: 'import { isHost } from "../host/bridge";', bad: false },
    { path: "host/services.ts", source: 'import { invoke } from "./bridge";', bad: false },
    { path: "novels/LibraryPage.tsx", source: 'import { useState } from "react";', bad: false },
    { path: "frame/lists/WindowedGrid.tsx", source: 'import { NovelCard } from "@/novels/library/NovelCard";', bad: true },
    { path: "frame/sheet/LinkedBooksPanel.tsx", source: 'import { sameId } from "@/data/ids";', bad: false },
    { path: "world/kinds/Sheet.tsx", source: 'import { cast } from "@/novels/workspace/cast";', bad: true },
    { path: "world/kinds/Sheet.tsx", source: 'import { CharacterSheet } from "../../characters/sheet/CharacterSheet";', bad: true },
    { path: "world/kinds/Sheet.tsx", source: 'import { CharacterSheet } from "@/characters";', bad: false },
    { path: "novels/Dashboard.tsx", source: 'import { CharacterSheet } from "../characters/index";', bad: false },
    { path: "characters/sheet/Sheet.tsx", source: 'import { Section } from "@/frame/forms/Section";', bad: false },
    { path: "characters/sheet/Sheet.tsx", source: 'import { mountPage } from "@/app/mountPage";', bad: true },
    { path: "world/kinds/items/kind.ts", source: 'import { LOCATION_TYPES } from "../locations/locationRules";', bad: true },
    { path: "world/kinds/items/kind.ts", source: 'import { KindListScreen } from "../../shared";', bad: false },
    { path: "world/kinds/items/ItemCard.tsx", source: 'import { RARITIES } from "./itemRules";', bad: false },
    { path: "world/kinds/index.ts", source: 'import { ItemsScreen } from "./items";', bad: false },
    { path: "world/shared/EntitySheet.tsx", source: 'import { locationKind } from "../kinds/locations/kind";', bad: true },
    // The importer takes the chapter editor's format from its caller and reaches no other subsystem's insides.
    { path: "import/convert.ts", source: 'import { countWords } from "@/novels/editor/wordCount";', bad: true },
    { path: "import/convert.ts", source: 'import { sanitizeAnswerHtml } from "@/ai";', bad: false },
    { path: "import/useImport.ts", source: 'import { storeManuscript } from "@/data/stores/manuscripts";', bad: false },
    { path: "import/ImportDialog.tsx", source: 'import { mountPage } from "@/app/mountPage";', bad: true },
    { path: "novels/shared/importOnDemand.tsx", source: 'import { ImportDialog } from "@/import";', bad: false },
    { path: "novels/shared/importOnDemand.tsx", source: 'import { useImport } from "@/import/useImport";', bad: true },
  ])("$path: $source → violation: $bad", ({ path, source, bad }) => {
    expect(findLayerViolations([{ path, source }]).length > 0).toBe(bad);
  });
});
