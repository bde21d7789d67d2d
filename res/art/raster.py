"""A small anti-aliased rasteriser and image writers for the program's artwork.

Shapes are signed distance functions in design units (negative inside); a
canvas maps design units to pixels by a scale factor and covers each pixel by
how far its centre lies inside the shape. Only the standard library is used,
so the artwork can be drawn again on any machine with Python 3.
"""

import math
import struct
import zlib


# ---------------------------------------------------------------- shapes

class Shape:
    """A signed distance function d(x, y) with a bounding box (x0, y0, x1, y1)."""

    def __init__(self, d, bbox):
        self.d = d
        self.bbox = bbox

    def grow(self, t):
        """The shape widened (t > 0) or narrowed (t < 0) by t units."""
        d = self.d
        x0, y0, x1, y1 = self.bbox
        m = max(t, 0)
        return Shape(lambda x, y: d(x, y) - t, (x0 - m, y0 - m, x1 + m, y1 + m))

    def __or__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: min(a(x, y), b(x, y)), _union_box(self.bbox, other.bbox))

    def __and__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: max(a(x, y), b(x, y)), _meet_box(self.bbox, other.bbox))

    def __sub__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.bbox)


def _union_box(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _meet_box(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def union(*shapes):
    result = shapes[0]
    for s in shapes[1:]:
        result = result | s
    return result


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, r_out, r_in):
    def d(x, y):
        q = math.hypot(x - cx, y - cy)
        return max(q - r_out, r_in - q)
    return Shape(d, (cx - r_out, cy - r_out, cx + r_out, cy + r_out))


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return Shape(d, (x0, y0, x1, y1))


def segment(x0, y0, x1, y1, half_width):
    """A stroke with round ends from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-12

    def d(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) - half_width
    w = half_width
    return Shape(d, (min(x0, x1) - w, min(y0, y1) - w, max(x0, x1) + w, max(y0, y1) + w))


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / ((ex * ex + ey * ey) or 1e-12)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(d, (min(xs), min(ys), max(xs), max(ys)))


def sector(cx, cy, start_deg, end_deg, radius):
    """The wedge between two angles (degrees, clockwise from 3 o'clock, y down)."""
    steps = max(2, int(abs(end_deg - start_deg) / 6))
    points = [(cx, cy)]
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        points.append((cx + radius * 1.2 * math.cos(a), cy + radius * 1.2 * math.sin(a)))
    return polygon(points)


def rotated(shape, degrees, cx, cy):
    """The shape turned clockwise (y down) by the angle about (cx, cy)."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    d = shape.d

    def dr(x, y):
        px, py = x - cx, y - cy
        return d(cx + c * px + s * py, cy - s * px + c * py)
    x0, y0, x1, y1 = shape.bbox
    corners = [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]
    turned = [(cx + c * (px - cx) - s * (py - cy), cy + s * (px - cx) + c * (py - cy)) for px, py in corners]
    xs = [p[0] for p in turned]
    ys = [p[1] for p in turned]
    return Shape(dr, (min(xs), min(ys), max(xs), max(ys)))


def moved(shape, dx, dy):
    d = shape.d
    x0, y0, x1, y1 = shape.bbox
    return Shape(lambda x, y: d(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))


def scaled(shape, factor, cx, cy):
    d = shape.d
    x0, y0, x1, y1 = shape.bbox
    return Shape(lambda x, y: d(cx + (x - cx) / factor, cy + (y - cy) / factor) * factor,
                 (cx + (x0 - cx) * factor, cy + (y0 - cy) * factor,
                  cx + (x1 - cx) * factor, cy + (y1 - cy) * factor))


# ---------------------------------------------------------------- paints

def linear(x0, y0, c0, x1, y1, c1):
    """A colour ramp from c0 at (x0, y0) to c1 at (x1, y1), in design units."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-12

    def paint(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return mix(c0, c1, t)
    return paint


def radial(cx, cy, r, c0, c1):
    def paint(x, y):
        return mix(c0, c1, min(1.0, math.hypot(x - cx, y - cy) / r))
    return paint


def mix(c0, c1, t):
    c0, c1 = rgba(c0), rgba(c1)
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def rgba(c):
    return tuple(c) if len(c) == 4 else (c[0], c[1], c[2], 255)


# ---------------------------------------------------------------- canvas

class Canvas:
    """Premultiplied RGBA pixels in floats 0-1; design units times scale are pixels."""

    def __init__(self, width, height, scale=1.0, background=None):
        self.width, self.height, self.scale = width, height, scale
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
        if background:
            r, g, b, a = (v / 255 for v in rgba(background))
            for p in self.px:
                p[:] = [r * a, g * a, b * a, a]

    def fill(self, shape, paint, opacity=1.0):
        """Paints the shape over the canvas (source over)."""
        k = self.scale
        x0, y0, x1, y1 = shape.bbox
        i0, i1 = max(0, int(math.floor(x0 * k)) - 1), min(self.width, int(math.ceil(x1 * k)) + 1)
        j0, j1 = max(0, int(math.floor(y0 * k)) - 1), min(self.height, int(math.ceil(y1 * k)) + 1)
        solid = None if callable(paint) else rgba(paint)
        d = shape.d
        for j in range(j0, j1):
            y = (j + 0.5) / k
            row = j * self.width
            for i in range(i0, i1):
                x = (i + 0.5) / k
                cover = 0.5 - d(x, y) * k
                if cover <= 0.0:
                    continue
                r, g, b, a = solid if solid else paint(x, y)
                a = a / 255 * min(cover, 1.0) * opacity
                p = self.px[row + i]
                keep = 1.0 - a
                p[0] = r / 255 * a + p[0] * keep
                p[1] = g / 255 * a + p[1] * keep
                p[2] = b / 255 * a + p[2] * keep
                p[3] = a + p[3] * keep

    def outlined(self, shape, paint, edge, width):
        """The shape in the edge colour with its inside, width units in, in paint."""
        self.fill(shape, edge)
        self.fill(shape.grow(-width), paint)

    def set_pixel(self, i, j, color):
        r, g, b, a = (v / 255 for v in rgba(color))
        self.px[j * self.width + i] = [r * a, g * a, b * a, a]

    def rgba8(self):
        """Straight-alpha 8-bit pixels, row by row."""
        out = []
        for r, g, b, a in self.px:
            if a <= 0.0:
                out.append((0, 0, 0, 0))
                continue
            out.append((_byte(r / a), _byte(g / a), _byte(b / a), _byte(a)))
        return out


def _byte(v):
    return max(0, min(255, int(round(v * 255))))


# ---------------------------------------------------------------- writers

def png_bytes(width, height, pixels):
    raw = bytearray()
    for j in range(height):
        raw.append(0)
        for r, g, b, a in pixels[j * width:(j + 1) * width]:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def _dib_entry(width, height, pixels):
    """An icon image: a 32-bit bottom-up DIB of double height and its AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    color = bytearray()
    mask = bytearray()
    mask_row = ((width + 31) // 32) * 4
    for j in reversed(range(height)):
        row = pixels[j * width:(j + 1) * width]
        for r, g, b, a in row:
            color += bytes((b, g, r, a))
        bits = bytearray(mask_row)
        for i, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask += bits
    return header + bytes(color) + bytes(mask)


def icon_bytes(images, hotspot=None):
    """An .ico file (or a .cur file with a hotspot) of (size, pixels) images.
    Sizes up to 48 are stored as DIBs, larger ones as PNG."""
    entries = []
    for size, pixels in images:
        data = png_bytes(size, size, pixels) if size > 48 else _dib_entry(size, size, pixels)
        entries.append((size, data))
    kind = 2 if hotspot else 1
    out = bytearray(struct.pack("<HHH", 0, kind, len(entries)))
    offset = 6 + 16 * len(entries)
    for size, data in entries:
        side = 0 if size >= 256 else size
        a, b = hotspot if hotspot else (1, 32)
        out += struct.pack("<BBBBHHII", side, side, 0, 0, a, b, len(data), offset)
        offset += len(data)
    for _, data in entries:
        out += data
    return bytes(out)


def bmp_bytes(width, height, pixels):
    """A 24-bit Windows bitmap file of opaque pixels."""
    row_size = (width * 3 + 3) & ~3
    body = bytearray()
    for j in reversed(range(height)):
        row = bytearray()
        for r, g, b, _ in pixels[j * width:(j + 1) * width]:
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        body += row
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    return head + info + bytes(body)
