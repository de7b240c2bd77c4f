#!/usr/bin/env python3
"""Writes the round's templates under content/prefab/ (hand, arms, bows, arrows, trails, heroes,
scenery). Run it after changing anything here: python3 tools/prefabgen/gen.py"""
import sys

import arrows
import hand
import heroes
import scenes

PARTS = {"hand": hand.build, "arrows": arrows.build, "scenes": scenes.build, "heroes": heroes.build}

if __name__ == "__main__":
    for name in (sys.argv[1:] or PARTS):
        PARTS[name]()
        print("wrote", name)
