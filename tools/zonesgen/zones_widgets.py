#!/usr/bin/env python3
"""Writes the levels zone's widget templates: the zone row of the main menu (two zone cells and seven level
cells) and the sub-level row of the in-level panels (five sub-level cells) with the cells' animator graph.

    tools/zonesgen/zones_widgets.py [content]           # writes content/event/zones/*.template.json, *.controller.json
    tools/zonesgen/zones_widgets.py --check [content]   # exit 1 when a committed file differs from the output

Sizes are reference pixels (1080x1920 portrait); colours follow the game's palette.
"""
import json
import os
import sys

UI = "UI"
WHITE = "#FFFFFF"
GREEN = "#27AE60"
YELLOW = "#F2C94C"
PALE = "#FFFFFFB3"
NEXT_TEXT = "#5B7A99"


class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def rect(size=None, pos=None, stretch=False, anchor=None, pivot=None):
    fields = {}
    if stretch:
        fields.update({"m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]})
    else:
        if anchor is not None:
            fields.update({"m_anchorMin": anchor, "m_anchorMax": anchor})
        if size is not None:
            fields["m_sizeDelta"] = size
        if pos is not None:
            fields["m_anchoredPosition"] = pos
    if pivot is not None:
        fields["m_pivot"] = pivot
    return {"class": "Engine.UI.RectTransform", "fields": fields}


def image(sprite, color, cid=None, cls="Engine.UI.Image"):
    c = {"class": cls, "fields": {"m_sprite": sprite, "m_color": color, "m_raycastTarget": False}}
    if cid is not None:
        c["id"] = cid
    return c


def text(value, size, color, cid):
    return {"class": "Engine.UI.Text", "id": cid,
            "fields": {"m_text": value, "m_fontSize": size, "m_fontStyle": "Bold", "m_alignment": "MiddleCenter",
                       "m_color": color, "m_raycastTarget": False}}


def outline():
    return {"class": "Engine.UI.Outline", "fields": {"m_effectColor": "#00000059", "m_effectDistance": 3}}


def node(name, components, children=None, nid=None, active=True):
    n = {"name": name, "layer": UI, "components": components}
    if nid is not None:
        n["id"] = nid
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def background(name, sprite, color, size, ids):
    cid = ids()
    return node(name, [rect(size=size), image(sprite, color, cid)], active=False), cid


def level_cell(index, x, ids):
    """One level cell of the zone row: three backgrounds, the number, the flag of a passed or coming level
    above the cell and the larger flag of the current level."""
    cell_id = ids()
    prev, prev_id = background("PrevBg", "rounded-rect", GREEN, [96, 96], ids)
    current, current_id = background("CurrentBg", "rounded-rect", YELLOW, [112, 112], ids)
    nxt, next_id = background("NextBg", "rounded-rect", PALE, [96, 96], ids)
    text_id = ids()
    label = node("Number", [rect(stretch=True), text(str(index + 1), 44, WHITE, text_id), outline()])
    flag_id, current_flag_id = ids(), ids()
    flag = node("Flag", [rect(size=[48, 56], pos=[30, 52]), image("flag-bonus-next", WHITE, flag_id)], active=False)
    current_flag = node("CurrentFlag", [rect(size=[60, 70], pos=[34, 66]), image("flag-bonus-current", WHITE,
                                                                                current_flag_id)], active=False)
    cell = {"class": "Korvo.Modules.LevelsZone.UI.ZonesWidgetLevelCell", "id": cell_id,
            "fields": {"m_prevLevelBgImage": {"ref": prev_id}, "m_currentLevelBgImage": {"ref": current_id},
                       "m_nextLevelBgImage": {"ref": next_id}, "m_flag": {"ref": flag_id},
                       "m_currentFlag": {"ref": current_flag_id}, "m_levelText": {"ref": text_id},
                       "m_levelTextColorDefault": WHITE, "m_levelTextColorNext": NEXT_TEXT,
                       # Up and back down once per loop.
                       "m_scaleAnimationCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                                                          {"time": 0.5, "value": 1, "inTangent": 0, "outTangent": 0},
                                                          {"time": 1, "value": 0, "inTangent": 0, "outTangent": 0}]},
                       "m_endValue": [0, 12], "m_duration": 0.9}}
    return node("LevelCell%d" % (index + 1), [rect(size=[96, 96], pos=[x, 0]), cell],
                [prev, current, nxt, label, flag, current_flag]), cell_id


def centred_row(spacing):
    """Lays the switched-on cells out side by side, centred: a zone shorter than the row stays in the middle."""
    return {"class": "Engine.UI.HorizontalLayoutGroup",
            "fields": {"m_spacing": spacing, "m_childAlignment": "MiddleCenter", "m_childControlWidth": False,
                       "m_childControlHeight": False, "m_childForceExpandWidth": False,
                       "m_childForceExpandHeight": False}}


def zone_cell(name, x, ids):
    cell_id, bg_id, icon_id = ids(), ids(), ids()
    bg = node("Bg", [rect(stretch=True),
                     {"class": "Korvo.Modules.LevelsZone.UI.GradientMaterialImage", "id": bg_id,
                      "fields": {"m_color": WHITE, "m_raycastTarget": False}}])
    icon = node("Icon", [rect(size=[96, 96]), image("zone-park", WHITE, icon_id)])
    cell = {"class": "Korvo.Modules.LevelsZone.UI.ZonesWidgetZoneCell", "id": cell_id,
            "fields": {"m_bgImage": {"ref": bg_id}, "m_iconImage": {"ref": icon_id}}}
    return node(name, [rect(size=[140, 140], pos=[x, 0]), cell], [bg, icon]), cell_id


def zones_widget():
    ids = Ids()
    root_id = ids()
    current, current_id = zone_cell("ZoneCellCurrent", -446, ids)
    nxt, next_id = zone_cell("ZoneCellNext", 446, ids)
    cells, cell_ids = [], []
    for i in range(7):
        cell, cid = level_cell(i, -312 + i * 104, ids)
        cells.append(cell)
        cell_ids.append(cid)
    row = node("LevelCells", [rect(size=[720, 140]), centred_row(8)], cells)
    widget = {"class": "Korvo.Modules.LevelsZone.UI.ZonesWidget", "id": ids(),
              "fields": {"m_showOnAwake": True, "m_zonesWidgetZoneCellCurrent": {"ref": current_id},
                         "m_zonesWidgetZoneCellNext": {"ref": next_id},
                         "m_zonesWidgetLevelCells": [{"ref": c} for c in cell_ids]}}
    return {"guid": "3d1f0c5e9a7b4e2c8f6a1b2c3d4e5f60", "name": "ZonesWidget", "address": "UI/ZonesWidget",
            "type": "template",
            "root": node("ZonesWidget", [rect(size=[1032, 200]), widget], [current, row, nxt])}


def sublevel_cell(index, x, ids):
    cell_id, animator_id = ids(), ids()
    prev, prev_id = background("PrevBg", "circle", GREEN, [84, 84], ids)
    current, current_id = background("CurrentBg", "circle", YELLOW, [96, 96], ids)
    nxt, next_id = background("NextBg", "circle", PALE, [84, 84], ids)
    text_id = ids()
    label = node("Number", [rect(stretch=True), text(str(index + 1), 40, WHITE, text_id), outline()])
    cell = {"class": "Korvo.Modules.LevelsZone.UI.SubLevelCell", "id": cell_id,
            "fields": {"m_prevLevelBgImage": {"ref": prev_id}, "m_currentLevelBgImage": {"ref": current_id},
                       "m_nextLevelBgImage": {"ref": next_id}, "m_levelText": {"ref": text_id},
                       "m_levelTextColorDefault": WHITE, "m_levelTextColorNext": NEXT_TEXT,
                       "m_animator": {"ref": animator_id}}}
    return node("SubLevelCell%d" % (index + 1),
                [rect(size=[96, 96], pos=[x, 0]), cell, {"class": "Engine.Animator", "id": animator_id},
                 {"class": "Korvo.Core.UI.AnimatorControllerSource", "fields": {"m_controller": "UI/SubLevelCell"}}],
                [prev, current, nxt, label]), cell_id


def level_badge(name, x, color, ids):
    bg_id, text_id = ids(), ids()
    return node(name, [rect(size=[120, 120], pos=[x, 0])],
                [node("Bg", [rect(stretch=True), image("circle", color, bg_id)]),
                 node("Number", [rect(stretch=True), text("1", 52, WHITE, text_id), outline()])]), text_id


def sublevels_widget(cls="Korvo.Modules.LevelsZone.UI.SublevelsWidget", guid="8a2e4c6b1d3f4a5b9c7e0f1a2b3c4d5e",
                     name="SublevelsWidget"):
    """The row of sub-level cells; the event's panel carries the same row over the event's numbers."""
    ids = Ids()
    root_id = ids()
    current, current_text = level_badge("CurrentLevel", -400, GREEN, ids)
    nxt, next_text = level_badge("NextLevel", 400, "#BDBDBD", ids)
    cells, cell_ids = [], []
    for i in range(5):
        cell, cid = sublevel_cell(i, -228 + i * 114, ids)
        cells.append(cell)
        cell_ids.append(cid)
    row = node("SubLevelCells", [rect(size=[560, 120]), centred_row(18)], cells)
    widget = {"class": cls, "id": ids(),
              "fields": {"m_showOnStart": True, "m_currentLevelText": {"ref": current_text},
                         "m_nextLevelText": {"ref": next_text},
                         "m_subLevelCells": [{"ref": c} for c in cell_ids]}}
    return {"guid": guid, "name": name, "address": "UI/" + name, "type": "template",
            "root": node(name, [rect(size=[940, 140]), widget], [current, row, nxt])}


def scale_clip(name, keys, length=None):
    clip = {"name": name, "curves": [{"path": "", "property": "scale.x", "keys": keys},
                                     {"path": "", "property": "scale.y", "keys": keys}]}
    if length is not None:
        clip["length"] = length
    return clip


def sublevel_cell_controller():
    """A passed cell rests, the current one stands a little larger, and "completed" pops the cell once."""
    return {"guid": "c5d7e9f1a3b54c6d8e0f2a4b6c8d0e1f", "name": "SubLevelCell", "address": "UI/SubLevelCell",
            "type": "animator",
            "parameters": [{"name": "is_current", "type": "bool", "default": False},
                           {"name": "is_completed", "type": "bool", "default": False},
                           {"name": "completed", "type": "trigger"}],
            "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [
                {"name": "idle", "clip": scale_clip("SubLevelIdle", [[0, 1]]),
                 "transitions": [{"to": "completed", "conditions": [{"parameter": "completed", "mode": "If"}]},
                                 {"to": "current", "conditions": [{"parameter": "is_current", "mode": "If"}]}]},
                {"name": "current", "clip": scale_clip("SubLevelCurrent", [[0, 1.08]]),
                 "transitions": [{"to": "completed", "conditions": [{"parameter": "completed", "mode": "If"}]},
                                 {"to": "idle", "conditions": [{"parameter": "is_current", "mode": "IfNot"}]}]},
                {"name": "completed", "clip": scale_clip("SubLevelCompleted", [[0, 1], [0.15, 1.3], [0.4, 1]], 0.4),
                 "transitions": [{"to": "idle", "hasExitTime": True, "exitTime": 1}]}]}]}


def main():
    args = sys.argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    root = args[0] if args else "content"
    out = os.path.join(root, "event", "zones")
    os.makedirs(out, exist_ok=True)
    stale = []
    for name, doc in (("ZonesWidget.template.json", zones_widget()),
                      ("SublevelsWidget.template.json", sublevels_widget()),
                      ("GameEventSublevelsWidget.template.json",
                       sublevels_widget("Korvo.Modules.GameEvent.UI.Widgets.GameEventSublevelsWidget",
                                        "a885a11861c847c5a2d5d7f0c1812c19", "GameEventSublevelsWidget")),
                      ("SubLevelCell.controller.json", sublevel_cell_controller())):
        path = os.path.join(out, name)
        text = json.dumps(doc, indent=1) + "\n"
        if check:
            try:
                with open(path) as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(text)
    for path in stale:
        print("not the generator's output: " + path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
