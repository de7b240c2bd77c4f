#!/usr/bin/env python3
"""Writes the between-rounds templates (shop, missions, sign-in calendar, gift box, the shop's
display heroes) into content/prefab. Run by hand after changing a layout:

    python3 tools/betweengen/gen.py
"""

import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
# The UI kit every UI generator shares.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uikit"))

import between  # noqa: E402
import guide  # noqa: E402
import shop  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "prefab")


def write(kind, name, doc):
    path = os.path.join(ROOT, kind, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def display_hero(ready):
    """The shop's hero: the standing hero without its place at the start screen."""
    with open(os.path.join(ROOT, "hero", ready + ".json"), encoding="utf-8") as f:
        doc = json.load(f)
    doc = copy.deepcopy(doc)
    doc["name"] = ready.replace("ready_", "")
    doc.pop("position", None)
    doc.pop("rotation", None)
    doc.pop("components", None)
    return doc


def main():
    write("ui", "shopPanel", shop.shop_panel())
    write("ui", "shopeffect", shop.shop_effect())
    write("shop", "stand", shop.display_stand())
    write("ui", "missionPanel", between.mission_panel())
    write("ui", "missionButton", between.mission_button())
    write("ui", "dailyPanel", between.daily_panel())
    write("ui", "giftPanel", between.gift_panel())
    write("guide", "guidePanel", guide.guide_panel())
    write("hero", "nan", display_hero("ready_nan"))
    write("hero", "nv", display_hero("ready_nv"))


if __name__ == "__main__":
    main()
