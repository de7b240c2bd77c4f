"""Small builders for UI template nodes in the game's visual language (cards, pills, coins)."""

GOLD = "#E8BA60"
CARD = "#26344E"
TITLE = "#FFE6A0"
BODY = "#DCE6F5"
GREEN = "#5CB85C"
SLATE = "#3A4A66"
DIM = "#0B1320B4"
DEEP = "#1A2438"


def rect(anchor=None, anchorMin=None, anchorMax=None, pivot=None, pos=None, size=None, rot=None):
    r = {}
    if anchor is not None:
        r["anchor"] = anchor
    if anchorMin is not None:
        r["anchorMin"] = anchorMin
    if anchorMax is not None:
        r["anchorMax"] = anchorMax
    if pivot is not None:
        r["pivot"] = pivot
    if pos is not None:
        r["anchoredPosition"] = pos
    if size is not None:
        r["size"] = size
    return r


FILL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def node(name, r=None, image=None, text=None, children=None, active=None, button=None, toggle=None,
         components=None, rotation=None, scale=None, **extra):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if rotation is not None:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = scale
    n["rect"] = r if r is not None else dict(FILL)
    if image is not None:
        n["image"] = image
    if text is not None:
        n["text"] = text
    if button is not None:
        n["button"] = button
    if toggle is not None:
        n["toggle"] = toggle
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
    return node(name, dict(FILL), text=txt(s, size, color, bold))


def pill_button(name, r, color, caption=None, size=56, children=None, components=None):
    kids = list(children or [])
    if caption is not None:
        kids.append(label(caption, size))
    return node(name, r, image=img(color, "builtin/pill"), button={}, components=["ButtonSound"] + (components or []),
                children=kids)


def disc(name, r, color, raycast=False, children=None, active=None):
    return node(name, r, image=img(color, "builtin/pill", raycast), children=children, active=active)


def coin_icon(name, r, active=None):
    """A gold coin: a darker rim around a bright face with a small shine."""
    w = r.get("size", [60, 60])[0]
    return node(name, r, image=img("#B07A1E", "builtin/pill", False), active=active, children=[
        disc("Face", rect(size=[w * 0.78, w * 0.78]), "#F6C945"),
        disc("Mark", rect(size=[w * 0.34, w * 0.34]), "#E0A52C"),
        disc("Shine", rect(pos=[-w * 0.16, w * 0.16], size=[w * 0.16, w * 0.16]), "#FFF1B8"),
    ])


def card(name, r, title=None, children=None, active=None, inner_color=CARD):
    """A gold-framed deep-blue card; `title` goes in bold gold at its top."""
    inner_kids = []
    if title is not None:
        inner_kids.append(node("Title", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -34], size=[-80, 96]),
                               text=txt(title, 64, TITLE, True)))
        inner_kids.append(node("Divider", rect(anchorMin=[0, 1], anchorMax=[1, 1], pos=[0, -146], size=[-140, 6]),
                               image=img(GOLD + "80", "builtin/pill", False)))
    inner_kids += children or []
    return node(name, r, image=img(GOLD), active=active, children=[
        node("Inner", rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[-26, -26]), image=img(inner_color), children=inner_kids)
    ])


def close_button(name="close"):
    return node(name, rect(anchor=[1, 1], pos=[-28, -28], size=[112, 112]), image=img(GOLD, "builtin/pill"), button={},
                components=["ButtonSound"], children=[
                    node("Face", rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[-16, -16]), image=img("#C8463C", "builtin/pill", False)),
                    # A cross of two turned bars.
                    node("BarA", rect(size=[60, 14]), image=img("#FFFFFF", "builtin/pill", False), rotation=[0, 0, 45]),
                    node("BarB", rect(size=[60, 14]), image=img("#FFFFFF", "builtin/pill", False), rotation=[0, 0, -45]),
                ])


def chevron(name, r, left, color="#FFFFFF", bar=(56, 16)):
    """An arrow head drawn from two turned bars, pointing left or right."""
    s = -1 if left else 1
    return node(name, r, image=img("#00000000", "builtin/pill", False), children=[
        node("Up", rect(pos=[0, 15], size=list(bar)), image=img(color, "builtin/pill", False), rotation=[0, 0, -40 * s]),
        node("Down", rect(pos=[0, -15], size=list(bar)), image=img(color, "builtin/pill", False), rotation=[0, 0, 40 * s]),
    ])


def arrow_button(name, r, left):
    return node(name, r, image=img(GOLD, "builtin/pill"), button={}, components=["ButtonSound"], children=[
        disc("Face", rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[-14, -14]), SLATE),
        chevron("Chevron", rect(pos=[-6 if left else 6, 0], size=[60, 60]), left),
    ])
