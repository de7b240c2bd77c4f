"""prefab/arrow: the nocked arrows jian_1 … jian_6, the flying arrows arrow_1 … arrow_6 and the
trails tuowei0 … tuowei3.

Every arrow model has its tip at the node's origin and its shaft along +y, so it points along its
negative up axis (the way the flight and the release move it).
"""
from prefab import mesh, node, write

LENGTH = 0.72

# name: shaft, head, fletching, cock vane, crest, nock
LOOKS = {
    1: dict(shaft="#B88A52", head="#6A6E76", vane="#F4F0E6", cock="#D8403A", crest="#5A3A1E", nock="#F4F0E6"),
    2: dict(shaft="#8C96A2", head="#D6DCE2", vane="#3A4A5E", cock="#F4F4F0", crest="#2A3440", nock="#2A3440",
            head_len=0.062),
    3: dict(shaft="#6A4424", head="#F4C640", vane="#F4C640", cock="#FFF2C0", crest="#F4C640", nock="#F4C640",
            head_len=0.058),
    4: dict(shaft="#3A2A26", head="#FF7A2A", vane="#E8402A", cock="#FFB23A", crest="#FF7A2A", nock="#E8402A",
            glow="#FFB23A"),
    5: dict(shaft="#D8ECF6", head="#9ADCF8", vane="#5AB8F0", cock="#F0FAFF", crest="#5AB8F0", nock="#5AB8F0",
            glow="#C8F0FF"),
    6: dict(shaft="#B08A5A", head="#4E5A4A", vane="#4CA83A", cock="#E8E070", crest="#2E6A2A", nock="#2E6A2A"),
}


def model(n, name):
    """The arrow's pieces as children of its root (tip at the origin, shaft up)."""
    c = LOOKS[n]
    head_len = c.get("head_len", 0.05)
    kids = [
        node("Head", (0, head_len / 2, 0), (180, 0, 0),
             mesh=mesh("cone", c["head"], radius=0.0095, height=head_len, segments=8)),
        node("Ferrule", (0, head_len + 0.008, 0), mesh=mesh("cylinder", c["head"], radius=0.0052, height=0.018,
                                                             segments=8)),
        node("Shaft", (0, (head_len + LENGTH) / 2, 0),
             mesh=mesh("cylinder", c["shaft"], radius=0.0042, height=LENGTH - head_len, segments=8)),
    ]
    if "glow" in c:
        kids.append(node("Glow", (0, head_len * 0.55, 0), scale=[1, 1.6, 1],
                         mesh=mesh("sphere", c["glow"], shader="Unlit", transparent=False, radius=0.0085, segments=8)))
    for i, y in enumerate((0.54, 0.552, 0.564)):
        kids.append(node(f"Crest_{i}", (0, y, 0), mesh=mesh("cylinder", c["crest"], radius=0.0047, height=0.006,
                                                             segments=8)))
    for i, yaw in enumerate((0, 120, 240)):
        kids.append(node(f"Vane_{i}", (0, 0.648, 0), (0, yaw, 0), children=[
            node("Fin", (0.0135, 0, 0), (180, 0, 0), [1, 1, 0.1],
                 mesh=mesh("cone", c["cock"] if i == 0 else c["vane"], radius=0.0135, height=0.09, segments=6))]))
    kids.append(node("Nock", (0, LENGTH - 0.008, 0), mesh=mesh("cylinder", c["nock"], radius=0.0055, height=0.016,
                                                                segments=8)))
    return kids


def jian(n):
    return node(f"jian_{n}", children=model(n, "jian"))


# Where a new flying arrow waits until its shot's aim point places it: under the ground below the
# shooter, out of every camera's sight.
WAIT_AT = (0, -3, -34)


def arrow(n):
    """The flying arrow: its model under "model" (hidden on a gift hit), a trigger at the tip,
    the Arrow component; a trail is attached to the root with zero offset, so it trails along +y."""
    return node(f"arrow_{n}", WAIT_AT, tag="arrow",
                collider={"shape": "sphere", "center": [0, 0.01, 0], "radius": 0.03, "trigger": True},
                components=[{"type": "Arrow", "settings": {"speed": 13, "mode": 1}}],
                children=[node("model", children=model(n, "arrow"))])


# Trails: streaks from the nock backwards (+y), layered translucent cones, unlit.
TRAILS = {
    0: [("#FFFFFF38", 0.008, 1.0)],
    # The shop's three trails, as its pictures show them: ember, frost, star.
    1: [("#FFE2B8E0", 0.006, 1.9), ("#FF7A2A98", 0.017, 1.6), ("#E0401838", 0.034, 1.2)],
    2: [("#E8F8FFD0", 0.006, 2.0), ("#52B4FF88", 0.017, 1.7), ("#2E7CFF38", 0.034, 1.2)],
    3: [("#FFF6C8E0", 0.006, 2.1), ("#FFC83A98", 0.018, 1.8), ("#FF9A1A38", 0.036, 1.3)],
}


def trail(n):
    kids = []
    for i, (colour, radius, length) in enumerate(TRAILS[n]):
        kids.append(node(f"streak_{i}", (0, LENGTH - 0.06 + length / 2, 0),
                         mesh=mesh("cone", colour, shader="Unlit", transparent=True, radius=radius, height=length,
                                   segments=6)))
    if n == 3:
        for i, (y, x) in enumerate(((0.95, 0.012), (1.25, -0.01), (1.6, 0.006))):
            kids.append(node(f"spark_{i}", (x, y, 0.004 * (i - 1)),
                             mesh=mesh("sphere", "#FFE68AC0", shader="Unlit", transparent=True, radius=0.006,
                                       segments=6)))
    return node(f"tuowei{n}", children=kids)


def build():
    for n in LOOKS:
        write("arrow", f"jian_{n}", jian(n))
        write("arrow", f"arrow_{n}", arrow(n))
    for n in TRAILS:
        write("arrow", f"tuowei{n}", trail(n))
