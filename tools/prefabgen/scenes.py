"""The five looks of the scenery: meadow, autumn forest, snowy field, desert canyon at dusk and the
duel arena."""
import math

import kit
import scenery
from prefab import mesh, node, write

MEADOW = dict(
    ground="#578A3E", band=("#5E9642", "#548A3C"), line="#F4F2E4", deck=("#B07A46", "#855630"),
    quiver="#7A4A26", marker="#F4F2E4", marker_cap="#D8402E", fence=("#B07E4A", "#8A5C34"),
    trees=[("round", "#4E9A3C", "#62AE48"), ("round", "#3F8A36", "#56A044"), ("pine", "#2E6E40", "#3A8048"),
           ("poplar", "#4A9040", None)],
    bush=("#4E9440", "#62A84C"), rock=("#9098A0", "#AEB4BA"),
    hills=["#7CB458", "#6EA64E", "#8AC062"], mountain="#6A88AA", mountain_cap="#F2F5F9", flags=("#E03C32", "#F4C430"), tuft=("#4A8236", "#6AA24C"),
)

AUTUMN = dict(
    ground="#827E36", band=("#8E8A3E", "#84803A"), line="#F4EEDC", deck=("#A8743E", "#7E522C"),
    quiver="#6A3A1E", marker="#F4EEDC", marker_cap="#C83A24", fence=("#9A6A3A", "#74492A"),
    trees=[("round", "#E0782A", "#F09A3C"), ("round", "#C8442C", "#E06236"), ("round", "#E6BA36", "#F2D25A"),
           ("pine", "#3E5E34", "#4A6E3C"), ("poplar", "#E8A030", None)],
    trunk="#5E3C22", bush=("#B8602C", "#D88A3A"), rock=("#8E8A84", "#A8A49C"),
    hills=["#B4884A", "#A27840", "#C49C56"], mountain="#8C7C90", mountain_cap="#EDE6E4", flags=("#C8322A", "#F0B030"), tuft=("#A08A3A", "#C06A2C"),
)

SNOW = dict(
    ground="#AEBCCC", band=("#B6C4D4", "#AEBCCE"), line="#9EB8D4", deck=("#8A6240", "#644228"),
    quiver="#5A3420", marker="#6A4A30", marker_cap="#D8402E", fence=("#7E5C3E", "#5E4028"), fence_cap="#D8E2EE",
    trees=[("pine", "#2C5C48", "#386C54"), ("pine", "#2A5444", "#34624E"), ("pine", "#3A6A50", "#467A5C")],
    side_trees=58, snow="#D8E2EE", trunk="#5A3C28", rock=("#7E8898", "#D0DAE6"),
    hills=["#B8C6D6", "#AEBED0", "#C0CCDA"], mountain="#7E98B8", mountain_cap="#FFFFFF", flags=("#2E7CD0", "#E8402E"), tuft=("#C8D4E2",),
    cloud="#F4F8FF",
)

DESERT = dict(
    ground="#BC8850", band=("#C8945A", "#BE8A50"), line="#F6E6C6", deck=("#9A6438", "#70462A"),
    quiver="#6A3A1E", marker="#F6E6C6", marker_cap="#2E9C94", fence=("#9A6438", "#70462A"),
    trees=[("cactus", "#5E8E3E", "#4A7432"), ("cactus", "#6A9A46", "#56803A")], side_trees=44,
    rock=("#B46A42", "#C88254"), hills=["#C87A48", "#B86A3C", "#D08A56"], mountain=None,
    flags=("#2E9C94", "#F08A2A"), tuft=("#A08A4A", "#8A7A3E"), cloud="#FFD8B0",
)

ARENA = dict(
    ground="#5E9040", band=("#B4966A", "#AA8C60"), line="#F6F0E0", deck=("#A8743E", "#7E522C"),
    quiver="#7A4A26", marker="#F6F0E0", marker_cap="#F0C040", fence=None,
    trees=[("round", "#4E9A3C", "#62AE48"), ("pine", "#2E6E40", "#3A8048")], side_trees=50,
    bush=("#4E9440", "#62A84C"), rock=("#9098A0", "#AEB4BA"), rocks=6,
    hills=["#7CB458", "#6EA64E", "#8AC062"], mountain="#7E9AB8", mountain_cap="#F2F5F9", flags=("#D83A34", "#2E6CD0"),
)


def meadow_extras(t, rng):
    kids = []
    colours = ("#F4E04A", "#F28AB4", "#FFFFFF", "#B48AF0")
    for j, (x, z) in enumerate(kit.ring_positions(rng, 16, 8.5, 30, lambda x, z: scenery.in_range(x, z, 0.6))):
        kids.append(node(f"Flower_{j}", (x, 0.08, z), mesh=mesh("sphere", colours[j % 4], radius=0.09, segments=5)))
    kids.append(hut((-11.5, 0, -33.0), "#C89A62", "#B8402E", "#8A5C34"))
    kids.append(kit.bale("Bale_0", (-8.6, 0, -37.5), yaw=20))
    kids.append(kit.bale("Bale_1", (-8.9, 0, -36.3), yaw=-8))
    kids.append(kit.bale("Bale_2", (-8.7, 0.6, -36.9), yaw=5))
    return [node("Meadow", children=kids)]


def autumn_extras(t, rng):
    kids = []
    leaves = ("#E07A2A", "#C8442C", "#E8BC3A")
    for j, (x, z) in enumerate(kit.ring_positions(rng, 14, 8.2, 34, lambda x, z: scenery.in_range(x, z, 0.4))):
        kids.append(node(f"Leaves_{j}", (x, 0.012, z), (90, rng.uniform(0, 90), 0), [1, 0.7, 1],
                         mesh=mesh("disc", leaves[j % 3], radius=rng.uniform(0.6, 1.4), segments=9)))
    for j, (x, z) in enumerate(((-8.8, -37.0), (-9.4, -35.6), (8.9, -30.0), (-9.2, 20.0), (9.6, 36.0))):
        kids.append(node(f"Pumpkin_{j}", (x, 0, z), children=[
            node("body", (0, 0.22, 0), scale=[1.2, 0.85, 1.2], mesh=mesh("sphere", "#E8762A", radius=0.26, segments=8)),
            node("stem", (0, 0.46, 0), mesh=mesh("cylinder", "#4E6A2A", radius=0.035, height=0.12, segments=5)),
        ]))
    for j, (x, z, yaw) in enumerate(((-10.0, -30.0, 15), (-10.4, -28.9, -10), (10.2, 8.0, 30), (-10.5, 30.0, 0))):
        kids.append(kit.bale(f"Bale_{j}", (x, 0, z), yaw=yaw))
    kids.append(hut((-11.5, 0, -33.0), "#A8743E", "#8A3A24", "#74492A"))
    return [node("Autumn", children=kids)]


def snow_extras(t, rng):
    kids = []
    for j, (x, z) in enumerate(kit.ring_positions(rng, 9, 8.5, 40, lambda x, z: scenery.in_range(x, z, 0.8))):
        kids.append(node(f"Drift_{j}", (x, 0, z), scale=[rng.uniform(1.2, 2.4), 0.45, rng.uniform(0.9, 1.6)],
                         mesh=mesh("sphere", "#C4D0DE", radius=1.0, segments=8)))
    kids.append(node("Pond", (-15.0, 0.01, -20.0), (90, 0, 0), [1.6, 1.0, 1], mesh=mesh("disc", "#BCDCF0", radius=3.0, segments=14)))
    kids.append(node("Pond2", (17.0, 0.01, 4.0), (90, 0, 0), [1.4, 1.0, 1], mesh=mesh("disc", "#C6E2F4", radius=2.6, segments=14)))
    kids.append(hut((-11.5, 0, -33.0), "#8A6240", "#5A7A9A", "#644228", snow="#FAFCFF"))
    kids.append(snowman((-8.6, 0, -37.2)))
    kids.append(node("Sled", (8.8, 0, -37.0), (0, 30, 0), children=[
        node("seat", (0, 0.22, 0), mesh=mesh("box", "#C8402E", size=[0.5, 0.06, 1.0])),
        node("runnerL", (-0.22, 0.08, 0), mesh=mesh("box", "#5A3C24", size=[0.05, 0.05, 1.1])),
        node("runnerR", (0.22, 0.08, 0), mesh=mesh("box", "#5A3C24", size=[0.05, 0.05, 1.1])),
        node("legs", (0, 0.15, 0), mesh=mesh("box", "#5A3C24", size=[0.44, 0.12, 0.06])),
    ]))
    return [node("Snow", children=kids)]


def desert_extras(t, rng):
    kids = []
    # Mesas: layered red rock stacks round the range.
    for j, (x, z, w, h) in enumerate(((-30, 62, 14, 9), (26, 70, 18, 12), (-60, 20, 16, 14), (58, -5, 14, 10),
                                      (-44, -40, 12, 8), (40, -52, 16, 9), (0, 95, 24, 14))):
        kids.append(mesa(f"Mesa_{j}", (x, 0, z), w, h, rng))
    for j, (x, z) in enumerate(kit.ring_positions(rng, 12, 9, 40, lambda x, z: scenery.in_range(x, z, 0.8))):
        kids.append(node(f"Shrub_{j}", (x, 0, z), children=[
            node("s1", (0, 0.18, 0), scale=[1.3, 0.7, 1.1], mesh=mesh("sphere", "#9A8A4A", radius=0.3, segments=6)),
            node("s2", (0.2, 0.14, 0.1), mesh=mesh("sphere", "#8A7A3E", radius=0.2, segments=5)),
        ]))
    # The low sun and a warm glow round the horizon, drawn over the sky (nothing else lies that far out).
    kids.append(node("Sun", (50, 40, 330), mesh=mesh("disc", "#FFD890", shader="Unlit", radius=16, segments=24)))
    kids.append(node("SunHalo", (50, 40, 331), mesh=mesh("disc", "#FFB86050", shader="Unlit", transparent=True, radius=30,
                                                          segments=24)))
    kids.append(node("Dusk", (0, 0, -10), mesh=mesh("sphere", "#FF7C3C80", shader="Unlit", transparent=True, radius=370,
                                                       segments=16)))
    kids.append(node("Glow", (0, 18, 0), (90, 0, 0), mesh=mesh("torusArc", "#FF8A4048", shader="Unlit", transparent=True,
                                                             radius=340, tube=30, segments=32)))
    kids.append(hut((-11.5, 0, -33.0), "#D8B888", "#2E9C94", "#8A5A32"))
    return [node("Desert", children=kids)]


def arena_extras(t, rng):
    kids = []
    # Two shooting lanes (the player's blue, the opponent's red one beside it) on packed earth.
    for lane, x, colour in (("Blue", 0.0, "#4A7CC0"), ("Red", -1.0, "#C0544A")):
        for side in (-1, 1):
            kids.append(node(f"Lane{lane}_{'LR'[side > 0]}", (x + side * 0.42, 0.009, -2.0),
                             mesh=mesh("plane", colour, size=[0.07, 1, 66])))
    kids.append(node("MatBlue", (0.0, 0.102, -36.0), mesh=mesh("box", "#3E78C8", size=[0.9, 0.004, 0.9])))
    kids.append(node("MatRed", (-1.0, 0.102, -36.0), mesh=mesh("box", "#C84A40", size=[0.9, 0.004, 0.9])))
    for side in (-1, 1):
        s = "LR"[side > 0]
        colour = "#C84A40" if side < 0 else "#3E78C8"
        kids.append(node(f"Wall_{s}", (side * 8.5, 0.45, 5), mesh=mesh("box", "#E8DCC4", size=[0.4, 0.9, 86])))
        kids.append(node(f"WallTop_{s}", (side * 8.5, 0.93, 5), mesh=mesh("box", colour, size=[0.5, 0.08, 86])))
        for k in range(3):
            kids.append(node(f"Stand_{s}_{k}", (side * (10.2 + k * 1.1), 0.5 + k * 0.5, 5),
                             mesh=mesh("box", ("#8A6A52", "#9A7A60", "#7A5C46")[k], size=[1.1, 1.0 + k * 1.0, 80])))
        # Spectators: rounded figures in team colours along each step.
        for k in range(3):
            for i in range(7):
                z = -30 + i * 11 + rng.uniform(-2, 2)
                shirt = rng.choice(("#C84A40", "#3E78C8", "#F0C040", "#F4F0E6", "#4E9A3C"))
                kids.append(node(f"Fan_{s}_{k}_{i}", (side * (10.2 + k * 1.1), 1.0 + k * 1.0 + 0.35, z), scale=[0.6, 1, 0.6],
                                 mesh=mesh("sphere", shirt, radius=0.36, segments=6)))
        for i in range(6):
            z = -28 + i * 14
            kids.append(kit.banner(f"Banner_{s}_{i}", (side * 8.9, 0, z), "#5A4030",
                                   "#C84A40" if (i + (side > 0)) % 2 == 0 else "#3E78C8", "#F0C040"))
    # The far end: a gate wall with two big banners.
    kids.append(node("BackWall", (0, 1.6, 47), mesh=mesh("box", "#E8DCC4", size=[18, 3.2, 0.6])))
    kids.append(node("BackTop", (0, 3.25, 47), mesh=mesh("box", "#F0C040", size=[18.4, 0.12, 0.7])))
    for i, (x, colour) in enumerate(((-5.0, "#C84A40"), (5.0, "#3E78C8"))):
        kids.append(kit.banner(f"GateBanner_{i}", (x, 0, 46.5), "#5A4030", colour, "#F0C040", height=5.0))
    for i, x in enumerate((-8.5, 8.5)):
        kids.append(node(f"Tower_{i}", (x, 0, 47), children=[
            node("body", (0, 2.4, 0), mesh=mesh("cylinder", "#E0D2B8", radius=0.9, height=4.8, segments=10)),
            node("roof", (0, 5.4, 0), mesh=mesh("cone", "#C84A40" if x < 0 else "#3E78C8", radius=1.15, height=1.4,
                                                 segments=10)),
        ]))
    return [node("Arena", children=kids)]


def hut(at, wall, roof, dark, snow=None):
    """The range keeper's hut left of the shooter, seen behind the hero on the start screen."""
    kids = [
        node("walls", (0, 1.0, 0), mesh=mesh("box", wall, size=[3.2, 2.0, 2.6])),
        node("roof", (0, 2.55, 0), (0, 45, 0), scale=[1.6, 1, 1.4], mesh=mesh("cone", roof, radius=2.0, height=1.3,
                                                                             segments=4)),
        node("door", (1.61, 0.75, 0.2), mesh=mesh("box", dark, size=[0.04, 1.5, 0.8])),
        node("window", (1.61, 1.25, -0.85), mesh=mesh("box", "#FFE6A0", size=[0.04, 0.5, 0.5])),
        node("target", (1.7, 0.9, 1.0), (0, -90, 0), children=[
            node("face", mesh=mesh("disc", "#F6F4EC", radius=0.42, segments=16)),
            node("ring", (0, 0, -0.005), mesh=mesh("ring", "#2878D2", innerRadius=0.16, radius=0.28, segments=16)),
            node("gold", (0, 0, -0.01), mesh=mesh("disc", "#FFD628", radius=0.1, segments=12)),
        ]),
    ]
    if snow:
        kids.append(node("snow", (0, 3.0, 0), (0, 45, 0), scale=[1.6, 1, 1.4], mesh=mesh("cone", snow, radius=1.1,
                                                                                        height=0.75, segments=4)))
    return node("Hut", at, (0, 0, 0), children=kids)


def snowman(at):
    return node("Snowman", at, (0, 40, 0), children=[
        node("base", (0, 0.32, 0), mesh=mesh("sphere", "#FAFCFF", radius=0.36, segments=10)),
        node("body", (0, 0.82, 0), mesh=mesh("sphere", "#FAFCFF", radius=0.26, segments=10)),
        node("head", (0, 1.18, 0), mesh=mesh("sphere", "#FAFCFF", radius=0.18, segments=10)),
        node("nose", (0, 1.18, -0.22), (-90, 0, 0), mesh=mesh("cone", "#F08A2A", radius=0.04, height=0.14, segments=6)),
        node("hat", (0, 1.38, 0), mesh=mesh("cylinder", "#2A2A30", radius=0.13, height=0.2, segments=8)),
        node("brim", (0, 1.29, 0), mesh=mesh("cylinder", "#2A2A30", radius=0.2, height=0.03, segments=8)),
        node("scarf", (0, 1.02, 0), mesh=mesh("cylinder", "#D8402E", radius=0.19, height=0.07, segments=10)),
    ])


def mesa(name, at, width, height, rng):
    layers = ("#B8603A", "#C8744A", "#A8522E")
    kids = []
    y = 0.0
    w = width
    for k in range(3):
        h = height * (0.45, 0.35, 0.2)[k]
        kids.append(node(f"layer{k}", (0, y + h / 2, 0), (0, rng.uniform(-10, 10), 0),
                         mesh=mesh("cylinder", layers[k], radius=w / 2, height=h, segments=7)))
        y += h
        w *= 0.82
    return node(name, at, children=kids)


def build():
    looks = [("scene-1", MEADOW, 11, meadow_extras), ("scene-2", AUTUMN, 22, autumn_extras),
             ("scene-3", SNOW, 33, snow_extras), ("scene-4", DESERT, 44, desert_extras),
             ("scene_pvp", ARENA, 55, arena_extras)]
    for name, theme, seed, extras in looks:
        doc = scenery.scene(name, theme, seed, extras)
        write("cj", name, doc)
        print(name, scenery.count_meshes(doc), "meshes")
