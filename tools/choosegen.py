#!/usr/bin/env python3
"""Writes the choose-person and bonus levels' content: the choose-person level template (the wheel of persons,
the stage with its emoji spawners and audience), the persons' and the audience's animator graphs, the task texts,
the bonus level's tuning and its sub-level template "BonusLevel_1" (figures frozen in their stored poses on their
platforms, the walls and the chest beyond the run's end, coins on the way, the bonus camera rig) with its materials.

    tools/choosegen.py [CONTENT_DIR]            writes the files (default: content)
    tools/choosegen.py --check [CONTENT_DIR]    exits 1 and lists every file that differs from its output
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screengen import generate  # noqa: E402

DOLL = "af72d695945f60aa5ba9bf3adb88110c"
PERSON_CONTROLLER = "c4a5e0d1b2f34a6b8c9d0e1f2a3b4c01"
AUDIENCE_CONTROLLER = "c4a5e0d1b2f34a6b8c9d0e1f2a3b4c02"
TASKS_GUID = "c4a5e0d1b2f34a6b8c9d0e1f2a3b4c03"
BONUS_CONFIG_GUID = "c4a5e0d1b2f34a6b8c9d0e1f2a3b4c04"
LEVEL_GUID = "c4a5e0d1b2f34a6b8c9d0e1f2a3b4c05"
FLOOR_MATERIAL = "c4a5e0d1b2f34a6b8c9d0e1f2a3b4c06"
STAGE_MATERIAL = "c4a5e0d1b2f34a6b8c9d0e1f2a3b4c07"
WHEEL_MATERIAL = "c4a5e0d1b2f34a6b8c9d0e1f2a3b4c08"
CAMERA_RIG = "Levels/Cameras/ChoosePersonCameraRig"
BONUS_LEVEL_GUID = "9f59fb7f62ed448fa4ee5dc9fc6c453f"
BONUS_PLATFORM_MATERIAL = "f9dd3fcd76e7497bab06f11eb1b95f10"
BONUS_WALL_MATERIAL = "696577febda544f28e97e1da05a798d4"
BONUS_FADE_MATERIAL = "b4fe18641e9c4c6f95f1d9f936c327df"
BONUS_WOOD_MATERIAL = "be93e69bfb6140f1bce59ad463a9a9c3"
BONUS_CAMERA_RIG = "Levels/Cameras/BonusCameraRig"
# The premium person's reward set: the crown, the jacket and the skirt of the shop's clothes.
REWARD_SET = ["0b6a02296f8d47c7b6df76c69beef208", "f3438f1a699b4ca096a997450a7de125",
              "993ee5ff372040f0890dd81edf1029d7"]


def controller(guid, name, address, triggers):
    """A graph on the doll's clips: idle until a trigger, each trigger's clip, then back to idle."""
    states = [{"clip": "idle", "name": "idle"}]
    any_state = []
    for trigger, clip, loop in triggers:
        state = {"clip": clip, "name": trigger}
        if not loop:
            state["transitions"] = [{"duration": 0.25, "exitTime": 1.0, "hasExitTime": True, "to": "idle"}]
        states.append(state)
        any_state.append({"conditions": [{"mode": "If", "parameter": trigger}], "duration": 0.25, "to": trigger})
    return {"guid": guid, "name": name, "address": address, "type": "animator",
            "parameters": [{"name": t, "type": "trigger"} for t, _, _ in triggers],
            "layers": [{"name": "Base Layer", "defaultState": "idle", "anyStateTransitions": any_state,
                        "states": states}]}


def person_controller():
    return controller(PERSON_CONTROLLER, "ChoosePerson animator", "Levels/Choose/ChoosePersonAnimator", [
        ("idle_wardrobe", "idle", True), ("look_cloths", "pose", False), ("dance", "dance_0", True),
        ("excited", "jump", False), ("criyng", "sit", True)])


def audience_controller():
    return controller(AUDIENCE_CONTROLLER, "Audience animator", "Levels/Choose/AudienceAnimator", [
        ("positive", "dance_1", True), ("negative", "sit", True)])


def tasks():
    return {"guid": TASKS_GUID, "name": "BaseLevelTasks", "address": "Configs/BaseLevelTasks", "type": "config",
            "class": "ProjectAssets.Scripts.Configs.BaseLevelTasks",
            "fields": {"MessageLevelTask": [
                {"LevelTasks": "Office", "TaskMessage": "Dress for the office"},
                {"LevelTasks": "Restaurant", "TaskMessage": "Dress for a dinner out"},
                {"LevelTasks": "Party", "TaskMessage": "Dress for a party"}]}}


def bonus_config():
    return {"guid": BONUS_CONFIG_GUID, "name": "BonusLevelConfig", "address": "Configs/BonusLevelConfig",
            "type": "config", "class": "Configs.BonusLevelConfig",
            "fields": {"m_dummyMagnetDuration": 0.1, "m_distanceToCorrectPose": 1, "m_adsMoneyCount": 500,
                       "m_defaultMoneyCount": 100, "m_scaleFactorOnViewModel": 1.5, "m_viewModelHeightOffset": -100}}


def material(guid, name, address, color):
    return {"guid": guid, "name": name, "address": address, "type": "material", "shader": "Engine/Lit",
            "colors": {"_BaseColor": color}}


class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        i = self.next
        self.next += 1
        return i


def box(name, position, scale, mat, ident=None):
    n = {"name": name, "position": position, "scale": scale,
         "components": [{"class": "Engine.MeshFilter", "fields": {"m_mesh": "Cube"}},
                        {"class": "Engine.MeshRenderer", "fields": {"m_materials": [mat]}}]}
    if ident is not None:
        n["id"] = ident
    return n


def level():
    ids = Ids()
    root, wheel, rig, stage, spawn = ids(), ids(), ids(), ids(), ids()
    anchors, persons = [], []
    wheel_children = [box("WheelDisc", [0, -0.04, 0], [3.6, 0.08, 3.6], "Levels/Choose/Wheel")]
    # Four places round the wheel; each anchor looks outwards, the first towards the camera (-z).
    for k, yaw in enumerate((180, 270, 0, 90)):
        anchor, person = ids(), ids()
        anchors.append(anchor)
        persons.append(person)
        r = math.radians(yaw)
        x, z = round(1.3 * math.sin(r), 4), round(1.3 * math.cos(r), 4)
        premium = k == 3
        model = {"model": DOLL, "id": person, "name": "Person" + str(k), "controller": PERSON_CONTROLLER,
                 "components": [{"class": "ProjectAssets.Scripts.Mono.PersonController",
                                 "fields": {"animator": {"ref": person, "component": "Engine.Animator"},
                                            "m_isRVSetClohtes": premium}}]}
        wheel_children.append({"name": "Anchor" + str(k), "id": anchor, "position": [x, 0, z], "rotation": [0, yaw, 0],
                               "children": [model]})
    emojis, audience = [], []
    # The stage is a pedestal in the middle of the wheel: the assessment camera frames it with the wheel round it.
    stage_children = [box("Pedestal", [0, 0.15, 0], [1.0, 0.3, 1.0], "Levels/Choose/Stage"),
                      {"name": "PersonSpawn", "id": spawn, "position": [0, 0.3, 0], "rotation": [0, 180, 0]}]
    for k, x in enumerate((-0.7, 0.7)):
        e = ids()
        emojis.append(e)
        stage_children.append({"name": "EmojiSpawner" + str(k), "id": e, "position": [x, 2.4, 0],
                               "components": [{"class": "ProjectAssets.Scripts.Mono.EmojiController", "fields": {
                                   "m_parentPositiveFx": {"ref": e}, "m_parentNegativeFx": {"ref": e},
                                   "m_posiniveFxAssetReferences": ["Fighters/Props/EmojiPositive"],
                                   "m_negativeFxAssetReferences": ["Fighters/Props/EmojiNegative"]}}]})
    for k, (x, z, yaw) in enumerate(((-2.4, 1.2, 160), (2.4, 1.2, 200), (-1.2, 2.8, 170), (1.2, 2.8, 190))):
        a = ids()
        audience.append(a)
        stage_children.append({"model": DOLL, "id": a, "name": "Audience" + str(k), "controller": AUDIENCE_CONTROLLER,
                               "position": [x, 0, z], "rotation": [0, yaw, 0], "scale": [0.85, 0.85, 0.85]})
    fields = {
        "m_task": "Party", "m_numberStarsToWin": 5, "m_maxNumberStarsOnBar": 10,
        "m_cameraStatesManager": {"ref": rig, "component": "Mono.CameraStates.CameraStatesManager"},
        "m_environmentSceneName": "Scene_Task",
        "m_wheelTransform": {"ref": wheel}, "m_wheelRotateSpeed": 0.4,
        "m_personAnchors": [{"ref": a} for a in anchors],
        "m_personControllers": [{"ref": p, "component": "ProjectAssets.Scripts.Mono.PersonController"} for p in persons],
        "m_rewardSetClothes": REWARD_SET,
        "m_targetPersonForward": [0, 0, -1], "m_autorotateToPersonDuration": 0.2,
        "m_assessmentLevel": {"ref": stage, "component": "ProjectAssets.Scripts.Mono.AssessmentLevel.AssessmentLevel"}}
    assessment = {"m_personSpawnParent": {"ref": spawn},
                  "m_emojiController": [{"ref": e, "component": "ProjectAssets.Scripts.Mono.EmojiController"}
                                        for e in emojis],
                  "m_othersPersonAnimator": [{"ref": a, "component": "Engine.Animator"} for a in audience],
                  "m_numberStarsToWin": 5}
    tree = {"name": "ChoosePersonLevel", "id": root,
            "components": [{"class": "ProjectAssets.Scripts.Mono.CustomLevels.ChoosePersonLevelInfo", "fields": fields}],
            "children": [
                box("Floor", [0, -0.1, 2], [24, 0.2, 30], "Levels/Choose/Floor"),
                {"template": CAMERA_RIG, "id": rig},
                {"name": "Wheel", "id": wheel, "position": [0, 0, 1.3], "children": wheel_children},
                {"name": "Stage", "id": stage, "position": [0, 0, 1.3],
                 "components": [{"class": "ProjectAssets.Scripts.Mono.AssessmentLevel.AssessmentLevel",
                                 "fields": assessment}],
                 "children": stage_children},
            ]}
    return {"guid": LEVEL_GUID, "name": "ChoosePersonLevel_Party", "address": "Levels/Choose/ChoosePersonLevel_Party",
            "type": "template", "root": tree}


# ---- The bonus sub-level ----
# The run goes along +x as in the fight levels: the player from its spawn point at x = -3, the figures from x = 2.5
# on, each 1.3 behind the one before, the run's end past the last of them. The walls and the chest stand beyond the
# end: no part of the game starts them, so they are scenery that a template could bind.

BONUS_FIGURES = [("Figure1", "Fighters/Enemies/Enemy_guard"), ("Figure2", "Fighters/Enemies/Enemy_kick"),
                 ("Figure3", "Fighters/Enemies/Enemy_lunge")]
BONUS_FIGURE_SPACING = 1.3
# The player's menu stand in its spawn point's local space: 1.5 behind it, so the walk to the start point is seen.
# The fight level puts the figures at the same local offset in their parent, so the parent stands that much closer.
BONUS_MENU_POSITION = [0, 0, -1.5]
BONUS_FIRST_FIGURE_X = 2.5
PLATFORM_TOP = 0.1
# Weapon cards as in the first fight: the first free set, a priced one, one for a video, a random draw.
BONUS_WEAPON_ITEMS = [
    {"IsSpecific": False, "WeaponSlotIndex": 0, "Order": 0, "IsAd": False, "UseRandomAnimation": False,
     "WithPrice": False},
    {"IsSpecific": True, "WeaponSetShopItemConfig": "de826638f65e48eda80ebd4db46c55aa", "WeaponSlotIndex": 0,
     "Order": 1, "IsAd": False, "UseRandomAnimation": False, "WithPrice": True, "Price": 100},
    {"IsSpecific": True, "WeaponSetShopItemConfig": "2197bf2c173f48edb70a3067ef09ca9b", "WeaponSlotIndex": 0,
     "Order": 2, "IsAd": True, "UseRandomAnimation": False, "WithPrice": False},
    {"IsSpecific": False, "WeaponSlotIndex": 1, "Order": 3, "IsAd": False, "UseRandomAnimation": True,
     "WithPrice": False}]


def collider_box(name, position, scale, mat, rotation=None):
    n = box(name, position, scale, mat)
    n["components"].append({"class": "Engine.Physics.BoxCollider"})
    if rotation:
        n["rotation"] = rotation
    return n


def burst(colour, count, speed, size, gravity=0.6):
    """A one-shot burst of small particles, played by the component that names it."""
    return {"class": "Engine.ParticleSystem", "fields": {
        "m_main": {"duration": 0.5, "loop": False, "playOnAwake": False, "maxParticles": 64,
                   "gravityModifier": gravity, "startLifetime": {"min": 0.6, "max": 1.0},
                   "startSize": {"min": size * 0.7, "max": size}, "startSpeed": {"min": speed * 0.6, "max": speed},
                   "startColor": colour},
        "m_emission": {"rateOverTime": {"min": 0, "max": 0},
                       "bursts": [{"time": 0, "minCount": count, "maxCount": count}]},
        "m_shape": {"shapeType": "Sphere", "radius": 0.2},
        "m_colorOverLifetime": {"enabled": True, "start": colour, "end": colour[:7] + "00"},
        "m_useAutoRandomSeed": False, "m_randomSeed": 7}}


def bonus_wall(ids, name, x, pose):
    """A wall across the run with the projection of a stored pose before it and its overlay."""
    wall, projection, fade = ids(), ids(), ids()
    node = {"name": name, "id": wall, "position": [x, 0, 0],
            "components": [
                {"class": "Mono.BonusLevel.Wall", "fields": {
                    "m_personMesh": {"ref": projection, "component": "Fighters.PersonMesh"},
                    "m_storage": {"ref": wall, "component": "Fighters.DummyPositionStorage"},
                    "m_fade": {"ref": fade}}},
                {"class": "Fighters.DummyPositionStorage", "fields": {
                    "m_ikController": {"ref": projection, "component": "Fighters.IKController"},
                    "m_dummyPositionConfig": pose}}],
            "children": [
                box("Panel", [0.15, 1.3, 0], [0.2, 2.6, 2.6], "Levels/Bonus/Wall"),
                {"template": "Fighters/Persons/PersonEnemy", "id": projection, "name": "Projection",
                 "rotation": [0, -90, 0]},
                box("Fade", [0.03, 1.3, 0], [0.02, 2.4, 2.4], "Levels/Bonus/WallFade", ident=fade)]}
    return node, wall


def bonus_chest(ids, x):
    chest, lid, particles = ids(), ids(), ids()
    return {"name": "Chest", "id": chest, "position": [x, 0, 0], "rotation": [0, -90, 0],
            "components": [{"class": "Mono.BonusLevel.BonusChest", "fields": {
                "m_particleSystem": {"ref": particles, "component": "Engine.ParticleSystem"},
                "m_openDuration": 0.5, "m_chestCap": {"ref": lid}, "m_openToAngle": -100,
                "m_shakeDuration": 1, "m_shakeForce": 40, "m_shakeCount": 10}}],
            "children": [
                box("Body", [0, 0.25, 0], [0.9, 0.5, 0.6], "Levels/Bonus/Wood"),
                box("Band", [0, 0.25, 0], [0.94, 0.12, 0.64], "Levels/Fight/CoinGold"),
                # The lid turns about its back edge.
                {"name": "Lid", "id": lid, "position": [0, 0.5, 0.3], "children": [
                    box("LidBoard", [0, 0.08, -0.3], [0.92, 0.16, 0.62], "Levels/Bonus/Wood"),
                    box("Lock", [0, 0.02, -0.62], [0.14, 0.16, 0.04], "Levels/Fight/CoinGold")]},
                {"name": "Sparkle", "id": particles, "position": [0, 0.6, 0],
                 "components": [burst("#F2C94CFF", 30, 2.5, 0.12)]}]}


def bonus_level():
    ids = Ids()
    root, spawn, end, enemy_end, rig, damage, figures, walls, correct = (ids() for _ in range(9))
    menu_back = -BONUS_MENU_POSITION[2]
    figure_nodes, platforms = [], []
    for k, (name, template) in enumerate(BONUS_FIGURES):
        z = -(menu_back + k * BONUS_FIGURE_SPACING)
        figure_nodes.append({"template": template, "name": name, "position": [0, 0, round(z, 4)]})
        platforms.append(collider_box("Platform" + str(k + 1), [BONUS_FIRST_FIGURE_X + k * BONUS_FIGURE_SPACING,
                                                                 PLATFORM_TOP / 2, 0], [1.0, PLATFORM_TOP, 1.0],
                                      "Levels/Bonus/Platform"))
    last_x = BONUS_FIRST_FIGURE_X + (len(BONUS_FIGURES) - 1) * BONUS_FIGURE_SPACING
    wall1, wall1_id = bonus_wall(ids, "Wall1", last_x + 4.5, "Fighters/Poses/dpc_guard")
    wall2, wall2_id = bonus_wall(ids, "Wall2", last_x + 6.5, "Fighters/Poses/dpc_overhead")
    coins = [{"template": "Levels/Fight/Coin", "name": "Coin" + str(k + 1), "position": [x, 0.5, 0]}
             for k, x in enumerate((-1.6, -0.9, -0.2, 0.5))]
    fields = {
        "m_playerSpawnPoint": {"ref": spawn}, "m_playerEndPoint": {"ref": end}, "m_enemyEndPoint": {"ref": enemy_end},
        "m_forwardRawSpeed": 3, "m_cameraClearFlags": "Skybox",
        "m_cameraStatesManager": {"ref": rig, "component": "Mono.CameraStates.CameraStatesManager"},
        "m_environmentSceneName": "Scene_Forest",
        "m_damageObjects": {"ref": damage},
        "m_personMenuPosition": BONUS_MENU_POSITION,
        "m_slowMoConfig": "Configs/SlowMoConfig",
        "m_levelWeaponSetItems": BONUS_WEAPON_ITEMS,
        "m_showWeaponPanelDelay": 4, "m_playerRepositionDuration": 1}
    tree = {"name": "BonusLevel_1", "id": root,
            "components": [{"class": "Mono.CustomLevels.BonusLevelInfo", "fields": fields}],
            "children": [
                {"name": "PlayerSpawnPoint", "id": spawn, "position": [-3, 0, 0], "rotation": [0, 90, 0]},
                {"name": "PlayerEndPoint", "id": end, "position": [round(last_x + 2.0, 4), 0, 0]},
                {"name": "EnemyEndPoint", "id": enemy_end, "position": [-3, 0, 0]},
                {"template": BONUS_CAMERA_RIG, "id": rig, "name": "BonusCameraRig"},
                collider_box("Floor", [4, -0.1, 0], [30, 0.2, 34], "Levels/Fight/Floor"),
                box("RimFront", [4, -0.12, -1.6], [30, 0.2, 0.1], "Levels/Fight/FloorRim"),
                {"name": "Platforms", "children": platforms},
                # Facing the player (-x); their local back (-z) runs along +x, so the figures line up behind the
                # first one at their run offsets.
                {"name": "Figures", "id": figures, "position": [BONUS_FIRST_FIGURE_X - menu_back, PLATFORM_TOP, 0],
                 "rotation": [0, -90, 0], "children": figure_nodes},
                {"name": "Coins", "children": coins},
                bonus_chest(ids, round(last_x + 3.0, 4)),
                {"name": "Walls", "id": walls,
                 "components": [{"class": "Mono.BonusLevel.WallsController", "fields": {
                     "m_correctParticle": {"ref": correct, "component": "Engine.ParticleSystem"},
                     "m_walls": [{"ref": w, "component": "Mono.BonusLevel.Wall"} for w in (wall1_id, wall2_id)],
                     "m_wallIndex": 0}}],
                 "children": [wall1, wall2,
                              {"name": "CorrectParticle", "id": correct,
                               "components": [burst("#27AE60FF", 20, 1.5, 0.1)]}]},
                {"name": "DamageObjects", "id": damage},
            ]}
    return {"guid": BONUS_LEVEL_GUID, "name": "BonusLevel_1", "address": "Levels/Bonus/BonusLevel_1",
            "type": "template", "root": tree}


FILES = {
    "levels/choose/ChoosePersonAnimator.controller.json": person_controller,
    "levels/choose/AudienceAnimator.controller.json": audience_controller,
    "levels/choose/BaseLevelTasks.config.json": tasks,
    "levels/choose/ChoosePersonLevel_Party.template.json": level,
    "levels/choose/Floor.material.json": lambda: material(FLOOR_MATERIAL, "ChooseFloor", "Levels/Choose/Floor", "#E8DCCB"),
    "levels/choose/Stage.material.json": lambda: material(STAGE_MATERIAL, "ChooseStage", "Levels/Choose/Stage", "#B0413E"),
    "levels/choose/Wheel.material.json": lambda: material(WHEEL_MATERIAL, "ChooseWheel", "Levels/Choose/Wheel", "#5B7DB1"),
    "levels/bonus/BonusLevelConfig.config.json": bonus_config,
    "levels/bonus/BonusLevel_1.template.json": bonus_level,
    "levels/bonus/Platform.material.json":
        lambda: material(BONUS_PLATFORM_MATERIAL, "BonusPlatform", "Levels/Bonus/Platform", "#D9C6A5"),
    "levels/bonus/Wall.material.json": lambda: material(BONUS_WALL_MATERIAL, "BonusWall", "Levels/Bonus/Wall", "#7FB3D5"),
    "levels/bonus/WallFade.material.json": lambda: {
        "guid": BONUS_FADE_MATERIAL, "name": "BonusWallFade", "address": "Levels/Bonus/WallFade", "type": "material",
        "shader": "Engine/Transparent", "colors": {"_BaseColor": "#FFFFFF59"}},
    "levels/bonus/Wood.material.json": lambda: material(BONUS_WOOD_MATERIAL, "BonusWood", "Levels/Bonus/Wood", "#9C6B3C"),
}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    return generate(FILES, root, check, "choosegen", lambda value: json.dumps(value, indent=2, ensure_ascii=False))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
