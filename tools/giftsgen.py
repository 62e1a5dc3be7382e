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
from screengen import (  # noqa: E402
    BLUE, DARK, GREEN, GREY, MID, WHITE, YELLOW, Template, after, animated, as_widget, button, comp, controller, curve,
    dimmer, effect, generate, gift_holder, icon, image, label, module_config, module_template, node, on, outline,
    panel_animators, rect, ref, state, stretch, text, widget_id, window)

BONUS_CONFIG_GUID = "4b1f0c9e6d2a4e7f8a3b5c6d7e8f9a01"
ICONS_GUID = "4b1f0c9e6d2a4e7f8a3b5c6d7e8f9a02"
STARS_CONFIG_GUID = "4b1f0c9e6d2a4e7f8a3b5c6d7e8f9a03"
# The game's gift panel keeps its table GUID; the framework's panel has a template of its own.
GAME_PANEL_GUID = "4b2a6d868f9cf4312880843119589477"
FRAMEWORK_PANEL_GUID = "8629b89db36b404099728f45f2bf4c05"
STARS_PANEL_GUID = "35a18a0f953bd48d9b6b3877eb3fdb8b"
HOLDER_CONTROLLER_GUID = "985f497fba7e4441a44fd7d72a2e1632"
GAME_MODULE_GUID = "02462502b95d4a74a0ffead1946db989"
GAME_LOADING_GUID = "599f5388771b4f68b5947fd5ae326b33"
GAME_INSTALLER_GUID = "80c4ab45d4814ebba80fcae7d69306dc"
GAME_VALIDATOR_GUID = "4ddc95ed56ab4be4a24c242e9b6ceddf"
FRAMEWORK_MODULE_GUID = "4dba2057451b4a87aaaae7e4e34aec16"
FRAMEWORK_LOADING_GUID = "44526f13086e4ed0aff2515a8618ce5e"
FRAMEWORK_INSTALLER_GUID = "5ba5eb1ba17441e2b2cf8021d739e128"
FRAMEWORK_VALIDATOR_GUID = "9d921ca5d2de46f0a29acb5027941757"
FRAMEWORK_CONFIG_GUID = "c0ecd75de7d84c08963a1e61a3dee306"
# The persons of the skin gifts, by skin id.
SKIN_MODELS = {"PersonSkinShopItemConfig_girl_%d" % i: "Fighters/Persons/Person_girl_%d" % i for i in range(1, 5)}
# The framework's marks (level, gift): only the debug options show its module.
FRAMEWORK_MARKS = [(3, "WeaponSetShopItemConfig_Nails_Axe-1"), (6, "PersonSkinShopItemConfig_girl_1")]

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
        "Configs": [dict({"ProgressBackgroundSprite": "rounded-rect", "ProgressFillSprite": "rounded-rect", "GiftId": gift},
                         **({"GiftTemplate": SKIN_MODELS[gift]} if gift in SKIN_MODELS else {}))
                    for gift in ids],
    }, "Gifts/GiftsToIcons")


def stars_config():
    return config(STARS_CONFIG_GUID, "CurrencyBonusProgressConfig", "Korvo.Modules.Gifts.CurrencyBonusProgressConfig", {
        "m_currencyReference": "UI/Shop/ItemStarView",
        "m_bonusData": [{"GiftId": gift, "StarsCount": stars} for gift, stars in STARS_GIFTS],
        "m_fillingDuration": 0.25, "m_bagRepositionDuration": 1, "m_bagRotationDuration": 1, "m_bagScaleFactor": 1.5,
        "m_minSideDeviation": 0.1, "m_maxSideDeviation": 0.5, "m_currencySpawnDeltaTime": 0.25,
        "m_currencyMoveDuration": 0.25, "m_bagDownAnchorOffset": 300, "m_bagMoveDownDuration": 1,
        "m_flyGiftDuration": 1.5, "m_curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        "m_bagHideDuration": 0.2, "m_bagHideEase": "OutFlash",
    }, "Gifts/CurrencyBonusProgressConfig")


def framework_config():
    return config(FRAMEWORK_CONFIG_GUID, "BonusProgressGiftConfigs", "Korvo.Modules.Gifts.BonusProgressGiftConfigs", {
        "BonusLevels": [{"LevelNumber": level, "GiftId": gift} for level, gift in FRAMEWORK_MARKS],
    }, "Gifts/BonusProgressGiftConfigs")


# ---- The gift model's holder ----

def holder_controller():
    """The holder of a shown gift: "reset" hides it, "show" pops it in, "rotate" turns it slowly for ever; the hide
    clip ends with the event OnAnimatorHideFinished."""
    size = lambda keys: [curve("", "scale.x", keys), curve("", "scale.y", keys), curve("", "scale.z", keys)]
    spin = lambda keys: [curve("", "localEulerAngles.y", keys)]
    hiding = state("hiding", "GiftHide", 0.3, size([[0, 1], [0.3, 0]]), [after("hidden")])
    hiding["clip"]["events"] = [{"time": 0.3, "function": "OnAnimatorHideFinished"}]
    return controller(HOLDER_CONTROLLER_GUID, "GiftHolder", "UI/GiftHolder", ["reset", "show", "rotate", "hide"], "hidden", [
        state("hidden", "GiftHidden", 0, size([[0, 0]]), [on("show", "showing"), on("reset", "hidden")]),
        state("showing", "GiftShow", 0.4, size([[0, 0], [0.3, 1.15], [0.4, 1]]), [after("shown")]),
        state("shown", "GiftShown", 0, size([[0, 1]]), [on("rotate", "rotating"), on("hide", "hiding"), on("reset", "hidden")]),
        state("rotating", "GiftRotate", 6, size([[0, 1]]) + spin([[0, 0], [6, 360]]),
              [on("hide", "hiding"), on("reset", "hidden")], loop=True),
        hiding,
    ])


def holder(t, name, size, pos, holder_id, ui3d_id, extents=(260, 260, 160)):
    """The animated holder with the UI 3D object the model is fitted into."""
    anim = t.new_id()
    return node(t, name, [rect(size=size, pos=pos), comp("Engine.Animator", cid=anim),
                          comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": "UI/GiftHolder"}),
                          gift_holder(anim, holder_id)], [
        node(t, "Model", [rect(size=size), comp("Modules.Core.Modules.Scripts.UI.UI3DObject", {
            "m_BorderBounds": {"center": [0, 0, -100], "extents": list(extents)}, "m_EulerAngles": [0, 30, 0]}, ui3d_id)]),
    ])


def bar(t, ids, width=700, height=90, pos=(0, 0), name="Bar", fill_color=YELLOW, text_id=None):
    """The gift bar: outline, background, mask and fill (a horizontally filled image), the percent on top."""
    outline_id, back_id, mask_id, fill_id = ids
    return node(t, name, [rect(size=(width, height), pos=pos)], [
        node(t, "Outline", [rect(size=(width + 16, height + 16)), image(DARK, "rounded-rect", cid=outline_id)]),
        node(t, "Background", [stretch(), image("#E0E0E0", "rounded-rect", cid=back_id)]),
        node(t, "Mask", [stretch(), image("#FFFFFF00", "rounded-rect", cid=mask_id)], [
            node(t, "Fill", [stretch(), comp("Engine.UI.Image", {"m_sprite": "rounded-rect", "m_color": fill_color,
                                                                  "m_raycastTarget": False, "m_type": "Filled",
                                                                  "m_fillMethod": "Horizontal", "m_fillAmount": 0},
                                                                 fill_id)]),
        ]),
        node(t, "Percent", [stretch(), text("0%", 52, cid=text_id), outline()]),
    ])


def level_widget(t, widget_id_, pos=(0, 560)):
    anim, label_id, term_id = t.new_id(), t.new_id(), t.new_id()
    return node(t, "LevelWidget", [rect(size=(700, 110), pos=pos), comp("Korvo.ResultScreen.UI.Widgets.ResultLevelWidget", {
        "m_uiPanelAnimator": {"m_animator": ref(anim)}, "m_levelText": ref(term_id)}, widget_id_)], [
        node(t, "Visual", [stretch()] + animated(anim), [
            node(t, "Label", [stretch(), text("Level {level_number}", 64, cid=label_id), outline(),
                              comp("Engine.LocalizedText", {"m_term": "result_level", "m_text": ref(label_id)}, term_id)]),
        ]),
    ])


def decline_button(t, name, decline_id, pos, caption="No, thanks", active=False):
    return node(t, name, [rect(size=(420, 110), pos=pos), comp("Engine.UI.Button", cid=decline_id),
                                      image("#FFFFFF00", raycast=True)],
                [node(t, "Label", [stretch(), text(caption, 44, MID)])], active=active)


def video_button(t, name, caption, pos, active=False):
    return button(t, name, YELLOW, (600, 150), pos, active=active, children=[
        icon(t, "Play", "icn-play", "#7A4F00", 72, pos=(-200, 0)),
        label(t, "Label", caption, 56, size_box=(400, 120), pos=(40, 0)),
    ])


def shop_target(t):
    return button(t, "ShopButton", BLUE, (150, 150), (-40, -40), sprite="circle", anchor=(1, 1), pivot=(1, 1),
                  children=[icon(t, "Bag", "icn-bag", WHITE, 80)], active=False)


def game_panel():
    t = Template(GAME_PANEL_GUID, "CustomBonusProgressGiftPanel", "UI/CustomBonusProgressGiftPanel")
    root_id, dim_anim, window_anim, bar_id, fx_id, ui3d, holder_id, decline_id, level_id = (t.new_id() for _ in range(9))
    bar_ids = [t.new_id() for _ in range(4)]
    text_id = t.new_id()
    next_b = button(t, "GiftNextButton", GREEN, (520, 150), (0, -330), "CONTINUE", 60, active=False)
    claim = button(t, "GiftClaimButton", GREEN, (560, 150), (0, -330), "CLAIM", 60, active=False)
    claim_ad = video_button(t, "GiftClaimAdButton", "CLAIM", (0, -330))
    plus = video_button(t, "GiftPlusPercentButton", "+25%", (0, -330))
    shop = shop_target(t)
    gift_bar = bar(t, bar_ids, pos=(0, 40), text_id=text_id)
    gift_bar["id"] = bar_id
    # The gift's sign rides on the bar and goes with it when the gift's model comes.
    gift_bar["children"].insert(0, icon(t, "GiftIcon", "icn-bag", YELLOW, 200, pos=(0, 130)))
    body = window(t, window_anim, (900, 1000), [
        label(t, "Title", "GIFT", 72, DARK, size_box=(820, 110), pos=(0, 400)),
        label(t, "Hint", "Win levels to fill the bar", 40, MID, size_box=(820, 70), pos=(0, 300)),
        gift_bar,
        node(t, "ToolFx", [rect(size=(600, 600), pos=(0, 60)), image("#F2C94C55", "circle")], active=False, nid=fx_id),
        holder(t, "GiftHolder", (560, 560), (0, 60), holder_id, ui3d),
        next_b, claim, claim_ad, plus,
        decline_button(t, "GiftNoThanksButton", decline_id, (0, -450)),
    ])
    confetti, model_fx = effect(t, "Confetti", 1.5, 900), effect(t, "ModelFx", 1.0, 600)
    confetti["components"][1]["id"], model_fx["components"][1]["id"] = t.new_id(), t.new_id()
    fields = {"m_layerOrder": 2, "m_animators": panel_animators((dim_anim, False), (window_anim, True)),
              "tool": ref(bar_id), "m_toolOutlineImage": ref(bar_ids[0]), "m_toolBackgroundImage": ref(bar_ids[1]),
              "m_toolMaskImage": ref(bar_ids[2]), "m_toolFillImage": ref(bar_ids[3]), "m_toolProgressText": ref(text_id),
              "m_toolFxShow": ref(fx_id), "m_ui3DObject": ref(ui3d), "m_nextButtonWidget": ref(widget_id(t, next_b)),
              "m_closeButton": ref(decline_id), "m_claimAdsWidget": ref(widget_id(t, claim_ad)),
              "m_claimButtonWidget": ref(widget_id(t, claim)), "m_plusPercentRvWidget": ref(widget_id(t, plus)),
              "m_shopButtonWidget": ref(widget_id(t, shop)), "m_resultLevelWidget": ref(level_id),
              "m_bonusProgressGiftAnimator": ref(holder_id), "m_bonusProgressGiftAnimatorDuration": 1.5,
              "m_bonusProgressGiftAnimatorSpeedAnimationCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
              "m_confettiParticleSystem": ref(confetti["components"][1]["id"]),
              "m_3dModelFX": ref(model_fx["components"][1]["id"])}
    root = node(t, "CustomBonusProgressGiftPanel", [stretch(), comp(
        "Korvo.Modules.BonusProgressGift.Scripts.CustomBonusProgressGiftPanel", fields)],
        [dimmer(t, dim_anim), level_widget(t, level_id), body, shop, confetti, model_fx], nid=root_id)
    return t.to_json(root)


def framework_button(t, name, color, size, pos, caption, active=False, children=None):
    b = button(t, name, color, size, pos, caption, 56, active=active, children=children,
               widget="Korvo.Core.Ui.Widgets.ButtonWidget")
    wid = t.new_id()
    b["components"][2]["id"] = wid
    return b, wid


def framework_panel():
    t = Template(FRAMEWORK_PANEL_GUID, "BonusProgressGiftPanel", "UI/BonusProgressGiftPanel")
    root_id, dim_anim, window_anim, bar_id, fx_id, ui3d, decline_id, plus_text = (t.new_id() for _ in range(8))
    bar_ids = [t.new_id() for _ in range(4)]
    text_id = t.new_id()
    next_b, next_id = framework_button(t, "BonusNextButton", GREEN, (520, 150), (0, -300), "NEXT")
    claim, claim_id = framework_button(t, "BonusClaimAdButton", YELLOW, (560, 150), (0, -300), "GET FOR A VIDEO")
    plus, plus_id = framework_button(t, "BonusPlusPercentButton", YELLOW, (560, 150), (0, -300), "+25%")
    gift_bar = bar(t, bar_ids, width=640, pos=(0, 60), name="BonusBar", fill_color=GREEN, text_id=text_id)
    gift_bar["id"] = bar_id
    body = window(t, window_anim, (820, 900), [
        label(t, "Title", "BONUS PROGRESS", 64, DARK, size_box=(780, 110), pos=(0, 340)),
        gift_bar,
        node(t, "ToolFx", [rect(size=(520, 520), pos=(0, 60)), image("#27AE6044", "circle")], active=False, nid=fx_id),
        node(t, "Model", [rect(size=(480, 480), pos=(0, 60)), comp("Modules.Core.Modules.Scripts.UI.UI3DObject", {
            "m_BorderBounds": {"center": [0, 0, -100], "extents": [220, 220, 140]}, "m_EulerAngles": [0, 30, 0]}, ui3d)]),
        next_b, claim, plus,
        node(t, "PlusValue", [rect(size=(200, 60), pos=(0, -190)), text("", 40, MID, cid=plus_text)]),
        decline_button(t, "BonusSkipButton", decline_id, (0, -410), "Skip"),
    ])
    fields = {"m_layerOrder": 2, "m_animators": panel_animators((dim_anim, False), (window_anim, True)),
              "tool": ref(bar_id), "m_toolBackgroundImage": ref(bar_ids[1]), "m_toolFillImage": ref(bar_ids[3]),
              "m_toolProgressText": ref(text_id), "m_toolFxShow": ref(fx_id), "m_ui3DObject": ref(ui3d),
              "m_nextButtonWidget": ref(next_id), "m_closeButton": ref(decline_id), "m_claimAdsWidget": ref(claim_id),
              "m_plusPercentRvWidget": ref(plus_id), "m_plusPercentValueText": ref(plus_text),
              "m_audioShowBonusName": "ProgressFull", "m_placement": "bonus_item"}
    root = node(t, "BonusProgressGiftPanel", [stretch(), comp("Korvo.Modules.BonusProgressGift.Scripts.BonusProgressGiftPanel",
                                                               fields)], [dimmer(t, dim_anim), body], nid=root_id)
    return t.to_json(root)


def stars_panel():
    t = Template(STARS_PANEL_GUID, "CurrencyBonusProgressPanel", "UI/CurrencyBonusProgressPanel")
    root_id, dim_anim, bag_anchor, star_anchor, bar_id, holder_id, ui3d, decline_id = (t.new_id() for _ in range(8))
    bar_ids = [t.new_id() for _ in range(4)]
    text_id = t.new_id()
    # The bag sits under the gift's place and moves down by the config's 300 units when the gift opens, so the
    # buttons stand below where it comes to rest.
    ads = video_button(t, "StarsGiftAdButton", "CLAIM", (0, -470))
    free = button(t, "StarsGiftFreeButton", GREEN, (560, 150), (0, -470), "CLAIM FREE", 60, active=False)
    shop = shop_target(t)
    gift_bar = bar(t, bar_ids, pos=(0, 540), name="StarsBar", text_id=text_id)
    gift_bar["children"].append(node(t, "StarTarget", [rect((1, 0.5), (10, 10), cid=star_anchor)]))
    gift_bar["id"] = bar_id
    open_fx, model_fx, confetti = effect(t, "OpenFx", 1.0, 700), effect(t, "ModelFx", 1.0, 600), effect(t, "Confetti", 1.5, 900)
    fx_ids = [t.new_id() for _ in range(3)]
    for fx, i in zip((open_fx, model_fx, confetti), fx_ids):
        fx["components"][1]["id"] = i
    content = node(t, "Content", [stretch()] + animated(dim_anim), [
        node(t, "Dim", [stretch(), image("#00000099", raycast=True)]),
        label(t, "Title", "STARS BAG", 80, size_box=(900, 120), pos=(0, 760)),
        label(t, "Hint", "Stars from your levels fill the gift", 40, size_box=(900, 70), pos=(0, 670)),
        gift_bar,
        node(t, "BagAnchor", [rect(size=(10, 10), pos=(0, 170), cid=bag_anchor)]),
        holder(t, "GiftHolder", (460, 460), (0, 300), holder_id, ui3d, extents=(220, 220, 140)),
        ads, free,
        decline_button(t, "StarsNoThanksButton", decline_id, (0, -600)),
        open_fx, model_fx, confetti,
    ])
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((dim_anim, False)), "m_bagAnchor": ref(bag_anchor),
              "m_currencyAnchor": ref(star_anchor), "m_progressBarObject": ref(bar_id),
              "m_bonusProgressGiftAnimator": ref(holder_id), "m_3dModelFX": ref(fx_ids[1]), "m_openGiftFX": ref(fx_ids[0]),
              "m_confettiFX": ref(fx_ids[2]), "m_ui3DObject": ref(ui3d), "m_adsButton": ref(widget_id(t, ads)),
              "m_getFreeButton": ref(widget_id(t, free)), "m_shopButton": ref(widget_id(t, shop)),
              "m_continueButton": ref(decline_id), "m_showContinueButtonDelay": 3,
              "m_toolOutlineImage": ref(bar_ids[0]), "m_toolBackgroundImage": ref(bar_ids[1]),
              "m_toolMaskImage": ref(bar_ids[2]), "m_toolFillImage": ref(bar_ids[3]), "m_percentText": ref(text_id),
              "m_placement": "progress_get_item"}
    root = node(t, "CurrencyBonusProgressPanel", [stretch(), comp("UI.Panels.CurrencyBonusProgressPanel", fields)],
                [content, shop], nid=root_id)
    return t.to_json(root)


# ---- The modules ----

def asset(guid, name, cls):
    return {"guid": guid, "name": name, "type": "config", "class": cls, "fields": {}}


def game_module():
    return module_template(GAME_MODULE_GUID, "CustomBonusProgressGiftModule", "Korvo.Modules.Gifts.CustomBonusProgressGiftModule",
                           "Korvo.Modules.Gifts.Ui.CustomBonusProgressGiftUi", GAME_PANEL_GUID)


def game_loading():
    # Loaded when shown, unloaded when hidden; the configs and the controller are bound at start for the whole run.
    return module_config(GAME_LOADING_GUID, "CustomBonusProgressGiftModule", GAME_MODULE_GUID, GAME_INSTALLER_GUID,
                         {"m_validator": GAME_VALIDATOR_GUID, "m_configs": [BONUS_CONFIG_GUID, ICONS_GUID]})


def framework_module():
    return module_template(FRAMEWORK_MODULE_GUID, "BonusProgressGiftModule", "Korvo.Modules.Gifts.BonusProgressGiftModule",
                           "Korvo.Modules.Gifts.Ui.BonusProgressGiftUi", FRAMEWORK_PANEL_GUID)


def framework_loading():
    # The icon table is listed once, by the game's module: both controllers read the same binding.
    return module_config(FRAMEWORK_LOADING_GUID, "BonusProgressGiftModule", FRAMEWORK_MODULE_GUID, FRAMEWORK_INSTALLER_GUID,
                         {"m_validator": FRAMEWORK_VALIDATOR_GUID, "m_configs": [FRAMEWORK_CONFIG_GUID]})


FILES = {
    "meta/gifts/CustomBonusProgressGiftConfigs.config.json": bonus_config,
    "meta/gifts/GiftsToIcons.config.json": icons,
    "meta/gifts/CurrencyBonusProgressConfig.config.json": stars_config,
    "meta/gifts/BonusProgressGiftConfigs.config.json": framework_config,
    "meta/gifts/CustomBonusProgressGiftModule.template.json": game_module,
    "meta/gifts/CustomBonusProgressGiftModule.config.json": game_loading,
    "meta/gifts/CustomBonusProgressInstaller.config.json": lambda: asset(GAME_INSTALLER_GUID, "CustomBonusProgressInstaller",
                                                                         "Korvo.Modules.Gifts.CustomBonusProgressInstaller"),
    "meta/gifts/CustomValidator.config.json": lambda: asset(GAME_VALIDATOR_GUID, "CustomValidator",
                                                            "Korvo.Modules.Gifts.CustomValidator"),
    "meta/gifts/BonusProgressGiftModule.template.json": framework_module,
    "meta/gifts/BonusProgressGiftModule.config.json": framework_loading,
    "meta/gifts/BonusProgressInstaller.config.json": lambda: asset(FRAMEWORK_INSTALLER_GUID, "BonusProgressInstaller",
                                                                   "Korvo.Modules.Gifts.BonusProgressInstaller"),
    "meta/gifts/Validator.config.json": lambda: asset(FRAMEWORK_VALIDATOR_GUID, "Validator", "Korvo.Modules.Gifts.Validator"),
    "screens/gifts/GiftHolder.controller.json": holder_controller,
    "screens/gifts/CustomBonusProgressGiftPanel.template.json": game_panel,
    "screens/gifts/BonusProgressGiftPanel.template.json": framework_panel,
    "screens/gifts/CurrencyBonusProgressPanel.template.json": stars_panel,
}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    return generate(FILES, root, check, "giftsgen")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
