#!/usr/bin/env bash
# Renders the program's own artwork from the SVG sources beside the PNGs (rsvg-convert, Debian package
# librsvg2-bin) and packs the program icon's sizes into one .ico, from which a QIcon takes them all.
# The results are kept in the repository; run this after changing a source.
set -euo pipefail
cd "$(dirname "$0")"

rsvg-convert -w 16 -h 16 icons/program128-small.svg -o icons/program128-16.png
rsvg-convert -w 32 -h 32 icons/program128-small.svg -o icons/program128-32.png
rsvg-convert -w 48 -h 48 icons/program128.svg -o icons/program128-48.png
rsvg-convert -w 256 -h 256 icons/program128.svg -o icons/program128-256.png
rsvg-convert -w 16 -h 16 icons/list129-small.svg -o icons/list129-16.png
rsvg-convert -w 32 -h 32 icons/list129.svg -o icons/list129-32.png
rsvg-convert -w 30 -h 127 bitmaps/bracket142.svg -o bitmaps/bracket142.png

# An .ico holding the PNGs as they are, smallest first.
python3 - icons/program128.ico icons/program128-{16,32,48,256}.png <<'PY'
import struct, sys
out, pngs = sys.argv[1], sys.argv[2:]
images = [open(p, "rb").read() for p in pngs]
header = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
entries = b""
for data in images:
    width, height = struct.unpack(">II", data[16:24])
    entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
with open(out, "wb") as f:
    f.write(header + entries + b"".join(images))
PY
