import { describe, expect, it } from "vitest";
import { contentSecurityPolicy } from "./contentSecurityPolicy";

const directives = (policy: string) =>
  Object.fromEntries(policy.split("; ").map((directive) => {
    const [name = "", ...sources] = directive.split(" ");
    return [name, sources];
  }));

describe("the page policy", () => {
  it("lets the page connect to itself and to the release check's origin only", () => {
    expect(directives(contentSecurityPolicy("https://api.github.com"))["connect-src"]).toEqual(["'self'", "https://api.github.com"]);
    expect(directives(contentSecurityPolicy("http://127.0.0.1:8123/api/v3/"))["connect-src"]).toEqual(["'self'", "http://127.0.0.1:8123"]);
  });
});
