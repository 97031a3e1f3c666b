#!/usr/bin/python3
"""Finds the game's windows in a screen that Xvfb keeps as an XWD file (-fbdir), for desktops whose
window places a script cannot ask for. Prints one line of numbers, in screen pixels:

  find_on_screen.py SCREEN game EMPTY_SCREEN
      the main window's client area and the height of what lies right above it:
      X Y WIDTH HEIGHT FRAME_TOP, or nothing where no game shows
  find_on_screen.py SCREEN result SCALE
      the result window's top-left, found by its label's black box: X Y, or nothing

The client area is found by the two grid wells, flat (5, 29, 57) in runs of 30 pixels or more from
(69, 74) to (952, 498) of the picture; FRAME_TOP counts the rows above it that differ from the
screen without the game, at three columns of the client area.
"""
import re
import struct
import sys

WELL = bytes((57, 29, 5))  # blue, green, red; the fourth byte is unused
WELLS_LEFT, WELLS_TOP, WELLS_RIGHT, WELLS_BOTTOM = 69, 74, 952, 498


class Screen:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        header = struct.unpack(">25I", data[:100])
        header_size, self.width, self.height = header[0], header[4], header[5]
        self.stride = header[12]
        start = header_size + header[19] * 12
        self.pixels = data[start:start + self.stride * self.height]

    def row(self, y):
        return self.pixels[y * self.stride:y * self.stride + self.width * 4]

    def pixel(self, x, y):
        offset = y * self.stride + x * 4
        return self.pixels[offset:offset + 3]


def runs(screen, colour, length):
    """Yields (y, first x, last x) of every row's runs of at least `length` pixels of `colour`."""
    pattern = re.compile(b"(?:" + re.escape(colour) + b".){%d,}" % length, re.DOTALL)
    for y in range(screen.height):
        for match in pattern.finditer(screen.row(y)):
            if match.start() % 4 == 0:
                yield y, match.start() // 4, match.end() // 4 - 1


def find_game(screen, empty):
    found = list(runs(screen, WELL, 30))
    if not found:
        return None
    left = min(x for _, x, _ in found)
    right = max(x for _, _, x in found)
    top = min(y for y, _, _ in found)
    scale = (right - left + 1) / (WELLS_RIGHT - WELLS_LEFT + 1)
    x, y = round(left - WELLS_LEFT * scale), round(top - WELLS_TOP * scale)
    width, height = int(1020 * scale + 0.5), int(767 * scale + 0.5)
    frame_top = 0
    columns = [x + width // 4, x + width // 2, x + 3 * width // 4]
    while y - frame_top - 1 >= 0 and any(
            screen.pixel(c, y - frame_top - 1) != empty.pixel(c, y - frame_top - 1) for c in columns):
        frame_top += 1
    return x, y, width, height, frame_top


def beside_the_label(screen, x, y, step):
    """Whether the result window's dark navy interior shows within three pixels of the label's box
    edge at (x, y), going by `step`: scaled, the edge's pixel may be a blend of the two."""
    for distance in (1, 2, 3):
        if 0 <= x + step * distance < screen.width:
            blue, green, red = screen.pixel(x + step * distance, y)
            if red < 24 and 24 <= blue <= 72 and green < blue:
                return True
    return False


def find_result(screen, scale):
    black = bytes((0, 0, 0))
    found = [(y, first, last) for y, first, last in runs(screen, black, int(150 * scale))
             if last - first < 250 * scale and first > 0 and last + 1 < screen.width
             and beside_the_label(screen, first, y, -1) and beside_the_label(screen, last, y, 1)]
    if not found:
        return None
    y, x, _ = min(found)
    return round(x - 40 * scale), round(y - 48 * scale)


def main():
    screen = Screen(sys.argv[1])
    if sys.argv[2] == "game":
        answer = find_game(screen, Screen(sys.argv[3]))
    else:
        answer = find_result(screen, float(sys.argv[3]))
    if answer:
        print(*answer)


if __name__ == "__main__":
    main()
