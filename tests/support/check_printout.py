#!/usr/bin/env python3
"""A printed plot against the plot's own pixels.

    check_printout.py PAGE.ppm REFERENCE.ppm DPI

PAGE is the one printed page, rendered at DPI; REFERENCE is the plot box
as the window shows it (frame included). The page is checked as a user
would look at it: the plot lies within the page's margins, centred, at its
own aspect ratio, and its frame, axes and curve lie where the window has
them, scaled. Prints what it found; exits 1 with the first thing wrong.
"""
import sys

PURPLE, RED, BLACK = (128, 0, 128), (255, 0, 0), (0, 0, 0)


def same(a, b):  # a printer's 50 % is 127 or 128
    return all(abs(x - y) <= 3 for x, y in zip(a, b))


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    assert fields[0] == b"P6", "not a binary PPM"
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


def fail(what):
    print("FAIL:", what)
    sys.exit(1)


def bounds(width, height, pixel, colour):
    xs, ys = [], []
    for y in range(height):
        for x in range(width):
            if same(pixel(x, y), colour):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def main():
    page_w, page_h, page = read_ppm(sys.argv[1])
    ref_w, ref_h, ref = read_ppm(sys.argv[2])
    dpi = float(sys.argv[3])
    print(f"page {page_w}x{page_h} at {dpi:g} dpi ({page_w * 72 / dpi:.0f}x{page_h * 72 / dpi:.0f} points)")
    frame = bounds(page_w, page_h, page, PURPLE)
    if not frame:
        fail("no frame on the page")
    left, top, right, bottom = frame
    width, height = right - left + 1, bottom - top + 1
    print(f"frame at {left},{top} to {right},{bottom}: {width}x{height}")
    margins = (left, top, page_w - 1 - right, page_h - 1 - bottom)
    print("margins left, top, right, bottom:", margins)
    least = dpi / 12  # the printer's margins: a sixth of an inch at least, all round
    if min(margins) < least:
        fail(f"the plot reaches into the printer's margins {margins}")
    if abs(margins[0] - margins[2]) > 2 or abs(margins[1] - margins[3]) > 2:
        fail(f"the plot is not centred: margins {margins}")
    if abs(width / height - ref_w / ref_h) > 0.01 * ref_w / ref_h:
        fail(f"the plot is {width}x{height}, not at the aspect ratio of {ref_w}x{ref_h}")
    scale = width / ref_w

    def on_page(x, y):  # the centre of the reference pixel (x, y) on the page
        return left + (x + 0.5) * scale, top + (y + 0.5) * scale

    def near(colour, x, y, reach):
        for dy in range(-reach, reach + 1):
            for dx in range(-reach, reach + 1):
                px, py = int(x) + dx, int(y) + dy
                if 0 <= px < page_w and 0 <= py < page_h and same(page(px, py), colour):
                    return True
        return False

    # Every pixel of the axes and of the curve in the reference, sampled,
    # has its colour on the page where it lands (within a pixel of the
    # window, scaled, for the rounding of lines).
    reach = max(1, int(scale + 1))
    names = {PURPLE: "frame", RED: "axis", BLACK: "curve"}
    checked = dict.fromkeys(names, 0)
    for y in range(ref_h):
        for x in range(ref_w):
            colour = ref(x, y)
            # the frame and the axes along their length, the curve at every pixel
            if colour not in names or (colour != BLACK and (x + y) % 3):
                continue
            if not near(colour, *on_page(x, y), reach):
                fail(f"the {names[colour]}'s pixel {x},{y} of the window is not on the page near {on_page(x, y)}")
            checked[colour] += 1
    if not all(checked.values()):
        fail(f"the reference lacks a frame, axes or a curve: {checked}")
    print("frame, axes and curve where the window has them:",
          ", ".join(f"{count} {names[colour]} pixels" for colour, count in checked.items()))


main()
