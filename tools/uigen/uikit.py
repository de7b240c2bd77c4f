"""The palette and layout helpers shared by the UI template generators of this folder."""

import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "prefab", "ui")
GOLD = "#E8BA60"
GOLD_DARK = "#B8862E"
DEEP = "#26344E"
DEEPER = "#1A2438"
TITLE = "#FFE6A0"
BODY = "#DCE6F5"
GREEN = "#5CB85C"
SLATE = "#3A4A66"
BACKDROP = "#0B1320B4"
FILL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, amin=None, amax=None):
    r = {}
    if amin is not None:
        r["anchorMin"] = list(amin)
        r["anchorMax"] = list(amax)
    else:
        r["anchor"] = list(anchor)
    if pivot is not None:
        r["pivot"] = list(pivot)
    r["anchoredPosition"] = list(pos)
    r["size"] = list(size)
    return r


def text(name, r, txt, size=44, color=BODY, bold=False, align=None, **extra):
    t = {"text": txt, "fontSize": size, "color": color}
    if bold:
        t["fontStyle"] = "bold"
    if align:
        t["alignment"] = align
    n = {"name": name, "rect": r, "text": t}
    n.update(extra)
    return n


def node(name, r, image=None, sprite=None, children=None, raycast=False, **extra):
    """A UI node: its rect, an optional image (colour, sprite; not a touch target unless asked)."""
    n = {"name": name, "rect": r}
    if image is not None:
        img = {"color": image}
        if sprite:
            img["sprite"] = sprite
        if not raycast:
            img["raycast"] = False
        n["image"] = img
    if children:
        n["children"] = children
    n.update(extra)
    return n
