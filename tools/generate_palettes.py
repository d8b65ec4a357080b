#!/usr/bin/env python3
"""Writes engine/ColourPalettes.cpp, the source colours of the 46 colour maps.

Run it by hand after changing a palette, and commit its output; the build does not run it.

    python3 tools/generate_palettes.py

Inputs:
- engine/ColourMapNames.h: the map names, whose order is the colour-map index;
- resources/palettes/turbo.txt and resources/palettes/cmasher/NAME.txt: 256 lines of normalised
  red, green and blue each (lines starting with '#' are comments), entry 0 the lowest level;
- the ten-stop maps and the sample points of the "gray" ramp below.
"""

import math
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NAMES_HEADER = ROOT / "engine" / "ColourMapNames.h"
PALETTE_DIR = ROOT / "resources" / "palettes"
OUTPUT = ROOT / "engine" / "ColourPalettes.cpp"

# Ten evenly spaced stops sampled from the well-known maps of the same names.
TEN_STOP_MAPS = {
    "cubehelix": "000000 1a1834 15454e 2b6f39 747a32 c1796f d38fc5 c2c1f2 ceebef ffffff",
    "viridis": "440154 472777 3e4989 30678d 25828e 1e9d88 35b778 6dce58 b5dd2b fde724",
    "plasma": "0c0786 45039e 7200a8 9b179e bc3685 d7576b ec7853 fa9f3a fcc926 eff821",
    "inferno": "000003 1a0b40 4a0b6a 781c6d a42c60 cf4446 ed6825 fb9b06 f7d13c fcfea4",
    "magma": "000003 170f3c 430f75 711f81 9e2e7e cd3f70 f0605d fd9567 fec98d fbfcbf",
    "cividis": "00224d 11356f 3a486b 575d6d 6f7073 898678 a59b73 c3b368 e1cc54 fde737",
    "rocket": "020419 291535 541d4e 831e5a b31657 dc2c45 f05f43 f5936a f6c09f faeadc",
    "mako": "0b0305 27182e 3b2e5c 3f488e 36699f 338aa6 38a9ac 55c9ac a1dfb9 def4e4",
}

# The "gray" ramp: (entry, level) points that a monotone cubic passes through. The mid-tone sits
# below the linear midpoint, which spends more of the ramp on the quiet end of the spectrum.
GRAY_SIZE = 2560
GRAY_POINTS = [(0, 0x00), (100, 0x04), (500, 0x2A), (1000, 0x57), (1280, 0x71), (1500, 0x86), (2000, 0xBA), (2559, 0xFF)]

PER_LINE = 8


def read_map_names():
    text = NAMES_HEADER.read_text()
    body = text[text.index("{", text.index("colourMapNames")) : text.index("};")]
    return re.findall(r'"([^"]+)"', body)


def channel(value):
    return min(255, max(0, math.floor(float(value) * 255.0 + 0.5)))


def read_table(path):
    rows = []
    for line in path.read_text().splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            red, green, blue = (channel(v) for v in line.split())
            rows.append((red << 16) | (green << 8) | blue)
    if len(rows) != 256:
        sys.exit(f"{path}: {len(rows)} entries, expected 256")
    return rows


def monotone_cubic(points, size):
    """Fritsch-Carlson monotone cubic interpolation through points, evaluated at 0 .. size-1."""
    xs = [float(x) for x, _ in points]
    ys = [float(y) for _, y in points]
    count = len(points)
    secants = [(ys[k + 1] - ys[k]) / (xs[k + 1] - xs[k]) for k in range(count - 1)]

    tangents = [0.0] * count
    tangents[0], tangents[-1] = secants[0], secants[-1]
    for k in range(1, count - 1):
        if secants[k - 1] * secants[k] > 0.0:
            # Weighted harmonic mean, which keeps each segment monotonic.
            w1 = 2.0 * (xs[k + 1] - xs[k]) + (xs[k] - xs[k - 1])
            w2 = (xs[k + 1] - xs[k]) + 2.0 * (xs[k] - xs[k - 1])
            tangents[k] = (w1 + w2) / (w1 / secants[k - 1] + w2 / secants[k])

    values = []
    segment = 0
    for x in range(size):
        while segment < count - 2 and x > xs[segment + 1]:
            segment += 1
        width = xs[segment + 1] - xs[segment]
        t = (x - xs[segment]) / width
        h00 = (1 + 2 * t) * (1 - t) ** 2
        h10 = t * (1 - t) ** 2
        h01 = t * t * (3 - 2 * t)
        h11 = t * t * (t - 1)
        values.append(h00 * ys[segment] + h10 * width * tangents[segment] + h01 * ys[segment + 1] + h11 * width * tangents[segment + 1])
    return values


def gray_ramp():
    levels = [min(255, max(0, math.floor(v + 0.5))) for v in monotone_cubic(GRAY_POINTS, GRAY_SIZE)]
    assert all(a <= b for a, b in zip(levels, levels[1:])), "gray ramp is not monotonic"
    assert all(levels[x] == y for x, y in GRAY_POINTS), "gray ramp misses a sample point"
    return [(v << 16) | (v << 8) | v for v in levels]


def ten_stops(name):
    return [int(stop, 16) for stop in TEN_STOP_MAPS[name].split()]


def palette_for(name):
    if name == "gray":
        return gray_ramp(), "monotone cubic through fixed sample entries"
    if name in TEN_STOP_MAPS:
        return ten_stops(name), "ten evenly spaced stops"
    if name == "turbo":
        return read_table(PALETTE_DIR / "turbo.txt"), "resources/palettes/turbo.txt"
    return read_table(PALETTE_DIR / "cmasher" / f"{name}.txt"), f"resources/palettes/cmasher/{name}.txt"


def array_source(name, entries, origin):
    lines = [f"    // \"{name}\": {origin}", f"    constexpr juce::uint32 {name}[] {{"]
    for start in range(0, len(entries), PER_LINE):
        chunk = ", ".join(f"0xff{rgb:06x}" for rgb in entries[start : start + PER_LINE])
        lines.append(f"        {chunk},")
    lines.append("    };")
    return "\n".join(lines)


def main():
    names = read_map_names()
    if len(names) != 46 or names[0] != "gray" or names[-1] != "voltage":
        sys.exit(f"{NAMES_HEADER}: unexpected map names")

    arrays = [array_source(name, *palette_for(name)) for name in names]
    table = "\n".join(f"    {{ {name}, (int) juce::numElementsInArray ({name}) }}," for name in names)

    OUTPUT.write_text(
        "// Generated by tools/generate_palettes.py: edit the generator or its tables, not this file.\n"
        "// Colours are 32-bit ARGB; entry 0 is the colour of the lowest level.\n"
        "// Eight colours a row read better than one a line:\n"
        "// clang-format off\n"
        "\n"
        '#include "ColourPalettes.h"\n'
        "\n"
        "namespace cv::ravo\n"
        "{\n"
        "namespace\n"
        "{\n"
        + "\n\n".join(arrays)
        + "\n} // namespace\n"
        "\n"
        "const std::array<PaletteColours, colourMapNames.size()> paletteColours { {\n"
        + table
        + "\n} };\n"
        "} // namespace cv::ravo\n"
    )
    print(f"wrote {OUTPUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
