import { strToU8, zipSync } from "fflate";
import { describe, expect, it } from "vitest";
import { BACKUP_LISTS, backupFileName, MISSING_ENTRY_MESSAGE, packBackup, readBackup, type BackupDocument } from "./archive";

const document: BackupDocument = {
  version: "1.0",
  timestamp: "2026-12-01T09:00:00.000Z",
  novels: [{ id: 3, title: "La llave «uno»" }],
  chapters: [{ id: 10, novel_id: 3, content: "<p>—¿Dónde?</p>" }],
};

function zipOf(name: string, text: string, level: 0 | 9 = 0): Uint8Array {
  return zipSync({ [name]: [strToU8(text), { level }] });
}

describe("backup archive", () => {
  it("packs database.json stored, two-space indented, and reads it back", () => {
    const archive = packBackup(document);
    const text = new TextDecoder().decode(archive);
    expect(text).toContain('{\n  "version": "1.0",\n  "timestamp"');
    expect(readBackup(archive)).toEqual(document);
    expect(backupFileName(new Date("2026-12-01T23:59:00Z"))).toBe("Inkwarden_Backup_2026-12-01.zip");
    expect(BACKUP_LISTS.indexOf("notes")).toBe(12);
  });

  it.each([
    ["not a ZIP", strToU8("plain text"), "not a ZIP archive"],
    ["no database.json", zipOf("other.json", "{}"), MISSING_ENTRY_MESSAGE],
    ["invalid JSON", zipOf("database.json", '{"novels": ['), "not valid JSON"],
    ["a list that is not a list", zipOf("database.json", '{"novels": {"id": 1}}'), "novels is not a list"],
    ["a list of non-objects", zipOf("database.json", '{"chapters": [1]}'), "chapters is not a list of objects"],
    ["more than 100 times its stored size", zipOf("database.json", `{"novels": []${" ".repeat(1 << 20)}}`, 9), "100 times"],
  ])("refuses %s", (_what, archive, message) => {
    expect(() => readBackup(archive)).toThrow(message);
  });
});
