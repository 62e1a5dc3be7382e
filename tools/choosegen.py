#!/usr/bin/env python3
"""Writes the choose-person and bonus levels' content: the choose-person level template (the wheel of persons,
the stage with its emoji spawners and audience), the persons' and the audience's animator graphs, the task texts
and the bonus level's tuning.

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


FILES = {
    "levels/choose/ChoosePersonAnimator.controller.json": person_controller,
    "levels/choose/AudienceAnimator.controller.json": audience_controller,
    "levels/choose/BaseLevelTasks.config.json": tasks,
    "levels/choose/ChoosePersonLevel_Party.template.json": level,
    "levels/choose/Floor.material.json": lambda: material(FLOOR_MATERIAL, "ChooseFloor", "Levels/Choose/Floor", "#E8DCCB"),
    "levels/choose/Stage.material.json": lambda: material(STAGE_MATERIAL, "ChooseStage", "Levels/Choose/Stage", "#B0413E"),
    "levels/choose/Wheel.material.json": lambda: material(WHEEL_MATERIAL, "ChooseWheel", "Levels/Choose/Wheel", "#5B7DB1"),
    "levels/bonus/BonusLevelConfig.config.json": bonus_config,
}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    return generate(FILES, root, check, "choosegen", lambda value: json.dumps(value, indent=2, ensure_ascii=False))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
