"""The shop view and its display stand."""

from ui import *


def top_bar():
    return node("TopBar", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, 0], size=[0, 210]),
                image=img("#1A2438E6", "builtin/rounded", False), children=[
        pill_button("back", rect(anchor=[0, 0.5], pivot=[0, 0.5], pos=[36, -6], size=[170, 120]), SLATE, children=[
            chevron("Chevron", rect(size=[60, 60]), True)]),
        node("Title", rect(pos=[0, -6], size=[500, 120]), text=txt("Shop", 84, TITLE, True)),
        node("Purse", rect(anchor=[1, 0.5], pivot=[1, 0.5], pos=[-36, -6], size=[330, 104]), image=img(DEEP, "builtin/pill", False),
             children=[coin_icon("CoinIcon", rect(anchor=[0, 0.5], pos=[56, 0], size=[80, 80])),
                       node("CoinText", rect(anchorMin=[0, 0], anchorMax=[1, 1], pos=[40, 0], size=[-110, 0]),
                            text=txt("0", 54, "#FFFFFF", True), components=["CoinUpdater"])]),
    ])


def tab(name, caption, x, key):
    return node(name, rect(anchor=[0.5, 1], pivot=[0.5, 1], pos=[x, -240], size=[310, 116]), image=img(SLATE, "builtin/pill"),
                toggle={"isOn": key == "bow", "checkmark": "On"},
                components=["ButtonSound", {"type": "ChildPanel", "settings": {"name": key}}], children=[
        node("On", rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[-12, -12]), image=img(GOLD, "builtin/pill", False)),
        label(caption, 52),
    ])


def dots(n, y):
    kids = []
    for i in range(n):
        x = (i - (n - 1) / 2) * 60
        kids.append(node("dot%d" % (i + 1), rect(pos=[x, 0], size=[34, 34]), image=img("#51607E", "builtin/pill", False),
                         toggle={"isOn": i == 0, "checkmark": "Lit", "interactable": False},
                         children=[disc("Lit", rect(size=[34, 34]), GOLD)]))
    return node("tgroup", rect(anchor=[0.5, 0], pos=[0, y], size=[60 * n, 40]),
                components=[{"type": "ShopToggleGroup", "settings": {"toggles": [{"node": "dot%d" % (i + 1)} for i in range(n)]}}],
                children=kids)


def action_button():
    """The buy / equip button: a price with a coin, or the equip state."""
    return node("coin", rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 56], size=[540, 144]), image=img(GREEN, "builtin/pill"),
                button={}, components=["ButtonSound"], children=[
        node("PriceRoot", rect(size=[400, 120]), children=[
            coin_icon("CoinIcon", rect(anchor=[0.5, 0.5], pos=[-96, 0], size=[84, 84])),
            node("Price", rect(anchor=[0.5, 0.5], pivot=[0, 0.5], pos=[-40, 0], size=[260, 110]),
                 text=txt("0", 64, "#FFFFFF", True, "middleLeft")),
        ]),
        node("Equip", rect(size=[500, 120]), text=txt("Equip", 62, "#FFFFFF", True), active=False),
    ])


def side_arrows(y=230):
    return [arrow_button("left", rect(anchor=[0, 0.5], pos=[100, y], size=[136, 136]), True),
            arrow_button("right", rect(anchor=[1, 0.5], pos=[-100, y], size=[136, 136]), False)]


def model_page(name, component, name_key, count, power):
    kids = [node(name_key, rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -40], size=[-80, 100]),
                 text=txt("Bow", 66, TITLE, True))]
    settings = {"Price": {"node": "Price"}, "Equip": {"node": "Equip"}, "PriceRoot": {"node": "PriceRoot"},
                "coin": {"node": "coin"}, "tgroup": {"node": "tgroup"}, "left": {"node": "left"}, "right": {"node": "right"},
                name_key: {"node": name_key}}
    if power:
        settings["progress"] = {"node": "progress"}
        kids.append(node("PowerRow", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -170], size=[-100, 70]), children=[
            node("PowerLabel", rect(anchor=[0, 0.5], pivot=[0, 0.5], pos=[0, 0], size=[220, 70]), text=txt("Range", 46, BODY, True, "middleLeft")),
            node("Bar", rect(anchorMin=[0, 0.5], anchorMax=[1, 0.5], pos=[110, 0], size=[-220, 44]), image=img(DEEP, "builtin/pill", False), children=[
                node("progress", rect(anchorMin=[0, 0], anchorMax=[1, 1], size=[-10, -10]),
                     image=img("#F0A830", "builtin/pill", False, type="filled", fillMethod="horizontal", fillOrigin=0, fillAmount=0.3)),
            ]),
        ]))
    else:
        kids.append(node("Blurb", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -170], size=[-100, 70]),
                         text=txt("Shoot the rounds as this archer", 44, BODY)))
    kids.append(dots(count, 240))
    kids.append(action_button())
    return node(name, dict(FILL), components=[{"type": component, "settings": settings}], children=side_arrows() + [
        card("Card", rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 50], size=[980, 640]), children=kids)])


def quiver_picture(arrows):
    """A quiver with `arrows` arrows standing in it."""
    kids = []
    for i in range(arrows):
        x = (i - (arrows - 1) / 2) * 34
        kids.append(node("shaft%d" % i, rect(pos=[x, 70], size=[12, 200]), image=img("#C89A5A", "builtin/pill", False)))
        kids.append(node("fletch%d" % i, rect(pos=[x, 168], size=[26, 40]), image=img("#E2574C", "builtin/rounded", False)))
    kids.append(node("body", rect(pos=[0, -40], size=[190, 260]), image=img("#7A4A26", "builtin/rounded", False), children=[
        node("band1", rect(pos=[0, 80], size=[190, 22]), image=img("#E8BA60", "builtin/rounded", False)),
        node("band2", rect(pos=[0, -80], size=[190, 22]), image=img("#E8BA60", "builtin/rounded", False)),
        node("strap", rect(pos=[60, 0], size=[20, 240]), image=img("#5A341A", "builtin/pill", False)),
    ]))
    return kids


def sight_picture():
    return [
        disc("ringOut", rect(size=[300, 300]), "#E2574C"),
        disc("ringGap", rect(size=[250, 250]), CARD),
        disc("ringIn", rect(size=[150, 150]), "#F6C945"),
        disc("ringGap2", rect(size=[100, 100]), CARD),
        disc("eye", rect(size=[48, 48]), "#E2574C"),
        node("hairV1", rect(pos=[0, 120], size=[14, 90]), image=img("#FFFFFF", "builtin/pill", False)),
        node("hairV2", rect(pos=[0, -120], size=[14, 90]), image=img("#FFFFFF", "builtin/pill", False)),
        node("hairH1", rect(pos=[120, 0], size=[90, 14]), image=img("#FFFFFF", "builtin/pill", False)),
        node("hairH2", rect(pos=[-120, 0], size=[90, 14]), image=img("#FFFFFF", "builtin/pill", False)),
    ]


def trail_picture(colors, sparks=False):
    """An arrow flying left to right with its trail streaming behind it, on a deep-blue disc so
    the trail reads against the snow: a faint wide streak, a brighter one and a bright core."""
    kids = [disc("Backdrop", rect(size=[380, 380]), DEEP + "C0")]
    for i, (c, h, w) in enumerate(zip(colors[::-1], (84, 52, 24), (175, 160, 145))):
        kids.append(node("streak%d" % i, rect(pivot=[1, 0.5], pos=[-20, 0], size=[w, h]), image=img(c, "builtin/pill", False)))
    if sparks:
        for i, (x, y, r) in enumerate(((-150, 44, 34), (-90, -40, 26), (-230, -22, 22))):
            kids.append(node("spark%d" % i, rect(pos=[x, y], size=[r, r]), image=img("#FFE68A", "builtin/star", False)))
    kids += [
        node("shaft", rect(pos=[40, 0], size=[240, 14]), image=img("#C89A5A", "builtin/pill", False)),
        node("tip", rect(pos=[160, 0], size=[40, 40]), image=img("#D8DEE8", "builtin/rounded", False), rotation=[0, 0, 45]),
        node("fletchUp", rect(pos=[-60, 14], size=[56, 20]), image=img("#E2574C", "builtin/pill", False), rotation=[0, 0, 20]),
        node("fletchDown", rect(pos=[-60, -14], size=[56, 20]), image=img("#E2574C", "builtin/pill", False), rotation=[0, 0, -20]),
    ]
    return kids


def com_page():
    pic_r = rect(anchor=[0.5, 0.5], pos=[0, 240], size=[420, 420])
    quiver = node("quiver", pic_r, components=[{"type": "QuiverPanel", "settings": {"imgs": [{"node": "q%d" % i} for i in range(5)]}}],
                  children=[node("q%d" % i, dict(FILL), children=quiver_picture(i + 1), active=(i == 0), scale=1.4) for i in range(5)])
    pictures = node("Pictures", dict(FILL), children=[
        node("Halo", rect(anchor=[0.5, 0.5], pos=[0, 240], size=[560, 560]), image=img("#FFFFFF14", "builtin/pill", False)),
        quiver,
        node("miaozhun", pic_r, children=sight_picture(), active=False),
        # The trails the arrows fly with (prefab/arrow/tuowei1..3): ember, frost, star.
        node("eff1", pic_r, scale=1.3, children=trail_picture(["#FF7A2A", "#FFB060B0", "#FFE2B870"]), active=False),
        node("eff2", pic_r, scale=1.3, children=trail_picture(["#52B4FF", "#B8E8FFB0", "#FFFFFF70"]), active=False),
        node("eff3", pic_r, scale=1.3, children=trail_picture(["#FFC83A", "#FFF0A0B0", "#FFFFFF70"], sparks=True), active=False),
    ])
    kids = [
        node("comName", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -40], size=[-80, 100]), text=txt("Quiver", 66, TITLE, True)),
        node("desc", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -160], size=[-100, 70]), text=txt("", 48, BODY)),
        node("desc1", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -230], size=[-100, 60]),
             text=txt("The next arrow that hits scores a bull's-eye", 38, "#9FD3FF"), active=False),
        dots(5, 240),
        action_button(),
    ]
    settings = {k: {"node": k} for k in ["comName", "Price", "Equip", "desc", "PriceRoot", "coin", "quiver", "miaozhun", "eff1",
                                          "eff2", "eff3", "desc1", "tgroup", "left", "right"]}
    settings["quiverpanel"] = {"node": "quiver"}
    return node("ComPanel", dict(FILL), components=[{"type": "ComPanel", "settings": settings}], children=[pictures] + side_arrows() + [
        card("Card", rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 50], size=[980, 640]), children=kids)])


def shop_panel():
    return node("shopPanel", dict(FILL),
                components=[{"type": "shopPanel", "settings": {
                    "BowPanel": {"node": "BowPanel"}, "ArrowPanel": {"node": "ArrowPanel"}, "ComPanel": {"node": "ComPanel"},
                    "back": {"node": "back"}, "tabs": [{"node": "tabBow"}, {"node": "tabHero"}, {"node": "tabAids"}]}}],
                children=[
                    model_page("BowPanel", "BowPanel", "bowName", 4, True),
                    model_page("ArrowPanel", "ArrowPanel", "arrowName", 2, False),
                    com_page(),
                    top_bar(),
                    tab("tabBow", "Bows", -340, "bow"),
                    tab("tabHero", "Heroes", 0, "arrow"),
                    tab("tabAids", "Aids", 340, "com"),
                ])


def shop_effect():
    """The shine at the display's foot, over the plinth's rim: a soft gold ring that breathes."""
    return node("shopeffect", rect(anchor=[0.5, 0.5], pos=[0, -212], size=[560, 110]), children=[
        node("Glow", dict(FILL), image=img("#FFE6A038", "builtin/pill", False), components=["ImgBreath"]),
        node("Core", rect(size=[420, 60]), image=img("#FFF4C828", "builtin/pill", False)),
        node("SparkA", rect(pos=[-230, 40], size=[22, 22]), image=img("#FFE6A0C0", "builtin/rounded", False), rotation=[0, 0, 45],
             components=["ImageHeartBeat"]),
        node("SparkB", rect(pos=[240, 24], size=[16, 16]), image=img("#FFE6A0A0", "builtin/rounded", False), rotation=[0, 0, 45],
             components=["ImageHeartBeat"]),
    ])


def display_stand():
    """The display stand in the world: a round plinth with a gold rim and a soft glow behind."""
    return {
        "name": "stand",
        "children": [
            {"name": "Plinth", "position": [0, -0.47, 0], "mesh": {"primitive": "cylinder", "radius": 0.3, "height": 0.06,
                                                                    "segments": 48, "material": {"color": "#2E3F5E"}}},
            {"name": "Rim", "position": [0, -0.435, 0], "mesh": {"primitive": "cylinder", "radius": 0.315, "height": 0.015,
                                                                  "segments": 48, "material": {"color": "#E8BA60"}}},
            {"name": "Glow", "position": [0, 0, -0.7], "rotation": [0, 180, 0],
             "mesh": {"primitive": "disc", "radius": 0.55, "segments": 48,
                      "material": {"color": "#FFE6A030", "shader": "Unlit", "transparent": True}}},
            {"name": "models", "position": [0, 0, 0]},
        ],
    }
