"""Reads a CSV file as a German spreadsheet would get it (UTF-8 with byte-order mark, semicolons) with
Python's own csv module. Prints its records as a JSON array of arrays, or with --count the number of
records after checking that every record has as many fields as the header. Exit 3 without the mark,
4 when a record's field count differs."""
import csv
import json
import sys

with open(sys.argv[1], "rb") as raw:
    if raw.read(3) != b"\xef\xbb\xbf":
        sys.exit(3)
with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f, delimiter=";", strict=True))
if "--count" in sys.argv[2:]:
    if any(len(row) != len(rows[0]) for row in rows):
        sys.exit(4)
    print(len(rows))
else:
    json.dump(rows, sys.stdout, ensure_ascii=False)
