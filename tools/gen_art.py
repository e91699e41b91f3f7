#!/usr/bin/env python3
"""Writes the game's placeholder art: the sprite atlases assets/UI/<Atlas>.png
with their indexes assets/UI/<Atlas>.atlas.json (sprite name -> pixel
rectangle from the image's top left, optional 9-slice border), and the whole
textures the tables name (rooms, story backgrounds) under assets/Textures/.

Plain shapes, drawn with signed distance fields and written with zlib; only
the standard library is needed. The files are committed; run this only to
change them:
    python3 tools/gen_art.py

Sprite names come from the config tables where the tables name them (dress-up
images and icons, decoration icons, task pictures, wheel icons, room and
story textures) and from the fixed names the screens use (tile faces,
buttons, frames, icons, logos).
"""
import json
import math
import os
import re
import struct
import sys
import zlib

from config_table_text import CONFIG, columns

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
UI_OUT = os.path.join(ROOT, "assets", "UI")
TEX_OUT = os.path.join(ROOT, "assets", "Textures")

# --------------------------------------------------------------------------
# PNG


def write_png(path, width, height, rgba):
    """rgba: bytes, 4 per pixel, top row first."""
    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter: zlib alone packs flat art well
        raw += rgba[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# --------------------------------------------------------------------------
# Colours


def hexc(text, a=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, a)


def mix(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(4))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1, c[3]), t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0, c[3]), t)


WHITE = (1, 1, 1, 1)
BLACK = (0, 0, 0, 1)
INK = hexc("#3b2f2f")
CREAM = hexc("#fff6e0")
GOLD = hexc("#ffc531")
SKIN = hexc("#f6cfb0")

# --------------------------------------------------------------------------
# Shapes: a distance function (negative inside, in pixels) and a bounding box.


class Shape:
    def __init__(self, d, box):
        self.d = d
        self.box = box  # x0, y0, x1, y1

    def __or__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: min(a(x, y), b(x, y)), union_box(self.box, other.box))

    def __sub__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def __and__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: max(a(x, y), b(x, y)), self.box)

    def grow(self, r):
        a = self.d
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: a(x, y) - r, (x0 - r, y0 - r, x1 + r, y1 + r))

    def shell(self, w):
        """A band of width 2w along the outline."""
        a = self.d
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: abs(a(x, y)) - w, (x0 - w, y0 - w, x1 + w, y1 + w))

    def moved(self, dx, dy):
        a = self.d
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: a(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))


def union_box(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    # An approximation good enough for anti-aliasing.
    def d(x, y):
        nx, ny = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(nx, ny)
        if k == 0:
            return -min(rx, ry)
        return (k - 1) * min(rx, ry)

    return Shape(d, (cx - rx, cy - ry, cx + rx, cy + ry))


def rbox(cx, cy, hw, hh, r=0):
    r = min(r, hw, hh)

    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return Shape(d, (cx - hw, cy - hh, cx + hw, cy + hh))


def rect(x0, y0, x1, y1, r=0):
    return rbox((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, r)


def polygon(points):
    pts = list(points)
    n = len(pts)

    def d(x, y):
        best = float("inf")
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            ll = ex * ex + ey * ey
            t = 0 if ll == 0 else max(0.0, min(1.0, (wx * ex + wy * ey) / ll))
            dx, dy = wx - ex * t, wy - ey * t
            dd = dx * dx + dy * dy
            if dd < best:
                best = dd
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        dist = math.sqrt(best)
        return -dist if inside else dist

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(d, (min(xs), min(ys), max(xs), max(ys)))


def segment(x1, y1, x2, y2, w):
    def d(x, y):
        ex, ey = x2 - x1, y2 - y1
        ll = ex * ex + ey * ey
        t = 0 if ll == 0 else max(0.0, min(1.0, ((x - x1) * ex + (y - y1) * ey) / ll))
        return math.hypot(x - x1 - ex * t, y - y1 - ey * t) - w

    return Shape(d, (min(x1, x2) - w, min(y1, y2) - w, max(x1, x2) + w, max(y1, y2) + w))


def regular(cx, cy, r, n, rot=-90):
    return polygon(
        (cx + r * math.cos(math.radians(rot + 360 * i / n)),
         cy + r * math.sin(math.radians(rot + 360 * i / n))) for i in range(n))


def star(cx, cy, r, n=5, inner=0.45, rot=-90):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + 180 * i / n)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts)


def heart(cx, cy, s):
    lobe = s * 0.3
    left = circle(cx - s * 0.24, cy - s * 0.14, lobe)
    right = circle(cx + s * 0.24, cy - s * 0.14, lobe)
    point = polygon([(cx - s * 0.52, cy - s * 0.05), (cx + s * 0.52, cy - s * 0.05),
                     (cx, cy + s * 0.5)])
    return left | right | point


def arc(cx, cy, r, w, a0, a1):
    """A ring segment from angle a0 to a1 (degrees, clockwise on screen since y is down)."""
    ring = circle(cx, cy, r).shell(w)
    mid = math.radians((a0 + a1) / 2)
    half = math.radians((a1 - a0) / 2)

    def d(x, y):
        base = ring.d(x, y)
        ang = math.atan2(y - cy, x - cx) - mid
        ang = (ang + math.pi) % (2 * math.pi) - math.pi
        if abs(ang) <= half:
            return base
        # Distance to the nearer end cap.
        ends = []
        for a in (mid - half, mid + half):
            ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
            ends.append(math.hypot(x - ex, y - ey) - w)
        return min(ends)

    return Shape(d, (cx - r - w, cy - r - w, cx + r + w, cy + r + w))


# --------------------------------------------------------------------------
# Canvas: straight-alpha RGBA in floats, "over" compositing.


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def fill(self, shape, color, soft=1.0):
        x0, y0, x1, y1 = shape.box
        xa = max(0, int(math.floor(x0 - 2)))
        ya = max(0, int(math.floor(y0 - 2)))
        xb = min(self.w, int(math.ceil(x1 + 2)))
        yb = min(self.h, int(math.ceil(y1 + 2)))
        d = shape.d
        block = 8
        # Distances change by at most about one per pixel, so a block whose
        # centre lies far enough inside or outside is wholly so.
        margin = 1.5 * block * 0.7072 + soft
        for by in range(ya, yb, block):
            ey = min(by + block, yb)
            for bx in range(xa, xb, block):
                ex = min(bx + block, xb)
                dc = d((bx + ex) / 2, (by + ey) / 2)
                if dc > margin:
                    continue
                self._fill_block(d, color, soft, bx, by, ex, ey, dc < -margin)

    def _fill_block(self, d, color, soft, xa, ya, xb, yb, solid):
        cr, cg, cb, ca = color
        px = self.px
        w = self.w
        for y in range(ya, yb):
            fy = y + 0.5
            row = y * w
            for x in range(xa, xb):
                if solid:
                    cov = 1.0
                else:
                    dist = d(x + 0.5, fy)
                    if dist >= soft * 0.5:
                        continue
                    cov = 1.0 if dist <= -soft * 0.5 else 0.5 - dist / soft
                a = ca * cov
                p = px[row + x]
                oa = p[3]
                na = a + oa * (1 - a)
                if na <= 0:
                    continue
                k = oa * (1 - a)
                p[0] = (cr * a + p[0] * k) / na
                p[1] = (cg * a + p[1] * k) / na
                p[2] = (cb * a + p[2] * k) / na
                p[3] = na

    def paste(self, other, ox, oy):
        for y in range(other.h):
            ty = y + oy
            if ty < 0 or ty >= self.h:
                continue
            for x in range(other.w):
                tx = x + ox
                if tx < 0 or tx >= self.w:
                    continue
                s = other.px[y * other.w + x]
                if s[3] <= 0:
                    continue
                p = self.px[ty * self.w + tx]
                a = s[3]
                na = a + p[3] * (1 - a)
                k = p[3] * (1 - a)
                for i in range(3):
                    p[i] = (s[i] * a + p[i] * k) / na
                p[3] = na

    def mapped(self, fn):
        c = Canvas(self.w, self.h)
        c.px = [fn(list(p)) for p in self.px]
        return c

    def to_bytes(self):
        # Every value stays within [0, 1]: colours are mixed, never pushed out.
        return bytes(int(v * 255 + 0.5) for p in self.px for v in p)


def greyed(canvas, dim=0.62):
    def f(p):
        g = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]
        v = (g * 0.7 + 0.3 * 0.5) * dim + 0.12
        return [v, v, v * 1.02, p[3]]

    return canvas.mapped(f)


# --------------------------------------------------------------------------
# A small block font (5 x 7) for labels and logos.

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "?": ["01110", "10001", "00001", "00110", "00100", "00000", "00100"],
    ".": ["00000", "00000", "00000", "00000", "00000", "00000", "00100"],
    " ": ["00000"] * 7,
}


def text_width(text, cell):
    return len(text) * 6 * cell - cell


def draw_text(canvas, text, cx, cy, cell, color, outline=None):
    """Block letters centred on (cx, cy); cell is one font pixel."""
    # Whole pixels: letter cells then meet without seams.
    cell = max(1, int(round(cell)))
    x = round(cx - text_width(text, cell) / 2)
    y = round(cy - 3.5 * cell)
    boxes = []
    for ch in text.upper():
        rows = FONT.get(ch, FONT["?"])
        for r, bits in enumerate(rows):
            for c, bit in enumerate(bits):
                if bit == "1":
                    bx = x + c * cell
                    by = y + r * cell
                    boxes.append(rect(bx, by, bx + cell, by + cell))
        x += 6 * cell
    # Each letter pixel is filled as its own box: cheaper than their union.
    if outline:
        for b in boxes:
            canvas.fill(b.grow(cell * 0.35), outline)
    for b in boxes:
        canvas.fill(b, color)


# --------------------------------------------------------------------------
# Atlases


class Atlas:
    def __init__(self, name, width):
        self.name = name
        self.width = width
        self.sprites = []  # (name, canvas, border)

    def add(self, name, canvas, border=None):
        self.sprites.append((name, canvas, border))

    def write(self):
        pad = 2
        order = sorted(self.sprites, key=lambda s: (-s[1].h, s[0]))
        x = y = pad
        shelf = 0
        places = {}
        for name, c, border in order:
            if c.w + 2 * pad > self.width:
                raise SystemExit(f"{name} is wider than atlas {self.name}")
            if x + c.w + pad > self.width:
                x = pad
                y += shelf + pad
                shelf = 0
            places[name] = (x, y)
            x += c.w + pad
            shelf = max(shelf, c.h)
        height = y + shelf + pad
        height = (height + 3) // 4 * 4
        sheet = bytearray(self.width * height * 4)
        index = {}
        for name, c, border in sorted(self.sprites, key=lambda s: s[0]):
            px, py = places[name]
            data = c.to_bytes()
            for row in range(c.h):
                start = ((py + row) * self.width + px) * 4
                sheet[start:start + c.w * 4] = data[row * c.w * 4:(row + 1) * c.w * 4]
            entry = {"rect": [px, py, c.w, c.h]}
            if border:
                entry["border"] = list(border)
            index[name] = entry
        write_png(os.path.join(UI_OUT, self.name + ".png"), self.width, height, bytes(sheet))
        with open(os.path.join(UI_OUT, self.name + ".atlas.json"), "w") as f:
            json.dump({"texture": self.name + ".png", "sprites": index}, f, indent=1, sort_keys=True)
            f.write("\n")
        print(f"UI/{self.name}: {len(index)} sprites, {self.width} x {height}")


def write_texture(path, canvas):
    write_png(os.path.join(TEX_OUT, path + ".png"), canvas.w, canvas.h, canvas.to_bytes())


# --------------------------------------------------------------------------
# Config tables: the sprite names they hold.


def table_columns(table):
    return [name for name, _ in columns(table)]


def table_rows(table):
    rows = []
    for fname in sorted(os.listdir(CONFIG)):
        if not fname.endswith(".txt"):
            continue
        base = fname[:-4]
        if base != table and not base.startswith(table + "@"):
            continue
        text = open(os.path.join(CONFIG, fname), encoding="utf-8").read()
        for rec in text.split("%-%\n"):
            rec = rec.removesuffix("%-%").strip("\n")
            if rec.strip():
                rows.append(rec.split("%^%"))
    return rows


def table_values(table, column, split=","):
    cols = table_columns(table)
    i = cols.index(column) + 1
    out = set()
    for r in table_rows(table):
        if len(r) > i and r[i]:
            for v in r[i].split(split):
                if v:
                    out.add(v)
    return sorted(out)


# --------------------------------------------------------------------------
# Tiles

TILE_KINDS = 12
TILE_SETS = 4
FACE = 84  # face sprite size

# Twelve colours apart in hue and lightness, one per kind; the season sets
# shift them a little so a set reads as a set.
KIND_COLOURS = ["#e53935", "#fb8c00", "#fdd835", "#7cb342", "#00897b", "#29b6f6",
                "#3949ab", "#8e24aa", "#f06292", "#8d6e63", "#546e7a", "#2e7d32"]
SET_TINT = [("#ffffff", 0.0), ("#fff59d", 0.12), ("#ff7043", 0.12), ("#b3e5fc", 0.18)]


def kind_shape(kind, cx, cy, s):
    """Twelve shapes that differ in outline, not only in colour."""
    r = s / 2
    if kind == 1:
        return circle(cx, cy, r * 0.9)
    if kind == 2:
        return rbox(cx, cy, r * 0.78, r * 0.78, r * 0.16)
    if kind == 3:
        return regular(cx, cy + r * 0.12, r * 1.0, 3)
    if kind == 4:
        return polygon([(cx, cy - r), (cx + r * 0.8, cy), (cx, cy + r), (cx - r * 0.8, cy)])
    if kind == 5:
        return star(cx, cy + r * 0.06, r * 1.0)
    if kind == 6:
        return heart(cx, cy, s * 0.98)
    if kind == 7:
        return regular(cx, cy, r * 0.92, 6, rot=0)
    if kind == 8:
        return rbox(cx, cy, r * 0.9, r * 0.3, r * 0.08) | rbox(cx, cy, r * 0.3, r * 0.9, r * 0.08)
    if kind == 9:
        return circle(cx, cy, r * 0.9) - circle(cx + r * 0.42, cy - r * 0.22, r * 0.7)
    if kind == 10:
        return circle(cx, cy, r * 0.88) - circle(cx, cy, r * 0.42)
    if kind == 11:
        return circle(cx, cy + r * 0.28, r * 0.62) | polygon(
            [(cx - r * 0.56, cy + r * 0.05), (cx, cy - r * 0.95), (cx + r * 0.56, cy + r * 0.05)])
    if kind == 12:
        petals = circle(cx, cy - r * 0.45, r * 0.42)
        for dx, dy in ((r * 0.45, 0), (0, r * 0.45), (-r * 0.45, 0)):
            petals = petals | circle(cx + dx, cy + dy, r * 0.42)
        return petals | circle(cx, cy, r * 0.4)
    raise ValueError(kind)


def tile_face(kind, tset):
    c = Canvas(FACE, FACE)
    tint, amount = SET_TINT[tset - 1]
    base = mix(hexc(KIND_COLOURS[kind - 1]), hexc(tint), amount)
    cx = cy = FACE / 2
    shape = kind_shape(kind, cx, cy, FACE * 0.8)
    c.fill(shape.grow(3), darker(base, 0.45))
    c.fill(shape, base)
    # Each season marks its faces with its own inner detail.
    if tset == 1:
        c.fill(circle(cx - FACE * 0.14, cy - FACE * 0.16, FACE * 0.08), (1, 1, 1, 0.55))
    elif tset == 2:
        c.fill(kind_shape(kind, cx, cy, FACE * 0.5).shell(1.6), (1, 1, 1, 0.8))
    elif tset == 3:
        c.fill(circle(cx, cy + (FACE * 0.06 if kind in (3, 11) else 0), FACE * 0.09),
               (1, 1, 1, 0.85))
    else:
        c.fill(shape & segment(cx - FACE, cy + FACE * 0.3, cx + FACE, cy - FACE * 0.3, 3.2),
               (1, 1, 1, 0.7))
    return c


def tile_special():
    c = Canvas(FACE, FACE)
    cx = cy = FACE / 2
    s = star(cx, cy + 2, FACE * 0.44, 6, 0.5)
    c.fill(s.grow(3), darker(GOLD, 0.5))
    c.fill(s, GOLD)
    c.fill(circle(cx, cy + 2, FACE * 0.15), hexc("#e53935"))
    c.fill(circle(cx - 4, cy - 2, FACE * 0.05), (1, 1, 1, 0.8))
    return c


def question_mark(c, cx, cy, s, color):
    c.fill(arc(cx, cy - s * 0.18, s * 0.22, s * 0.08, 180, 400), color)
    c.fill(segment(cx + s * 0.05, cy + s * 0.02, cx, cy + s * 0.16, s * 0.08), color)
    c.fill(circle(cx, cy + s * 0.36, s * 0.09), color)


def tile_board(color, edge):
    w, h = 104, 112
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2 + 4, w / 2 - 2, h / 2 - 6, 16), edge)
    c.fill(rbox(w / 2, h / 2 - 3, w / 2 - 2, h / 2 - 5, 16), color)
    c.fill(rbox(w / 2, h / 2 - 3, w / 2 - 8, h / 2 - 11, 12).shell(1), (1, 1, 1, 0.5))
    return c


def build_tiles():
    atlas = Atlas("Tiles", 1024)
    for tset in range(1, TILE_SETS + 1):
        for kind in range(1, TILE_KINDS + 1):
            face = tile_face(kind, tset)
            name = f"tile_season{tset:02d}_{kind}"
            atlas.add(name, face)
            atlas.add(name + "_unactive", greyed(face))
    special = tile_special()
    atlas.add("S01", special)
    atlas.add("S01_unactive", greyed(special))
    atlas.add("baseboard", tile_board(CREAM, hexc("#c9a66b")))
    atlas.add("baseboard_grey", tile_board(hexc("#9e9e9e"), hexc("#616161")))
    atlas.add("questionboard", tile_board(hexc("#d1c4e9"), hexc("#7e57c2")))
    q = Canvas(FACE, FACE)
    question_mark(q, FACE / 2, FACE / 2, FACE, hexc("#5e35b1"))
    atlas.add("tile_question", q)
    atlas.add("tile_question_unactive", greyed(q))
    # The tray and its slots.
    tray = Canvas(120, 120)
    tray.fill(rbox(60, 60, 56, 56, 18), hexc("#8d6e63"))
    tray.fill(rbox(60, 58, 50, 50, 14), hexc("#d7ccc8"))
    atlas.add("tray_slot", tray, (40, 40, 40, 40))
    # One slot's mark: a sunken cell a tile settles into.
    mark = Canvas(104, 112)
    mark.fill(rbox(52, 56, 50, 54, 16), hexc("#a1887f"))
    mark.fill(rbox(52, 59, 46, 50, 13), hexc("#bcaaa4"))
    mark.fill(rbox(52, 56, 46, 50, 13).shell(2), (1, 1, 1, 0.35))
    atlas.add("tray_mark", mark)
    atlas.write()


# --------------------------------------------------------------------------
# Editor


def build_editor():
    atlas = Atlas("Editor", 512)
    size = 56
    # Kinds 1-12 filled, 13-24 outlined (the brushes); 25-48, which only the
    # dealing preview gives, on a grey ground.
    for k in range(1, 49):
        c = Canvas(size, size)
        kind = (k - 1) % 12 + 1
        colour = hexc(KIND_COLOURS[kind - 1])
        ground = CREAM if k <= 24 else hexc("#cfd8dc")
        c.fill(rbox(size / 2, size / 2, size / 2 - 1, size / 2 - 1, 8), ground)
        shape = kind_shape(kind, size / 2, size / 2 - 3, size * 0.62)
        if k <= 12 or k > 24:
            c.fill(shape, colour)
        else:
            c.fill(shape.shell(2.5), colour)
        draw_text(c, str(k), size - 10, size - 8, 1.4, INK)
        atlas.add(f"BaseIcon_{k}", c)
    white = Canvas(16, 16, (1, 1, 1, 1))
    atlas.add("white", white, (4, 4, 4, 4))
    # Widget faces, white so that the screen's colours tint them: a cell
    # (a rounded square with a darker rim) and a button (a pill with a lip).
    cell = Canvas(64, 64)
    cell.fill(rbox(32, 32, 31, 31, 12), (0.72, 0.72, 0.72, 1))
    cell.fill(rbox(32, 32, 27, 27, 9), (1, 1, 1, 1))
    atlas.add("cell", cell, (16, 16, 16, 16))
    face = Canvas(64, 48)
    face.fill(rbox(32, 25, 31, 22, 14), (0.62, 0.62, 0.62, 1))
    face.fill(rbox(32, 22, 31, 21, 14), (1, 1, 1, 1))
    face.fill(rbox(32, 14, 24, 6, 6), (1, 1, 1, 0.6))
    atlas.add("button", face, (18, 18, 18, 18))
    atlas.write()


# --------------------------------------------------------------------------
# Interface atlas


def button(color, w=180, h=84):
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2 + 3, w / 2 - 2, h / 2 - 5, 24), darker(color, 0.4))
    c.fill(rbox(w / 2, h / 2 - 2, w / 2 - 2, h / 2 - 6, 24), color)
    c.fill(rbox(w / 2, h / 2 - 12, w / 2 - 14, h / 4 - 6, 12), (1, 1, 1, 0.25))
    return c


def round_button(color, glyph):
    s = 88
    c = Canvas(s, s)
    c.fill(circle(s / 2, s / 2 + 3, s / 2 - 3), darker(color, 0.4))
    c.fill(circle(s / 2, s / 2 - 1, s / 2 - 5), color)
    glyph(c, s / 2, s / 2 - 1, s)
    return c


def glyph_close(c, cx, cy, s):
    k = s * 0.2
    c.fill(segment(cx - k, cy - k, cx + k, cy + k, s * 0.06) |
           segment(cx - k, cy + k, cx + k, cy - k, s * 0.06), WHITE)


def glyph_plus(c, cx, cy, s):
    k = s * 0.22
    c.fill(segment(cx - k, cy, cx + k, cy, s * 0.06) | segment(cx, cy - k, cx, cy + k, s * 0.06),
           WHITE)


def glyph_back(c, cx, cy, s):
    k = s * 0.2
    c.fill(segment(cx - k, cy, cx + k, cy, s * 0.06) | segment(cx - k, cy, cx, cy - k, s * 0.06) |
           segment(cx - k, cy, cx, cy + k, s * 0.06), WHITE)


def glyph_play(c, cx, cy, s):
    k = s * 0.22
    c.fill(polygon([(cx - k * 0.7, cy - k), (cx + k, cy), (cx - k * 0.7, cy + k)]), WHITE)


def panel(fill, edge, w=160, h=160, r=36, lip=6):
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 2, h / 2 - 2, r), edge)
    c.fill(rbox(w / 2, h / 2 - lip / 2, w / 2 - lip - 2, h / 2 - lip - 2, r - lip), fill)
    return c


def bubble(flip):
    w, h = 200, 150
    c = Canvas(w, h)
    body = rbox(w / 2, 60, w / 2 - 4, 56, 36)
    tx = 50 if not flip else w - 50
    tail = polygon([(tx - 18, 100), (tx + 18, 100), (tx + (-26 if not flip else 26), 146)])
    c.fill((body | tail).grow(3), hexc("#6d4c41"))
    c.fill(body | tail, WHITE)
    return c


def icon_canvas(s=72):
    return Canvas(s, s), s / 2, s / 2, s


def icon_coin():
    c, cx, cy, s = icon_canvas()
    c.fill(circle(cx, cy + 2, s * 0.42), darker(GOLD, 0.4))
    c.fill(circle(cx, cy - 1, s * 0.42), GOLD)
    c.fill(circle(cx, cy - 1, s * 0.3).shell(2), darker(GOLD, 0.25))
    draw_text(c, "G", cx, cy - 1, s * 0.055, darker(GOLD, 0.45))
    return c


def icon_crystal():
    c, cx, cy, s = icon_canvas()
    gem = polygon([(cx - s * 0.36, cy - s * 0.12), (cx - s * 0.2, cy - s * 0.34),
                   (cx + s * 0.2, cy - s * 0.34), (cx + s * 0.36, cy - s * 0.12),
                   (cx, cy + s * 0.4)])
    c.fill(gem.grow(2), hexc("#1565c0"))
    c.fill(gem, hexc("#4fc3f7"))
    c.fill(polygon([(cx - s * 0.2, cy - s * 0.12), (cx + s * 0.2, cy - s * 0.12), (cx, cy + s * 0.3)]),
           hexc("#81d4fa"))
    return c


def icon_heart(infinite=False):
    c, cx, cy, s = icon_canvas()
    h = heart(cx, cy + 2, s * 0.86)
    c.fill(h.grow(2), hexc("#b71c1c"))
    c.fill(h, hexc("#ef5350"))
    if infinite:
        c.fill(circle(cx - 7, cy - 2, 6).shell(2) | circle(cx + 7, cy - 2, 6).shell(2), WHITE)
    else:
        c.fill(circle(cx - s * 0.17, cy - s * 0.1, s * 0.07), (1, 1, 1, 0.6))
    return c


def icon_heart_broken(s=144):
    """A heart split by a zigzag crack, its halves apart and drooping: a loss."""
    c = Canvas(s, s)
    cx, cy = s / 2, s / 2 + 4
    h = heart(cx, cy, s * 0.82)
    zig = [(cx + 4, cy - s * 0.32), (cx - 8, cy - s * 0.12), (cx + 8, cy + s * 0.04),
           (cx - 6, cy + s * 0.2), (cx + 2, cy + s * 0.42)]
    left = polygon([(0, 0)] + zig + [(0, s)])
    right = polygon([(s, 0)] + zig + [(s, s)])
    for half, dx, dy in ((h & left, -7, 3), (h & right, 7, -1)):
        part = half.moved(dx, dy)
        c.fill(part.grow(3), hexc("#7f1d1d"))
        c.fill(part, hexc("#d35c5c"))
    c.fill(circle(cx - s * 0.2 - 7, cy - s * 0.12, s * 0.06), (1, 1, 1, 0.5))
    return c


def icon_star():
    c, cx, cy, s = icon_canvas()
    st = star(cx, cy + 2, s * 0.44)
    c.fill(st.grow(2), darker(GOLD, 0.45))
    c.fill(st, GOLD)
    return c


def icon_gift():
    c, cx, cy, s = icon_canvas()
    c.fill(rbox(cx, cy + 8, s * 0.36, s * 0.24, 4), hexc("#e53935"))
    c.fill(rbox(cx, cy - 10, s * 0.42, s * 0.1, 4), hexc("#c62828"))
    c.fill(rect(cx - 5, cy - 18, cx + 5, cy + 26), GOLD)
    c.fill(circle(cx - 10, cy - 22, 8).shell(2.5) | circle(cx + 10, cy - 22, 8).shell(2.5), GOLD)
    return c


def icon_gear():
    c, cx, cy, s = icon_canvas()
    teeth = circle(cx, cy, s * 0.3)
    for i in range(8):
        a = math.radians(i * 45)
        teeth = teeth | rbox(cx + math.cos(a) * s * 0.33, cy + math.sin(a) * s * 0.33, 6, 6, 2)
    gear = teeth - circle(cx, cy, s * 0.13)
    c.fill(gear.grow(3), hexc("#263238"))
    c.fill(gear, hexc("#fafafa"))
    c.fill((circle(cx, cy, s * 0.22) - circle(cx, cy, s * 0.13)).moved(0, 1), hexc("#cfd8dc"))
    return c


def icon_bulb():
    c, cx, cy, s = icon_canvas()
    bulb = circle(cx, cy - 6, s * 0.3) | rect(cx - 10, cy + 4, cx + 10, cy + 20, 3)
    c.fill(bulb.grow(2), hexc("#f57f17"))
    c.fill(bulb, hexc("#ffee58"))
    c.fill(rect(cx - 11, cy + 18, cx + 11, cy + 28, 3), hexc("#78909c"))
    return c


def icon_undo():
    c, cx, cy, s = icon_canvas()
    a = arc(cx + 2, cy + 4, s * 0.25, 4.5, 200, 470)
    head = polygon([(cx - 26, cy - 6), (cx - 6, cy - 14), (cx - 20, cy + 10)])
    c.fill((a | head).grow(2), hexc("#0d47a1"))
    c.fill(a | head, hexc("#42a5f5"))
    return c


def icon_shuffle():
    c, cx, cy, s = icon_canvas()
    a1 = arc(cx, cy, s * 0.26, 4.5, 200, 340)
    a2 = arc(cx, cy, s * 0.26, 4.5, 20, 160)
    h1 = polygon([(cx + 14, cy - 26), (cx + 30, cy - 12), (cx + 12, cy - 4)])
    h2 = polygon([(cx - 14, cy + 26), (cx - 30, cy + 12), (cx - 12, cy + 4)])
    shape = a1 | a2 | h1 | h2
    c.fill(shape.grow(2), hexc("#1b5e20"))
    c.fill(shape, hexc("#66bb6a"))
    return c


def icon_lock():
    c, cx, cy, s = icon_canvas()
    c.fill(arc(cx, cy - 6, 13, 4, 180, 360) | segment(cx - 13, cy - 6, cx - 13, cy, 4) |
           segment(cx + 13, cy - 6, cx + 13, cy, 4), hexc("#78909c"))
    c.fill(rbox(cx, cy + 12, 22, 16, 5), GOLD)
    c.fill(circle(cx, cy + 10, 4) | rect(cx - 2, cy + 10, cx + 2, cy + 20), darker(GOLD, 0.5))
    return c


def icon_check():
    c, cx, cy, s = icon_canvas()
    c.fill(circle(cx, cy, s * 0.42), hexc("#43a047"))
    c.fill(segment(cx - 14, cy, cx - 4, cy + 11, 4.5) | segment(cx - 4, cy + 11, cx + 16, cy - 12, 4.5),
           WHITE)
    return c


def icon_video():
    c, cx, cy, s = icon_canvas()
    c.fill(rbox(cx, cy, s * 0.42, s * 0.3, 8), hexc("#7b1fa2"))
    glyph_play(c, cx + 2, cy, s * 0.9)
    return c


def icon_bomb():
    c, cx, cy, s = icon_canvas()
    c.fill(circle(cx - 2, cy + 6, s * 0.32), hexc("#263238"))
    c.fill(segment(cx + 10, cy - 12, cx + 20, cy - 24, 3), hexc("#8d6e63"))
    c.fill(star(cx + 22, cy - 27, 8, 6, 0.4), hexc("#ff9800"))
    c.fill(circle(cx - 10, cy - 2, 5), (1, 1, 1, 0.4))
    return c


def icon_slot():
    c, cx, cy, s = icon_canvas()
    c.fill(rbox(cx, cy, s * 0.38, s * 0.38, 8), hexc("#8d6e63"))
    c.fill(rbox(cx, cy, s * 0.3, s * 0.3, 6), hexc("#d7ccc8"))
    glyph_plus(c, cx, cy, s * 0.9)
    return c


def icon_sound(on, music=False):
    c, cx, cy, s = icon_canvas()
    col = hexc("#5c6bc0")
    if music:
        c.fill(circle(cx - 10, cy + 14, 8) | circle(cx + 14, cy + 8, 8) |
               segment(cx - 3, cy + 14, cx - 3, cy - 18, 3) |
               segment(cx + 21, cy + 8, cx + 21, cy - 24, 3) |
               segment(cx - 3, cy - 18, cx + 21, cy - 24, 4), col)
    else:
        c.fill(polygon([(cx - 22, cy - 8), (cx - 10, cy - 8), (cx + 4, cy - 22), (cx + 4, cy + 22),
                        (cx - 10, cy + 8), (cx - 22, cy + 8)]), col)
        if on:
            c.fill(arc(cx + 4, cy, 14, 3, -50, 50) | arc(cx + 4, cy, 24, 3, -50, 50), col)
    if not on:
        c.fill(segment(cx - 24, cy - 24, cx + 24, cy + 24, 4), hexc("#e53935"))
    return c


def icon_vibrate(on):
    c, cx, cy, s = icon_canvas()
    col = hexc("#26a69a")
    c.fill(rbox(cx, cy, 14, 24, 4).shell(2.5), col)
    c.fill(segment(cx - 24, cy - 10, cx - 24, cy + 10, 2.5) | segment(cx + 24, cy - 10, cx + 24, cy + 10, 2.5),
           col)
    if not on:
        c.fill(segment(cx - 24, cy - 24, cx + 24, cy + 24, 4), hexc("#e53935"))
    return c


def icon_home():
    c, cx, cy, s = icon_canvas()
    house = polygon([(cx, cy - 28), (cx + 28, cy - 2), (cx + 20, cy - 2), (cx + 20, cy + 26),
                     (cx - 20, cy + 26), (cx - 20, cy - 2), (cx - 28, cy - 2)])
    c.fill(house.grow(2), hexc("#6d4c41"))
    c.fill(house, hexc("#ffcc80"))
    c.fill(rect(cx - 7, cy + 8, cx + 7, cy + 26, 2), hexc("#8d6e63"))
    return c


def icon_task():
    c, cx, cy, s = icon_canvas()
    c.fill(rbox(cx, cy + 2, 22, 28, 4), hexc("#8d6e63"))
    c.fill(rbox(cx, cy + 4, 17, 22, 2), CREAM)
    c.fill(rbox(cx, cy - 24, 9, 5, 2), hexc("#546e7a"))
    for i in range(3):
        c.fill(rect(cx - 11, cy - 6 + i * 10, cx + 11, cy - 3 + i * 10, 1), hexc("#90a4ae"))
    return c


def icon_wheel():
    c, cx, cy, s = icon_canvas()
    cols = ["#ef5350", "#ffca28", "#66bb6a", "#42a5f5", "#ab47bc", "#ffa726"]
    for i, col in enumerate(cols):
        a0 = math.radians(i * 60 - 90)
        a1 = math.radians(i * 60 - 30)
        c.fill(polygon([(cx, cy), (cx + 30 * math.cos(a0), cy + 30 * math.sin(a0)),
                        (cx + 30 * math.cos((a0 + a1) / 2) * 1.02, cy + 30 * math.sin((a0 + a1) / 2) * 1.02),
                        (cx + 30 * math.cos(a1), cy + 30 * math.sin(a1))]), hexc(col))
    c.fill(circle(cx, cy, 31).shell(2.5), hexc("#6d4c41"))
    c.fill(circle(cx, cy, 6), WHITE)
    return c


def icon_bag():
    c, cx, cy, s = icon_canvas()
    c.fill(arc(cx, cy - 8, 12, 3, 180, 360), hexc("#6d4c41"))
    c.fill(rbox(cx, cy + 10, 24, 20, 6), hexc("#ff7043"))
    return c


def icon_user():
    c, cx, cy, s = icon_canvas()
    c.fill(circle(cx, cy - 10, 12) | ellipse(cx, cy + 22, 22, 14), hexc("#5c6bc0"))
    return c


def icon_info():
    c, cx, cy, s = icon_canvas()
    c.fill(circle(cx, cy, s * 0.42), hexc("#1e88e5"))
    c.fill(circle(cx, cy - 14, 4) | rect(cx - 3.5, cy - 5, cx + 3.5, cy + 18, 2), WHITE)
    return c


def icon_rate():
    c = icon_star()
    return c


def icon_ads_off():
    c, cx, cy, s = icon_canvas()
    c.fill(rbox(cx, cy, 28, 18, 5), hexc("#78909c"))
    draw_text(c, "AD", cx, cy, 3, WHITE)
    c.fill(segment(cx - 26, cy - 26, cx + 26, cy + 26, 4), hexc("#e53935"))
    return c


def picture(color, label, w=140, h=140):
    """A framed picture with a short label: task and change icons."""
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 22), darker(color, 0.35))
    c.fill(rbox(w / 2, h / 2 - 3, w / 2 - 7, h / 2 - 8, 18), color)
    words = label.upper().split()
    cell = 3.2 if max(len(wd) for wd in words) <= 6 else 2.4
    for i, wd in enumerate(words[:3]):
        draw_text(c, wd, w / 2, h / 2 + (i - (len(words[:3]) - 1) / 2) * 9 * cell, cell, WHITE,
                  darker(color, 0.5))
    return c


# Pictures of what a task changes, one shape each, drawn in white with a
# dark outline over the picture's colour (u is a unit of the picture's
# short side, so each shape fits both the square and the wide pictures).


def glyph_sofa(cx, cy, u):
    back = rbox(cx, cy - 0.12 * u, 0.3 * u, 0.14 * u, 0.05 * u)
    seat = rbox(cx, cy + 0.08 * u, 0.3 * u, 0.09 * u, 0.04 * u)
    arms = rbox(cx - 0.34 * u, cy, 0.07 * u, 0.18 * u, 0.05 * u) | \
        rbox(cx + 0.34 * u, cy, 0.07 * u, 0.18 * u, 0.05 * u)
    legs = rect(cx - 0.34 * u, cy + 0.16 * u, cx - 0.28 * u, cy + 0.26 * u) | \
        rect(cx + 0.28 * u, cy + 0.16 * u, cx + 0.34 * u, cy + 0.26 * u)
    return back | seat | arms | legs


def glyph_carpet(cx, cy, u):
    mat = rbox(cx, cy, 0.3 * u, 0.2 * u, 0.03 * u)
    pattern = polygon([(cx, cy - 0.13 * u), (cx + 0.18 * u, cy), (cx, cy + 0.13 * u),
                       (cx - 0.18 * u, cy)])
    fringe = None
    for i in range(6):
        y = cy - 0.17 * u + i * 0.068 * u
        for side in (-1, 1):
            f = segment(cx + side * 0.3 * u, y, cx + side * 0.39 * u, y, 0.018 * u)
            fringe = f if fringe is None else fringe | f
    return (mat - pattern.shell(0.025 * u)) | fringe


def glyph_bed(cx, cy, u):
    head = rbox(cx - 0.33 * u, cy - 0.06 * u, 0.05 * u, 0.24 * u, 0.03 * u)
    frame = rbox(cx + 0.02 * u, cy + 0.1 * u, 0.34 * u, 0.08 * u, 0.03 * u)
    pillow = ellipse(cx - 0.18 * u, cy - 0.04 * u, 0.09 * u, 0.05 * u)
    blanket = rbox(cx + 0.08 * u, cy - 0.02 * u, 0.22 * u, 0.06 * u, 0.04 * u)
    foot = rect(cx + 0.3 * u, cy + 0.1 * u, cx + 0.36 * u, cy + 0.26 * u)
    return head | frame | pillow | blanket | foot


def glyph_dress(cx, cy, u):
    bodice = polygon([(cx - 0.1 * u, cy - 0.26 * u), (cx + 0.1 * u, cy - 0.26 * u),
                      (cx + 0.08 * u, cy - 0.04 * u), (cx - 0.08 * u, cy - 0.04 * u)])
    skirt = polygon([(cx - 0.08 * u, cy - 0.05 * u), (cx + 0.08 * u, cy - 0.05 * u),
                     (cx + 0.27 * u, cy + 0.3 * u), (cx - 0.27 * u, cy + 0.3 * u)])
    straps = segment(cx - 0.08 * u, cy - 0.26 * u, cx - 0.12 * u, cy - 0.36 * u, 0.025 * u) | \
        segment(cx + 0.08 * u, cy - 0.26 * u, cx + 0.12 * u, cy - 0.36 * u, 0.025 * u)
    return bodice | skirt | straps


def glyph_lips(cx, cy, u):
    upper = circle(cx - 0.1 * u, cy - 0.03 * u, 0.12 * u) | \
        circle(cx + 0.1 * u, cy - 0.03 * u, 0.12 * u)
    lower = ellipse(cx, cy + 0.04 * u, 0.3 * u, 0.14 * u)
    lips = (upper & rect(cx - 0.3 * u, cy - 0.2 * u, cx + 0.3 * u, cy + 0.01 * u)) | lower
    lips = lips | polygon([(cx - 0.3 * u, cy + 0.02 * u), (cx - 0.18 * u, cy - 0.1 * u),
                           (cx, cy), (cx + 0.18 * u, cy - 0.1 * u), (cx + 0.3 * u, cy + 0.02 * u)])
    return lips - segment(cx - 0.24 * u, cy + 0.03 * u, cx + 0.24 * u, cy + 0.03 * u, 0.015 * u)


def glyph_face(cx, cy, u, bubbles=True):
    face = circle(cx - 0.04 * u, cy + 0.02 * u, 0.24 * u)
    eyes = circle(cx - 0.12 * u, cy - 0.02 * u, 0.03 * u) | circle(cx + 0.04 * u, cy - 0.02 * u,
                                                                    0.03 * u)
    smile = arc(cx - 0.04 * u, cy + 0.06 * u, 0.1 * u, 0.018 * u, 20, 160)
    out = face - eyes - smile
    if bubbles:
        out = out | circle(cx + 0.26 * u, cy - 0.22 * u, 0.08 * u).shell(0.02 * u) | \
            circle(cx + 0.33 * u, cy - 0.02 * u, 0.05 * u).shell(0.018 * u)
    return out


def glyph_soap(cx, cy, u):
    bar = rbox(cx - 0.06 * u, cy + 0.1 * u, 0.24 * u, 0.14 * u, 0.07 * u)
    bubbles = circle(cx + 0.2 * u, cy - 0.16 * u, 0.09 * u).shell(0.02 * u) | \
        circle(cx - 0.02 * u, cy - 0.22 * u, 0.06 * u).shell(0.018 * u) | \
        circle(cx + 0.3 * u, cy + 0.04 * u, 0.05 * u).shell(0.016 * u)
    return (bar - segment(cx - 0.16 * u, cy + 0.06 * u, cx + 0.04 * u, cy + 0.06 * u,
                          0.02 * u)) | bubbles


def glyph_drop(cx, cy, u):
    drop = circle(cx - 0.06 * u, cy + 0.08 * u, 0.18 * u) | \
        polygon([(cx - 0.23 * u, cy + 0.03 * u), (cx - 0.06 * u, cy - 0.32 * u),
                 (cx + 0.11 * u, cy + 0.03 * u)])
    return drop | glyph_face(cx + 0.26 * u, cy + 0.12 * u, 0.45 * u, bubbles=False)


def glyph_broom(cx, cy, u):
    stick = segment(cx + 0.26 * u, cy - 0.34 * u, cx - 0.04 * u, cy + 0.04 * u, 0.035 * u)
    head = polygon([(cx - 0.06 * u, cy - 0.02 * u), (cx + 0.06 * u, cy + 0.1 * u),
                    (cx - 0.16 * u, cy + 0.34 * u), (cx - 0.34 * u, cy + 0.16 * u)])
    return stick | head - segment(cx - 0.1 * u, cy + 0.12 * u, cx - 0.22 * u, cy + 0.24 * u,
                                  0.012 * u)


def glyph_roller(cx, cy, u):
    roll = rbox(cx, cy - 0.18 * u, 0.28 * u, 0.09 * u, 0.05 * u)
    arm = segment(cx + 0.28 * u, cy - 0.18 * u, cx + 0.34 * u, cy - 0.18 * u, 0.02 * u) | \
        segment(cx + 0.34 * u, cy - 0.18 * u, cx + 0.34 * u, cy - 0.02 * u, 0.02 * u) | \
        segment(cx + 0.34 * u, cy - 0.02 * u, cx, cy + 0.04 * u, 0.02 * u)
    handle = rbox(cx, cy + 0.2 * u, 0.045 * u, 0.15 * u, 0.03 * u)
    return roll | arm | handle


def glyph_lamp(cx, cy, u):
    cord = segment(cx, cy - 0.38 * u, cx, cy - 0.2 * u, 0.015 * u)
    shade = polygon([(cx - 0.08 * u, cy - 0.22 * u), (cx + 0.08 * u, cy - 0.22 * u),
                     (cx + 0.26 * u, cy + 0.04 * u), (cx - 0.26 * u, cy + 0.04 * u)])
    bulb = circle(cx, cy + 0.08 * u, 0.08 * u)
    rays = None
    for a in (50, 90, 130):
        r = math.radians(a)
        ray = segment(cx + math.cos(r) * 0.2 * u, cy + 0.08 * u + math.sin(r) * 0.2 * u,
                      cx + math.cos(r) * 0.3 * u, cy + 0.08 * u + math.sin(r) * 0.3 * u, 0.02 * u)
        rays = ray if rays is None else rays | ray
    return cord | shade | bulb | rays


def glyph_mirror(cx, cy, u):
    glass = ellipse(cx, cy - 0.08 * u, 0.2 * u, 0.24 * u)
    handle = rbox(cx, cy + 0.26 * u, 0.045 * u, 0.12 * u, 0.03 * u)
    shine = segment(cx - 0.08 * u, cy - 0.18 * u, cx - 0.02 * u, cy - 0.24 * u, 0.02 * u)
    return (glass.shell(0.03 * u) | handle | star(cx + 0.05 * u, cy - 0.04 * u, 0.1 * u)) | shine


def glyph_house(cx, cy, u):
    roof = polygon([(cx - 0.34 * u, cy - 0.04 * u), (cx, cy - 0.34 * u),
                    (cx + 0.34 * u, cy - 0.04 * u)])
    body = rect(cx - 0.24 * u, cy - 0.06 * u, cx + 0.24 * u, cy + 0.3 * u)
    door = rect(cx - 0.06 * u, cy + 0.1 * u, cx + 0.06 * u, cy + 0.3 * u)
    return (roof | body) - door | star(cx, cy - 0.44 * u, 0.08 * u)


# Which shape a picture shows, by the words of its name.
TASK_GLYPHS = [("sofa", glyph_sofa), ("carpet", glyph_carpet), ("bed", glyph_bed),
               ("dress", glyph_dress), ("cloth", glyph_dress), ("make", glyph_lips),
               ("mouth", glyph_lips), ("wash", glyph_drop), ("clean_face", glyph_face),
               ("clean_body", glyph_soap), ("clean_room", glyph_broom),
               ("clean_wall", glyph_roller), ("light", glyph_lamp), ("look", glyph_mirror),
               ("room", glyph_house)]


def task_picture(name, color, w=140, h=140):
    """A framed picture of what the task changes; a label where no shape fits."""
    glyph = next((g for key, g in TASK_GLYPHS if key in name), None)
    if glyph is None:
        label = name.replace("task_", "").replace("change_", "").replace("_", " ")
        return picture(color, label, w, h)
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 22), darker(color, 0.35))
    c.fill(rbox(w / 2, h / 2 - 3, w / 2 - 7, h / 2 - 8, 18), color)
    shape = glyph(w / 2, h / 2 + 2, min(w, h) - 16)
    c.fill(shape.grow(3), darker(color, 0.6))
    c.fill(shape, WHITE)
    return c


def logo(text, fill, ink, w=520, h=220, sub=None):
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 40), darker(fill, 0.3))
    c.fill(rbox(w / 2, h / 2 - 4, w / 2 - 12, h / 2 - 14, 32), fill)
    cell = min(9.0, (w - 60) / (len(text) * 6))
    draw_text(c, text, w / 2, h / 2 - (14 if sub else 4), cell, ink, darker(fill, 0.45))
    if sub:
        draw_text(c, sub, w / 2, h / 2 + 52, 3.0, ink)
    return c


def splash():
    w, h = 560, 360
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 48), hexc("#4e342e"))
    c.fill(rbox(w / 2, h / 2 - 4, w / 2 - 14, h / 2 - 16, 40), hexc("#ffe0b2"))
    # Three tiles, alike, as the game's sign.
    for i in range(3):
        tx = w / 2 + (i - 1) * 110
        c.fill(rbox(tx, 110, 46, 50, 12), hexc("#c9a66b"))
        c.fill(rbox(tx, 106, 46, 48, 12), CREAM)
        c.fill(heart(tx, 106, 66), hexc("#ef5350"))
    draw_text(c, "TILE TOWN", w / 2, 250, 8, hexc("#6d4c41"), WHITE)
    return c


def health_notice():
    w, h = 600, 300
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 24), (1, 1, 1, 0.92))
    lines = ["PLAY IN MODERATION", "TAKE A BREAK", "EVERY HOUR"]
    for i, line in enumerate(lines):
        draw_text(c, line, w / 2, 90 + i * 60, 4, INK)
    return c


def head(color_hair, w=180, h=180, face=SKIN):
    c = Canvas(w, h)
    c.fill(circle(w / 2, h / 2 + 10, w * 0.42), color_hair)
    c.fill(ellipse(w / 2, h / 2 + 22, w * 0.3, h * 0.32), face)
    c.fill(circle(w / 2 - 22, h / 2 + 14, 7) | circle(w / 2 + 22, h / 2 + 14, 7), INK)
    c.fill(arc(w / 2, h / 2 + 30, 16, 3, 20, 160), hexc("#c62828"))
    c.fill(ellipse(w / 2, h / 2 - 30, w * 0.36, h * 0.18), color_hair)
    return c


def half_body(color_hair, color_dress, w=360, h=520):
    c = Canvas(w, h)
    c.fill(ellipse(w / 2, h - 60, w * 0.46, 180), color_dress)
    c.fill(rect(w / 2 - 26, 230, w / 2 + 26, 300), SKIN)
    c.fill(circle(w / 2, 150, 120), color_hair)
    c.fill(ellipse(w / 2, 175, 92, 104), SKIN)
    c.fill(circle(w / 2 - 34, 170, 10) | circle(w / 2 + 34, 170, 10), INK)
    c.fill(arc(w / 2, 205, 24, 4, 20, 160), hexc("#c62828"))
    c.fill(ellipse(w / 2, 78, 110, 54), color_hair)
    return c


# --------------------------------------------------------------------------
# Level results and tool shop: the win multiplier's pointer, the revive
# countdown ring and the shop's discount badge.


def add_results_art(atlas):
    pointer = Canvas(56, 64)
    tri = polygon([(4, 6), (52, 6), (28, 60)])
    pointer.fill(tri, hexc("#ffeb3b"))
    pointer.fill(tri.shell(3), INK)
    atlas.add("win_pointer", pointer)
    ring = Canvas(128, 128)
    ring.fill(circle(64, 64, 58).shell(7), hexc("#ffffff", 0.9))
    atlas.add("revive_ring", ring)
    badge = Canvas(96, 96)
    burst = star(48, 48, 46, 12, 0.8)
    badge.fill(burst, hexc("#e53935"))
    badge.fill(burst.shell(2), hexc("#b71c1c"))
    atlas.add("badge_discount", badge)


# --------------------------------------------------------------------------
# Task board and gift: the big gift box, the finish stamp, the score bar's fill.


def add_task_art(atlas):
    box = Canvas(260, 260)
    red, ribbon = hexc("#e53935"), hexc("#ffd54f")
    box.fill(rbox(130, 170, 100, 80, 12), red)
    box.fill(rbox(130, 100, 116, 26, 10), darker(red, 0.15))
    box.fill(rect(112, 74, 148, 250), ribbon)
    box.fill(ellipse(96, 58, 38, 22) | ellipse(164, 58, 38, 22), ribbon)
    box.fill((rbox(130, 170, 100, 80, 12) | rbox(130, 100, 116, 26, 10)).shell(4), INK)
    atlas.add("gift_box", box)
    stamp = Canvas(120, 120)
    stamp.fill(circle(60, 60, 54), hexc("#43a047", 0.92))
    stamp.fill(circle(60, 60, 54).shell(5), hexc("#1b5e20"))
    stamp.fill(segment(34, 62, 52, 82, 12) | segment(52, 82, 88, 40, 12), WHITE)
    atlas.add("task_done", stamp)
    # Drawn at the bar's size: a filled image is stretched, not sliced.
    fill = Canvas(458, 36)
    fill.fill(rbox(229, 18, 227, 16, 14), hexc("#ffb300"))
    fill.fill(rbox(229, 11, 219, 4, 3), lighter(hexc("#ffb300"), 0.5))
    atlas.add("task_bar_fill", fill)


# Shop: the lucky wheel's disc (six sectors centred on the multiples of 60
# degrees from the top, where the slots stand), its rim, pointer, spin
# button and done mark.


def add_shop_art(atlas):
    size = 264
    cx = cy = size / 2
    disc = Canvas(size, size)
    cols = ["#ffcc80", "#fff59d", "#a5d6a7", "#90caf9", "#ce93d8", "#ef9a9a"]
    r = size / 2 - 2
    for i, col in enumerate(cols):
        centre = i * 60 - 90  # screen degrees, y down: -90 is the top
        pts = [(cx, cy)]
        for k in range(9):
            a = math.radians(centre - 30 + 60 * k / 8)
            pts.append((cx + (r + 4) * math.cos(a), cy + (r + 4) * math.sin(a)))
        disc.fill(polygon(pts) & circle(cx, cy, r), hexc(col))
    for i in range(6):
        a = math.radians(i * 60 - 60)
        disc.fill(segment(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), 2), WHITE)
    atlas.add("wheel_disc", disc)
    rim = Canvas(size + 24, size + 24)
    rc = (size + 24) / 2
    rim.fill(circle(rc, rc, rc - 12).shell(10), hexc("#8d3b12"))
    for i in range(12):
        a = math.radians(i * 30)
        rim.fill(circle(rc + (rc - 12) * math.cos(a), rc + (rc - 12) * math.sin(a), 4), GOLD)
    atlas.add("wheel_rim", rim)
    pointer = Canvas(64, 76)
    tri = polygon([(6, 4), (58, 4), (32, 72)])
    pointer.fill(tri, hexc("#e53935"))
    pointer.fill(tri.shell(3), hexc("#7f0000"))
    atlas.add("wheel_pointer", pointer)
    spin = Canvas(128, 128)
    spin.fill(circle(64, 64, 60), hexc("#e53935"))
    spin.fill(circle(64, 64, 60).shell(5), GOLD)
    atlas.add("wheel_spin", spin)
    done = Canvas(96, 96)
    done.fill(circle(48, 48, 44), (0, 0, 0, 0.55))
    done.fill(segment(26, 50, 42, 66, 6) | segment(42, 66, 72, 32, 6), hexc("#76ff03"))
    atlas.add("wheel_done", done)
    # The free-crystal popup's glow: twelve soft rays round a warm core.
    rays = Canvas(200, 200)
    for i in range(12):
        a = math.radians(i * 30)
        b, c = a - math.radians(7), a + math.radians(7)
        rays.fill(polygon([(100, 100), (100 + 98 * math.cos(b), 100 + 98 * math.sin(b)),
                           (100 + 98 * math.cos(c), 100 + 98 * math.sin(c))]),
                  (1, 0.93, 0.55, 0.55))
    rays.fill(circle(100, 100, 46), (1, 0.97, 0.75, 0.6))
    atlas.add("shine_rays", rays)


def build_ui(names):
    atlas = Atlas("UI", 2048)
    colours = {"green": "#43a047", "yellow": "#fbc02d", "blue": "#1e88e5", "red": "#e53935",
               "grey": "#9e9e9e", "purple": "#8e24aa", "orange": "#fb8c00"}
    for name, col in colours.items():
        atlas.add(f"button_{name}", button(hexc(col)), (34, 34, 34, 34))
    atlas.add("button_close", round_button(hexc("#e53935"), glyph_close))
    atlas.add("button_plus", round_button(hexc("#43a047"), glyph_plus))
    atlas.add("button_back", round_button(hexc("#1e88e5"), glyph_back))
    atlas.add("button_play", round_button(hexc("#43a047"), glyph_play))
    atlas.add("frame_popup", panel(CREAM, hexc("#8d6e63")), (56, 56, 56, 56))
    atlas.add("frame_panel", panel(hexc("#fff3e0"), hexc("#ffb74d"), 120, 120, 26, 4), (40, 40, 40, 40))
    atlas.add("frame_dark", panel((0.1, 0.08, 0.08, 0.78), (0.1, 0.08, 0.08, 0.9), 96, 96, 22, 0),
              (32, 32, 32, 32))
    atlas.add("frame_title", panel(hexc("#ef6c00"), hexc("#bf360c"), 200, 90, 30, 5), (44, 40, 44, 40))
    # The loss popups' cooler frame and title.
    atlas.add("frame_popup_lose", panel(hexc("#eceff6"), hexc("#5c6bc0")), (56, 56, 56, 56))
    atlas.add("frame_title_lose", panel(hexc("#5c6bc0"), hexc("#283593"), 200, 90, 30, 5),
              (44, 40, 44, 40))
    atlas.add("icon_heart_broken", icon_heart_broken())
    atlas.add("frame_item", panel(WHITE, hexc("#bcaaa4"), 120, 120, 20, 4), (32, 32, 32, 32))
    atlas.add("frame_bar", panel(hexc("#5d4037"), hexc("#3e2723"), 80, 40, 18, 3), (20, 18, 20, 18))
    atlas.add("bar_fill", panel(hexc("#7cb342"), hexc("#558b2f"), 64, 32, 14, 3), (16, 14, 16, 14))
    atlas.add("frame_res", panel((1, 1, 1, 0.85), hexc("#a1887f"), 120, 56, 26, 3), (28, 26, 28, 26))
    atlas.add("Bubble_L", bubble(False), (48, 48, 48, 48))
    atlas.add("Bubble_R", bubble(True), (48, 48, 48, 48))
    atlas.add("white", Canvas(16, 16, (1, 1, 1, 1)), (4, 4, 4, 4))
    atlas.add("mask", Canvas(16, 16, (0, 0, 0, 0.7)), (4, 4, 4, 4))
    ring = Canvas(96, 96)
    ring.fill(circle(48, 48, 44).shell(4), WHITE)
    atlas.add("guide_ring", ring)
    hand = Canvas(72, 96)
    hand.fill(rbox(36, 30, 9, 26, 9) | rbox(40, 68, 24, 26, 14), WHITE)
    hand.fill((rbox(36, 30, 9, 26, 9) | rbox(40, 68, 24, 26, 14)).shell(2), INK)
    atlas.add("guide_hand", hand)
    icons = {
        "icon_gold": icon_coin, "icon_money": icon_coin, "icon_crystal": icon_crystal,
        "icon_drill": icon_crystal, "icon_heart": icon_heart,
        "icon_heart_infinite": lambda: icon_heart(True), "icon_star": icon_star,
        "icon_gift": icon_gift, "icon_settings": icon_gear, "icon_tips": icon_bulb,
        "icon_return": icon_undo, "icon_refresh": icon_shuffle, "icon_lock": icon_lock,
        "icon_check": icon_check, "icon_video": icon_video, "icon_bomb": icon_bomb,
        "icon_add_slot": icon_slot, "icon_sound_on": lambda: icon_sound(True),
        "icon_sound_off": lambda: icon_sound(False),
        "icon_music_on": lambda: icon_sound(True, True),
        "icon_music_off": lambda: icon_sound(False, True),
        "icon_vibrate_on": lambda: icon_vibrate(True), "icon_vibrate_off": lambda: icon_vibrate(False),
        "icon_home": icon_home, "icon_task": icon_task, "icon_wheel": icon_wheel,
        "icon_shop": icon_bag, "icon_user": icon_user, "icon_info": icon_info,
        "icon_rate": icon_rate, "icon_ads_off": icon_ads_off,
    }
    for name, fn in icons.items():
        atlas.add(name, fn())
    # The wheel's prizes.
    wheel = {"wheel_drill": icon_crystal, "wheel_drill_big": icon_crystal, "wheel_heart": icon_heart,
             "wheel_money": icon_coin, "wheel_remap": icon_shuffle, "wheel_tips": icon_bulb}
    for name in names["wheel"]:
        atlas.add(name, wheel.get(name, icon_star)())
    # Dress-up and make-up tabs: the re-choose panel shows "but_cloth" on the
    # chosen clothes tab and "but_makeup" on the chosen make-up tab, the "_s"
    # pictures on the other one.
    for name, col in (("but_cloth", "#ab47bc"), ("but_makeup", "#ec407a")):
        atlas.add(name, task_picture(name, hexc(col), 150, 80))
        atlas.add(name + "_s", task_picture(name, hexc("#bdbdbd"), 150, 80))
    # Task and re-choose pictures, named by the task table.
    task_cols = ["#8d6e63", "#26a69a", "#5c6bc0", "#ef5350", "#ffa726", "#66bb6a", "#ab47bc"]
    for i, name in enumerate(names["task"]):
        atlas.add(name, task_picture(name, hexc(task_cols[i % len(task_cols)])))
    # Story heads (the UI atlas's pictures of people).
    for name in names["ui_heads"]:
        atlas.add(name, head(hexc("#ffb300") if "mia" in name else hexc("#6d4c41")))
    # Start-up logos and notice.
    atlas.add("logo_splash", splash())
    atlas.add("logo_velmora", logo("VELMORA", hexc("#3949ab"), WHITE, sub="GAMES"))
    atlas.add("logo_quillon", logo("QUILLON", hexc("#00897b"), WHITE, sub="PUBLISHING"))
    atlas.add("logo_taptap", logo("TAPTAP", hexc("#00bfa5"), WHITE, 420, 180))
    atlas.add("logo_agelimit", logo("12+", hexc("#43a047"), WHITE, 200, 200))
    atlas.add("health_notice", health_notice(), (40, 40, 40, 40))
    add_results_art(atlas)
    add_task_art(atlas)
    add_game_art(atlas, names)
    build_home_ui(atlas)
    add_story_art(atlas, names)
    add_effect_art(atlas)
    add_shop_art(atlas)
    atlas.write()


# --------------------------------------------------------------------------
# Story: the balloons' and the phone's frames, the pictures the story shows
# and the heads that the call card, the phone chat and the NPC help popup
# take from the UI atlas.

STORY_HEADS = {"grandma": "#bdbdbd", "mia": "#ffb300", "lily": "#6d4c41"}


def story_ui_heads(names):
    """The NPC pictures the UI atlas must hold for calls, chats and the NPC
    help popup (rows of TalkType 401 to 403 and NpcHeadIn rows)."""
    cols = table_columns("TalkActionTemplate")
    i_kind = cols.index("EnumActionType") + 1
    i_type = cols.index("TalkType") + 1
    i_pic = cols.index("NPCPicPath") + 1
    out = set()
    for r in table_rows("TalkActionTemplate"):
        if len(r) <= i_pic or not r[i_pic] or r[i_pic].startswith("@"):
            continue
        if r[i_kind] == "5" or r[i_type] in ("401", "402", "403"):
            out.add(r[i_pic])
    return sorted(out - set(names["ui_heads"]))


def story_cloud(w, h, color):
    c = Canvas(w, h)
    for x, y, r in ((0.3, 0.58, 0.26), (0.5, 0.42, 0.32), (0.72, 0.58, 0.24), (0.5, 0.66, 0.26)):
        c.fill(circle(w * x, h * y, min(w, h) * r * 1.2), color)
    return c


def story_spark():
    c = Canvas(150, 150)
    c.fill(star(75, 75, 70, 4, 0.25), hexc("#fff59d"))
    c.fill(star(75, 75, 40, 4, 0.3, rot=-45), WHITE)
    return c


def story_garden_picture():
    c = Canvas(600, 600)
    c.fill(rbox(300, 300, 296, 296, 30), hexc("#5d4037"))
    c.fill(rbox(300, 300, 280, 280, 24), hexc("#81d4fa"))
    c.fill(rect(20, 380, 580, 580, 24), hexc("#7cb342"))
    for x, col in ((110, "#f06292"), (230, "#ffb74d"), (360, "#ba68c8"), (480, "#f06292")):
        c.fill(segment(x, 390, x, 470, 6), hexc("#33691e"))
        c.fill(circle(x, 380, 34), hexc(col))
        c.fill(circle(x, 380, 12), GOLD)
    c.fill(circle(480, 130, 60), hexc("#fff176"))
    return c


def story_phone(w=560, h=1000):
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 60), hexc("#263238"))
    c.fill(rbox(w / 2, h / 2, w / 2 - 22, h / 2 - 70, 20), hexc("#eceff1"))
    c.fill(rbox(w / 2, 36, 60, 8, 8), hexc("#546e7a"))
    return c


def story_message(color, edge, flip):
    w, h = 120, 100
    c = Canvas(w, h)
    body = rbox(w / 2, h / 2, w / 2 - 12, h / 2 - 4, 26)
    tx = 14 if not flip else w - 14
    tail = polygon([(tx, 20), (tx + (22 if not flip else -22), 14), (tx + (22 if not flip else -22), 40)])
    c.fill((body | tail).grow(2), edge)
    c.fill(body | tail, color)
    return c


def fx_glow():
    c = Canvas(128, 128)
    c.fill(circle(64, 64, 40), (1, 1, 1, 0.55), soft=22)
    c.fill(circle(64, 64, 22), WHITE, soft=10)
    return c


def fx_ring():
    c = Canvas(128, 128)
    c.fill(circle(64, 64, 54).shell(7), WHITE, soft=2)
    return c


def fx_spark():
    c = Canvas(64, 64)
    c.fill(star(32, 32, 30, 4, 0.22), WHITE)
    return c


def add_effect_art(atlas):
    # White, so each effect tints them its own colour.
    atlas.add("fx_glow", fx_glow())
    atlas.add("fx_ring", fx_ring())
    atlas.add("fx_spark", fx_spark())


def add_story_art(atlas, names):
    atlas.add("story_spark", story_spark())
    atlas.add("story_smog", story_cloud(220, 130, hexc("#9e9e9e", 0.8)))
    atlas.add("cg_garden", story_garden_picture())
    atlas.add("phone_frame", story_phone(), (80, 120, 80, 120))
    atlas.add("phone_msg_l", story_message(WHITE, hexc("#90a4ae"), False), (40, 40, 40, 40))
    atlas.add("phone_msg_r", story_message(hexc("#c5e1a5"), hexc("#7cb342"), True), (40, 40, 40, 40))
    atlas.add("call_card", panel(hexc("#37474f"), hexc("#263238"), 160, 160, 40, 4), (56, 56, 56, 56))
    atlas.add("call_answer", round_button(hexc("#43a047"), glyph_play))
    atlas.add("balloon_name", panel(hexc("#ef6c00"), hexc("#bf360c"), 120, 64, 24, 4), (30, 28, 30, 28))
    atlas.add("balloon_goon", story_goon())
    for name in story_ui_heads(names):
        key = next((k for k in STORY_HEADS if k in name), None)
        atlas.add(name, head(hexc(STORY_HEADS.get(key, "#795548"))))


def story_goon():
    c = Canvas(40, 40)
    c.fill(polygon([(8, 8), (34, 20), (8, 32)]), hexc("#ef6c00"))
    return c


# --------------------------------------------------------------------------
# Game: the level scene's own pieces: the special levels' NPC (a raccoon)
# and its end-banner medals, the goal bar's fill, the caption backing.


def raccoon_face(c, cx, cy, r, mood="idle"):
    fur, dark, light = hexc("#8d8d99"), hexc("#33333d"), hexc("#eeeeee")
    for side in (-1, 1):
        ear = polygon([(cx + side * r * 0.95, cy - r * 0.35), (cx + side * r * 0.75, cy - r * 1.1),
                       (cx + side * r * 0.25, cy - r * 0.75)])
        c.fill(ear.grow(2), dark)
        c.fill(ear, fur)
    head = ellipse(cx, cy, r, r * 0.86)
    c.fill(head.grow(3), dark)
    c.fill(head, fur)
    c.fill(ellipse(cx, cy + r * 0.38, r * 0.62, r * 0.42), light)
    # The mask across the eyes that makes it a raccoon.
    c.fill(ellipse(cx - r * 0.42, cy - r * 0.05, r * 0.36, r * 0.24) |
           ellipse(cx + r * 0.42, cy - r * 0.05, r * 0.36, r * 0.24), dark)
    for side in (-1, 1):
        ex = cx + side * r * 0.4
        c.fill(circle(ex, cy - r * 0.05, r * 0.13), WHITE)
        c.fill(circle(ex + side * r * 0.03, cy - r * 0.04, r * 0.07), BLACK)
    c.fill(ellipse(cx, cy + r * 0.28, r * 0.14, r * 0.1), BLACK)
    if mood == "happy":
        c.fill(arc(cx, cy + r * 0.36, r * 0.22, r * 0.06, 20, 160), BLACK)
    else:
        c.fill(segment(cx - r * 0.18, cy + r * 0.52, cx + r * 0.18, cy + r * 0.52, r * 0.05), BLACK)


def npc_raccoon():
    c = Canvas(180, 160)
    # Striped tail behind the head.
    for i in range(4):
        ring = ellipse(130 + i * 5, 130 - i * 15, 18, 13)
        c.fill(ring.grow(2), hexc("#33333d"))
        c.fill(ring, hexc("#8d8d99") if i % 2 == 0 else hexc("#4a4a55"))
    raccoon_face(c, 76, 84, 56)
    return c


def special_end_medal():
    c = Canvas(180, 180)
    rays = star(90, 90, 88, 16, 0.82)
    c.fill(rays, GOLD)
    c.fill(rays.shell(2), darker(GOLD, 0.45))
    c.fill(circle(90, 90, 66), hexc("#fff3e0"))
    c.fill(circle(90, 90, 66).shell(3), darker(GOLD, 0.45))
    raccoon_face(c, 90, 98, 42, "happy")
    return c


def goal_fill(w=470, h=30):
    # Drawn at the size it shows: a Filled image cuts it, never stretches it,
    # so even a short fill keeps a round start and a full-height end.
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1), hexc("#7cb342"))
    c.fill(rbox(w / 2, h / 2 - h * 0.18, w / 2 - h * 0.4, h * 0.14, h * 0.14), (1, 1, 1, 0.3))
    return c


def add_game_art(atlas, names):
    atlas.add("npc_raccoon", npc_raccoon())
    # Every special level's end-banner icon named by the level table.
    for name in names["special_end"]:
        atlas.add(name, special_end_medal())
    atlas.add("goal_fill", goal_fill())
    atlas.add("caption_backing", panel((0.12, 0.1, 0.1, 0.8), (0.12, 0.1, 0.1, 0.9), 64, 40, 18, 0),
              (20, 18, 20, 18))


# --------------------------------------------------------------------------
# Home scene: the side buttons' glyphs (decorate: a sofa; dress-up: a dress)


def home_decorate_glyph():
    c, cx, cy, s = icon_canvas(84)
    col = hexc("#ef5350")
    c.fill(rbox(cx, cy - 8, s * 0.3, s * 0.16, 8).grow(2), darker(col, 0.4))
    c.fill(rbox(cx, cy - 8, s * 0.3, s * 0.16, 8), darker(col, 0.15))
    c.fill(rbox(cx, cy + 12, s * 0.4, s * 0.13, 8).grow(2), darker(col, 0.4))
    c.fill(rbox(cx, cy + 12, s * 0.4, s * 0.13, 8), col)
    c.fill(rect(cx - s * 0.36, cy + 22, cx - s * 0.28, cy + 34) |
           rect(cx + s * 0.28, cy + 22, cx + s * 0.36, cy + 34), INK)
    return c


def home_dressup_glyph():
    c, cx, cy, s = icon_canvas(84)
    col = hexc("#ec407a")
    body = polygon([(cx - 12, cy - 30), (cx + 12, cy - 30), (cx + 16, cy - 6), (cx + 32, cy + 32),
                    (cx - 32, cy + 32), (cx - 16, cy - 6)])
    c.fill(body.grow(2), darker(col, 0.4))
    c.fill(body, col)
    c.fill(rect(cx - 16, cy - 8, cx + 16, cy - 2), lighter(col, 0.5))
    return c


# The doll's slots beyond the chapter's clothes (bag, earrings, glasses, hat,
# jacket, necklace, pants), drawn for the dress-up atlas by part().
HOME_PART_KINDS = ("bag", "earing", "glasses", "hat", "jacket", "neck", "pants")


def home_part(kind, variant, side=None):
    if kind == "bag":
        c = Canvas(90, 110)
        c.fill(arc(45, 40, 24, 4, 180, 360), hexc("#6d4c41"))
        c.fill(rbox(45, 74, 40, 32, 10), hexc("#8d6e63"))
        c.fill(rect(20, 60, 70, 66), GOLD)
        return c
    if kind == "earing":
        c = Canvas(26, 40)
        c.fill(segment(13, 0, 13, 14, 1.5), GOLD)
        c.fill(circle(13, 26, 10), hexc("#4fc3f7"))
        return c
    if kind == "glasses":
        c = Canvas(170, 56)
        for ex in (45, 125):
            c.fill(circle(ex, 28, 24).shell(3), INK)
            c.fill(circle(ex, 28, 21), (0.6, 0.85, 1, 0.35))
        c.fill(segment(69, 24, 101, 24, 2.5), INK)
        return c
    if kind == "hat":
        c = Canvas(320, 150)
        col = hexc("#7e57c2")
        c.fill(ellipse(160, 120, 156, 26), darker(col, 0.2))
        c.fill(rbox(160, 70, 90, 60, 30), col)
        c.fill(rect(72, 96, 248, 110), hexc("#ffca28"))
        return c
    if kind == "jacket":
        c = Canvas(320, 320)
        col = hexc("#26a69a")
        left = polygon([(90, 10), (150, 10), (150, 310), (40, 310), (50, 120)])
        right = polygon([(170, 10), (230, 10), (270, 120), (280, 310), (170, 310)])
        for part_shape in (left, right):
            c.fill(part_shape.grow(3), darker(col, 0.4))
            c.fill(part_shape, col)
        return c
    if kind == "neck":
        c = Canvas(130, 50)
        c.fill(arc(65, 0, 48, 2, 20, 160), GOLD)
        for i in range(5):
            x = 65 + (i - 2) * 20
            c.fill(circle(x, 46 - abs(i - 2) * 8, 5), hexc("#f06292"))
        return c
    if kind == "pants":
        c = Canvas(200, 440)
        col = hexc("#3f51b5")
        legs = rbox(60, 240, 40, 195, 14) | rbox(140, 240, 40, 195, 14) | rbox(100, 40, 90, 36, 12)
        c.fill(legs.grow(3), darker(col, 0.4))
        c.fill(legs, col)
        return c
    raise ValueError(kind)


# The show room's pieces beyond the two chapter rooms (size and colour).
HOME_ROOM_LOOK = {
    "bathtub": (300, 160, "#b3e5fc"), "decorater": (120, 160, "#ce93d8"),
    "floordeco": (140, 60, "#a5d6a7"), "pedal": (200, 50, "#8d6e63"), "stool": (100, 110, "#ffab91"),
    "tdeco": (80, 80, "#fff176"), "topdeco": (140, 90, "#80cbc4"), "tpose": (120, 140, "#f48fb1"),
    "washstand": (150, 220, "#e0e0e0"),
}


def build_home_ui(atlas):
    atlas.add("home_decorate", home_decorate_glyph())
    atlas.add("home_dressup", home_dressup_glyph())


# --------------------------------------------------------------------------
# Dress-up: the doll's parts and their icons


HAIR = {"01": "#6d4c41", "02": "#ffb300"}
DRESS = {"01": "#ec407a", "02": "#42a5f5", "03": "#66bb6a", "04": "#ab47bc"}
SHOES = {"01": "#8d6e63", "02": "#e53935"}
DIRT = (0.36, 0.27, 0.18, 0.55)


def part(kind, variant, side=None):
    """One doll image by kind; its size suits the table's mount positions."""
    if kind in HOME_PART_KINDS:
        return home_part(kind, variant, side)
    if kind == "hair_back":
        c = Canvas(300, 340)
        c.fill(ellipse(150, 150, 140, 140) | rbox(150, 240, 130, 90, 40), hexc(HAIR[variant]))
        return c
    if kind == "hair_front":
        c = Canvas(280, 150)
        col = hexc(HAIR[variant])
        c.fill(ellipse(140, 70, 132, 66) - ellipse(140, 150, 90, 60), col)
        if variant == "02":
            c.fill(circle(250, 40, 24), hexc("#e91e63"))
        return c
    if kind == "eye":
        c = Canvas(150, 44)
        col = hexc("#3e2723") if variant == "01" else hexc("#1565c0")
        for ex in (40, 110):
            c.fill(ellipse(ex, 22, 20, 14 if side != "s" else 4), WHITE)
            if side != "s":
                c.fill(circle(ex, 23, 9 if side != "m" else 6), col)
            c.fill(ellipse(ex, 22, 20, 14 if side != "s" else 4).shell(1.5), INK)
        return c
    if kind == "mouth":
        c = Canvas(70, 30)
        col = {"01": "#c62828", "02": "#ad1457", "03": "#e91e63", "04": "#ff7043"}[variant]
        if variant in ("01", "03"):
            c.fill(arc(35, 2, 22, 3.5, 30, 150), hexc(col))
        else:
            c.fill(ellipse(35, 15, 18, 9), hexc(col))
        return c
    if kind == "dirtyface":
        c = Canvas(170, 110)
        for x, y, r in ((40, 40, 16), (120, 50, 20), (80, 80, 12), (140, 86, 9), (30, 78, 8)):
            c.fill(circle(x, y, r), DIRT)
        return c
    if kind == "dirtybody":
        c = Canvas(90, 160)
        for x, y, r in ((40, 30, 14), (55, 80, 18), (35, 125, 12)):
            c.fill(circle(x if side == "l" else 90 - x, y, r), DIRT)
        return c
    if kind in ("dress", "dirtydress"):
        c = Canvas(300, 420)
        col = hexc(DRESS.get(variant, "#9e9e9e")) if kind == "dress" else hexc("#a1887f")
        # The neckline starts at the shoulders, below the mouth and the neck
        # (the picture's top edge lies at the mouth's height on the doll).
        body = polygon([(95, 100), (205, 100), (228, 210), (290, 410), (10, 410), (72, 210)])
        c.fill(body.grow(3), darker(col, 0.4))
        c.fill(body, col)
        if kind == "dirtydress":
            for x, y, r in ((110, 170, 16), (190, 250, 22), (130, 340, 20), (220, 380, 14)):
                c.fill(circle(x, y, r), DIRT)
        else:
            c.fill(rect(72, 200, 228, 218), lighter(col, 0.4))
        return c
    if kind == "shoes":
        c = Canvas(90, 50)
        col = hexc(SHOES[variant])
        toe = 60 if side == "r" else 30
        c.fill(rbox(45, 30, 38, 16, 14) | circle(toe, 32, 18), col)
        return c
    raise ValueError(kind)


def body_base():
    c = Canvas(320, 980)
    # Coordinates: the doll's origin (0, 0) lies at (160, 560) of this image.
    oy = 560
    c.fill(rect(135, oy - 300, 185, oy - 240), SKIN)  # neck
    c.fill(ellipse(160, oy - 350, 96, 112), SKIN)  # head
    c.fill(segment(95, oy - 210, 40, oy + 10, 16) | segment(225, oy - 210, 280, oy + 10, 16), SKIN)
    c.fill(segment(130, oy - 40, 120, oy + 370, 20) | segment(190, oy - 40, 200, oy + 370, 20), SKIN)
    c.fill(rbox(160, oy - 120, 70, 120, 40), hexc("#fafafa"))  # underwear
    return c


def dress_icon(name):
    c = Canvas(120, 120)
    c.fill(rbox(60, 60, 56, 56, 20), hexc("#fff8e1"))
    c.fill(rbox(60, 60, 56, 56, 20).shell(1.5), hexc("#bcaaa4"))
    key = name.replace("icon_", "")
    m = re.match(r"([a-z]+)(\d+)", key)
    kind, variant = (m.group(1), m.group(2)) if m else (key, "01")
    sub = Canvas(120, 120)
    if kind == "hair":
        sub.fill(circle(60, 58, 40), hexc(HAIR.get(variant, "#6d4c41")))
        sub.fill(ellipse(60, 70, 26, 28), SKIN)
    elif kind == "eye":
        sub.paste(part("eye", variant), -15, 38)
    elif kind == "mouth":
        sub.paste(part("mouth", variant), 25, 45)
    elif kind in ("dress", "dirtydress"):
        col = hexc(DRESS.get(variant, "#9e9e9e")) if kind == "dress" else hexc("#a1887f")
        sub.fill(polygon([(45, 20), (75, 20), (82, 50), (100, 100), (20, 100), (38, 50)]), col)
    elif kind == "shoes":
        sub.fill(rbox(60, 70, 34, 14, 12), hexc(SHOES.get(variant, "#8d6e63")))
    elif kind in ("dirtyface", "dirtybody"):
        sub.fill(circle(60, 60, 34), SKIN)
        for x, y, r in ((48, 50, 9), (72, 66, 11), (56, 78, 6)):
            sub.fill(circle(x, y, r), DIRT)
    elif kind == "sofa":
        col = room_item_colour(kind, int(variant), ROOM_LOOK["sofa"][2])
        sub.fill(rbox(60, 64, 44, 22, 10) | rbox(60, 44, 34, 16, 8), col)
    elif kind == "carpet":
        col = room_item_colour(kind, int(variant), ROOM_LOOK["carpet"][2])
        sub.fill(ellipse(60, 64, 48, 26), col)
        sub.fill(ellipse(60, 64, 30, 14).shell(2), WHITE)
    elif kind == "bed":
        col = room_item_colour(kind, int(variant), ROOM_LOOK["bed"][2])
        sub.fill(rbox(60, 70, 46, 20, 6), col)
        sub.fill(rbox(34, 56, 14, 8, 4), WHITE)
    else:
        sub.fill(star(60, 62, 36), GOLD)
    c.paste(sub, 0, 0)
    draw_text(c, variant, 100, 104, 1.6, INK)
    return c


def build_dressup(names):
    atlas = Atlas("DressUp", 2048)
    for name in names["dress_parts"]:
        m = re.match(r"([a-z]+)(\d+)(?:_(front|back|l|r|s|m))?$", name)
        if not m:
            print("skipped dress-up image", name, file=sys.stderr)
            continue
        kind, variant, side = m.group(1), m.group(2), m.group(3)
        if kind == "hair":
            kind = "hair_" + (side or "front")
            side = None
        atlas.add(name, part(kind, variant, side))
    atlas.add("body_base", body_base())
    atlas.write()
    icons = Atlas("DressUpIcon", 1024)
    for name in names["dress_icons"]:
        icons.add(name, dress_icon(name))
    icons.write()


def build_half(names):
    atlas = Atlas("Half", 1024)
    looks = {"half_grandma": ("#bdbdbd", "#8d6e63"), "half_mia": ("#ffb300", "#ec407a"),
             "half_lily": ("#6d4c41", "#42a5f5")}
    for name in names["half"]:
        hair, dress = looks.get(name, ("#795548", "#7e57c2"))
        atlas.add(name, half_body(hexc(hair), hexc(dress)))
    atlas.write()


# --------------------------------------------------------------------------
# Whole textures: rooms and story backgrounds


ROOM_LOOK = {
    "floor": (720, 300, "#bcaaa4"), "paper": (720, 900, "#ffe0b2"), "window": (220, 240, "#81d4fa"),
    "table": (200, 140, "#8d6e63"), "light": (160, 120, "#fff59d"), "sofa": (360, 200, "#ef5350"),
    "carpet": (420, 160, "#ab47bc"), "trash": (120, 100, "#795548"), "wardrobe": (200, 420, "#a1887f"),
    "lamp": (110, 220, "#ffca28"), "stain": (150, 120, "#6d4c41"), "bed": (420, 260, "#5c6bc0"),
}


def room_item_colour(kind, variant, col):
    """The colour of a room item's variant, shared by its texture and its choice icon."""
    base = hexc(col)
    if variant == 0 and kind in ("sofa", "carpet", "bed"):
        return hexc("#9e9e9e")  # the worn item before the first choice
    if variant > 1:
        return mix(base, hexc(["#42a5f5", "#66bb6a", "#ffa726"][variant % 3]), 0.6)
    return base


def room_texture(name):
    m = re.match(r"room\d+_([a-z]+?)(\d+)?([ab])?$", name)
    kind = m.group(1) if m else "paper"
    variant = int(m.group(2) or 0) if m else 0
    w, h, col = ROOM_LOOK.get(kind, HOME_ROOM_LOOK.get(kind, (160, 160, "#9e9e9e")))
    base = room_item_colour(kind, variant, col)
    c = Canvas(w, h)
    if kind == "floor":
        c.fill(rect(0, 0, w, h), base)
        for i in range(0, w, 90):
            c.fill(rect(i, 0, i + 3, h), darker(base, 0.2))
    elif kind == "paper":
        c.fill(rect(0, 0, w, h), base)
        for i in range(0, w, 60):
            c.fill(rect(i + 26, 0, i + 34, h), lighter(base, 0.3))
    elif kind == "window":
        c.fill(rbox(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 10), hexc("#8d6e63"))
        c.fill(rbox(w / 2, h / 2, w / 2 - 14, h / 2 - 14, 6), base)
        c.fill(rect(w / 2 - 4, 12, w / 2 + 4, h - 12) | rect(12, h / 2 - 4, w - 12, h / 2 + 4),
               hexc("#8d6e63"))
    elif kind == "light":
        c.fill(segment(w / 2, 0, w / 2, 40, 3), INK)
        c.fill(polygon([(w / 2 - 30, 40), (w / 2 + 30, 40), (w / 2 + 70, 100), (w / 2 - 70, 100)]), base)
    elif kind == "sofa":
        c.fill(rbox(w / 2, 70, w / 2 - 40, 60, 30), darker(base, 0.15))
        c.fill(rbox(w / 2, 140, w / 2 - 6, 50, 24), base)
        c.fill(rect(30, 180, 50, 200) | rect(w - 50, 180, w - 30, 200), INK)
    elif kind == "carpet":
        c.fill(ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4), base)
        c.fill(ellipse(w / 2, h / 2, w / 2 - 40, h / 2 - 30).shell(4), lighter(base, 0.5))
    elif kind == "bed":
        c.fill(rbox(w / 2, 150, w / 2 - 4, 90, 20), base)
        c.fill(rbox(90, 90, 60, 30, 16), WHITE)
        c.fill(rect(10, 60, 30, h), hexc("#8d6e63"))
    elif kind in ("trash", "stain"):
        for x, y, r in ((0.3, 0.5, 0.3), (0.65, 0.45, 0.28), (0.5, 0.7, 0.22)):
            c.fill(circle(w * x, h * y, min(w, h) * r), mix(base, (0, 0, 0, 0.8), 0.2))
    elif kind == "wardrobe":
        c.fill(rbox(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 10), base)
        c.fill(rect(w / 2 - 2, 10, w / 2 + 2, h - 10), darker(base, 0.4))
        c.fill(circle(w / 2 - 14, h / 2, 6) | circle(w / 2 + 14, h / 2, 6), GOLD)
    elif kind == "lamp":
        c.fill(polygon([(w / 2 - 24, 10), (w / 2 + 24, 10), (w / 2 + 50, 80), (w / 2 - 50, 80)]), base)
        c.fill(rect(w / 2 - 4, 80, w / 2 + 4, h - 20) | rect(w / 2 - 30, h - 20, w / 2 + 30, h - 6, 4),
               hexc("#6d4c41"))
    else:
        c.fill(rbox(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 14), base)
        c.fill(rbox(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 14).shell(2), darker(base, 0.4))
    return c


def story_background(name):
    w, h = 360, 640  # drawn stretched to the screen
    c = Canvas(w, h)
    if "storm" in name:
        c.fill(rect(0, 0, w, h), hexc("#37474f"))
        for i in range(6):
            c.fill(ellipse(40 + i * 60, 80 + (i % 2) * 40, 70, 34), hexc("#546e7a"))
        c.fill(polygon([(200, 150), (170, 260), (200, 260), (160, 380), (240, 230), (205, 230), (230, 150)]),
               hexc("#fff176"))
        if "house" in name:
            c.fill(rect(80, 420, 280, 640), hexc("#5d4037"))
            c.fill(polygon([(60, 430), (180, 320), (300, 430)]), hexc("#3e2723"))
            c.fill(rect(150, 520, 210, 640), hexc("#ffcc80"))
    else:
        c.fill(rect(0, 0, w, h), hexc("#81d4fa"))
        c.fill(rect(0, 420, w, h), hexc("#7cb342"))
        for x in (60, 150, 260, 320):
            c.fill(circle(x, 430, 26), hexc("#f06292"))
            c.fill(circle(x, 430, 8), GOLD)
    return c


def build_textures(names):
    for path in names["room"]:
        write_texture(path.removeprefix("Textures/"), room_texture(path.rsplit("/", 1)[-1]))
    for path in names["story"]:
        write_texture(path.removeprefix("Textures/"), story_background(path))
    print(f"Textures: {len(names['room'])} room images, {len(names['story'])} story backgrounds")


def build_promo():
    """The cross-promotion video view's sound toggle."""
    write_texture("moreGameSound_On", icon_sound(True))
    write_texture("moreGameSound_Off", icon_sound(False))
    print("Textures: 2 cross-promotion icons")


# --------------------------------------------------------------------------


def collect_names():
    dress_parts = set()
    for v in table_values("DressUpTemplate", "DressUpName"):
        dress_parts.add(v)
        if v.startswith("eye"):
            dress_parts.update((v + "_s", v + "_m"))  # blink and half-closed
    decorate = table_values("DecorateTemplate", "DecorateName")
    talk_cols = table_columns("TalkActionTemplate")
    rows = table_rows("TalkActionTemplate")
    i_type = talk_cols.index("TalkType") + 1
    i_pic = talk_cols.index("NPCPicPath") + 1
    i_bg = talk_cols.index("BGPath") + 1
    half, ui_heads, story = set(), set(), set()
    for r in rows:
        if len(r) > i_pic and r[i_pic] and not r[i_pic].startswith("@"):
            (ui_heads if r[i_type] == "301" else half).add(r[i_pic])
        if len(r) > i_bg and r[i_bg].startswith("Textures/"):
            story.add(r[i_bg])
    half = {h for h in half if h.startswith("half_")}
    ui_heads = {h for h in ui_heads if not h.startswith("half_")}
    return {
        "dress_parts": sorted(dress_parts),
        "dress_icons": sorted(set(table_values("DressUpTemplate", "Icon")) |
                              set(table_values("DecorateTemplate", "Icon"))),
        "task": sorted(set(table_values("TaskTemplate", "Icon")) |
                       set(table_values("TaskTemplate", "ChangeIcon"))),
        "wheel": table_values("TurnTableTemplate", "IconName"),
        "special_end": table_values("LevelTemplate", "SpecialLvEndIcon"),
        "half": sorted(half),
        "ui_heads": sorted(ui_heads),
        "room": sorted(v for v in decorate if v.startswith("Textures/")),
        "story": sorted(story),
    }


def main():
    names = collect_names()
    build_tiles()
    build_editor()
    build_ui(names)
    build_dressup(names)
    build_half(names)
    build_textures(names)
    build_promo()


if __name__ == "__main__":
    main()
