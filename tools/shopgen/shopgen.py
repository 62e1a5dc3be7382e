#!/usr/bin/env python3
"""Writes the shop's configuration content from the shop items under content/meta/shop.

Made: the shop config (tab 0 the weapon-set album, tab 1 the skin tab, the game's ordered-random policy), one album
entry per weapon set whose open index follows the sets' unlock level and price (sets of one unlock level share
an index, so the policy picks among them), the skin tab over every skin, the bonus-effect tips (backgrounds and
badges per rarity), the star's timings, and the two random panels with their reels (content/screens/shop). Guids are derived from the asset names, so a second run writes the same
files; --check compares instead of writing (exit 1 on a difference).

Usage: tools/shopgen/shopgen.py [--check] [content folder, default: content/ beside tools/]
"""
import glob
import hashlib
import json
import os
import sys

RARITIES = ["Common", "Rare", "Epic", "Legend"]
# The random panels' guids are the ones the game's panel table names.
PANELS = {
    "weapon": ("WeaponSetRandomPanel", "17dfc491a5f5a414ebc30f6ba6f5f7ee", "UI.Widgets.ShopAnimationSelectRandomWeaponItem",
               "m_shopAnimationSelectRandomWeaponItem", "m_currentWeaponIconImage"),
    "skin": ("PersonSkinRandomPanel", "c12e3e8c3f43c493784ac576ec65bbf8",
             "UI.Widgets.ShopAnimationSelectRandomPersonSkinItem", "m_shopAnimationSelectRandomPersonSkinItem",
             "m_currentPersonSkinIconImage"),
}
# The reel: CELLS cells of CELL units with GAP between, in a column hanging from its top edge; cell 0 (the top one)
# is the result. It starts with the last cell in the window and moves down until cell 0 is there.
CELLS, CELL, GAP = 8, 200, 20
# Badge tints by rarity: grey-blue, blue, violet, gold.
RARITY_COLOURS = ["#9AA8B8", "#4A90E2", "#9B59D0", "#F2C94C"]


def guid(name):
    return hashlib.md5(("shopgen:" + name).encode()).hexdigest()


def asset(name, cls, fields, address=None):
    a = {"guid": guid(name), "name": name}
    if address:
        a["address"] = address
    a.update({"type": "config", "class": cls, "fields": fields})
    return a


def read_items(folder):
    items = []
    for path in sorted(glob.glob(os.path.join(folder, "*.asset.json"))):
        with open(path, encoding="utf-8") as f:
            items.append(json.load(f))
    return items


def rect(size, position=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"class": "Engine.UI.RectTransform", "fields": {
        "m_anchorMin": list(anchor), "m_anchorMax": list(anchor), "m_pivot": list(pivot),
        "m_anchoredPosition": list(position), "m_sizeDelta": list(size)}}


def image(sprite, colour, cid=None):
    c = {"class": "Engine.UI.Image", "fields": {"m_sprite": sprite, "m_color": colour, "m_raycastTarget": False}}
    if cid is not None:
        c["id"] = cid
    return c


def node(name, components, children=(), nid=None):
    n = {"name": name, "layer": "UI", "components": components}
    if nid is not None:
        n["id"] = nid
    if children:
        n["children"] = list(children)
    return n


def panel_template(kind):
    name, panel_guid, reel_class, reel_field, icon_field = PANELS[kind]
    height = CELLS * CELL + (CELLS - 1) * GAP
    cells = []
    for i in range(CELLS):
        back = image("rounded-rect", "#FFFFFF" if i == 0 else "#E8EEF6")
        icon = image("icn-star", "#4A90E2", cid=200 + i)
        if i == 0:
            fx = node("Glow", [rect((CELL + 40, CELL + 40)), image("ring", "#F2C94C")], nid=300)
            result = {"class": "UI.Widgets.SelectedRandomRewardItem", "id": 301,
                      "fields": {"m_rewardImage": {"ref": 200}, "m_rewardFXGroup": {"ref": 302}}}
            fx["components"][0]["id"] = 302
            cells.append(node("Result", [rect((CELL, CELL)), back, result],
                              [fx, node("Icon", [rect((CELL - 40, CELL - 40)), icon])]))
        else:
            cells.append(node("Cell%d" % i, [rect((CELL, CELL)), back],
                              [node("Icon", [rect((CELL - 40, CELL - 40)), icon])]))
    column = node("Reel", [
        {"class": "Engine.UI.RectTransform", "fields": {"m_anchorMin": [0.5, 0.5], "m_anchorMax": [0.5, 0.5],
                                                         "m_pivot": [0.5, 1], "m_anchoredPosition": [0, 100],
                                                         "m_sizeDelta": [CELL, height]}},
        {"class": "Engine.UI.VerticalLayoutGroup", "id": 101,
         "fields": {"m_spacing": GAP, "m_childAlignment": "UpperCenter", "m_childControlWidth": False,
                    "m_childControlHeight": False, "m_childForceExpandWidth": False,
                    "m_childForceExpandHeight": False}}], cells, nid=100)
    reel = {"class": reel_class, "id": 11, "fields": {
        "m_randomItemImages": [{"ref": 200 + i} for i in range(1, CELLS)],
        "m_currentItemIconImage": {"ref": 301}, "m_imagesLayoutGroup": {"ref": 101}, "m_rouletteContent": {"ref": 100},
        "m_startYPosition": height - CELL // 2, "m_endYPosition": CELL // 2, "m_endYPositionOffset": 150,
        "m_hapticDeltaY": 200}}
    # Three rows show through the window; the middle one is where the result lands (the mask culls the cells
    # that leave it).
    rows = 3 * CELL + 2 * GAP
    window = node("Window", [rect((CELL + 120, rows + 120)), image("rounded-rect", "#2D3A4F"), reel],
                  [node("Mask", [rect((CELL + 40, rows)), {"class": "Engine.UI.RectMask2D"}], [column]),
                   node("Marker", [rect((CELL + 60, CELL + 30)), image("ring", "#F2C94C80")])])
    root = node(name, [
        {"class": "Engine.UI.RectTransform", "fields": {"m_anchorMin": [0, 0], "m_anchorMax": [1, 1],
                                                         "m_sizeDelta": [0, 0]}},
        image("rounded-rect", "#00000099"),
        {"class": name, "fields": {"m_layerOrder": 30, reel_field: {"ref": 11}, icon_field: {"ref": 200}}}],
        [window], nid=1)
    return {"guid": panel_guid, "name": name, "type": "template", "root": root}


def build(content):
    shop = os.path.join(content, "meta", "shop")
    sets = read_items(os.path.join(shop, "weaponsets"))
    skins = read_items(os.path.join(shop, "skins"))
    out = {}

    # The album in unlock-level order, then price (the policy itself passes over free and owned sets).
    offered = sorted(sets, key=lambda s: (s["fields"].get("UnlockLevel", 0), s["fields"].get("Price", 0), s["name"]))
    levels = sorted({s["fields"].get("UnlockLevel", 0) for s in offered})
    entries = []
    for s in offered:
        name = "AlbumItemConfig_" + s["name"].replace("WeaponSetShopItemConfig_", "")
        entry = asset(name, "Korvo.Modules.Shop.Configs.Items.AlbumItemConfig",
                      {"m_shopItemConfig": s["guid"], "OpenIndex": levels.index(s["fields"].get("UnlockLevel", 0))})
        out["album/" + name] = entry
        entries.append(entry["guid"])
    album = asset("WeaponSetsAlbum", "Korvo.Modules.Shop.Configs.AlbumItemsConfig", {"m_items": entries})
    skin_tab = asset("PersonSkinsTab", "Korvo.Modules.Shop.Configs.ShopItemsConfig",
                     {"m_items": [s["guid"] for s in skins]})
    policy = asset("CustomOrderedRandomNextAlbumItemConfig",
                   "Korvo.Modules.Shop.Configs.CustomOrderedRandomNextAlbumItemConfig", {})
    config = asset("ShopConfig", "Korvo.Modules.Shop.Configs.ShopConfig",
                   {"m_randomSpeed": 0.25, "m_randomLoop": 5, "m_nextAlbumItemConfig": policy["guid"],
                    "m_tabs": [album["guid"], skin_tab["guid"]]}, address="Configs/ShopConfig")
    tips = asset("BonusEffectTips", "Korvo.Modules.Shop.Configs.BonusEffectTips", {
        "m_gameBackgroundSprites": ["bg-weapon-" + r.lower() for r in RARITIES],
        "m_shopBackgroundSprites": ["bg-shop-" + r.lower() for r in RARITIES],
        "m_bonusEffectSizes": ["badge-effect-one", "badge-effect-two"],
        "m_bonusEffect": ["icn-effect-break-shield", "icn-effect-break-sword"],
        "m_bonusEffectColors": RARITY_COLOURS,
        "m_specific": "badge-specific",
        "m_icoRandom": ["bg-random-" + r.lower() for r in RARITIES],
    }, address="Configs/BonusEffectTips")
    star = asset("ItemStarViewConfig", "Configs.ItemStarViewConfig", {
        "m_showDuration": 0.4, "m_showEase": "Flash", "m_delay": 1, "m_flyDuration": 1, "m_scaleFactor": 1.5,
        "m_flyEase": "Flash"}, address="Configs/ItemStarViewConfig")
    for a in (album, skin_tab, policy, config, tips, star):
        out[a["name"]] = a
    files = {os.path.join(shop, "config", key + ".config.json"): value for key, value in out.items()}
    for kind in PANELS:
        panel = panel_template(kind)
        files[os.path.join(content, "screens", "shop", panel["name"] + ".template.json")] = panel
    return files


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    content = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    files = build(os.path.normpath(content))
    differs = []
    for path, value in sorted(files.items()):
        text = json.dumps(value, indent=1) + "\n"
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        differs.append(path)
            except OSError:
                differs.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if check and differs:
        print("shopgen: not what the generator makes:\n  " + "\n  ".join(differs))
        return 1
    print("shopgen: %d files %s" % (len(files), "checked" if check else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
