#!/usr/bin/env python3
"""Writes the inspector's line-dragging cursors (resources/cursors/QVINSP_*.cur):
the pointer with a sign below it that tells what a drop does there. Run
from the repository root; the files it writes are committed."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'editor_images'))
from draw import write_cur  # noqa: E402

POINTER = """
k...........
kk..........
kwk.........
kwwk........
kwwwk.......
kwwwwk......
kwwwwwk.....
kwwwwwwk....
kwwwwwwwk...
kwwwwwwwwk..
kwwwwwkkkkk.
kwwkwwk.....
kwk.kwwk....
kk..kwwk....
k....kwwk...
.....kwwk...
......kk...."""

# The signs, drawn at (14, 16): a line with a bar before it (insert before),
# an indented line (add as a child), a plus (add at the end), a cross (hide)
# and a barred circle (no drop).
SIGNS = {
    'QVINSP_INSERT': """
kkkkkkkkkkkkkk
kwwwwwwwwwwwwk
kkkkkkkkkkkkkk
..............
.kkkkkkkkkkkk.
.kddddddddddk.
.kkkkkkkkkkkk.""",
    'QVINSP_ADDCHILD': """
kkkkkkkkkkkk..
kddddddddddk..
kkkkkkkkkkkk..
..............
...kkkkkkkkkkk
...kwwwwwwwwwk
...kkkkkkkkkkk""",
    'QVINSP_ADD': """
....kkkk....
....kwwk....
....kwwk....
kkkkkwwkkkkk
kwwwwwwwwwwk
kwwwwwwwwwwk
kkkkkwwkkkkk
....kwwk....
....kwwk....
....kkkk....""",
    'QVINSP_HIDE': """
kk......kk
krk....krk
.krk..krk.
..krkkrk..
...krrk...
...krrk...
..krkkrk..
.krk..krk.
krk....krk
kk......kk""",
    'QVINSP_NODRAG': """
....kkkkkk....
..kkrrrrrrkk..
.krrkkkkkkrrk.
.krk....krrrk.
krk....krrkrk.
krk...krrk.rk.
krk..krrk..rk.
krk.krrk...rk.
krkrrk....krk.
.krrk....krk..
.krrkkkkkkrk..
..kkrrrrrrkk..
....kkkkkk....""",
}

HOT_SPOT = (0, 0)
SIZE = 32
SIGN_AT = (14, 16)


def rows(picture):
    return picture.strip('\n').split('\n')


def compose(sign):
    canvas = [['.'] * SIZE for _ in range(SIZE)]
    for y, line in enumerate(rows(POINTER)):
        for x, ch in enumerate(line):
            if ch != '.':
                canvas[y][x] = ch
    left, top = SIGN_AT
    for y, line in enumerate(rows(sign)):
        for x, ch in enumerate(line):
            if ch != '.':
                canvas[top + y][left + x] = ch
    return '\n'.join(''.join(line) for line in canvas)


def main():
    for name, sign in SIGNS.items():
        write_cur(f'resources/cursors/{name}.cur', compose(sign), HOT_SPOT)


if __name__ == '__main__':
    main()
