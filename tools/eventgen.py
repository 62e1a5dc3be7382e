#!/usr/bin/env python3
"""Writes the game event's module content and the event's test content set.

content/event: the module template "GameEventModule" (the module, its UI, the event's state graph with the
event states on its nodes, the event's own level loader and its level root), the state graph itself and the
module's loading config. tests/data/event/game: the event configuration of the test set (one window, two
levels of one and two sub-levels, a reward on the second), its two test levels, which win and lose when a
script says so, and its content table (the game flow's test levels and the event's); tests/data/event/doubles:
two plain panels the tests stand in for the event's panels with. content/event also gets the event's level list
and content/event/levels its fight sub-levels (enemies of the fighters' content, the ghost with the stored hint
pose of tools/poses/event_hint_*.script, the weapon set the hint holds), the ghost's template and the ghost
weapons' material. `--check` only compares.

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


# ---- The event's fight sub-levels ----

GHOST_TEMPLATE_GUID = "9f7dfd179ef24586b7a42b71e9fd4712"
GHOST_MATERIAL_GUID = "06705441d34041baa3af13f8ef9a9f16"
# The first event level grants this skin (once: an owned skin is not granted again).
FIRST_LEVEL_SKIN = "Shop/Skins/PersonSkinShopItemConfig_girl_1"
# Event level -> its sub-levels: (id, template GUID, enemies as (template, distance behind the first along the
# fight line)); the hint pose and its weapon set are the level's.
EVENT_LEVELS = [
    ("event_level_1", False, "dpc_event_hint_1", "Fighters/WeaponSets/Nails_Long_1", [
        ("event_1_1", "b639fe7f0e6749ab8bcb5e54d15d61e6", [("Enemy_guard", 0)]),
    ]),
    ("event_level_2", True, "dpc_event_hint_2", "Fighters/WeaponSets/Nails_Mace-ShieldBag_1", [
        ("event_2_1", "22269dc936584461bc0282942bf8b0e3", [("Enemy_kick", 0)]),
        ("event_2_2", "d5fc58ba573b41278d6ea626ed6d693f", [("Enemy_lunge", 0), ("Enemy_overhead", 1.5)]),
    ]),
    ("event_level_3", True, "dpc_event_hint_3", "Fighters/WeaponSets/Nails_Axe-Pair", [
        ("event_3_1", "e7d5c144edda411a9cd7ce657f21e1dd", [("Enemy_crouch", 0)]),
        ("event_3_2", "28b80af915294cc2954edbf0f89d87dd", [("Enemy_leanback", 0), ("Enemy_guard", 1.5)]),
        ("event_3_3", "5334d016abbb45fe8fb45dfccaf62ad9", [("Enemy_overhead", 0), ("Enemy_kick", 1.5),
                                                          ("Enemy_lunge", 3.0)]),
    ]),
]
# The weapon choice of every event sub-level: the player's own set, a coin offer, a video offer and a roulette.
WEAPON_CHOICE = [
    {"IsSpecific": False, "WeaponSlotIndex": 0, "Order": 0, "IsAd": False, "UseRandomAnimation": False,
     "WithPrice": False},
    {"IsSpecific": True, "WeaponSetShopItemConfig": "de826638f65e48eda80ebd4db46c55aa", "WeaponSlotIndex": 0,
     "Order": 1, "IsAd": False, "UseRandomAnimation": False, "WithPrice": True, "Price": 100},
    {"IsSpecific": True, "WeaponSetShopItemConfig": "2197bf2c173f48edb70a3067ef09ca9b", "WeaponSlotIndex": 0,
     "Order": 2, "IsAd": True, "UseRandomAnimation": False, "WithPrice": False},
    {"IsSpecific": False, "WeaponSlotIndex": 1, "Order": 3, "IsAd": False, "UseRandomAnimation": True,
     "WithPrice": False},
]


def event_levels_config():
    return {
        "guid": EVENT_LEVELS_GUID, "name": "GameEventLevelsConfig", "address": "Configs/GameEventLevelsConfig",
        "type": "config", "class": "Korvo.Modules.GameEvent.Configs.GameEventLevelsConfig",
        "fields": {"Levels": [{"level_id": level_id, "repeat_level": repeat, "sublevel_ids": [s[0] for s in subs]}
                              for level_id, repeat, _, _, subs in EVENT_LEVELS]},
    }


def ghost_material():
    return {"guid": GHOST_MATERIAL_GUID, "name": "GhostWeapon", "address": "Event/Levels/GhostWeapon",
            "type": "material", "shader": "Engine/Unlit", "colors": {"_BaseColor": "#7FD3FF80"}}


def ghost_template():
    """The ghost: the plain doll (not the player's skin, so the two read apart) with its pose rig; weapons take
    the see-through ghost material."""
    return {
        "guid": GHOST_TEMPLATE_GUID, "name": "ProjectionPerson", "address": "Event/Levels/ProjectionPerson",
        "type": "template",
        "root": {"name": "ProjectionPerson", "id": 1, "components": [
            {"class": "GameEvent.Mono.ProjectionPerson", "id": 2,
             "fields": {"m_personMesh": {"ref": 10, "component": "Fighters.PersonMesh"},
                        "m_weaponMaterial": "Event/Levels/GhostWeapon", "m_isMove": False, "m_statsHeight": 1.9}}],
            "children": [{"template": "Fighters/Persons/PersonEnemy", "id": 10, "name": "Model"}]},
    }


def event_sub_level(name, guid, enemies, pose, weapon_set, first_level):
    fields = {
        "m_playerSpawnPoint": {"ref": 2}, "m_playerEndPoint": {"ref": 3}, "m_enemyEndPoint": {"ref": 4},
        "m_forwardRawSpeed": 3, "m_cameraClearFlags": "Skybox",
        "m_cameraStatesManager": {"ref": 10, "component": "Mono.CameraStates.CameraStatesManager"},
        "m_damageObjects": {"ref": 30}, "m_personMenuPosition": [0, 0, 0], "m_slowMoConfig": "Configs/SlowMoConfig",
        "m_levelWeaponSetItems": WEAPON_CHOICE,
        "m_projectionPerson": {"ref": 40, "component": "GameEvent.Mono.ProjectionPerson"},
        "m_positionStorage": {"ref": 5, "component": "Fighters.DummyPositionStorage"},
    }
    if first_level:
        fields["m_defaultPersonSkinShopItemConfig"] = FIRST_LEVEL_SKIN
    template = "EventLevel_" + name[len("event_"):]
    children = [
        {"name": "PlayerSpawnPoint", "id": 2, "position": [-2.6, 0, 0], "rotation": [0, 90, 0]},
        # Past the first enemy: the fighters run through each other, so a blade reaches a body before the run ends.
        {"name": "PlayerEndPoint", "id": 3, "position": [1.5, 0, 0]},
        {"name": "EnemyEndPoint", "id": 4, "position": [0.6, 0, 0]},
        {"template": "Levels/Cameras/FightCameraRig", "id": 10, "name": "FightCameraRig"},
        {"name": "Floor", "position": [0, -0.1, 0], "scale": [24, 0.2, 34],
         "components": [{"class": "Engine.MeshFilter", "fields": {"m_mesh": "Cube"}},
                        {"class": "Engine.MeshRenderer", "fields": {"m_materials": ["Levels/Fight/Floor"]}},
                        {"class": "Engine.Physics.BoxCollider"}]},
        {"name": "RimFront", "position": [0, -0.12, -1.6], "scale": [24, 0.2, 0.1],
         "components": [{"class": "Engine.MeshFilter", "fields": {"m_mesh": "Cube"}},
                        {"class": "Engine.MeshRenderer", "fields": {"m_materials": ["Levels/Fight/FloorRim"]}}]},
    ]
    # The enemies stand under an anchor turned so its back runs along the fight line: the walk lines them up
    # behind each other, the first at x 2.2.
    children.append({"name": "Enemies", "position": [2.2, 0, 0], "rotation": [0, -90, 0], "children": [
        {"template": "Fighters/Enemies/" + enemy, "name": "Enemy%d" % (i + 1), "position": [0, 0, -behind]}
        for i, (enemy, behind) in enumerate(enemies)]})
    children += [
        {"template": "Event/Levels/ProjectionPerson", "id": 40, "name": "ProjectionPerson",
         "position": [-2.6, 0, 0], "rotation": [0, 90, 0]},
        {"name": "HintPose", "id": 5, "components": [
            {"class": "Fighters.DummyPositionStorage",
             "fields": {"m_dummyPositionConfig": "Fighters/Poses/" + pose, "m_weaponSet": weapon_set}}]},
        {"name": "DamageObjects", "id": 30},
    ]
    return lambda: {
        "guid": guid, "name": template, "address": "Levels/Event/" + template, "type": "template",
        "root": {"name": template, "id": 1,
                 "components": [{"class": "Korvo.Modules.GameEvent.Mono.GameEventLevelInfo", "fields": fields}],
                 "children": children},
    }


FILES = {
    "content/event/GameEventStates.controller.json": event_states,
    "content/event/GameEventModule.template.json": module_template,
    "content/event/GameEventModule.config.json": module_config,
    "content/event/GameEventLevelsConfig.asset.json": event_levels_config,
    "content/event/levels/ProjectionPerson.template.json": ghost_template,
    "content/event/levels/GhostWeapon.material.json": ghost_material,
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

for _level, (_id, _repeat, _pose, _weapons, _subs) in enumerate(EVENT_LEVELS):
    for _name, _guid, _enemies in _subs:
        FILES["content/event/levels/EventLevel_%s.template.json" % _name[len("event_"):]] = event_sub_level(
            _name, _guid, _enemies, _pose, _weapons, _level == 0)


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    return generate(FILES, root, check, "eventgen")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
