#!/usr/bin/env python3
"""Makes DIR a saved-data folder whose profile stands at the second level, so the game opens on its main menu
(on a new profile the first level starts at once and the menu comes from the second level on).

    tests/data/screens/second_level.py DIR
"""
import os
import sqlite3
import sys

USER_KEY = "Modules.Core.Modules.Scripts.Model.User.User"


def main(argv):
    if len(argv) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    os.makedirs(argv[0], exist_ok=True)
    db = sqlite3.connect(os.path.join(argv[0], "preferences.sqlite"))
    db.execute("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)")
    db.execute("INSERT OR REPLACE INTO preferences VALUES(?, 0, ?)",
               (USER_KEY, '{"CurrentLevelIndex": {"Value": 1, "HasValue": true}}'))
    db.commit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
