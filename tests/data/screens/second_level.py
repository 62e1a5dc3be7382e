#!/usr/bin/env python3
"""Makes DIR a saved-data folder whose profile stands at the second level, so the game opens on its main menu
(on a new profile the first level starts at once and the menu comes from the second level on); with --coins N
the player also holds N coins (to buy in the shop).

    tests/data/screens/second_level.py [--coins N] DIR
"""
import json
import os
import sqlite3
import sys

USER_KEY = "Modules.Core.Modules.Scripts.Model.User.User"


def main(argv):
    coins = None
    if len(argv) == 3 and argv[0] == "--coins" and argv[1].isdigit():
        coins = float(argv[1])
        argv = argv[2:]
    if len(argv) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    profile = {"CurrentLevelIndex": {"Value": 1, "HasValue": True}}
    if coins is not None:
        profile["Items"] = [{"$type": "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Korvo.Core.Modules",
                             "Id": "Coins", "IsEquipable": False, "ReactiveValue": {"Value": coins, "HasValue": True},
                             "Value": coins}]
    write_profile(argv[0], profile)
    return 0


def write_profile(folder, profile):
    """Stores `profile` as the saved profile of the saved-data folder `folder` (made when missing)."""
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "preferences.sqlite"))
    db.execute("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)")
    db.execute("INSERT OR REPLACE INTO preferences VALUES(?, 0, ?)", (USER_KEY, json.dumps(profile)))
    db.commit()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
