// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { NotFoundPage } from "./NotFoundPage";

afterEach(cleanup);

describe("not-found page", () => {
  it("says so in Spanish and links back to the start", () => {
    render(<NotFoundPage />);
    expect(screen.getByRole("heading").textContent).toBe("Página no encontrada");
    expect(screen.getByRole("link", { name: "Volver al inicio" }).getAttribute("href")).toBe("/");
  });
});
