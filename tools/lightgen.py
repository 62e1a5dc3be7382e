#!/usr/bin/env python3
"""Writes the lighting scenes of content/levels/lighting: the additive scenes a level loads beside the game scene
for its sky, fog and sun, with their environment looks and their props.

"Scene_Forest" (every fight's default) is a bright meadow with rows of round trees on both sides of the runway
and two windmills whose sails turn; "Scene_Task" (the choose-person level) is a calm plaza with hedges, lamp
posts and a turning sign. Each scene carries a sky gradient, linear fog into the horizon colour, one warm
directional light from the upper front-left, and an EnvironmentController with two looks (sky, fog colours,
ground and conveyor-strip materials) of which one is chosen at random when the scene loads.

    tools/lightgen.py [CONTENT_DIR]            writes the files (default: content)
    tools/lightgen.py --check [CONTENT_DIR]    exits 1 and lists every file that differs from its output
"""
import json
import os
import sys

FOLDER = "levels/lighting"

# The game camera looks along +x from about x = -4.5; the runway runs along x from 0 to about 30.


def material(guid, name, shader, colors):
    return {"guid": guid, "name": name, "address": "Lighting/" + name, "type": "material", "shader": shader,
            "colors": colors}


def lit(guid, name, color):
    return material(guid, name, "Engine/Lit", {"_BaseColor": color})


def sky(guid, name, top, bottom):
    return material(guid, name, "Engine/Skybox/Gradient", {"_TopColor": top, "_BottomColor": bottom})


class Scene:
    def __init__(self):
        self.next_id = 1

    def new_id(self):
        i = self.next_id
        self.next_id += 1
        return i

    def shape(self, name, mesh, mat, position, scale, rotation=None, cid=None, children=None):
        n = {"name": name, "id": self.new_id(), "position": list(position), "scale": list(scale)}
        if rotation:
            n["rotation"] = list(rotation)
        renderer = {"class": "Engine.MeshRenderer", "fields": {"m_materials": ["Lighting/" + mat]}}
        if cid is not None:
            renderer["id"] = cid
        n["components"] = [{"class": "Engine.MeshFilter", "fields": {"m_mesh": mesh}}, renderer]
        if children:
            n["children"] = children
        return n

    def group(self, name, position, components=None, children=None, rotation=None):
        n = {"name": name, "id": self.new_id(), "position": list(position)}
        if rotation:
            n["rotation"] = list(rotation)
        if components:
            n["components"] = components
        n["children"] = children or []
        return n


def spin(speed):
    return {"class": "Mono.Lighting.RotateTransform", "fields": {"m_rotationSpeed": speed}}


def looks(entries):
    return [{"skybox": "Lighting/" + s, "ground": "Lighting/" + g, "conveyor": "Lighting/" + c,
             "fogTopColor": top, "fogBottomColor": bottom} for s, g, c, top, bottom in entries]


def environment(s, entries, ground_id, conveyor_ids):
    return s.group("Environment", (0, 0, 0), [{"class": "Mono.Lighting.EnvironmentController", "fields": {
        "environmentSettings": looks(entries),
        "conveyorsRenderers": [{"ref": i} for i in conveyor_ids],
        "groundRenderer": {"ref": ground_id}}}])


def sun(s, color, intensity, rotation):
    return {"name": "Sun", "id": s.new_id(), "rotation": list(rotation),
            "components": [{"class": "Engine.Light", "fields": {"m_color": color, "m_intensity": intensity}}]}


def ground_and_strips(s, ground_mat, strip_mat):
    ground_id, strip_ids = s.new_id(), [s.new_id(), s.new_id()]
    ground = s.shape("Ground", "Cube", ground_mat, (20, -0.35, 0), (160, 0.5, 160), cid=ground_id)
    strips = [s.shape("ConveyorStrip%d" % (i + 1), "Cube", strip_mat, (20, -0.08, z), (140, 0.06, 1.2),
                      cid=strip_ids[i]) for i, z in enumerate((-4.5, 4.5))]
    return [ground] + strips, ground_id, strip_ids


def tree(s, name, x, z, height):
    trunk = s.shape("Trunk", "Cylinder", "Bark", (0, height * 0.3, 0), (0.35, height * 0.3, 0.35))
    crown = s.shape("Crown", "Sphere", "Leaves", (0, height * 0.75, 0), (height * 0.6, height * 0.55, height * 0.6))
    top = s.shape("Top", "Sphere", "LeavesLight", (0.2, height * 0.98, 0.1), (height * 0.35, height * 0.3, height * 0.35))
    return s.group(name, (x, 0, z), children=[trunk, crown, top])


def windmill(s, name, x, z, speed):
    tower = s.shape("Tower", "Cylinder", "Stone", (0, 2.5, 0), (1.2, 2.5, 1.2))
    roof = s.shape("Roof", "Sphere", "Roof", (0, 5.1, 0), (1.5, 1.0, 1.5))
    sails = s.group("Sails", (-0.9, 4.4, 0), [spin(speed)], rotation=(0, 0, 90), children=[
        s.shape("SailA", "Cube", "Sail", (0, 0, 0), (5.0, 0.12, 0.7)),
        s.shape("SailB", "Cube", "Sail", (0, 0, 0), (0.7, 0.12, 5.0)),
        s.shape("Hub", "Sphere", "Roof", (0, 0, 0), (0.5, 0.5, 0.5)),
    ])
    # The sails turn about the group's own up axis, which the 90° tilt lays along the camera's view.
    return s.group(name, (x, 0, z), children=[tower, roof, sails])


def forest():
    s = Scene()
    props, ground_id, strip_ids = ground_and_strips(s, "ForestGround", "ForestStrip")
    trees = []
    for i in range(8):
        x = 4 + i * 5.5
        trees.append(tree(s, "TreeL%d" % (i + 1), x, -8 - (i % 3) * 1.6, 3.2 + (i % 4) * 0.5))
        trees.append(tree(s, "TreeR%d" % (i + 1), x + 2.5, 8 + (i % 2) * 2.0, 3.0 + ((i + 1) % 4) * 0.5))
    mills = [windmill(s, "WindmillL", 26, -15, 40), windmill(s, "WindmillR", 38, 14, -30)]
    roots = [sun(s, "#FFF1DC", 1.0, (45, 60, 0)),
             environment(s, [("ForestSkyDay", "ForestGround", "ForestStrip", "#BFE3FB", "#DDF1FF"),
                             ("ForestSkyMeadow", "ForestGroundMeadow", "ForestStripMeadow", "#C8EBD8", "#EAF7E8")],
                         ground_id, strip_ids),
             s.group("Props", (0, 0, 0), children=props + trees + mills)]
    return {"guid": "3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c11", "name": "Scene_Forest", "type": "scene",
            "renderSettings": {"fog": True, "fogColor": "#DDF1FF", "fogMode": "Linear", "fogStartDistance": 14,
                               "fogEndDistance": 70, "ambientLight": "#A7C4DE", "skybox": "Lighting/ForestSkyDay"},
            "roots": roots}


def lamp(s, name, x, z):
    post = s.shape("Post", "Cylinder", "Metal", (0, 1.6, 0), (0.18, 1.6, 0.18))
    light = s.shape("Lamp", "Sphere", "LampGlow", (0, 3.35, 0), (0.55, 0.55, 0.55))
    return s.group(name, (x, 0, z), children=[post, light])


def task():
    s = Scene()
    props, ground_id, strip_ids = ground_and_strips(s, "TaskGround", "TaskStrip")
    hedges = [s.shape("Hedge%d" % (i + 1), "Cube", "Hedge", (6 + i * 7, 0.6, side * 7.5), (4.5, 1.2, 1.2))
              for i in range(5) for side in (-1, 1)]
    lamps = [lamp(s, "Lamp%d" % (i + 1), 3 + i * 7, side * 6) for i in range(5) for side in (-1, 1)]
    sign = s.group("Sign", (30, 0, 0), children=[
        s.shape("Pole", "Cylinder", "Metal", (0, 2.0, 0), (0.25, 2.0, 0.25)),
        s.group("Board", (0, 4.6, 0), [spin(45)], children=[
            s.shape("Face", "Cube", "SignFace", (0, 0, 0), (0.2, 1.6, 3.2)),
            s.shape("Star", "Sphere", "SignStar", (0, 0, 0), (0.5, 0.9, 0.9))])])
    roots = [sun(s, "#FFE9CC", 1.0, (50, 40, 0)),
             environment(s, [("TaskSkyNoon", "TaskGround", "TaskStrip", "#B7DCF6", "#E4F3FF"),
                             ("TaskSkyDusk", "TaskGroundWarm", "TaskStripWarm", "#F6D5B8", "#FFF0E0")],
                         ground_id, strip_ids),
             s.group("Props", (0, 0, 0), children=props + hedges + lamps + [sign])]
    return {"guid": "3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c12", "name": "Scene_Task", "type": "scene",
            "renderSettings": {"fog": True, "fogColor": "#E4F3FF", "fogMode": "Linear", "fogStartDistance": 16,
                               "fogEndDistance": 75, "ambientLight": "#AFC6DC", "skybox": "Lighting/TaskSkyNoon"},
            "roots": roots}


MATERIALS = [
    sky("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c20", "ForestSkyDay", "#7EC8F8", "#DDF1FF"),
    sky("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c21", "ForestSkyMeadow", "#86D0EE", "#EAF7E8"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c22", "ForestGround", "#B9DB8E"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c23", "ForestGroundMeadow", "#A8D37F"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c24", "ForestStrip", "#D9C6A5"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c25", "ForestStripMeadow", "#E2D2B0"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c26", "Bark", "#9A6B43"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c27", "Leaves", "#4FAE5B"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c28", "LeavesLight", "#7CCB6A"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c29", "Stone", "#F4E9D8"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c2a", "Roof", "#EB5757"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c2b", "Sail", "#FFFFFF"),
    sky("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c30", "TaskSkyNoon", "#7EC8F8", "#E4F3FF"),
    sky("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c31", "TaskSkyDusk", "#F2A97E", "#FFF0E0"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c32", "TaskGround", "#F4E9D8"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c33", "TaskGroundWarm", "#F6E3CC"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c34", "TaskStrip", "#D9C6A5"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c35", "TaskStripWarm", "#E0B98F"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c36", "Hedge", "#3F9A55"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c37", "Metal", "#8C939C"),
    material("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c38", "LampGlow", "Engine/Unlit", {"_BaseColor": "#FFF4C2"}),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c39", "SignFace", "#2F80ED"),
    lit("3c1f6a8e5b2d4f7a9c0e1b3d5f7a9c3a", "SignStar", "#F2C94C"),
]


def outputs():
    files = {FOLDER + "/Scene_Forest.scene.json": forest(), FOLDER + "/Scene_Task.scene.json": task()}
    for m in MATERIALS:
        files[FOLDER + "/materials/" + m["name"] + ".material.json"] = m
    return files


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    differ = []
    for rel, value in sorted(outputs().items()):
        text = json.dumps(value, indent=1) + "\n"
        path = os.path.join(root, rel)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        differ.append(rel)
            except OSError:
                differ.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if check and differ:
        print("differs from tools/lightgen.py:\n  " + "\n  ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
