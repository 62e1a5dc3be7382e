#!/usr/bin/env python3
"""Writes the shop's configuration content from the shop items under content/meta/shop.

Made: the shop config (tab 0 the weapon-set album, tab 1 the skin tab, the game's ordered-random policy), one album
entry per weapon set whose open index follows the sets' unlock level and price (sets of one unlock level share
an index, so the policy picks among them), the skin tab over every skin, the bonus-effect tips (backgrounds and
badges per rarity) and the star's timings. Guids are derived from the asset names, so a second run writes the same
files; --check compares instead of writing (exit 1 on a difference).

Usage: tools/shopgen/shopgen.py [--check] [content folder, default: content/ beside tools/]
"""
import glob
import hashlib
import json
import os
import sys

RARITIES = ["Common", "Rare", "Epic", "Legend"]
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
    return {os.path.join(shop, "config", key + ".config.json"): value for key, value in out.items()}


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
