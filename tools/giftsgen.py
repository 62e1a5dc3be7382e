#!/usr/bin/env python3
"""Writes the result-screen gifts' configuration into content/meta/gifts: the bonus progress gift's marks and
gift list, the icon table of every gift, and the stars-bag gift's list and timings.

The marks run over the level numbers the player reaches (the shipped level list repeats past its end, the
numbers go on): a free first gift early, then gifts for a rewarded video further apart, and one every
DefaultDeltaLevels levels past the last mark. The gifts are shop items that are not default items, so every id
names a shop item config. No gift has a model of its own yet: the screens then show the offer's buttons only.

    tools/giftsgen.py [CONTENT_DIR]            writes the files (default: content)
    tools/giftsgen.py --check [CONTENT_DIR]    exits 1 and lists every file that differs from its output
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screengen import generate  # noqa: E402

BONUS_CONFIG_GUID = "4b1f0c9e6d2a4e7f8a3b5c6d7e8f9a01"
ICONS_GUID = "4b1f0c9e6d2a4e7f8a3b5c6d7e8f9a02"
STARS_CONFIG_GUID = "4b1f0c9e6d2a4e7f8a3b5c6d7e8f9a03"

# (level number, claimed with a rewarded video)
MARKS = [(3, False), (6, True), (10, True), (15, True)]
DEFAULT_DELTA_LEVELS = 5
BONUS_GIFTS = [
    "WeaponSetShopItemConfig_Nails_Axe-1",
    "PersonSkinShopItemConfig_girl_1",
    "WeaponSetShopItemConfig_Nails_Axe-Pair",
    "PersonSkinShopItemConfig_girl_2",
    "WeaponSetShopItemConfig_Nails_Jedy-Pair",
]
# (gift id, stars that open it)
STARS_GIFTS = [
    ("WeaponSetShopItemConfig_Nails_Axe-ShieldBag_1", 10),
    ("PersonSkinShopItemConfig_girl_3", 15),
    ("WeaponSetShopItemConfig_Nails_Long-ShieldBag_1", 20),
    ("PersonSkinShopItemConfig_girl_4", 25),
]


def config(guid, name, cls, fields, address=None):
    out = {"guid": guid, "name": name}
    if address:
        out["address"] = address
    out.update({"type": "config", "class": cls, "fields": fields})
    return out


def bonus_config():
    return config(BONUS_CONFIG_GUID, "CustomBonusProgressGiftConfigs", "Korvo.Modules.Gifts.CustomBonusProgressGiftConfigs", {
        "DefaultDeltaLevels": DEFAULT_DELTA_LEVELS,
        "BonusLevelNumbers": [{"LevelNumber": level, "IsAd": ad} for level, ad in MARKS],
        "BonusGiftIds": [{"GiftId": gift} for gift in BONUS_GIFTS],
    }, "Gifts/CustomBonusProgressGiftConfigs")


def icons():
    ids = BONUS_GIFTS + [gift for gift, _ in STARS_GIFTS]
    return config(ICONS_GUID, "GiftsToIcons", "Korvo.Modules.Gifts.GiftsToIcons", {
        "Configs": [{"ProgressBackgroundSprite": "rounded-rect", "ProgressFillSprite": "rounded-rect", "GiftId": gift}
                    for gift in ids],
    }, "Gifts/GiftsToIcons")


def stars_config():
    return config(STARS_CONFIG_GUID, "CurrencyBonusProgressConfig", "Korvo.Modules.Gifts.CurrencyBonusProgressConfig", {
        "m_bonusData": [{"GiftId": gift, "StarsCount": stars} for gift, stars in STARS_GIFTS],
        "m_fillingDuration": 0.25, "m_bagRepositionDuration": 1, "m_bagRotationDuration": 1, "m_bagScaleFactor": 1.5,
        "m_minSideDeviation": 0.1, "m_maxSideDeviation": 0.5, "m_currencySpawnDeltaTime": 0.25,
        "m_currencyMoveDuration": 0.25, "m_bagDownAnchorOffset": 300, "m_bagMoveDownDuration": 1,
        "m_flyGiftDuration": 1.5, "m_bagHideDuration": 0.2, "m_bagHideEase": "OutFlash",
    }, "Gifts/CurrencyBonusProgressConfig")


FILES = {
    "meta/gifts/CustomBonusProgressGiftConfigs.config.json": bonus_config,
    "meta/gifts/GiftsToIcons.config.json": icons,
    "meta/gifts/CurrencyBonusProgressConfig.config.json": stars_config,
}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    return generate(FILES, root, check, "giftsgen")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
