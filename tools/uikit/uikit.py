"""The palette and the builders of UI template nodes shared by every UI generator (tools/uigen,
tools/betweengen), so the screens share one look: gold-framed deep-blue cards, pill buttons, icons
drawn from the renderer's built-in shapes.

Two ways of writing a node live here. `rect` and `node` take positions and a colour and fill in
the usual defaults (the screens of tools/uigen); `layout` and `widget` write exactly the keys they
are given, with `img` and `txt` building the image and text parts, and the cards, pills, coins and
buttons built on them (the between-rounds screens of tools/betweengen)."""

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


def text(name, r, s, size=44, color=BODY, bold=False, align=None, **extra):
    return {"name": name, "rect": r, "text": txt(s, size, color, bold, align), **extra}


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


# ---- keys as given: layout, widget and what is built on them ------------------------------------

def given(**keys):
    """The keys whose value is given (not None), in the order they are named."""
    return {k: v for k, v in keys.items() if v is not None}


def layout(anchor=None, anchorMin=None, anchorMax=None, pivot=None, pos=None, size=None):
    return given(anchor=anchor, anchorMin=anchorMin, anchorMax=anchorMax, pivot=pivot, anchoredPosition=pos, size=size)


def widget(name, r=None, image=None, text=None, children=None, active=None, button=None, toggle=None,
         components=None, rotation=None, scale=None, **extra):
    n = {"name": name, **given(active=active, rotation=rotation, scale=scale),
         "rect": r if r is not None else dict(FILL), **given(image=image, text=text, button=button, toggle=toggle)}
    if components:
        n["components"] = components
    n.update(extra)
    if children:
        n["children"] = children
    return n


def img(color, sprite="builtin/rounded", raycast=None, **kw):
    i = {"color": color, "sprite": sprite}
    if raycast is not None:
        i["raycast"] = raycast
    i.update(kw)
    return i


def txt(s, size=48, color="#FFFFFF", bold=False, align=None, **kw):
    t = {"text": s, "fontSize": size, "color": color}
    if bold:
        t["fontStyle"] = "bold"
    if align:
        t["alignment"] = align
    t.update(kw)
    return t


def label(s, size=56, color="#FFFFFF", bold=True, name="Label"):
    return widget(name, dict(FILL), text=txt(s, size, color, bold))


def pill_button(name, r, color, caption=None, size=56, children=None, components=None):
    kids = list(children or [])
    if caption is not None:
        kids.append(label(caption, size))
    return widget(name, r, image=img(color, "builtin/pill"), button={}, components=["ButtonSound"] + (components or []),
                children=kids)


def disc(name, r, color, raycast=False, children=None, active=None):
    return widget(name, r, image=img(color, "builtin/pill", raycast), children=children, active=active)


def coin_icon(name, r, active=None):
    """A gold coin: a darker rim around a bright face with a small shine."""
    w = r.get("size", [60, 60])[0]
    return widget(name, r, image=img("#B07A1E", "builtin/pill", False), active=active, children=[
        disc("Face", layout(size=[w * 0.78, w * 0.78]), "#F6C945"),
        disc("Mark", layout(size=[w * 0.34, w * 0.34]), "#E0A52C"),
        disc("Shine", layout(pos=[-w * 0.16, w * 0.16], size=[w * 0.16, w * 0.16]), "#FFF1B8"),
    ])


def card(name, r, title=None, children=None, active=None, inner_color=DEEP):
    """A gold-framed deep-blue card; `title` goes in bold gold at its top."""
    inner_kids = []
    if title is not None:
        inner_kids.append(widget("Title", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -34], size=[-80, 96]),
                               text=txt(title, 64, TITLE, True)))
        inner_kids.append(widget("Divider", layout(anchorMin=[0, 1], anchorMax=[1, 1], pos=[0, -146], size=[-140, 6]),
                               image=img(GOLD + "80", "builtin/pill", False)))
    inner_kids += children or []
    return widget(name, r, image=img(GOLD), active=active, children=[
        widget("Inner", layout(anchorMin=[0, 0], anchorMax=[1, 1], size=[-26, -26]), image=img(inner_color), children=inner_kids)
    ])


def close_button(name="close"):
    return widget(name, layout(anchor=[1, 1], pos=[-28, -28], size=[112, 112]), image=img(GOLD, "builtin/pill"), button={},
                components=["ButtonSound"], children=[
                    widget("Face", layout(anchorMin=[0, 0], anchorMax=[1, 1], size=[-16, -16]), image=img("#C8463C", "builtin/pill", False)),
                    # A cross of two turned bars.
                    widget("BarA", layout(size=[60, 14]), image=img("#FFFFFF", "builtin/pill", False), rotation=[0, 0, 45]),
                    widget("BarB", layout(size=[60, 14]), image=img("#FFFFFF", "builtin/pill", False), rotation=[0, 0, -45]),
                ])


def chevron(name, r, left, color="#FFFFFF", bar=(56, 16)):
    """An arrow head drawn from two turned bars, pointing left or right."""
    s = -1 if left else 1
    return widget(name, r, image=img("#00000000", "builtin/pill", False), children=[
        widget("Up", layout(pos=[0, 15], size=list(bar)), image=img(color, "builtin/pill", False), rotation=[0, 0, -40 * s]),
        widget("Down", layout(pos=[0, -15], size=list(bar)), image=img(color, "builtin/pill", False), rotation=[0, 0, 40 * s]),
    ])


def arrow_button(name, r, left):
    return widget(name, r, image=img(GOLD, "builtin/pill"), button={}, components=["ButtonSound"], children=[
        disc("Face", layout(anchorMin=[0, 0], anchorMax=[1, 1], size=[-14, -14]), SLATE),
        chevron("Chevron", layout(pos=[-6 if left else 6, 0], size=[60, 60]), left),
    ])
