#!/usr/bin/env python3
"""Draws every picture of the program into res/images.

    python3 res/art/make-art.py

Pictures are drawn on a 48-unit grid (strokes in steps of 3 units, so they
fall on whole pixels at 16 px) and scaled to each size. Pictures that go
into image lists keep a transparent top-left pixel and use no pure black:
the lists are masked by the colour of that pixel after drawing on black.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import (Canvas, bmp_bytes, box, circle, icon_bytes, linear, moved, png_bytes,  # noqa: E402
                    polygon, radial, ring, rotated, scaled, sector, segment, union)

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")

# Palette
INK = (38, 46, 60)            # outlines and hands: dark, never pure black
PAPER = (252, 252, 250)
PAPER_SHADE = (228, 233, 240)
LINE = (160, 170, 184)
BLUE = (52, 116, 210)
BLUE_DARK = (28, 74, 150)
BLUE_LIGHT = (110, 168, 240)
RED = (218, 62, 54)
RED_DARK = (150, 34, 30)
RED_LIGHT = (244, 120, 104)
GREEN = (48, 160, 76)
GREEN_DARK = (26, 104, 46)
ORANGE = (244, 158, 46)
CELL = (200, 208, 222)
SILVER = (196, 202, 212)
SILVER_DARK = (108, 116, 130)
FACE_CENTRE = (52, 60, 78)
FACE_EDGE = (22, 26, 36)
MARK = (220, 220, 220)
HAND = (238, 240, 246)
ALARM_HAND = (236, 64, 52)
MENU = (240, 240, 240)        # menu background behind the opaque menu pictures

S = 48.0  # design grid


def new_canvas(size, background=None):
    return Canvas(size, size, size / S, background)


# ---------------------------------------------------------------- parts

def alarm_clock(cv, body, body_dark, face, ink, cx=24.0, cy=26.0, scale=1.0):
    """A round alarm clock with two bells, legs and hands at ten past ten."""
    def place(shape):
        shape = scaled(shape, scale, 24.0, 26.0) if scale != 1.0 else shape
        return moved(shape, cx - 24.0, cy - 26.0) if (cx, cy) != (24.0, 26.0) else shape
    w = 1.5 if cv.width >= 24 else 2.0
    for x0, x1 in ((15, 9), (33, 39)):
        cv.fill(place(segment(x0, 38, x1, 45, 2.4)), ink)
    cv.fill(place(segment(24, 9, 24, 4, 1.8)), ink)
    cv.fill(place(box(19.5, 2, 28.5, 5.5, 1.5)), ink)
    for bx in (11.0, 37.0):
        bell = circle(bx, 12, 8.5) - circle(24, 26, 16)
        cv.outlined(place(bell), linear(bx - 6, 5, body, bx + 6, 18, body_dark), body_dark, w)
    cv.outlined(place(circle(24, 26, 17.5)), linear(10, 10, body, 38, 42, body_dark), body_dark, w)
    cv.fill(place(circle(24, 26, 13)), face)
    if cv.width >= 32:
        for i in range(12):
            a = math.radians(i * 30)
            cv.fill(place(segment(24 + 11.0 * math.cos(a), 26 + 11.0 * math.sin(a),
                                  24 + 12.0 * math.cos(a), 26 + 12.0 * math.sin(a), 0.6)), ink)
    cv.fill(place(segment(24, 26, 17.5, 21.5, 1.6)), ink)
    cv.fill(place(segment(24, 26, 31.5, 19.5, 1.4)), ink)
    cv.fill(place(circle(24, 26, 2.2)), ink)


def clock_face(cv, cx=24.0, cy=24.0, r=22.0):
    """The desktop clock: dark dial, silver rim, light marks and hands at ten past ten,
    and the red alarm hand. Below 24 px only what still reads: rim, four marks, two hands."""
    small = cv.width < 24
    unit = S / cv.width  # one pixel in design units
    if small:
        cv.fill(circle(cx, cy, r), (222, 226, 234))
        inner = r - unit
        cv.fill(circle(cx, cy, inner), FACE_EDGE)
    else:
        cv.fill(circle(cx, cy, r), linear(cx - r, cy - r, (236, 240, 246), cx + r, cy + r, SILVER_DARK))
        inner = r - max(2.0, 1.5 * unit)
        cv.fill(circle(cx, cy, inner),
                radial(cx - inner * 0.3, cy - inner * 0.3, inner * 1.3, FACE_CENTRE, FACE_EDGE))
    step = 90 if small else (30 if cv.width < 64 else 6)
    for deg in range(0, 360, step):
        a = math.radians(deg)
        long_mark = deg % 30 == 0
        r0 = inner - max(1.0, unit * 0.6)
        r1 = r0 - (max(4.0, 1.5 * unit) if long_mark else 2.0)
        hw = max(0.9, unit * 0.5) if long_mark else 0.5
        cv.fill(segment(cx + r0 * math.cos(a), cy + r0 * math.sin(a),
                        cx + r1 * math.cos(a), cy + r1 * math.sin(a), hw), (150, 160, 178) if small else MARK)
    k = inner / 18.0
    hw = max(1.2, unit * 0.5)
    if not small:
        a = math.radians(40)
        cv.fill(segment(cx, cy, cx + 9 * k * math.cos(a), cy + 9 * k * math.sin(a), max(0.9, unit * 0.5)),
                ALARM_HAND)
    cv.fill(segment(cx, cy, cx - 8.5 * k, cy - 5.5 * k, hw * 1.15), HAND)
    cv.fill(segment(cx, cy, cx + 10.5 * k, cy - 9.5 * k, hw), HAND)
    if not small:
        cv.fill(circle(cx, cy, max(1.6, unit * 0.9)), ALARM_HAND)


def program_clock(cv, bell_tilt=0.0):
    """The program's own picture: the dark-faced clock with two red bells; the
    bells turn about the clock's centre in the ringing pictures of the tray."""
    cx, cy = 24.0, 26.0
    w = 1.5 if cv.width >= 24 else 2.0
    for x0, x1 in ((15, 9), (33, 39)):
        cv.fill(segment(x0, 38, x1, 45, 2.4), INK)
    for bx in (11.0, 37.0):
        bell = rotated(circle(bx, 11, 8.5) - circle(cx, cy, 16), bell_tilt, cx, cy)
        cv.outlined(bell, linear(bx - 6, 4, RED_LIGHT, bx + 6, 17, RED), RED_DARK, w)
    clock_face(cv, cx, cy, 19.0)


def sheet(cv, x0, y0, x1, y1, lines=True):
    w = 1.5 if cv.width >= 24 else 3.0
    cv.outlined(box(x0, y0, x1, y1, 2.0), linear(x0, y0, PAPER, x1, y1, PAPER_SHADE), INK, w)
    if lines:
        gap = 6.0
        y = y0 + 7.5
        while y < y1 - 4.5:
            cv.fill(segment(x0 + 6, y, x1 - 6, y, 1.0 if cv.width >= 24 else 1.5), LINE)
            y += gap


def calendar(cv, marked=(), today=False):
    """A calendar page with a 3 x 3 grid; marked cells are (row, column) pairs."""
    w = 1.5 if cv.width >= 24 else 3.0
    page = box(6, 6, 42, 45, 3.0)
    cv.outlined(page, PAPER, INK, w)
    cv.fill(page.grow(-w) & box(0, 0, 48, 16.5), linear(6, 6, BLUE_LIGHT, 42, 16, BLUE))
    cv.fill(page.grow(-w) & box(0, 15, 48, 16.5), BLUE_DARK)
    for x in (15.0, 33.0):
        cv.fill(segment(x, 3, x, 10, 2.2), INK)
        cv.fill(segment(x, 4, x, 9, 1.0), SILVER)
    for row in range(3):
        for col in range(3):
            x, y = 12 + 9 * col, 18 + 9 * row
            color = ORANGE if (row, col) in marked else CELL
            cv.fill(box(x, y, x + 6, y + 6, 1.0), color)
    if today:
        cv.fill(ring(24, 30, 7.5, 5.5 if cv.width >= 24 else 4.5), RED)


def plus_badge(cv, cx, cy, r):
    cv.outlined(circle(cx, cy, r), linear(cx - r, cy - r, (90, 196, 110), cx + r, cy + r, GREEN), GREEN_DARK, 1.5)
    arm = r * 0.58
    hw = max(1.5, r * 0.2)
    cv.fill(box(cx - arm, cy - hw, cx + arm, cy + hw), PAPER)
    cv.fill(box(cx - hw, cy - arm, cx + hw, cy + arm), PAPER)


def main_window(cv):
    w = 1.5 if cv.width >= 24 else 3.0
    frame = box(3, 6, 45, 42, 2.5)
    cv.outlined(frame, PAPER, INK, w)
    cv.fill(frame.grow(-w) & box(0, 0, 48, 15), linear(3, 6, BLUE_LIGHT, 45, 15, BLUE))
    cv.fill(frame.grow(-w) & box(0, 13.5, 48, 15), BLUE_DARK)
    for y in (21.0, 28.0, 35.0):
        cv.fill(segment(10, y, 38, y, 1.5), LINE)
        cv.fill(circle(10, y, 1.8), BLUE)


def info_disc(cv):
    w = 1.5 if cv.width >= 24 else 2.0
    cv.outlined(circle(24, 24, 21), radial(17, 15, 30, BLUE_LIGHT, BLUE), BLUE_DARK, w)
    cv.fill(circle(24, 14, 3.6), PAPER)
    cv.fill(box(20.5, 20, 27.5, 36, 1.5), PAPER)


def pencil(cv):
    body = union(polygon([(10, 19), (38, 19), (38, 29), (10, 29)]))
    parts = [
        (polygon([(10, 19), (10, 29), (1, 24)]), (238, 206, 150)),         # sharpened wood
        (polygon([(4.2, 22.3), (4.2, 25.7), (1, 24)]), INK),               # graphite point
        (body, linear(0, 19, (250, 214, 90), 0, 29, (222, 162, 20))),
        (box(38, 19, 41, 29), SILVER),
        (box(41, 19, 46, 29, 2.0), (232, 122, 134)),
    ]
    outline = union(polygon([(10, 19), (10, 29), (1, 24)]), box(10, 19, 46, 29, 2.0))
    turn = -45.0
    cv.fill(rotated(outline.grow(1.5), turn, 24, 24), INK)
    for shape, paint in parts:
        cv.fill(rotated(shape, turn, 24, 24),
                paint if not callable(paint) else _turned_paint(paint, turn))
    cv.fill(rotated(segment(11, 24, 37, 24, 0.8), turn, 24, 24), (200, 140, 10))


def _turned_paint(paint, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)

    def turned(x, y):
        px, py = x - 24, y - 24
        return paint(24 + c * px + s * py, 24 - s * px + c * py)
    return turned


def gear(cv):
    teeth = [rotated(box(20.5, 2.5, 27.5, 12, 1.0), deg, 24, 24) for deg in range(0, 360, 45)]
    wheel = union(circle(24, 24, 16), *teeth) - circle(24, 24, 6.5)
    cv.outlined(wheel, linear(8, 8, (150, 166, 190), 40, 40, (86, 100, 124)), (56, 66, 84), 2.5)


def rotate_cursor(cv):
    """A turning arrow: the cursor over the alarm hand, which can be dragged round."""
    cx = cy = 16.0
    arc = ring(cx, cy, 11.5, 7.5) & sector(cx, cy, -60, 200, 12)
    tip_a = math.radians(-60)
    tx, ty = cx + 9.5 * math.cos(tip_a), cy + 9.5 * math.sin(tip_a)
    nx, ny = math.cos(tip_a), math.sin(tip_a)        # across the arc
    fx, fy = math.sin(tip_a), -math.cos(tip_a)       # along the turn, at the head
    head = polygon([(tx + 7 * nx, ty + 7 * ny), (tx - 7 * nx, ty - 7 * ny), (tx + 7 * fx, ty + 7 * fy)])
    arrow = arc | head
    cv.fill(arrow.grow(1.5), INK)
    cv.fill(arrow, PAPER)
    cv.fill(circle(cx, cy, 3.0), INK)
    cv.fill(circle(cx, cy, 1.8), ALARM_HAND)


# ---------------------------------------------------------------- pictures

def draw_about(size):
    cv = new_canvas(size)
    info_disc(cv)
    return cv


def draw_alarm(size):
    cv = new_canvas(size)
    alarm_clock(cv, RED_LIGHT, RED, PAPER, INK)
    return cv


def draw_alarm_inactive(size):
    cv = new_canvas(size)
    alarm_clock(cv, (204, 208, 216), (120, 126, 138), (240, 241, 244), (100, 106, 118))
    return cv


def draw_new_alarm(size, opaque=False):
    cv = new_canvas(size, MENU if opaque else None)
    alarm_clock(cv, RED_LIGHT, RED, PAPER, INK, cx=20.0, cy=22.0, scale=0.85)
    plus_badge(cv, 36, 36, 11)
    return cv


def draw_calendar(marked=(), today=False):
    def draw(size):
        cv = new_canvas(size)
        calendar(cv, marked, today)
        return cv
    return draw


def draw_calendar_filter(size):
    cv = new_canvas(size)
    calendar(cv)
    funnel = polygon([(24, 25), (46, 25), (38, 35), (38, 45), (32, 47), (32, 35)])
    cv.outlined(funnel, linear(24, 25, (90, 196, 110), 46, 47, GREEN), GREEN_DARK, 1.5 if size >= 24 else 2.5)
    return cv


def draw_copy(size):
    cv = new_canvas(size)
    sheet(cv, 5, 3, 30, 33, lines=False)
    sheet(cv, 17, 14, 43, 45)
    return cv


def draw_paste(size):
    cv = new_canvas(size)
    w = 1.5 if size >= 24 else 3.0
    cv.outlined(box(6, 6, 36, 45, 3.0), linear(6, 6, (206, 150, 92), 36, 45, (160, 104, 52)), (104, 66, 30), w)
    cv.outlined(box(13, 2, 29, 11, 2.0), linear(13, 2, (236, 240, 246), 29, 11, SILVER), SILVER_DARK, w)
    sheet(cv, 19, 17, 44, 46)
    return cv


def draw_delete(size):
    cv = new_canvas(size)
    cross = segment(12, 12, 36, 36, 5.0) | segment(36, 12, 12, 36, 5.0)
    cv.outlined(cross, linear(12, 12, RED_LIGHT, 36, 36, RED), RED_DARK, 1.5 if size >= 24 else 2.0)
    return cv


def draw_edit(size):
    cv = new_canvas(size)
    pencil(cv)
    return cv


def draw_clock(size):
    cv = new_canvas(size)
    clock_face(cv)
    return cv


def draw_main_window(size, opaque=False):
    cv = new_canvas(size, MENU if opaque else None)
    main_window(cv)
    return cv


def draw_program(size, bell_tilt=0.0):
    cv = new_canvas(size)
    program_clock(cv, bell_tilt)
    return cv


def draw_tray_idle(size):
    return draw_clock(size)


def draw_texture_chess():
    cv = Canvas(14, 14)
    grey = (195, 195, 195)
    for j in range(14):
        for i in range(14):
            cv.set_pixel(i, j, (255, 255, 255) if (i < 7) == (j < 7) else grey)
    return cv


def draw_face(side):
    """clock1.png: the default round face. Dark, so the default light hands and
    marks read well; its sixty marks lie exactly where the clock draws its own."""
    k = side / 10000.0
    cv = Canvas(side, side, k)
    c = 5000.0
    cv.fill(circle(c, c, 5000), linear(800, 800, (214, 220, 230), 9200, 9200, (70, 76, 90)))
    cv.fill(circle(c, c, 4880), linear(9000, 9000, (232, 236, 242), 1000, 1000, (96, 104, 120)))
    dial = circle(c, c, 4800)
    cv.fill(dial, radial(4300, 3900, 6200, (50, 58, 76), (16, 19, 27)))
    cv.fill(ring(c, c, 4290, 4260), (70, 80, 100))
    cv.fill(ring(c, c, 3000, 2985), (44, 52, 68))
    # The clock's own marks: from 0.5 - 0.01668 of the side inwards by 0.03 or 0.015.
    r0 = 5000 - 166.8
    for i in range(60):
        a = i * 2 * math.pi / 60
        r = r0 - (300 if i % 5 == 0 else 150)
        cv.fill(segment(c + r0 * math.cos(a), c + r0 * math.sin(a), c + r * math.cos(a), c + r * math.sin(a), 25),
                MARK)
    for i in range(12):  # small dots inside the hour marks
        a = i * 2 * math.pi / 12
        cv.fill(circle(c + 4150 * math.cos(a), c + 4150 * math.sin(a), 45 if i % 3 else 70), (150, 160, 178))
    # A faint sheen over the upper half of the glass.
    sheen = circle(c, c, 4700) & circle(c, 5000 - 2600, 4300)
    cv.fill(sheen, linear(0, 300, (255, 255, 255, 20), 0, 5000, (255, 255, 255, 0)))
    return cv


# ---------------------------------------------------------------- the set

PNG_PICTURES = [
    ("ABOUT", (16, 48), draw_about),
    ("ALARM", (16, 48), draw_alarm),
    ("ALARM-INACTIVE", (16, 48), draw_alarm_inactive),
    ("CALENDAR", (16, 24, 48), draw_calendar()),
    ("CALENDAR-DAY", (16, 24, 48), draw_calendar({(1, 1)})),
    ("CALENDAR-FILTER", (16, 24, 48), draw_calendar_filter),
    ("CALENDAR-MONTH", (16, 24, 48), draw_calendar({(r, c) for r in range(3) for c in range(3)})),
    ("CALENDAR-TODAY", (16, 24, 48), draw_calendar(today=True)),
    ("CALENDAR-WEEK", (16, 24, 48), draw_calendar({(1, 0), (1, 1), (1, 2)})),
    ("CALENDAR-WEEKEND", (16, 24, 48), draw_calendar({(0, 2), (1, 2), (2, 2)})),
    ("COPY", (16, 24, 48), draw_copy),
    ("DELETE", (16, 24, 48), draw_delete),
    ("EDIT", (16, 24, 48), draw_edit),
    ("PASTE", (16, 24, 48), draw_paste),
    ("CLOCK", (16, 20, 24, 48), draw_clock),
    ("MAIN-WINDOW", (14, 16, 24, 48), draw_main_window),
    ("NEW-ALARM", (16, 24, 48), draw_new_alarm),
]


def save(name, data):
    path = os.path.join(OUT_DIR, name)
    with open(path, "wb") as f:
        f.write(data)
    print(f"  {name} ({len(data)} bytes)")


def save_png(name, cv):
    save(name, png_bytes(cv.width, cv.height, cv.rgba8()))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for picture, sizes, draw in PNG_PICTURES:
        for size in sizes:
            save_png(f"{picture.lower()}-{size}.png", draw(size))
    # The two pictures of the clock's popup menu sit on the menu's colour.
    save_png("new-alarm-14.png", draw_new_alarm(14, opaque=True))
    save_png("main-window-opaque-14.png", draw_main_window(14, opaque=True))
    save_png("texture-chess.png", draw_texture_chess())
    for size in (20, 60, 80):
        save_png(f"frame-icon-{size}.png", draw_program(size))

    program_sizes = (16, 20, 24, 32, 40, 48, 256)
    save("moravantis.ico", icon_bytes([(s, draw_program(s).rgba8()) for s in program_sizes]))
    tray_sizes = (16, 20, 24, 32)
    save("tray-idle.ico", icon_bytes([(s, draw_tray_idle(s).rgba8()) for s in tray_sizes]))
    for n, tilt in ((1, -12.0), (2, 0.0), (3, 12.0)):
        save(f"tray-alarm{n}.ico", icon_bytes([(s, draw_program(s, tilt).rgba8()) for s in tray_sizes]))
    save("alarm-message.ico", icon_bytes([(s, draw_alarm(s).rgba8()) for s in (16, 20, 24, 32, 48)]))

    cursor = Canvas(32, 32)
    rotate_cursor(cursor)
    save("alarm-hand.cur", icon_bytes([(32, cursor.rgba8())], hotspot=(16, 16)))

    for name, draw in (("menu-options-14.bmp", gear), ("menu-about-14.bmp", info_disc)):
        cv = new_canvas(14, MENU)
        draw(cv)
        save(name, bmp_bytes(14, 14, cv.rgba8()))

    save_png("clock1.png", draw_face(356))


if __name__ == "__main__":
    main()
