#!/usr/bin/env python3
"""Writes the game event's module content and the event's test content set.

content/event: the module template "GameEventModule" (the module, its UI, the event's state graph with the
event states on its nodes, the event's own level loader and its level root), the state graph itself and the
module's loading config. tests/data/event/game: the event configuration of the test set (one window, two
levels of one and two sub-levels, a reward on the second), its two test levels, which win and lose when a
script says so, and its content table (the game flow's test levels and the event's); tests/data/event/doubles:
two plain panels the tests stand in for the event's panels with. `--check` only compares.

Usage: python3 tools/eventgen.py [--check] [REPO_ROOT]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screengen import generate  # noqa: E402  (the screens' JSON layout and writer)

MODULE_TEMPLATE_GUID = "6be3705e91194d1c86054bb63a77977c"
STATES_GUID = "30ca174af7084cd0b4beed5771e72b00"
MODULE_CONFIG_GUID = "b9ebca8086a24bb29d240e2ba3687439"
INSTALLER_GUID = "c11c3e1ffb6d4454a3d26634dd6f7a22"
EVENT_CONFIG_GUID = "601262041a70485398542b6ea87d6f10"
EVENT_LEVELS_GUID = "8f87d04c319e4fe4883f2a444a8ec147"
TEST_LEVEL_ONE_GUID = "99fcd06202bd422a8c92b4c585151fb1"
TEST_LEVEL_TWO_GUID = "7aca274d82404fae98e22defa5a61d4f"

STATES = "Korvo.Modules.GameEvent.States."


def trigger(name, *more):
    return [{"parameter": name, "mode": "If"}] + list(more)


def state(name, behaviour, *transitions):
    node = {"name": name}
    if behaviour:
        node["behaviours"] = [STATES + behaviour]
    node["transitions"] = [{"to": to, "conditions": conditions} for to, conditions in transitions]
    return node


def event_states():
    """The event's graph: the map is the entry; "OnHide" leaves it for the resting node."""
    sublevels_left = {"parameter": "sublevels", "mode": "Greater", "threshold": 0}
    sublevels_done = {"parameter": "sublevels", "mode": "Equals", "threshold": 0}
    return {
        "guid": STATES_GUID, "name": "GameEventStates", "address": "Event/GameEventStates", "type": "animator",
        "parameters": [{"name": n, "type": "trigger"} for n in
                       ("OnNext", "OnMap", "OnHide", "OnLevelComplete", "OnLevelFail", "OnLevelRestart")] +
                      [{"name": "sublevels", "type": "int", "default": 0},
                       {"name": "restarts", "type": "int", "default": 0}],
        "layers": [{"name": "Base Layer", "defaultState": "map", "states": [
            state("map", "GameEventMapState", ("level start", trigger("OnNext")), ("hidden", trigger("OnHide"))),
            state("level start", "GameEventLevelStartState", ("sub-level start", trigger("OnNext"))),
            state("sub-level start", "GameEventSubLevelStartState",
                  ("sub-level complete", trigger("OnLevelComplete")), ("level fail", trigger("OnLevelFail")),
                  ("map", trigger("OnMap"))),
            state("sub-level complete", "GameEventSubLevelCompleteState",
                  ("sub-level start", trigger("OnNext", sublevels_left)),
                  ("level complete", trigger("OnNext", sublevels_done))),
            state("level complete", "GameEventLevelCompleteState", ("map", trigger("OnMap")),
                  ("level start", trigger("OnNext"))),
            state("level fail", "GameEventLevelFailState", ("sub-level start", trigger("OnLevelRestart")),
                  ("map", trigger("OnMap"))),
            state("hidden", None),
        ]}],
    }


def module_template():
    return {
        "guid": MODULE_TEMPLATE_GUID, "name": "GameEventModule", "type": "template",
        "root": {
            "name": "GameEventModule", "id": 1,
            "components": [
                {"class": "Engine.DI.TemplateContext"},
                {"class": "Modules.Core.Modules.Scripts.Loading.TemplateModuleInstaller"},
                {"class": "Korvo.Modules.GameEvent.Main.GameEventLevelLoaderInstaller",
                 "fields": {"m_levelLoader": {"ref": 31}}},
                {"class": "Korvo.Modules.GameEvent.Main.GameEventModule"},
            ],
            "children": [
                {"name": "Ui", "id": 10, "components": [{"class": "Korvo.Modules.GameEvent.Main.GameEventModuleUi"}]},
                {"name": "GameEventStates", "id": 20, "components": [
                    {"class": "Engine.Animator"},
                    {"class": "Korvo.Core.UI.AnimatorControllerSource", "fields": {"m_controller": "Event/GameEventStates"}},
                ]},
                {"name": "Levels", "id": 30,
                 "components": [{"class": "Korvo.Modules.GameEvent.Main.GameEventLevelLoader", "id": 31,
                                 "fields": {"m_levelRoot": {"ref": 32}}}],
                 "children": [{"name": "LevelRoot", "id": 32, "active": False}]},
            ],
        },
    }


def module_config():
    return {
        "guid": MODULE_CONFIG_GUID, "name": "GameEventModule", "type": "config",
        "class": "Modules.Core.Modules.Scripts.Loading.LoadingModuleConfig",
        "fields": {"m_name": "GameEventModule", "m_loadMode": 4, "m_moduleRef": MODULE_TEMPLATE_GUID,
                   "m_installer": INSTALLER_GUID, "m_configs": [EVENT_CONFIG_GUID, EVENT_LEVELS_GUID]},
    }


def test_event_config():
    return {
        "guid": EVENT_CONFIG_GUID, "name": "GameEventConfig", "address": "Configs/GameEventConfig", "type": "config",
        "class": "Korvo.Modules.GameEvent.Configs.GameEventConfig",
        "fields": {
            "TimeGameEvents": [{"name": "test_cup", "start_after_sec": 60, "duration_sec": 3600,
                                "notification_before_ending": 0}],
            "m_levelsConfig": EVENT_LEVELS_GUID,
            "m_levelRewardItems": [
                {"LevelIndex": 1, "ShopItemConfig": "Shop/WeaponSets/WeaponSetShopItemConfig_Nails_Mace-Pair"}],
            "m_restarts": 1,
        },
    }


def test_event_levels():
    return {
        "guid": EVENT_LEVELS_GUID, "name": "GameEventLevelsConfig", "address": "Configs/GameEventLevelsConfig",
        "type": "config", "class": "Korvo.Modules.GameEvent.Configs.GameEventLevelsConfig",
        "fields": {"Levels": [
            {"level_id": "event_test_1", "repeat_level": True, "sublevel_ids": ["event_1_1"]},
            {"level_id": "event_test_2", "repeat_level": True, "sublevel_ids": ["event_2_1", "event_2_2"]},
        ]},
    }


def test_level(guid, name):
    return lambda: {
        "guid": guid, "name": name, "type": "template",
        "root": {"name": name, "id": 1, "components": [
            {"class": "Korvo.Modules.GameEvent.Main.ScriptedEventLevelInfo", "fields": {"m_coins": 50}}]},
    }


def test_level_table():
    """The test set's content table: the game flow's test levels, then the event's."""
    main = "28c41f9434354681a9e2ae923df42d76", "cff0b8ae883d402cb5b53dd7f9c230fe", "e36271773ece4b748b0cf95f3540b41f"
    levels = [main[0], main[1], main[1], main[2], TEST_LEVEL_ONE_GUID, TEST_LEVEL_TWO_GUID, TEST_LEVEL_ONE_GUID]
    names = ["test_1_1", "test_2_1", "test_2_2", "test_3_1", "event_1_1", "event_2_1", "event_2_2"]
    return {
        "guid": "c42eb68ff07a4c3dbb58340fbe5e764a", "name": "LevelsConfigAssets", "type": "config",
        "class": "Korvo.GameCore.Configs.LevelsConfigAssets",
        "fields": {"Levels": levels, "LevelInfos": [{"Name": n, "NeedInstantiate": True} for n in names]},
    }


TEST_PANEL_GUIDS = {"EventTestPanelA": "297acd4e8eec430fafc78efc0cbd1816", "EventTestPanelB": "6aa523a4b1c34932a883652f917a385e"}


def test_panel(name):
    """A plain panel of the event tests' own panel class (tests/data/event/doubles, read by the tests only)."""
    return lambda: {
        "guid": TEST_PANEL_GUIDS[name], "name": name, "type": "template",
        "root": {"name": name, "id": 1, "layer": "UI", "components": [
            {"class": "Engine.UI.RectTransform", "id": 2,
             "fields": {"m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]}},
            {"class": "Tests.GameEvent.EventTestPanel", "id": 3}]},
    }


FILES = {
    "content/event/GameEventStates.controller.json": event_states,
    "content/event/GameEventModule.template.json": module_template,
    "content/event/GameEventModule.config.json": module_config,
    "tests/data/event/game/event/GameEventConfig.asset.json": test_event_config,
    "tests/data/event/game/event/GameEventLevelsConfig.asset.json": test_event_levels,
    "tests/data/event/game/event/levels/EventTestLevelOne.template.json": test_level(TEST_LEVEL_ONE_GUID,
                                                                                     "EventTestLevelOne"),
    "tests/data/event/game/event/levels/EventTestLevelTwo.template.json": test_level(TEST_LEVEL_TWO_GUID,
                                                                                     "EventTestLevelTwo"),
    "tests/data/event/game/gamecore/levels/LevelsConfigAssets.asset.json": test_level_table,
    "tests/data/event/doubles/EventTestPanelA.template.json": test_panel("EventTestPanelA"),
    "tests/data/event/doubles/EventTestPanelB.template.json": test_panel("EventTestPanelB"),
}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    return generate(FILES, root, check, "eventgen")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
