#!/usr/bin/env python3
"""Writes the camera rigs of the level kinds (content/levels/cameras): one selector graph and one rig template per
kind (fight, bonus, wardrobe finale, choose-person), which the level templates place.

A rig template's root carries the selector (an animator on the kind's graph and a state-driven camera mapping each
state to one child virtual camera, with the blends between them) and the CameraStatesManager that lists one state
component per virtual camera. The target groups of the group shots sit under "Groups", beside the cameras, so that
a camera moving never drags its own group along.

The fight runs along +x: the player's doll at the lower x facing +x, the enemies further on facing it, posing in the
x-y plane; the shots look at them from the -z side, a little from above.

    tools/camerarigs.py [--check] [OUT_DIR]     (default OUT_DIR: content/levels/cameras)

With --check nothing is written; the exit code is 1 when a file differs from what would be written.
"""
import hashlib
import json
import os
import sys

# Every trigger the levels set on a selector; each graph declares them all, so any of them may be set on any rig.
TRIGGERS = ["enemy_pose", "user_pose", "run_animation", "run_pose", "result", "wardrobe", "bonus_start", "assessment"]


def guid(name):
    return hashlib.md5(("posefight camera rig " + name).encode()).hexdigest()


# ---- shots: (object name, state class, state fields, camera fields); "group" marks a target-group shot ----

def lens(fov, far=80.0):
    return {"fieldOfView": fov, "nearClipPlane": 0.3, "farClipPlane": far}


def transposer(offset, damping=0.5):
    return {"type": "Transposer", "followOffset": offset, "damping": [damping, damping, damping]}


def composer(offset=(0.0, 0.0, 0.0), screen=(0.5, 0.5), damping=0.3):
    return {"type": "Composer", "trackedObjectOffset": list(offset), "screenPosition": list(screen),
            "deadZone": [0.04, 0.04], "damping": [damping, damping]}


def group_composer(size, min_fov=18.0, max_fov=60.0, screen=(0.5, 0.5)):
    return {"type": "GroupComposer", "groupFramingSize": size, "adjustmentMode": "ZoomOnly",
            "minFieldOfView": min_fov, "maxFieldOfView": max_fov, "framingDamping": 0.5,
            "screenPosition": list(screen), "deadZone": [0.0, 0.0], "damping": [0.3, 0.3]}


GROUP_WEIGHTS = {"m_playerWeight": 0.8, "m_playerRadius": 1.0, "m_enemyWeight": 0.2, "m_enemyRadius": 5.0}

SHOTS = {
    # Under the menu: the player and every enemy, from behind the player's shoulder.
    "MenuCamera": ("Mono.CameraStates.MenuCameraState", dict(GROUP_WEIGHTS), "group",
                   {"m_lens": lens(50), "m_body": transposer([-5.4, 1.9, -1.3], 0.6),
                    "m_aim": group_composer(0.9, max_fov=55, screen=(0.5, 0.3))}),
    # One enemy at a time in its stored pose, side on, its chest in the middle.
    "EnemyPoseCamera": ("Mono.CameraStates.EnemyPoseCameraState", {}, None,
                        {"m_lens": lens(50), "m_body": transposer([0.5, 0.2, -3.9], 0.35),
                         "m_aim": composer((0.0, -0.15, 0.0), (0.5, 0.5))}),
    # The player's doll, side on and whole, for posing.
    "UserPoseCamera": ("Mono.CameraStates.UserPoseCameraState", {}, None,
                       {"m_lens": lens(50), "m_body": transposer([0.3, 1.2, -4.2], 0.35),
                        "m_aim": composer((0.0, 0.95, 0.0), (0.5, 0.5))}),
    # The run after the push: the player and the first enemy, from behind and above.
    "RunAnimationCamera": ("Mono.CameraStates.RunAnimationCameraState", dict(GROUP_WEIGHTS), "group",
                           {"m_lens": lens(50), "m_body": transposer([-4.8, 1.8, -1.4], 0.5),
                            "m_aim": group_composer(0.9, max_fov=55, screen=(0.5, 0.3))}),
    # The slow-motion meeting: the player and the enemy in focus, side on.
    "RunPoseCamera": ("Mono.CameraStates.RunPoseCameraState", dict(GROUP_WEIGHTS), "group",
                      {"m_lens": lens(50), "m_body": transposer([-4.2, 1.6, -1.9], 0.4),
                       "m_aim": group_composer(0.85, max_fov=55, screen=(0.5, 0.3))}),
    # Turned to the player and widened when the player dies in a loss.
    "WeaponCollisionCamera": ("Mono.CameraStates.WeaponCollisionCameraState", {}, None,
                              {"m_lens": lens(50), "m_body": transposer([0.0, 1.2, -4.5], 0.3),
                               "m_aim": composer((0.0, 0.9, 0.0))}),
    # The result: the player and the enemies (or, after a loss, the enemies still standing).
    "ResultCamera": ("Mono.CameraStates.ResultCameraState", {"m_playerRadius": 1.0, "m_enemyRadius": 5.0}, "group",
                     {"m_lens": lens(50), "m_body": transposer([-3.0, 2.8, -6.0], 0.6),
                      "m_aim": group_composer(0.9, max_fov=55, screen=(0.5, 0.35))}),
    # The wardrobe finale: the player in front of the mirror.
    "WardrobeCamera": ("Mono.CameraStates.WardrobeCameraState", {}, None,
                       {"m_lens": lens(45), "m_body": transposer([0.0, 1.3, -3.4], 0.5),
                        "m_aim": composer((0.0, 1.0, 0.0))}),
    # The bonus level under the menu: the last of the frozen figures.
    "BonusMenuCamera": ("Mono.CameraStates.Bonus.BonusMenuCamera", {}, None,
                        {"m_lens": lens(50), "m_body": transposer([-2.0, 2.2, -6.0], 0.6),
                         "m_aim": composer((0.0, 0.9, 0.0))}),
    # The walk to the start point: the player and the first figure.
    "BonusStartCamera": ("Mono.CameraStates.Bonus.BonusStartMenuCamera", {}, "group",
                         {"m_lens": lens(50), "m_body": transposer([-2.5, 2.4, -7.0], 0.5),
                          "m_aim": group_composer(0.8)}),
    # Posing in the bonus level.
    "BonusPoseCamera": ("Mono.CameraStates.BonusLevelPoseCameraState", {}, None,
                        {"m_lens": lens(50), "m_body": transposer([0.3, 1.2, -4.2], 0.35),
                         "m_aim": composer((0.0, 0.95, 0.0))}),
    # The choose-person level: the wheel of persons, and the stage of the assessment. Placed by the level with the
    # rig; neither follows anything.
    "ChooseCamera": ("Mono.CameraStates.BaseCameraState", {}, None,
                     {"m_lens": lens(45), "position": [0.0, 1.6, -5.5], "rotation": [8.0, 0.0, 0.0]}),
    "AssessmentCamera": ("Mono.CameraStates.BaseCameraState", {}, None,
                         {"m_lens": lens(40), "position": [0.0, 2.0, -3.8], "rotation": [12.0, 0.0, 0.0]}),
}

# ---- the rigs: (graph states in order with the trigger that enters each, the entry first; the blends) ----

FIGHT_STATES = [("menu", None, "MenuCamera"), ("enemy_pose", "enemy_pose", "EnemyPoseCamera"),
                ("user_pose", "user_pose", "UserPoseCamera"), ("run_animation", "run_animation", "RunAnimationCamera"),
                ("run_pose", "run_pose", "RunPoseCamera"), ("result", "result", "ResultCamera")]
FIGHT_BLENDS = [("MenuCamera", "EnemyPoseCamera", 1.0), ("EnemyPoseCamera", "UserPoseCamera", 0.8),
                ("UserPoseCamera", "RunAnimationCamera", 0.6), ("RunAnimationCamera", "RunPoseCamera", 0.4),
                ("RunPoseCamera", "ResultCamera", 1.2)]

RIGS = {
    "Fight": (FIGHT_STATES, FIGHT_BLENDS, ["WeaponCollisionCamera"]),
    "Wardrobe": (FIGHT_STATES + [("wardrobe", "wardrobe", "WardrobeCamera")],
                 FIGHT_BLENDS + [("ResultCamera", "WardrobeCamera", 1.0), ("RunPoseCamera", "WardrobeCamera", 1.0)],
                 ["WeaponCollisionCamera"]),
    "Bonus": ([("menu", None, "BonusMenuCamera"), ("bonus_start", "bonus_start", "BonusStartCamera"),
               ("user_pose", "user_pose", "BonusPoseCamera"), ("run_animation", "run_animation", "RunAnimationCamera"),
               ("run_pose", "run_pose", "RunPoseCamera"), ("result", "result", "ResultCamera")],
              [("BonusMenuCamera", "BonusStartCamera", 1.0), ("BonusStartCamera", "BonusPoseCamera", 0.8),
               ("BonusPoseCamera", "RunAnimationCamera", 0.6), ("RunAnimationCamera", "RunPoseCamera", 0.4),
               ("RunPoseCamera", "ResultCamera", 1.2)],
              ["WeaponCollisionCamera"]),
    "ChoosePerson": ([("menu", None, "ChooseCamera"), ("assessment", "assessment", "AssessmentCamera")],
                     [("ChooseCamera", "AssessmentCamera", 1.5)], []),
}


def graph(kind, states):
    return {
        "guid": guid(kind + " graph"),
        "name": kind + "CameraStates",
        "address": "Levels/Cameras/" + kind + "CameraStates",
        "type": "animator",
        "parameters": [{"name": t, "type": "trigger"} for t in TRIGGERS],
        "layers": [{
            "name": "Base Layer",
            "defaultState": states[0][0],
            "states": [{"name": s} for s, _, _ in states],
            "anyStateTransitions": [
                {"to": s, "conditions": [{"parameter": trigger, "mode": "If"}], "canTransitionToSelf": False}
                for s, trigger, _ in states if trigger],
        }],
    }


def rig(kind, states, blends, extra):
    ids = iter(range(10, 1000))
    cameras = [c for _, _, c in states] + extra
    root_animator, root_selector, root_manager = 2, 3, 4
    children, groups, instructions, state_refs = [], [], [], []
    camera_ids = {}
    for name in cameras:
        state_class, state_fields, kind_of, camera_fields = SHOTS[name]
        obj, cam, st = next(ids), next(ids), next(ids)
        camera_ids[name] = cam
        fields = {k: v for k, v in camera_fields.items() if k not in ("position", "rotation")}
        node = {"name": name, "id": obj,
                "components": [{"class": "Engine.Cameras.VirtualCamera", "id": cam, "fields": fields},
                               {"class": state_class, "id": st,
                                "fields": dict({"m_virtualCamera": {"ref": cam}}, **state_fields)}]}
        if "position" in camera_fields:
            node["position"] = camera_fields["position"]
            node["rotation"] = camera_fields["rotation"]
        if kind_of == "group":
            group_obj, group = next(ids), next(ids)
            groups.append({"name": name.replace("Camera", "Group"), "id": group_obj,
                           "components": [{"class": "Engine.Cameras.TargetGroup", "id": group}]})
            node["components"][1]["fields"]["m_targetGroup"] = {"ref": group}
            fields["m_follow"] = {"ref": group_obj}
            fields["m_lookAt"] = {"ref": group_obj}
        children.append(node)
        state_refs.append({"ref": st})
    for s, _, camera in states:
        instructions.append({"state": s, "camera": {"ref": camera_ids[camera]}})
    # The weapon-collision camera is the one the run-pose shot turns to the player.
    for node in children:
        if node["name"] == "RunPoseCamera" and "WeaponCollisionCamera" in camera_ids:
            node["components"][1]["fields"]["m_weaponCollisionCamera"] = {"ref": camera_ids["WeaponCollisionCamera"]}
    return {
        "guid": guid(kind + " rig"),
        "name": kind + "CameraRig",
        "address": "Levels/Cameras/" + kind + "CameraRig",
        "type": "template",
        "root": {
            "name": kind + "CameraRig", "id": 1,
            "components": [
                {"class": "Engine.Animator", "id": root_animator},
                {"class": "Korvo.Core.UI.AnimatorControllerSource",
                 "fields": {"m_controller": "Levels/Cameras/" + kind + "CameraStates"}},
                {"class": "Engine.Cameras.StateDrivenCamera", "id": root_selector,
                 "fields": {"m_instructions": instructions,
                            "m_defaultBlend": {"style": "EaseInOut", "time": 1.0},
                            "m_customBlends": [{"from": a, "to": b, "blend": {"style": "EaseInOut", "time": t}}
                                               for a, b, t in blends]}},
                {"class": "Mono.CameraStates.CameraStatesManager", "id": root_manager,
                 "fields": {"m_cameraStatesAnimator": {"ref": root_animator}, "m_cameraStates": state_refs}},
            ],
            "children": children + ([{"name": "Groups", "id": next(ids), "children": groups}] if groups else []),
        },
    }


def outputs():
    for kind, (states, blends, extra) in RIGS.items():
        yield kind + "CameraStates.controller.json", graph(kind, states)
        yield kind + "CameraRig.template.json", rig(kind, states, blends, extra)


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    out_dir = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels",
                                                "cameras")
    stale = []
    for name, document in outputs():
        text = json.dumps(document, indent=2) + "\n"
        path = os.path.join(out_dir, name)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(out_dir, exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if stale:
        for path in stale:
            print("camerarigs: " + path + " differs from its generator's output; run tools/camerarigs.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
