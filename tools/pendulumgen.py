#!/usr/bin/env python3
"""Writes the result screen's coin-multiplier pendulum: its config (sections with angles, colours and multiples),
the little animator graph whose event gives the widget its size back, and the pendulum widget of the result panel
(the bar of coloured sections on an arc, the way-points the arrow swings through and the arrow), keeping the rest
of the panel as it is.

    tools/pendulumgen.py [content]          writes the files
    tools/pendulumgen.py --check [content]  exits 1 when a file differs from what it would write
"""
import json
import math
import sys
from pathlib import Path

CONFIG_GUID = "7d3c1a9e5b2f4c6a8e0d2f4a6c8e0b31"
CONTROLLER_GUID = "7d3c1a9e5b2f4c6a8e0d2f4a6c8e0b32"
RESULT_PANEL = "gamecore/results/ResultPanel.template.json"
CONFIG = "screens/results/CurrencyPendulumConfig.asset.json"
CONTROLLER = "screens/results/PendulumScale.controller.json"

# The arc: way-points on a circle of RADIUS reference pixels about a pivot below the middle point, from -SWING to
# +SWING degrees from straight up; the arrow's pivot and the sections' reference point are that centre.
RADIUS = 300
SWING = 50
WAYPOINTS = 7
SECTIONS = [  # (MaxAngle, colour, multiple), the middle first
    (8, "#EB5757", 5),
    (20, "#F2994A", 4),
    (33, "#F2C94C", 3),
    (56, "#27AE60", 2),
]
BAR_STEP = 2  # degrees per bar tile


def config():
    return {
        "guid": CONFIG_GUID, "name": "CurrencyPendulumConfig", "address": "Configs/CurrencyPendulumConfig",
        "type": "config", "class": "CurrencyPendulumConfig",
        "fields": {
            "m_sections": [{"MaxAngle": a, "BarSectorColor": c, "Multiple": m} for a, c, m in SECTIONS],
            "m_moveIterationDuration": 1.2,
            "m_ease": "InOutCubic",
            "m_arrowPointAroundRotateDownOffset": RADIUS,
            "m_sectionRefPointDownOffset": RADIUS,
        },
    }


def controller():
    # One state, played when the widget appears: 0.25 s in (after the result panel has shrunk it) it calls
    # SetScale, which brings the widget back and plays the win sound.
    return {
        "guid": CONTROLLER_GUID, "name": "PendulumScale", "address": "UI/PendulumScale", "type": "animator",
        "parameters": [],
        "layers": [{"name": "Base Layer", "defaultState": "appear", "states": [
            {"name": "appear", "clip": {"name": "PendulumAppear", "length": 0.3, "curves": [],
                                        "events": [{"time": 0.25, "function": "SetScale"}]}}]}],
    }


def section_colour(angle):
    for max_angle, colour, _ in SECTIONS:
        if abs(angle) <= max_angle:
            return colour
    return SECTIONS[-1][1]


def pendulum_nodes(next_id):
    """The pendulum group: bar tiles, way-points and the arrow (ids from next_id). Returns (node, arrow, points)."""
    ids = iter(range(next_id, next_id + 1000))
    rect = lambda size, pos, pivot=None, rot=None: {
        "class": "Engine.UI.RectTransform",
        "fields": dict({"m_anchoredPosition": [round(pos[0], 2), round(pos[1], 2)], "m_sizeDelta": list(size)},
                       **({"m_pivot": list(pivot)} if pivot else {}))}

    def at(angle, radius):
        r = math.radians(angle)
        return radius * math.sin(r), radius * math.cos(r) - RADIUS

    tiles = []
    angle = -SWING - 4
    while angle <= SWING + 4 + 1e-6:
        x, y = at(angle, RADIUS)
        tiles.append({"name": "Tile", "id": next(ids), "layer": "UI", "rotation": [0, 0, -angle],
                      "components": [rect((BAR_STEP * RADIUS * math.pi / 180 + 2, 44), (x, y)),
                                     {"class": "Engine.UI.Image",
                                      "fields": {"m_color": section_colour(angle), "m_raycastTarget": False}}]})
        angle += BAR_STEP
    labels = []
    for max_angle, _, multiple in SECTIONS:
        lower = next((a for a, _, _ in reversed(SECTIONS) if a < max_angle), 0)
        mid = (max_angle + lower) / 2 if multiple != SECTIONS[0][2] else 0
        for side in ([1] if mid == 0 else [-1, 1]):
            x, y = at(side * mid, RADIUS + 58)
            labels.append({"name": "x%d" % multiple, "id": next(ids), "layer": "UI", "rotation": [0, 0, -side * mid],
                           "components": [rect((110, 60), (x, y)),
                                          {"class": "Engine.UI.Text",
                                           "fields": {"m_text": "x%d" % multiple, "m_fontSize": 40, "m_fontStyle": "Bold", "m_raycastTarget": False,
                                                      "m_color": "#FFFFFF", "m_alignment": "MiddleCenter"}},
                                          {"class": "Engine.UI.Outline", "fields": {"m_effectColor": "#0B2545B3", "m_effectDistance": 3}}]})
    points = []
    for i in range(WAYPOINTS):
        a = -SWING + 2 * SWING * i / (WAYPOINTS - 1)
        x, y = at(a, RADIUS)
        points.append({"name": "Point%d" % i, "id": next(ids), "layer": "UI", "components": [rect((0, 0), (x, y))]})
    waypoints_id = next(ids)
    waypoints = {"name": "WayPoints", "id": waypoints_id, "layer": "UI", "components": [rect((0, 0), (0, 0))],
                 "children": points}
    arrow_id = next(ids)
    arrow = {"name": "Arrow", "id": arrow_id, "layer": "UI",
             "components": [rect((22, 96), (0, 0)),
                            {"class": "Engine.UI.Image",
                             "fields": {"m_color": "#0B2545", "m_sprite": "rounded-rect", "m_raycastTarget": False}}],
             "children": [{"name": "Tip", "id": next(ids), "layer": "UI",
                           "components": [rect((44, 44), (0, 48)),
                                          {"class": "Engine.UI.Image",
                                           "fields": {"m_color": "#FFFFFF", "m_sprite": "circle",
                                                      "m_raycastTarget": False}}]}]}
    group = {"name": "Pendulum", "id": next(ids), "layer": "UI", "components": [rect((900, 420), (0, 170))],
             "children": tiles + labels + [waypoints, arrow]}
    return group, arrow_id, waypoints_id


def find(node, nid):
    if node.get("id") == nid:
        return node
    for child in node.get("children", []):
        found = find(child, nid)
        if found:
            return found
    return None


def result_panel(panel):
    """The result panel with its coin widget turned into the pendulum (idempotent)."""
    root = panel["root"]
    widget = next(n for n in root["children"] if n.get("name") in ("MoneyProfitWidget", "CurrencyPendulumWidget"))
    widget["name"] = "CurrencyPendulumWidget"
    for c in widget["components"]:
        if c["class"] == "Engine.UI.RectTransform":
            c["fields"] = {"m_anchoredPosition": [0, -300], "m_sizeDelta": [920, 1060]}
    widget["components"] = [c for c in widget["components"]
                            if c["class"] not in ("Engine.Animator", "Korvo.Core.UI.AnimatorControllerSource")]
    widget["components"] += [{"class": "Engine.Animator"},
                             {"class": "Korvo.Core.UI.AnimatorControllerSource", "fields": {"m_controller": "UI/PendulumScale"}}]
    card = find(widget, 60)
    card["children"] = [c for c in card["children"] if c.get("name") != "Pendulum"]
    moves = {"Header": 470, "ProfitRow": 370, "OfferGroup": -120, "PlainGroup": -120, "NoThanksButton": -390}
    for child in card["children"]:
        if child.get("name") in moves:
            for c in child["components"]:
                if c["class"] == "Engine.UI.RectTransform":
                    c["fields"]["m_anchoredPosition"] = [0, moves[child["name"]]]
    group, arrow_id, waypoints_id = pendulum_nodes(500)
    card["children"].insert(2, group)
    for c in widget["components"]:
        if c["class"] in ("Korvo.ResultScreen.UI.Widgets.CustomMoneyProfitWidget", "CurrencyPendulumWidget"):
            c["class"] = "CurrencyPendulumWidget"
            c["fields"]["m_multipleTextTemplate"] = "x{0}"
            c["fields"]["m_arrowRect"] = {"ref": arrow_id, "component": "Engine.UI.RectTransform"}
            c["fields"]["m_wayPointsParent"] = {"ref": waypoints_id}
            c["fields"]["m_pendulumConfig"] = "Configs/CurrencyPendulumConfig"
    next_widget(root)
    return panel


def next_widget(root):
    """The panel's last widget is the game's next-or-again widget: its next button for a won level, an again
    button (made here beside it) for a lost one (idempotent)."""
    widget = next(n for n in root["children"] if n.get("name") == "NextButtonWidget")
    visual = widget["children"][0]
    buttons = [b for b in visual["children"] if b.get("name") in ("ResultNextButton", "ResultAgainButton")]
    next_button = next(b for b in buttons if b["name"] == "ResultNextButton")
    button_id = next(c["id"] for c in next_button["components"] if c["class"] == "Engine.UI.Button")
    next_button["components"] = [c for c in next_button["components"] if c["class"] != "ButtonWidget"]
    next_button["components"].append({"class": "ButtonWidget", "id": 900, "fields": {"m_button": {"ref": button_id}}})
    again = json.loads(json.dumps(next_button))
    again.update({"name": "ResultAgainButton", "id": 901, "active": False})
    for c in again["components"]:
        if c["class"] == "Engine.UI.Button":
            c["id"] = 902
        elif c["class"] == "ButtonWidget":
            c.update({"id": 903, "fields": {"m_button": {"ref": 902}}})
        elif c["class"] == "Engine.UI.Image":
            c["fields"]["m_color"] = "#E67E22"
    label = again["children"][0]
    label["id"] = 904
    for c in label["components"]:
        if c["class"] == "Engine.UI.Text":
            c["fields"]["m_text"] = "TRY AGAIN"
    visual["children"] = [c for c in visual["children"] if c not in buttons] + [next_button, again]
    for c in widget["components"]:
        if c["class"] in ("Korvo.ResultScreen.UI.Widgets.ResultNextButtonWidget", "CustomResultNextButtonWidget"):
            c["class"] = "CustomResultNextButtonWidget"
            c["fields"].pop("m_nextButton", None)
            c["fields"]["m_nextButtonWidget"] = {"ref": 900}
            c["fields"]["m_againButtonWidget"] = {"ref": 903}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    content = Path(args[0] if args else "content")
    panel_path = content / RESULT_PANEL
    files = {
        content / CONFIG: json.dumps(config(), indent=2) + "\n",
        content / CONTROLLER: json.dumps(controller(), indent=2) + "\n",
        panel_path: json.dumps(result_panel(json.loads(panel_path.read_text())), indent=1) + "\n",
    }
    differing = 0
    for path, text in files.items():
        if check:
            if not path.exists() or path.read_text() != text:
                print("%s differs from what tools/pendulumgen.py writes" % path)
                differing += 1
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        print("wrote", path)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
