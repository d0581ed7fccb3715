#!/usr/bin/env python3
"""The files that make the page an installable app, written into the built site after each link.

    app_files.py icons SVG OUT_DIR        the home-screen icons, drawn from the desktop's icon
    app_files.py worker TEMPLATE SITE     the service worker, its cache named after the site's content

Only the standard library: the icon is a handful of flat shapes (rounded squares, polygons, circles,
round-capped lines and a closed path of straight and quadratic pieces), each drawn by its distance to
the pixel's centre, which smooths every edge by one pixel.
"""
import hashlib
import math
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

# What phones and browsers ask for: 192 and 512 for the home screen and the splash screen, 180 for the
# touch icon, and a 512 one whose picture keeps to the middle 80 % a launcher may cut into a circle.
ICONS = [("icon-192.png", 192, False), ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True),
         ("apple-touch-icon.png", 180, False)]


def colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def numbers(text):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


class Polygon:
    """A closed outline: negative distances inside (even-odd), positive outside."""

    def __init__(self, points):
        self.points = points
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def distance(self, x, y):
        best, inside = float("inf"), False
        points = self.points
        for i, (ax, ay) in enumerate(points):
            bx, by = points[i - 1]
            best = min(best, segment_distance(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best


class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.box = (cx - r, cy - r, cx + r, cy + r)

    def distance(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class RoundedSquare:
    def __init__(self, x, y, w, h, r):
        self.centre, self.half, self.r = (x + w / 2, y + h / 2), (w / 2 - r, h / 2 - r), r
        self.box = (x, y, x + w, y + h)

    def distance(self, x, y):
        qx = abs(x - self.centre[0]) - self.half[0]
        qy = abs(y - self.centre[1]) - self.half[1]
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - self.r


class Stroke:
    """The band of a shape's outline, width wide (round-capped for an open line)."""

    def __init__(self, outline, width, closed):
        self.outline, self.half, self.closed = outline, width / 2, closed
        xs, ys = [p[0] for p in outline], [p[1] for p in outline]
        self.box = (min(xs) - self.half, min(ys) - self.half, max(xs) + self.half, max(ys) + self.half)

    def distance(self, x, y):
        points = self.outline
        pairs = zip(points, points[1:] + points[:1]) if self.closed else zip(points, points[1:])
        return min(segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in pairs) - self.half


def path_outline(d):
    """The outline of a path of M, L, Q and Z, its curves cut into short straight pieces."""
    tokens = re.findall(r"[MLQZ]|-?\d+(?:\.\d+)?", d)
    points, i, command = [], 0, None
    while i < len(tokens):
        if tokens[i] in "MLQZ":
            command = tokens[i]
            i += 1
            continue
        if command in ("M", "L"):
            points.append((float(tokens[i]), float(tokens[i + 1])))
            i += 2
        elif command == "Q":
            (x0, y0), cx, cy = points[-1], float(tokens[i]), float(tokens[i + 1])
            x1, y1 = float(tokens[i + 2]), float(tokens[i + 3])
            for step in range(1, 17):
                t = step / 16
                points.append(((1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1,
                               (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1))
            i += 4
        else:
            raise ValueError("unexpected path data: " + d)
    return points


def shapes(svg_path):
    """(shape, colour) pairs in painting order."""
    root = ET.parse(svg_path).getroot()
    out = []
    for element in root.iter():
        tag = element.tag.split("}")[-1]
        a = element.attrib
        fill = a.get("fill")
        stroke, width = a.get("stroke"), float(a.get("stroke-width", "1"))
        if tag == "rect":
            out.append((RoundedSquare(float(a["x"]), float(a["y"]), float(a["width"]), float(a["height"]),
                                      float(a.get("rx", "0"))), colour(fill)))
        elif tag == "polygon":
            p = numbers(a["points"])
            out.append((Polygon(list(zip(p[0::2], p[1::2]))), colour(fill)))
        elif tag == "circle":
            out.append((Circle(float(a["cx"]), float(a["cy"]), float(a["r"])), colour(fill)))
        elif tag == "line":
            ends = [(float(a["x1"]), float(a["y1"])), (float(a["x2"]), float(a["y2"]))]
            out.append((Stroke(ends, width, False), colour(stroke)))
        elif tag == "path":
            outline = path_outline(a["d"])
            if fill and fill != "none":
                out.append((Polygon(outline), colour(fill)))
            if stroke:
                out.append((Stroke(outline, width, True), colour(stroke)))
        elif tag not in ("svg",) and not tag.startswith("{"):
            raise ValueError("the icon has a " + tag + ", which this script does not draw")
    return root, out


def draw(svg_path, size, maskable):
    root, painted = shapes(svg_path)
    view = numbers(root.attrib["viewBox"])
    background = painted[0][1]
    # A maskable icon fills its square with the background and keeps the picture inside the safe circle.
    share = 0.8 if maskable else 1.0
    scale = size * share / view[2]
    offset = size * (1 - share) / 2
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    if maskable:
        pixels = [[background + (1.0,)] * size for _ in range(size)]
    for shape, (r, g, b) in painted:
        x0, y0, x1, y1 = shape.box
        for py in range(max(0, int(y0 * scale + offset) - 1), min(size, int(y1 * scale + offset) + 2)):
            row = pixels[py]
            for px in range(max(0, int(x0 * scale + offset) - 1), min(size, int(x1 * scale + offset) + 2)):
                d = shape.distance((px + 0.5 - offset) / scale, (py + 0.5 - offset) / scale) * scale
                cover = max(0.0, min(1.0, 0.5 - d))
                if cover <= 0:
                    continue
                dr, dg, db, da = row[px]
                a = cover + da * (1 - cover)
                row[px] = ((r * cover + dr * da * (1 - cover)) / a, (g * cover + dg * da * (1 - cover)) / a,
                           (b * cover + db * da * (1 - cover)) / a, a)
    return pixels


def png(pixels):
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes(round(max(0.0, min(1.0, v)) * 255) for v in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def icons(svg_path, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, size, maskable in ICONS:
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(png(draw(svg_path, size, maskable)))


def worker(template, site):
    # Everything the page loads, the worker itself aside; its version is a digest of all of it, so any
    # change to any file names a new cache and the new worker drops the old one whole.
    files = sorted(name for name in os.listdir(site)
                   if os.path.isfile(os.path.join(site, name)) and name != "sw.js" and not name.startswith("."))
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16])
    text = text.replace("@FILES@", ", ".join("'./" + ("" if name == "index.html" else name) + "'"
                                               for name in files))
    target = os.path.join(site, "sw.js")
    # Rewritten only on a change, so that the browser sees the same worker byte for byte otherwise.
    if not os.path.exists(target) or open(target, encoding="utf-8").read() != text:
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("icons", "worker"):
        sys.exit("usage: app_files.py icons SVG OUT_DIR | worker TEMPLATE SITE")
    (icons if sys.argv[1] == "icons" else worker)(sys.argv[2], sys.argv[3])
