# Reads what the player sees in a screenshot of the tidora client area: places, colours, states.
from PIL import ImageChops, ImageDraw

# Colours of the game.
BACKGROUND = (192, 255, 255)  # pale cyan
BLUE = (0, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED = (255, 0, 0)
PINK = (255, 128, 128)
GREEN = (0, 255, 0)
YELLOW = (255, 255, 0)
OLIVE = (64, 64, 0)  # the devil's taunt
TEAL = (0, 192, 192)  # grade letters
MAGENTA = (255, 0, 255)
SIGN_RED = (192, 0, 0)

# Places, in client pixels, as PIL boxes (left, top, right + 1, bottom + 1).
MESSAGE = (88, 24, 850, 90)
MESSAGE_TOP = (88, 24, 850, 57)
MESSAGE_BOTTOM = (88, 57, 850, 90)
PANEL = (272, 136, 649, 529)  # including its one-pixel black border
PANEL_INSIDE = (273, 137, 648, 528)
SIGN = (350, 142, 572, 175)  # the panel's sign, with some room around it
DEVIL = (88, 328, 178, 401)
TAUNT = (0, 288, 273, 321)
BUTTONS = (766, 102, 843, 303)  # the three buttons and their focus frames
NEW_GAME_BUTTON = (768, 104, 841, 153)
QUIT_BUTTON = (768, 176, 841, 225)
HP_BUTTON = (768, 252, 841, 301)
GRADE_ROW = (258, 548, 676, 602)
# The line along the bottom edge that says the home page could not be opened (32 pixels high).
NOTICE = (0, 645, 895, 677)
GRADE_LEAD = (260, 560, 412, 596)  # 今回の成績は
GRADE_TAIL = (622, 560, 672, 596)  # です
LETTERS = {
    "V": (420, 550, 460, 598),
    "A": (465, 556, 500, 598),  # the full-width Ａ
    "B": (505, 556, 540, 598),
    "C": (545, 556, 582, 598),
    "D": (585, 556, 621, 598),
}
# Where the four garbage pictures come to rest after the trap (bottom ones clipped by the window).
GARBAGE_REST = {
    "top-left": (192, 0, 297, 113),
    "top-right": (624, 0, 729, 113),
    "bottom-left": (180, 568, 285, 677),
    "bottom-right": (636, 568, 741, 677),
}
# Everything on the start screen that is not plain background.
START_CONTENT = [MESSAGE, PANEL, DEVIL, BUTTONS]

# The twenty holes, (left, top, width, height) in twips as the game lays them out.
HOLES_TWIPS = [
    (4560, 3240, 375, 375), (5520, 3240, 375, 735), (6480, 3120, 255, 615), (6840, 4200, 495, 495),
    (7680, 3600, 375, 375), (8640, 3840, 255, 615), (8640, 3000, 855, 375), (4680, 4200, 255, 375),
    (4560, 5160, 375, 255), (5400, 5040, 615, 375), (5880, 4320, 495, 375), (7440, 4920, 735, 375),
    (8520, 5160, 375, 375), (4800, 6240, 615, 255), (6240, 5640, 975, 855), (7920, 6120, 1335, 375),
    (4680, 6960, 255, 375), (6120, 6840, 255, 735), (7320, 6960, 615, 615), (8280, 7080, 615, 255),
]
HOLES = [(l // 15, t // 15, (l + w) // 15, (t + h) // 15) for l, t, w, h in HOLES_TWIPS]


def centre(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def shrink(box, by=1):
    return (box[0] + by, box[1] + by, box[2] - by, box[3] - by)


def grow(box, by=1):
    return shrink(box, -by)


_SENTINEL = (1, 2, 3)


def colours(image, box, exclude=()):
    """{colour: count} of the pixels in box, leaving out those in the exclude boxes."""
    part = image.crop(box)
    if exclude:
        part = part.copy()
        draw = ImageDraw.Draw(part)
        for e in exclude:
            draw.rectangle((e[0] - box[0], e[1] - box[1], e[2] - box[0] - 1, e[3] - box[1] - 1),
                           fill=_SENTINEL)
    found = {colour: count for count, colour in part.getcolors(maxcolors=part.width * part.height)}
    found.pop(_SENTINEL, None)
    return found


def count(image, box, colour, exclude=()):
    return colours(image, box, exclude).get(colour, 0)


def area(box):
    return (box[2] - box[0]) * (box[3] - box[1])


def notice_shown(image):
    """Whether the line that says the home page could not be opened lies along the bottom edge:
    yellow across, with dark text."""
    return count(image, NOTICE, YELLOW) > area(NOTICE) * 0.6 and count(image, NOTICE, BLACK) > 40


def differing_pixels(a, b, box=None, exclude=(), tolerance=0):
    """How many pixels differ between two screenshots (in box, less the exclude boxes)."""
    if box is None:
        box = (0, 0) + a.size
    diff = ImageChops.difference(a.crop(box), b.crop(box))
    if exclude:
        draw = ImageDraw.Draw(diff)
        for e in exclude:
            draw.rectangle((e[0] - box[0], e[1] - box[1], e[2] - box[0] - 1, e[3] - box[1] - 1),
                           fill=(0, 0, 0))
    # A pixel differs when any channel differs by more than the tolerance.
    r, g, b = diff.split()
    worst = ImageChops.lighter(ImageChops.lighter(r, g), b)
    mask = worst.point(lambda v: 255 if v > tolerance else 0)
    return mask.histogram()[255]


def on_text_blend(colour, ink):
    """True for the background, the ink, and the anti-aliased mixes of the two."""
    if colour == BACKGROUND or colour == ink:
        return True
    # colour = background + t * (ink - background) for one t in [0, 1], allowing rounding.
    spans = [i - b for i, b in zip(ink, BACKGROUND)]
    biggest = max(range(3), key=lambda i: abs(spans[i]))
    t = (colour[biggest] - BACKGROUND[biggest]) / spans[biggest]
    if not -0.02 <= t <= 1.02:
        return False
    return all(abs(BACKGROUND[i] + t * spans[i] - colour[i]) <= 6 for i in range(3))


def foreign_pixels(image, box, inks=(), exclude=()):
    """Pixels in box that are neither background nor text in one of the inks."""
    return sum(n for c, n in colours(image, box, exclude).items()
               if not any(on_text_blend(c, ink) for ink in inks) and c != BACKGROUND)


# --- states ---------------------------------------------------------------------------------

def hole_state(image, k):
    """'open' (pale cyan), 'repaired' (blue) or 'other' for hole k."""
    found = colours(image, shrink(HOLES[k]))
    total = sum(found.values())
    if found.get(BACKGROUND, 0) == total:
        return "open"
    if found.get(BLUE, 0) == total:
        return "repaired"
    return "other"


def ring_around(image, k):
    """Whether the keyboard's focus ring frames hole k: along each side, from outside in, two
    pixels yellow, two black, then the hole."""
    left, top, right, bottom = HOLES[k]
    mid_x, mid_y = (left + right) // 2, (top + bottom) // 2
    sides = [((left, mid_y), (-1, 0)), ((right - 1, mid_y), (1, 0)),
             ((mid_x, top), (0, -1)), ((mid_x, bottom - 1), (0, 1))]
    for (x, y), (dx, dy) in sides:
        outward = [image.getpixel((x + dx * i, y + dy * i)) for i in range(1, 5)]
        if outward != [BLACK, BLACK, YELLOW, YELLOW]:
            return False
    return True


def rings(image):
    """The holes the focus ring frames."""
    return [k for k in range(len(HOLES)) if ring_around(image, k)]


def panel_plain_colours(image):
    """Colours of the panel's face, leaving out the holes and the sign."""
    return colours(image, PANEL_INSIDE, exclude=[grow(h) for h in HOLES] + [SIGN])


def panel_state(image):
    """'blue', 'red', 'pink' when the panel's face is all that colour, else 'other'."""
    found = panel_plain_colours(image)
    total = sum(found.values())
    for name, colour in (("blue", BLUE), ("red", RED), ("pink", PINK)):
        if found.get(colour, 0) == total:
            return name
    return "other"


def letter_state(image, letter):
    """'teal' or 'red' by the letter's ink, 'absent' when only background is there, else 'mixed'."""
    found = colours(image, LETTERS[letter])
    teal, red = found.get(TEAL, 0), found.get(RED, 0)
    if teal > 80 and red == 0:
        return "teal"
    if red > 80 and teal == 0:
        return "red"
    if sum(found.values()) == found.get(BACKGROUND, 0):
        return "absent"
    return "mixed"


def grade_states(image):
    return {letter: letter_state(image, letter) for letter in LETTERS}


def victory_shown(image):
    """The victory picture covers the panel box: no panel blue, no hole, plenty of white."""
    found = colours(image, PANEL)
    return found.get(BLUE, 0) == 0 and found.get(BACKGROUND, 0) == 0 and found.get(WHITE, 0) > 10000


def garbage_at_rest(image):
    """Each garbage picture fills its resting box and nothing foreign lies around those boxes."""
    for box in GARBAGE_REST.values():
        clipped = (box[0], box[1], box[2], min(box[3], image.size[1]))
        # The message and the grade row are drawn over the pictures: leave their text out.
        if foreign_pixels(image, clipped, inks=(RED, BLUE, TEAL)) < 0.6 * area(clipped):
            return False
    return garbage_outside_rest(image) == 0


def garbage_outside_rest(image):
    """Foreign pixels above and below the panel, outside the resting boxes and known text."""
    top = foreign_pixels(image, (0, 0, 760, 134), inks=(RED,),
                         exclude=list(GARBAGE_REST.values()))
    bottom = foreign_pixels(image, (0, 531, 895, 677), inks=(BLUE, TEAL, RED),
                            exclude=list(GARBAGE_REST.values()) + [GRADE_ROW])
    return top + bottom


def garbage_visible(image):
    """Foreign pixels anywhere above or below the panel (text of the game left out)."""
    top = foreign_pixels(image, (0, 0, 760, 134), inks=(RED,))
    bottom = foreign_pixels(image, (0, 531, 895, 677), inks=(BLUE, TEAL, RED), exclude=[GRADE_ROW])
    return top + bottom
