#!/usr/bin/env python3
"""Writes the shipped level run: the level list with its repeat policy and content table, the coin multipliers
per level, every fight sub-level template (content/levels/fight), the enemies of the poses that only the levels
use (content/fighters/enemies) and the wardrobe set of the finales (content/levels/wardrobe).

    tools/levelgen.py [CONTENT_DIR]            writes the files (default: content)
    tools/levelgen.py --check [CONTENT_DIR]    exits 1 and lists every file that differs from its output

The run a fresh profile plays: fights with one enemy, then two, a bonus level, platforms and damaging props, a
level of three sub-levels whose last one ends in the wardrobe, the choose-person level, and more of the same
mix; past the list the repeat policy replays the repeatable entries in a random order without repeats.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screengen import generate  # noqa: E402
from eventgen import EVENT_LEVELS  # noqa: E402  (the event's sub-levels load through the same table)

# ---- assets other generators or hand-made content own (looked up by GUID or address) -------------------------

LEVELS_CONFIG = "a6ec746697ad4d82aa04b1bcaf35f5e5"
LEVELS_CONFIG_ASSETS = "c42eb68ff07a4c3dbb58340fbe5e764a"
REPEAT_LEVELS_CONFIG = "a609a35bb684420e875d5c099ae3ce1f"
LEVEL_1_1_DATA = "b600e4ac6f0d46b39b57839e25d9b4bc"
MULTIPLIERS = "b070815239974c2184450ce967519f88"
CHOOSE_PARTY = "c4a5e0d1b2f34a6b8c9d0e1f2a3b4c05"  # tools/choosegen.py
BONUS_LEVEL_1 = "9f59fb7f62ed448fa4ee5dc9fc6c453f"  # BonusLevel_1 (tools/choosegen.py); without it a fight holds its place

FIGHT_RIG = "Levels/Cameras/FightCameraRig"
SLOW_MO = "Configs/SlowMoConfig"
COIN = "Levels/Fight/Coin"
FLOOR = "Levels/Fight/Floor"
FLOOR_RIM = "Levels/Fight/FloorRim"
SAW = "Levels/Fight/SawMetal"
FOREST = "Scene_Forest"

# Weapon-set shop items offered by the levels' priced and ad slots.
SHOP_SETS = {
    "Nails_Long_Pair": "de826638f65e48eda80ebd4db46c55aa",
    "Nails_Axe-1": "2197bf2c173f48edb70a3067ef09ca9b",
    "Nails_Mace_1": "b6bc4766a77546c1b2ffac54da6ca801",
    "Nails_Middle-Pair": "abf1673c076b4ed090e346533622c877",
    "Nails_Jedy-Pair": "a155fb41849c400fa45eacf130daa0b9",
    "Nails_Axe-ShieldBag_1": "301e178bf33148cc968945943c310228",
    "Nails_Mace-Pair": "fee2182d436e4dc48a5a35aa17a12755",
}

# The enemies: the six hand-made ones and those written here for the poses authored for the levels. Each holds
# its stored pose (content/fighters/poses/dpc_<pose>, written by tools/poses/author.sh) and its weapon set.
HAND_MADE_ENEMIES = ["guard", "overhead", "kick", "lunge", "crouch", "leanback"]
NEW_ENEMIES = {  # pose -> (GUID of the enemy template, weapon set)
    "high": ("b0ae2b7612c6426ab2544d0f715dbd2b", "Nails_Mace_1"),
    "low": ("1ce0e0ad3eec47f09c513689fb922bce", "Nails_Middle-ShieldBag_1"),
    "spread": ("c7be6fcbadb54ab68ec7f20865b85c05", "Nails_Middle-Pair"),
    "thrust": ("c74a4c12d7dd471abe9008afae4803bd", "Nails_Long_1"),
    "sidestep": ("5aa2b369e2c04e68b659d15c96d555d4", "Nails_Axe-ShieldBag_1"),
}
ENEMY_SKINS = ["Shop/Skins/PersonSkinShopItemConfig_girl_%d" % i for i in range(6)]

# The wardrobe set of the finales.
WARDROBE_MATERIALS = {  # name -> (GUID, shader, colour)
    "Wood": ("d26f637dacf543f9afe0d84886e612b2", "Engine/Lit", "#B07A4A"),
    "WoodDark": ("5695e4971623426b9ce1ccfb24e27c05", "Engine/Lit", "#7A5232"),
    "Frame": ("2d6f2e0f40e9443d82a0c4658561251c", "Engine/Lit", "#D9B45A"),
    "Mirror": ("6a26b6008bf14c2db0d5eb8ad466cc36", "Engine/Unlit", "#FFFFFF"),
}
MIRROR_TEXTURE = "ad71eef2765645379695c9aafc707783"
CLOTH_SLOTS = [["Hat_Crown", "Hat_Beanie", "Hat_Cap"], ["Top_Hoodie", "Top_Jacket", "Top_Shirt"],
               ["Bottom_Skirt", "Bottom_Trousers", "Bottom_Shorts"], ["Shoes_Boots", "Shoes_Sandals", "Shoes_Sneakers"]]


# ---- pieces of a fight sub-level ----------------------------------------------------------------------------

def cube(name, position, scale, material, collider=True, rotation=None, ident=None):
    node = {"name": name}
    if ident is not None:
        node["id"] = ident
    node["position"] = position
    if rotation is not None:
        node["rotation"] = rotation
    node["scale"] = scale
    components = [{"class": "Engine.MeshFilter", "fields": {"m_mesh": "Cube"}},
                  {"class": "Engine.MeshRenderer", "fields": {"m_materials": [material]}}]
    if collider:
        components.append({"class": "Engine.Physics.BoxCollider"})
    node["components"] = components
    return node


def slot(order, shop=None, slot_index=0, ad=False, random=False, price=None):
    """One entry of the weapon choice: a free first slot, a priced or ad set, or the album's random pick."""
    item = {"IsSpecific": shop is not None}
    if shop is not None:
        item["WeaponSetShopItemConfig"] = SHOP_SETS[shop]
    item.update({"WeaponSlotIndex": slot_index, "Order": order, "IsAd": ad, "UseRandomAnimation": random,
                 "WithPrice": price is not None})
    if price is not None:
        item["Price"] = price
    return item


def standard_slots(priced, ad, price):
    return [slot(0), slot(1, priced, price=price), slot(2, ad, ad=True), slot(3, slot_index=1, random=True)]


def enemy_template(pose):
    return "Fighters/Enemies/Enemy_" + pose


def saw(name, position, ident):
    """A spinning saw blade: a hand item of nobody that breaks whatever fighter or item it touches (the level puts
    it on "DamagingObject"), with the box the damaging-objects silhouette frames (put on "Ignore Raycast")."""
    blade, collider, body, bounds, bounds_box = ident, ident + 1, ident + 2, ident + 3, ident + 4
    return {"name": name, "position": position,
            "children": [
                {"name": "Blade", "id": blade, "rotation": [90, 0, 0], "scale": [0.7, 0.04, 0.7],
                 "components": [
                     {"class": "Engine.MeshFilter", "fields": {"m_mesh": "Cylinder"}},
                     {"class": "Engine.MeshRenderer", "fields": {"m_materials": [SAW]}},
                     {"class": "Engine.Physics.Rigidbody", "id": body,
                      "fields": {"m_isKinematic": True, "m_useGravity": False}},
                     {"class": "Engine.Physics.BoxCollider", "id": collider, "fields": {"m_isTrigger": True}},
                     {"class": "WeaponController",
                      "fields": {"m_rigidbody": {"ref": body}, "m_colliders": [{"ref": collider}],
                                 "m_isDestroyEnemy": True, "m_isDestroyPlayer": True,
                                 "m_isDestroyEnemyWeapon": True, "m_isDestroyPlayerWeapon": True}},
                     {"class": "Mono.RotationLogic", "fields": {"m_rotationSpeed": [0, 0, 240]}}]},
                {"name": "SilhouetteBounds", "id": bounds,
                 "components": [
                     {"class": "Engine.Physics.BoxCollider", "id": bounds_box,
                      "fields": {"m_isTrigger": True, "m_size": [0.8, 0.8, 0.1]}},
                     {"class": "Mono.Cameras.DamagingObjectsSilhouetteBounds",
                      "fields": {"m_boxCollider": {"ref": bounds_box}}}]}]}


def path_points(name, ident, anchors, first_anchor_id):
    """The way-points a run goes through before its end point; each anchor is an empty object."""
    children = [{"name": "%sAnchor%d" % (name, i + 1), "id": first_anchor_id + i, "position": p}
                for i, p in enumerate(anchors)]
    return {"name": name, "id": ident,
            "components": [{"class": "Mono.CustomLevels.PathPoints", "id": ident + 1,
                            "fields": {"m_pathPointAnchors": [{"ref": first_anchor_id + i}
                                                              for i in range(len(anchors))]}}],
            "children": children}


def wardrobe_set(ident):
    """The finale: the wardrobe cabinet, the mirror with its camera and render texture, and the photo rig."""
    controller, mirror_camera, glass, photo, photo_camera = ident + 1, ident + 2, ident + 3, ident + 4, ident + 5
    return {"name": "Wardrobe", "id": ident, "position": [12, 0, 0],
            "components": [{"class": "FinalWardrobeController", "id": controller,
                            "fields": {"m_posOffset": [3, 0, 0],
                                       "m_playerMovePoints": [[-1.6, 0, -0.5], [-1.0, 0, -0.7]],
                                       "m_photoBakerController": {"ref": photo,
                                                                  "component": "PhotoBaker.PhotoBakerController"}}}],
            "children": [
                cube("Cabinet", [1.6, 1.1, 1.6], [1.4, 2.2, 0.6], "Levels/Wardrobe/Wood", collider=False),
                cube("CabinetDoor", [1.25, 1.1, 1.28], [0.62, 2.0, 0.04], "Levels/Wardrobe/WoodDark", collider=False),
                cube("CabinetDoor2", [1.95, 1.1, 1.28], [0.62, 2.0, 0.04], "Levels/Wardrobe/WoodDark",
                     collider=False),
                {"name": "MirrorStand", "position": [0.0, 0, 0.9], "rotation": [0, 20, 0],
                 "components": [{"class": "MirrorController",
                                 "fields": {"m_mirrorCamera": {"ref": mirror_camera, "component": "Engine.Camera"},
                                            "m_mirrorRenderer": {"ref": glass, "component": "Engine.MeshRenderer"},
                                            "m_refRenderTexture": "Levels/Wardrobe/MirrorTexture"}}],
                 "children": [
                     cube("MirrorFrame", [0, 1.05, 0.03], [1.0, 1.9, 0.04], "Levels/Wardrobe/Frame", collider=False),
                     cube("MirrorGlass", [0, 1.05, 0], [0.86, 1.74, 0.02], "Levels/Wardrobe/Mirror", collider=False,
                          ident=glass),
                     {"name": "MirrorCamera", "id": mirror_camera, "active": False,
                      "components": [{"class": "Engine.Camera",
                                      "fields": {"m_fieldOfView": 45, "m_nearClipPlane": 0.3, "m_farClipPlane": 40,
                                                 "m_depth": -2}}]}]},
                {"name": "PhotoRig", "id": photo, "position": [-1.3, 1.25, -2.6], "rotation": [6, 0, 0],
                 "components": [{"class": "PhotoBaker.PhotoBakerController",
                                 "fields": {"m_renderCamera": {"ref": photo_camera, "component": "Engine.Camera"},
                                            "m_photoSize": {"x": 384, "y": 512}}}],
                 "children": [{"name": "PhotoCamera", "id": photo_camera, "active": False,
                               "components": [{"class": "Engine.Camera",
                                               "fields": {"m_fieldOfView": 40, "m_nearClipPlane": 0.3,
                                                          "m_farClipPlane": 40, "m_depth": -3}}]}]}]}


def cloth_sets():
    """One roulette per clothing slot; the rewarded respin favours the later pieces of each slot."""
    return [{"m_randomProbabilityItems": [
        {"ShopItemConfig": "Shop/Clothes/ClothShopItemConfig_" + piece, "DefaultProbabilityWeight": 1,
         "RVProbabilityWeight": i + 1} for i, piece in enumerate(pieces)]} for pieces in CLOTH_SLOTS]


class Fight:
    """One fight sub-level: the fighters' points, the enemies with their stored poses, the weapon choice, the
    coins on the run, optional tilted platforms, damaging props, run way-points and the wardrobe finale."""

    def __init__(self, sub_id, template, guid, enemies, slots, coins, platform_angle=None, saws=(),
                 user_path=(), enemy_path=(), wardrobe=False, scene=FOREST):
        self.sub_id, self.template, self.guid = sub_id, template, guid
        self.enemies, self.slots, self.coins = enemies, slots, coins
        self.platform_angle, self.saws = platform_angle, saws
        self.user_path, self.enemy_path = user_path, enemy_path
        self.wardrobe, self.scene = wardrobe, scene

    def address(self):
        return "Levels/Fight/" + self.template

    def file(self):
        return "levels/fight/%s.template.json" % self.template

    def make(self):
        fields = {
            "m_playerSpawnPoint": {"ref": 2},
            "m_playerEndPoint": {"ref": 3},
            "m_enemyEndPoint": {"ref": 4},
            "m_forwardRawSpeed": 3,
            "m_cameraClearFlags": "Skybox",
            "m_cameraStatesManager": {"ref": 10, "component": "Mono.CameraStates.CameraStatesManager"},
        }
        if self.scene:
            fields["m_environmentSceneName"] = self.scene
        fields["m_damageObjects"] = {"ref": 30}
        fields["m_personMenuPosition"] = [0, 0, 0]
        if self.platform_angle is not None:
            fields["m_playerPlatform"] = {"ref": 40}
            fields["m_enemyPlatform"] = {"ref": 42}
            fields["m_platformAngle"] = self.platform_angle
            fields["m_platformStayPointDirection"] = -1
        if self.user_path:
            fields["m_userPathPoints"] = {"ref": 50, "component": "Mono.CustomLevels.PathPoints"}
        if self.enemy_path:
            fields["m_enemyPathPoints"] = {"ref": 60, "component": "Mono.CustomLevels.PathPoints"}
        if self.wardrobe:
            fields["m_finalWardrobeController"] = {"ref": 100, "component": "FinalWardrobeController"}
            fields["m_randomProbabilityItemSets"] = cloth_sets()
        fields["m_slowMoConfig"] = SLOW_MO
        fields["m_levelWeaponSetItems"] = self.slots

        children = [
            {"name": "PlayerSpawnPoint", "id": 2, "position": [-2.6, 0, 0], "rotation": [0, 90, 0]},
            {"name": "PlayerEndPoint", "id": 3, "position": [1.5, 0, 0]},
            {"name": "EnemyEndPoint", "id": 4, "position": [0.6, 0, 0]},
            {"template": FIGHT_RIG, "id": 10, "name": "FightCameraRig"},
            cube("Floor", [0, -0.1, 0], [24, 0.2, 34], FLOOR),
            cube("RimFront", [0, -0.12, -1.6], [24, 0.2, 0.1], FLOOR_RIM, collider=False),
        ]
        if self.platform_angle is not None:
            # The player's platform rises to the left and the enemies' to the right, so both sides run downhill
            # to the middle; the first child of each is where its fighters stand.
            a = self.platform_angle
            children.append(dict(cube("PlayerPlatform", [-1.7, 0, 0], [2.2, 0.3, 1.2], FLOOR_RIM,
                                      rotation=[0, 0, -a], ident=40),
                                 children=[{"name": "PlayerAnchor", "id": 41, "position": [-0.3, 0.5, 0]}]))
            children.append(dict(cube("EnemyPlatform", [1.7, 0, 0], [2.2, 0.3, 1.2], FLOOR_RIM,
                                      rotation=[0, 180, -a], ident=42),
                                 children=[{"name": "EnemyAnchor", "id": 43, "position": [-0.3, 0.5, 0]}]))
        # The enemies stand under an anchor turned so that its back runs along the fight line: the walk lines them
        # up behind the first one (at x = first + depth) and they run at the player.
        first = self.enemies[0][1]
        children.append({"name": "Enemies", "position": [first, 0, 0], "rotation": [0, -90, 0], "children": [
            {"template": enemy_template(pose), "name": "Enemy%d" % (i + 1), "position": [0, 0, round(first - x, 3)]}
            for i, (pose, x) in enumerate(self.enemies)]})
        children.append({"name": "Coins", "children": [
            {"template": COIN, "name": "Coin%d" % (i + 1), "position": [x, 0.5, 0]} for i, x in enumerate(self.coins)]})
        if self.user_path:
            children.append(path_points("UserPath", 50, self.user_path, 52))
        if self.enemy_path:
            children.append(path_points("EnemyPath", 60, self.enemy_path, 62))
        damage = {"name": "DamageObjects", "id": 30}
        if self.saws:
            damage["children"] = [saw("Saw%d" % (i + 1), p, 70 + 10 * i) for i, p in enumerate(self.saws)]
        children.append(damage)
        if self.wardrobe:
            children.append(wardrobe_set(100))
        return {"guid": self.guid, "name": self.template, "address": self.address(), "type": "template",
                "root": {"name": self.template, "id": 1,
                         "components": [{"class": "Mono.CustomLevels.CustomLevelInfo", "fields": fields}],
                         "children": children}}


class Linked:
    """A sub-level whose template another generator (or a colleague's content) writes."""

    def __init__(self, sub_id, guid, instantiate=True):
        self.sub_id, self.guid, self.instantiate = sub_id, guid, instantiate


# ---- the run ---------------------------------------------------------------------------------------------------

def first_level():
    """The level a fresh profile opens in: two enemies, four slots covering free, priced, ad and random, two coins
    on the run; no lighting scene of its own (the level kind's default) and no way-points."""
    return Fight("level_1_1", "FightLevel_1_1", "88034c8fe4a042108da5512ce0b56282",
                 [("guard", 2.2), ("overhead", 3.7)], standard_slots("Nails_Long_Pair", "Nails_Axe-1", 100),
                 [-1.6, -1.1], scene=None)


def fight(sub_id, guid, enemies, priced="Nails_Long_Pair", ad="Nails_Axe-1", price=100, coins=(-1.6, -1.1),
          **kw):
    level, sub = sub_id.split("_")[1:3]
    return Fight(sub_id, "FightLevel_%s_%s" % (level, sub), guid, enemies, standard_slots(priced, ad, price),
                 list(coins), **kw)


def bonus_slot():
    if BONUS_LEVEL_1:
        return Linked("bonus_1", BONUS_LEVEL_1)
    return fight("level_5_1", "8955a9aa8d4a4ebcaaacbd2dcadbc22a", [("spread", 2.2)], "Nails_Mace_1", "Nails_Jedy-Pair",
                 150, coins=(-1.8, -1.4, -1.0), user_path=[[-1.6, 0, 0.2]])


# Each entry: (level id, repeatable after the list, sub-levels, coin multipliers offered after it).
RUN = [
    ("level_1", True, [first_level()], [2]),
    ("level_2", True, [fight("level_2_1", "b1f208070696471ea3c17c438f44233d", [("guard", 2.2)],
                             user_path=[[-1.6, 0, 0.15]], enemy_path=[[1.6, 0, -0.15]])], [3, 2]),
    ("level_3", True, [fight("level_3_1", "ac96b457d5284b779d22caf6b0dfb75a", [("high", 2.2)], "Nails_Middle-Pair",
                             price=120, coins=(-1.8, -1.3, -0.9), user_path=[[-1.7, 0, -0.15]],
                             enemy_path=[[1.5, 0, 0.15]])], [3, 2]),
    ("level_4", True, [fight("level_4_1", "88770db7e84f4ea59964988e9d8a5c9e", [("kick", 2.2), ("lunge", 3.7)],
                             "Nails_Mace_1", price=150),
                       fight("level_4_2", "23411815167e43f1a041f8da82306b47", [("low", 2.2), ("thrust", 3.7)],
                             "Nails_Axe-ShieldBag_1", "Nails_Jedy-Pair", 150, coins=(-1.8, -1.3, -0.9))], [4, 3, 2]),
    ("level_5", False, [bonus_slot()], [3, 2]),
    ("level_6", True, [fight("level_6_1", "8639911a0261416d8e09007f253c85ac", [("thrust", 2.2)], "Nails_Mace-Pair",
                             price=200, platform_angle=6)], [5, 3, 2]),
    ("level_7", True, [fight("level_7_1", "24891b708a584555a6b010621452eb10", [("crouch", 2.2), ("sidestep", 3.7)],
                             "Nails_Middle-Pair", "Nails_Mace_1", 200, saws=[[0, 2.3, 0]])], [3, 2]),
    ("level_8", True, [fight("level_8_1", "c6ef3d3ecee44dd1807e2104c4e68f09", [("leanback", 2.2)],
                             user_path=[[-1.6, 0, 0.15]], enemy_path=[[1.6, 0, -0.15]]),
                       fight("level_8_2", "9ad8d465a7124ff7b327ee7f024c56df", [("spread", 2.2), ("guard", 3.7)],
                             "Nails_Axe-ShieldBag_1", price=200),
                       fight("level_8_3", "de90f6a2e74e43a5b4aa289a57367a15", [("overhead", 2.2)], "Nails_Mace-Pair",
                             "Nails_Jedy-Pair", 250, coins=(-1.8, -1.4, -1.0), wardrobe=True)], [4, 3, 2]),
    ("level_9", False, [Linked("choose_party", CHOOSE_PARTY)], [3, 2]),
    ("level_10", True, [fight("level_10_1", "5eaf0b105f2147f1931fba0cc44674d4", [("sidestep", 2.2), ("high", 3.7)],
                              "Nails_Mace-Pair", price=250, platform_angle=8)], [5, 4, 3, 2]),
    ("level_11", True, [fight("level_11_1", "3071759f6fd948b2b221d12286171144", [("lunge", 2.2)],
                              "Nails_Jedy-Pair", "Nails_Mace_1", 250, saws=[[0.2, 2.2, 0]],
                              user_path=[[-1.6, 0, 0.15]], enemy_path=[[1.6, 0, -0.15]]),
                        fight("level_11_2", "f459300561c64538b51d435dd8e3fd64", [("low", 2.2), ("kick", 3.7)],
                              "Nails_Axe-ShieldBag_1", price=250)], [3, 2]),
    ("level_12", True, [fight("level_12_1", "82e7c392d40f4023bb3dcd13082fb460",
                              [("guard", 2.2), ("thrust", 3.7), ("crouch", 5.2)], "Nails_Mace-Pair", price=300,
                              coins=(-1.9, -1.5, -1.1, -0.7))], [4, 3, 2]),
    ("level_13", True, [fight("level_13_1", "ad4bc388a596423b8c61dc281f007c3b", [("overhead", 2.2)],
                              "Nails_Middle-Pair", price=300, platform_angle=10, saws=[[0, 2.6, 0]])], [3, 2]),
    ("level_14", True, [fight("level_14_1", "c754b4e09aa74fcc87de58f37709d2d6", [("high", 2.2), ("spread", 3.7)],
                              "Nails_Jedy-Pair", price=300),
                        fight("level_14_2", "d7f4c65c63514bbaa7c73f318b2224d7", [("leanback", 2.2), ("low", 3.7)],
                              "Nails_Mace_1", "Nails_Mace-Pair", 300, saws=[[-0.2, 2.3, 0]]),
                        fight("level_14_3", "da3a31b3d9c8452586a3e3c1fae32347", [("kick", 2.2), ("sidestep", 3.7)],
                              "Nails_Axe-ShieldBag_1", "Nails_Jedy-Pair", 350, coins=(-1.8, -1.4, -1.0),
                              wardrobe=True)], [5, 3, 2]),
    ("level_15", True, [fight("level_15_1", "733b43310d1348c185edd3b08624a83f",
                              [("lunge", 2.2), ("high", 3.7), ("guard", 5.2)], "Nails_Mace-Pair", price=350,
                              saws=[[0, 2.4, 0]], coins=(-1.9, -1.5, -1.1, -0.7))], [4, 3, 2]),
    ("level_16", True, [fight("level_16_1", "b435697f4b6a4a29bafb39aaeb0977a0", [("thrust", 2.2), ("overhead", 3.7)],
                              "Nails_Jedy-Pair", "Nails_Mace_1", 400, platform_angle=8, saws=[[0.1, 2.5, 0]])],
     [5, 4, 3, 2]),
]


def sub_levels():
    return [sub for _, _, subs, _ in RUN for sub in subs]


# ---- the files ---------------------------------------------------------------------------------------------

def levels_config():
    return {"guid": LEVELS_CONFIG, "name": "LevelsConfig", "type": "config",
            "class": "Korvo.GameCore.Configs.LevelsConfig",
            "fields": {"m_repeatLevelsConfig": REPEAT_LEVELS_CONFIG,
                       "Levels": [{"level_id": level_id, "repeat_level": repeat,
                                   "sublevel_ids": [sub.sub_id for sub in subs]}
                                  for level_id, repeat, subs, _ in RUN]}}


def levels_config_assets():
    subs = sub_levels()
    infos = []
    for sub in subs:
        info = {"Name": sub.sub_id}
        if isinstance(sub, Linked) and sub.instantiate:
            info["NeedInstantiate"] = True
        infos.append(info)
    guids = [sub.guid for sub in subs]
    for _level_id, _repeat, _hint, _weapons, event_subs in EVENT_LEVELS:
        for sub_id, guid, _enemies in event_subs:
            guids.append(guid)
            infos.append({"Name": sub_id})
    return {"guid": LEVELS_CONFIG_ASSETS, "name": "LevelsConfigAssets", "type": "config",
            "class": "Korvo.GameCore.Configs.LevelsConfigAssets",
            "fields": {"Levels": guids, "LevelInfos": infos}}


def repeat_levels_config():
    return {"guid": REPEAT_LEVELS_CONFIG, "name": "RepeatLevelsConfig", "type": "config",
            "class": "Korvo.GameCore.Configs.RepeatRandomUniqueLevelsConfig", "fields": {}}


def level_1_1_data():
    # The data-asset form of the first sub-level, kept for the in-scene level object.
    return {"guid": LEVEL_1_1_DATA, "name": "level_1_1", "type": "config",
            "class": "Korvo.GameCore.Gameplay.LevelConfig", "fields": {}}


def multipliers():
    return {"guid": MULTIPLIERS, "name": "LevelMultipliersConfig", "address": "GameCore/LevelMultipliersConfig",
            "type": "config", "class": "Korvo.ResultScreen.Configs.LevelMultipliersConfig",
            "fields": {"m_levelMultipliersItems": [{"level": i, "multipliers": m} for i, (_, _, _, m) in enumerate(RUN)],
                       "m_showMultiplierEachLevel": 1}}


def enemy(pose, guid, weapon_set):
    name = "Enemy_" + pose
    return {"guid": guid, "name": name, "address": "Fighters/Enemies/" + name, "type": "template",
            "root": {"name": name, "id": 1,
                     "components": [
                         {"class": "Mono.Person.Enemy.Enemy", "id": 2,
                          "fields": {"m_personMesh": {"ref": 10, "component": "Fighters.PersonMesh"},
                                     "m_movement": {"ref": 3}, "m_statsHeight": 1.9,
                                     "m_positionStorage": {"ref": 4}, "m_randomSkins": ENEMY_SKINS}},
                         {"class": "Mono.Person.Player.PersonMovement", "id": 3},
                         {"class": "Fighters.DummyPositionStorage", "id": 4,
                          "fields": {"m_ikController": {"ref": 10, "component": "Fighters.IKController"},
                                     "m_enemy": {"ref": 2},
                                     "m_dummyPositionConfig": "Fighters/Poses/dpc_" + pose,
                                     "m_weaponSet": "Fighters/WeaponSets/" + weapon_set}}],
                     "children": [{"template": "Fighters/Persons/PersonEnemy", "id": 10, "name": "Model"}]}}


def material(name, guid, shader, colour):
    return {"guid": guid, "name": name, "address": "Levels/Wardrobe/" + name, "type": "material", "shader": shader,
            "colors": {"_BaseColor": colour}}


def mirror_texture():
    return {"guid": MIRROR_TEXTURE, "name": "MirrorTexture", "address": "Levels/Wardrobe/MirrorTexture",
            "type": "rendertexture", "width": 384, "height": 512, "depth": 8}


def files():
    out = {
        "gamecore/levels/LevelsConfig.asset.json": levels_config,
        "gamecore/levels/LevelsConfigAssets.asset.json": levels_config_assets,
        "gamecore/levels/RepeatLevelsConfig.asset.json": repeat_levels_config,
        "gamecore/levels/level_1_1.asset.json": level_1_1_data,
        "gamecore/results/LevelMultipliersConfig.asset.json": multipliers,
        "levels/wardrobe/MirrorTexture.rendertexture.json": mirror_texture,
    }
    for name, (guid, shader, colour) in WARDROBE_MATERIALS.items():
        out["levels/wardrobe/%s.material.json" % name] = (lambda n=name, g=guid, s=shader, c=colour:
                                                           material(n, g, s, c))
    for pose, (guid, weapon_set) in NEW_ENEMIES.items():
        out["fighters/enemies/Enemy_%s.template.json" % pose] = (lambda p=pose, g=guid, w=weapon_set:
                                                                  enemy(p, g, w))
    for sub in sub_levels():
        if isinstance(sub, Fight):
            out[sub.file()] = sub.make
    return out


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    return generate(files(), root, check, "levelgen")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
