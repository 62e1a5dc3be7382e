#!/usr/bin/env python3
"""Makes DIR a saved-data folder whose profile stands at level number N of the shipped run (its first sub-level),
with no coins and nothing else saved (an earlier profile there is replaced): the game opens on the main menu of
that level.

    tests/data/run/profile_at.py N DIR
"""
import json
import os
import sqlite3
import sys

USER_KEY = "Modules.Core.Modules.Scripts.Model.User.User"


def main(argv):
    if len(argv) != 2 or not argv[0].isdigit() or int(argv[0]) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    number = int(argv[0])
    profile = {"CurrentLevelIndex": {"Value": number - 1, "HasValue": True}, "CurrentLevelNumber": number}
    os.makedirs(argv[1], exist_ok=True)
    path = os.path.join(argv[1], "preferences.sqlite")
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)")
    db.execute("INSERT OR REPLACE INTO preferences VALUES(?, 0, ?)", (USER_KEY, json.dumps(profile)))
    db.commit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
