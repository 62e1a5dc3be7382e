#!/usr/bin/env python3
"""Makes DIR a saved-data folder whose profile stands at level number N of the shipped run (its first sub-level),
with no coins and nothing else saved but a cup event that began an hour ago and was left at once, as a player who has
seen its start panel (an earlier profile there is replaced): the game opens on the main menu of that level.

    tests/data/run/profile_at.py N DIR
"""
import datetime
import json
import os
import sqlite3
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "screens"))
from second_level import write_profile  # noqa: E402

EVENT_KEY = "Korvo.Modules.GameEvent.Data.GameEventDataModel"


def main(argv):
    if len(argv) != 2 or not argv[0].isdigit() or int(argv[0]) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    number = int(argv[0])
    path = os.path.join(argv[1], "preferences.sqlite")
    if os.path.exists(path):
        os.remove(path)
    write_profile(argv[1], {"CurrentLevelIndex": {"Value": number - 1, "HasValue": True}, "CurrentLevelNumber": number})
    now = datetime.datetime.now(datetime.timezone.utc)
    event = {"IsStartCountingDownToGameEvent": True, "IsGameEventHasBegun": True,
             "EventStartDateTime": (now - datetime.timedelta(hours=1)).isoformat(),
             "EventFinishDateTime": (now + datetime.timedelta(days=2)).isoformat()}
    db = sqlite3.connect(path)
    db.execute("INSERT OR REPLACE INTO preferences VALUES(?, 0, ?)", (EVENT_KEY, json.dumps(event)))
    db.commit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
