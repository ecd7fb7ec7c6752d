#!/usr/bin/env python3
"""Writes what a fixture made from a gen-library novel must import as: the novel's title, its chapter
count and titles, the first and last chapters' stored HTML and word counts, and every character's name.
Usage: expected-from-backup.py LIBRARY.zip OUT.json [CHAPTERS]  (CHAPTERS: keep only the first N)"""
import json, sys, zipfile

db = json.loads(zipfile.ZipFile(sys.argv[1]).read("database.json"))
novel = db["novels"][0]
chapters = sorted((c for c in db["chapters"] if c["novel_id"] == novel["id"]), key=lambda c: c["order_index"])
if len(sys.argv) > 3:
    chapters = chapters[: int(sys.argv[3])]
pick = lambda c: {"title": c["title"], "content": c["content"], "word_count": c["word_count"]}
json.dump({
    "title": novel["title"],
    "titles": [c["title"] for c in chapters],
    "first": pick(chapters[0]),
    "last": pick(chapters[-1]),
    "characters": [c["name"] for c in db["characters"] if c["novel_id"] == novel["id"]],
}, open(sys.argv[2], "w"), ensure_ascii=False, indent=1)
