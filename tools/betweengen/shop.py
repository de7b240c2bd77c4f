"""The shop view and its display stand."""

from uikit import *


def top_bar():
    return widget("TopBar", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, 0], size=[0, 210]),
                image=img("#1A2438E6", "builtin/rounded", False), children=[
        pill_button("back", layout(anchor=[0, 0.5], pivot=[0, 0.5], pos=[36, -6], size=[170, 120]), SLATE, children=[
            chevron("Chevron", layout(size=[60, 60]), True)]),
        widget("Title", layout(pos=[0, -6], size=[500, 120]), text=txt("Shop", 84, TITLE, True)),
        widget("Purse", layout(anchor=[1, 0.5], pivot=[1, 0.5], pos=[-36, -6], size=[330, 104]), image=img(DEEPER, "builtin/pill", False),
             children=[coin_icon("CoinIcon", layout(anchor=[0, 0.5], pos=[56, 0], size=[80, 80])),
                       widget("CoinText", layout(anchorMin=[0, 0], anchorMax=[1, 1], pos=[40, 0], size=[-110, 0]),
                            text=txt("0", 54, "#FFFFFF", True), components=["CoinUpdater"])]),
    ])


def tab(name, caption, x, key):
    return widget(name, layout(anchor=[0.5, 1], pivot=[0.5, 1], pos=[x, -240], size=[310, 116]), image=img(SLATE, "builtin/pill"),
                toggle={"isOn": key == "bow", "checkmark": "On"},
                components=["ButtonSound", {"type": "ChildPanel", "settings": {"name": key}}], children=[
        widget("On", layout(anchorMin=[0, 0], anchorMax=[1, 1], size=[-12, -12]), image=img(GOLD, "builtin/pill", False)),
        label(caption, 52),
    ])


def dots(n, y):
    kids = []
    for i in range(n):
        x = (i - (n - 1) / 2) * 60
        kids.append(widget("dot%d" % (i + 1), layout(pos=[x, 0], size=[34, 34]), image=img("#51607E", "builtin/pill", False),
                         toggle={"isOn": i == 0, "checkmark": "Lit", "interactable": False},
                         children=[disc("Lit", layout(size=[34, 34]), GOLD)]))
    return widget("tgroup", layout(anchor=[0.5, 0], pos=[0, y], size=[60 * n, 40]),
                components=[{"type": "ShopToggleGroup", "settings": {"toggles": [{"node": "dot%d" % (i + 1)} for i in range(n)]}}],
                children=kids)


def action_button():
    """The buy / equip button: a price with a coin, or the equip state."""
    return widget("coin", layout(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 56], size=[540, 144]), image=img(GREEN, "builtin/pill"),
                button={}, components=["ButtonSound"], children=[
        widget("PriceRoot", layout(size=[400, 120]), children=[
            coin_icon("CoinIcon", layout(anchor=[0.5, 0.5], pos=[-96, 0], size=[84, 84])),
            widget("Price", layout(anchor=[0.5, 0.5], pivot=[0, 0.5], pos=[-40, 0], size=[260, 110]),
                 text=txt("0", 64, "#FFFFFF", True, "middleLeft")),
        ]),
        widget("Equip", layout(size=[500, 120]), text=txt("Equip", 62, "#FFFFFF", True), active=False),
    ])


def side_arrows(y=230):
    return [arrow_button("left", layout(anchor=[0, 0.5], pos=[100, y], size=[136, 136]), True),
            arrow_button("right", layout(anchor=[1, 0.5], pos=[-100, y], size=[136, 136]), False)]


def model_page(name, component, name_key, count, power):
    kids = [widget(name_key, layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -40], size=[-80, 100]),
                 text=txt("Bow", 66, TITLE, True))]
    settings = {"Price": {"node": "Price"}, "Equip": {"node": "Equip"}, "PriceRoot": {"node": "PriceRoot"},
                "coin": {"node": "coin"}, "tgroup": {"node": "tgroup"}, "left": {"node": "left"}, "right": {"node": "right"},
                name_key: {"node": name_key}}
    if power:
        settings["progress"] = {"node": "progress"}
        kids.append(widget("PowerRow", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -170], size=[-100, 70]), children=[
            widget("PowerLabel", layout(anchor=[0, 0.5], pivot=[0, 0.5], pos=[0, 0], size=[220, 70]), text=txt("Range", 46, BODY, True, "middleLeft")),
            widget("Bar", layout(anchorMin=[0, 0.5], anchorMax=[1, 0.5], pos=[110, 0], size=[-220, 44]), image=img(DEEPER, "builtin/pill", False), children=[
                widget("progress", layout(anchorMin=[0, 0], anchorMax=[1, 1], size=[-10, -10]),
                     image=img("#F0A830", "builtin/pill", False, type="filled", fillMethod="horizontal", fillOrigin=0, fillAmount=0.3)),
            ]),
        ]))
    else:
        kids.append(widget("Blurb", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -170], size=[-100, 70]),
                         text=txt("Shoot the rounds as this archer", 44, BODY)))
    kids.append(dots(count, 240))
    kids.append(action_button())
    return widget(name, dict(FILL), components=[{"type": component, "settings": settings}], children=side_arrows() + [
        card("Card", layout(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 50], size=[980, 640]), children=kids)])


def quiver_picture(arrows):
    """A quiver with `arrows` arrows standing in it."""
    kids = []
    for i in range(arrows):
        x = (i - (arrows - 1) / 2) * 34
        kids.append(widget("shaft%d" % i, layout(pos=[x, 70], size=[12, 200]), image=img("#C89A5A", "builtin/pill", False)))
        kids.append(widget("fletch%d" % i, layout(pos=[x, 168], size=[26, 40]), image=img("#E2574C", "builtin/rounded", False)))
    kids.append(widget("body", layout(pos=[0, -40], size=[190, 260]), image=img("#7A4A26", "builtin/rounded", False), children=[
        widget("band1", layout(pos=[0, 80], size=[190, 22]), image=img("#E8BA60", "builtin/rounded", False)),
        widget("band2", layout(pos=[0, -80], size=[190, 22]), image=img("#E8BA60", "builtin/rounded", False)),
        widget("strap", layout(pos=[60, 0], size=[20, 240]), image=img("#5A341A", "builtin/pill", False)),
    ]))
    return kids


def sight_picture():
    return [
        disc("ringOut", layout(size=[300, 300]), "#E2574C"),
        disc("ringGap", layout(size=[250, 250]), DEEP),
        disc("ringIn", layout(size=[150, 150]), "#F6C945"),
        disc("ringGap2", layout(size=[100, 100]), DEEP),
        disc("eye", layout(size=[48, 48]), "#E2574C"),
        widget("hairV1", layout(pos=[0, 120], size=[14, 90]), image=img("#FFFFFF", "builtin/pill", False)),
        widget("hairV2", layout(pos=[0, -120], size=[14, 90]), image=img("#FFFFFF", "builtin/pill", False)),
        widget("hairH1", layout(pos=[120, 0], size=[90, 14]), image=img("#FFFFFF", "builtin/pill", False)),
        widget("hairH2", layout(pos=[-120, 0], size=[90, 14]), image=img("#FFFFFF", "builtin/pill", False)),
    ]


def trail_picture(colors, sparks=False):
    """An arrow flying left to right with its trail streaming behind it, on a deep-blue disc so
    the trail reads against the snow: a faint wide streak, a brighter one and a bright core."""
    kids = [disc("Backdrop", layout(size=[380, 380]), DEEPER + "C0")]
    for i, (c, h, w) in enumerate(zip(colors[::-1], (84, 52, 24), (175, 160, 145))):
        kids.append(widget("streak%d" % i, layout(pivot=[1, 0.5], pos=[-20, 0], size=[w, h]), image=img(c, "builtin/pill", False)))
    if sparks:
        for i, (x, y, r) in enumerate(((-150, 44, 34), (-90, -40, 26), (-230, -22, 22))):
            kids.append(widget("spark%d" % i, layout(pos=[x, y], size=[r, r]), image=img("#FFE68A", "builtin/star", False)))
    kids += [
        widget("shaft", layout(pos=[40, 0], size=[240, 14]), image=img("#C89A5A", "builtin/pill", False)),
        widget("tip", layout(pos=[160, 0], size=[40, 40]), image=img("#D8DEE8", "builtin/rounded", False), rotation=[0, 0, 45]),
        widget("fletchUp", layout(pos=[-60, 14], size=[56, 20]), image=img("#E2574C", "builtin/pill", False), rotation=[0, 0, 20]),
        widget("fletchDown", layout(pos=[-60, -14], size=[56, 20]), image=img("#E2574C", "builtin/pill", False), rotation=[0, 0, -20]),
    ]
    return kids


def com_page():
    pic_r = layout(anchor=[0.5, 0.5], pos=[0, 240], size=[420, 420])
    quiver = widget("quiver", pic_r, components=[{"type": "QuiverPanel", "settings": {"imgs": [{"node": "q%d" % i} for i in range(5)]}}],
                  children=[widget("q%d" % i, dict(FILL), children=quiver_picture(i + 1), active=(i == 0), scale=1.4) for i in range(5)])
    pictures = widget("Pictures", dict(FILL), children=[
        widget("Halo", layout(anchor=[0.5, 0.5], pos=[0, 240], size=[560, 560]), image=img("#FFFFFF14", "builtin/pill", False)),
        quiver,
        widget("miaozhun", pic_r, children=sight_picture(), active=False),
        # The trails the arrows fly with (prefab/arrow/tuowei1..3): ember, frost, star.
        widget("eff1", pic_r, scale=1.3, children=trail_picture(["#FF7A2A", "#FFB060B0", "#FFE2B870"]), active=False),
        widget("eff2", pic_r, scale=1.3, children=trail_picture(["#52B4FF", "#B8E8FFB0", "#FFFFFF70"]), active=False),
        widget("eff3", pic_r, scale=1.3, children=trail_picture(["#FFC83A", "#FFF0A0B0", "#FFFFFF70"], sparks=True), active=False),
    ])
    kids = [
        widget("comName", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -40], size=[-80, 100]), text=txt("Quiver", 66, TITLE, True)),
        widget("desc", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -160], size=[-100, 70]), text=txt("", 48, BODY)),
        widget("desc1", layout(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -230], size=[-100, 60]),
             text=txt("The next arrow that hits scores a bull's-eye", 38, "#9FD3FF"), active=False),
        dots(5, 240),
        action_button(),
    ]
    settings = {k: {"node": k} for k in ["comName", "Price", "Equip", "desc", "PriceRoot", "coin", "quiver", "miaozhun", "eff1",
                                          "eff2", "eff3", "desc1", "tgroup", "left", "right"]}
    settings["quiverpanel"] = {"node": "quiver"}
    return widget("ComPanel", dict(FILL), components=[{"type": "ComPanel", "settings": settings}], children=[pictures] + side_arrows() + [
        card("Card", layout(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 50], size=[980, 640]), children=kids)])


def shop_panel():
    return widget("shopPanel", dict(FILL),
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
    return widget("shopeffect", layout(anchor=[0.5, 0.5], pos=[0, -212], size=[560, 110]), children=[
        widget("Glow", dict(FILL), image=img("#FFE6A038", "builtin/pill", False), components=["ImgBreath"]),
        widget("Core", layout(size=[420, 60]), image=img("#FFF4C828", "builtin/pill", False)),
        widget("SparkA", layout(pos=[-230, 40], size=[22, 22]), image=img("#FFE6A0C0", "builtin/rounded", False), rotation=[0, 0, 45],
             components=["ImageHeartBeat"]),
        widget("SparkB", layout(pos=[240, 24], size=[16, 16]), image=img("#FFE6A0A0", "builtin/rounded", False), rotation=[0, 0, 45],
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
