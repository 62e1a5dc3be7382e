#!/usr/bin/env python3
"""Writes the game screens' content: the panel and widget templates of content/screens, their animator graphs
and the settings module's configuration.

One look for every screen (the palette, type sizes and button shapes of the design notes): portrait layouts
on the 1080x1920 reference canvas that also fit the 1080x810 canvas of a landscape window, bold white labels
with a dark outline on coloured buttons, dark text on white windows, sprites of the engine's sprite generator.

    tools/screengen.py [CONTENT_DIR]            writes the files (default: content)
    tools/screengen.py --check [CONTENT_DIR]    exits 1 and lists every file that differs from its output
"""
import json
import os
import sys

# ---- Palette and type ----

GREEN = "#27AE60"
YELLOW = "#F2C94C"
GREY = "#BDBDBD"
BLUE = "#2F80ED"
RED = "#EB5757"
WHITE = "#FFFFFF"
DARK = "#333333"
MID = "#555555"
DIM = "#00000099"
COUNTER_BACK = "#00000080"
BAG_BROWN = "#B7793F"
OUTLINE = {"m_effectColor": "#00000080", "m_effectDistance": 5}

TITLE = 72
BUTTON = 52
SMALL = 32

PANEL_ANIMATION = "UI/UIPanelAnimation"
BUTTON_CLICK = "UI/ButtonClick"


# ---- Building blocks ----

class Template:
    """One template: local ids handed out in order, nodes built with the helpers below."""

    def __init__(self, guid, name, address=None):
        self.guid, self.name, self.address = guid, name, address
        self.next_id = 1

    def new_id(self):
        i = self.next_id
        self.next_id += 1
        return i

    def to_json(self, root):
        out = {"guid": self.guid, "name": self.name}
        if self.address:
            out["address"] = self.address
        out["type"] = "template"
        out["root"] = root
        return out


def comp(cls, fields=None, cid=None):
    c = {"class": cls}
    if cid is not None:
        c["id"] = cid
    if fields:
        c["fields"] = fields
    return c


def node(t, name, components, children=None, active=True, nid=None):
    n = {"name": name, "id": nid if nid is not None else t.new_id(), "layer": "UI"}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def ref(i):
    return {"ref": i}


def rect(anchor=(0.5, 0.5), size=(0, 0), pos=(0, 0), pivot=None, anchor_max=None, cid=None):
    f = {"m_anchorMin": list(anchor), "m_anchorMax": list(anchor_max or anchor)}
    if pivot is not None:
        f["m_pivot"] = list(pivot)
    if pos != (0, 0):
        f["m_anchoredPosition"] = list(pos)
    f["m_sizeDelta"] = list(size)
    return comp("Engine.UI.RectTransform", f, cid)


def stretch(cid=None):
    return rect((0, 0), (0, 0), anchor_max=(1, 1), cid=cid)


def image(color, sprite=None, raycast=False, cid=None):
    f = {}
    if sprite:
        f["m_sprite"] = sprite
    f["m_color"] = color
    f["m_raycastTarget"] = raycast
    return comp("Engine.UI.Image", f, cid)


def text(value, size, color=WHITE, bold=True, align="MiddleCenter", cid=None, rich=True):
    f = {"m_text": value, "m_fontSize": size}
    if bold:
        f["m_fontStyle"] = "Bold"
    f["m_alignment"] = align
    f["m_color"] = color
    f["m_raycastTarget"] = False
    if not rich:
        f["m_richText"] = False
    return comp("Engine.UI.Text", f, cid)


def outline():
    return comp("Engine.UI.Outline", dict(OUTLINE))


def animated(cid):
    """The components of a node the panel animation drives (it starts hidden)."""
    return [comp("Engine.UI.CanvasGroup", {"m_alpha": 0}), comp("Engine.Animator", cid=cid),
            comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": PANEL_ANIMATION})]


def label(t, name, value, size, color=WHITE, size_box=None, pos=(0, 0), cid=None, with_outline=None, align="MiddleCenter",
          extra=None, bold=True):
    box = rect((0, 0), (0, 0), anchor_max=(1, 1)) if size_box is None else rect(size=size_box, pos=pos)
    comps = [box, text(value, size, color, bold=bold, align=align, cid=cid)]
    if with_outline if with_outline is not None else color == WHITE:
        comps.append(outline())
    comps += extra or []
    return node(t, name, comps)


def icon(t, name, sprite, color, size, pos=(0, 0), anchor=(0.5, 0.5)):
    return node(t, name, [rect(anchor, (size, size), pos), image(color, sprite)])


def button(t, name, color, size, pos, caption=None, caption_size=BUTTON, sprite="rounded-rect", anchor=(0.5, 0.5),
           pivot=None, button_id=None, extra=None, children=None, active=True, widget="ButtonWidget", widget_fields=None):
    """A button whose face (the fill and what is drawn on it) squashes when clicked (the game's animated button
    with the graph "UI/ButtonClick"); the button's own object keeps its scale for the code that hides it so."""
    bid = button_id if button_id is not None else t.new_id()
    face_anim = t.new_id()
    kids = list(children or [])
    if caption is not None:
        kids.append(label(t, "Label", caption, caption_size))
    face = node(t, "Face", [stretch(), image(color, sprite, raycast=True), comp("Engine.Animator", cid=face_anim),
                            comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": BUTTON_CLICK})], kids)
    comps = [rect(anchor, size, pos, pivot), comp("Engine.UI.Button", cid=bid),
             comp(widget, {"m_button": ref(bid), "m_targetAnimator": ref(face_anim), "m_clickTrigger": "click",
                           **(widget_fields or {})})]
    comps += extra or []
    return node(t, name, comps, [face], active=active)


def dimmer(t, animator_id):
    """A full-screen dark veil that also catches every tap behind a popup."""
    return node(t, "Dim", [stretch()] + animated(animator_id) + [image(DIM, raycast=True)])


def window(t, animator_id, size, children):
    return node(t, "Window", [rect(size=size)] + animated(animator_id) + [image(WHITE, "rounded-rect", raycast=True)],
                children)


def panel_animators(*entries):
    return [{"m_animator": ref(i), **({"m_showConfig": {"m_useScale": True}, "m_hideConfig": {"m_useScale": True}}
                                       if scale else {})} for i, scale in entries]


# ---- Animator graphs ----

def controller(guid, name, address, parameters, default, states):
    return {"guid": guid, "name": name, "address": address, "type": "animator",
            "parameters": [{"name": p, "type": "trigger"} for p in parameters],
            "layers": [{"name": "Base Layer", "defaultState": default, "states": states}]}


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def state(name, clip_name, length, curves, transitions, loop=False):
    clip = {"name": clip_name}
    if length:
        clip["length"] = length
    if loop:
        clip["loop"] = True
    clip["curves"] = curves
    return {"name": name, "clip": clip, "transitions": transitions}


def on(trigger, to):
    return {"to": to, "conditions": [{"parameter": trigger, "mode": "If"}]}


def after(to):
    return {"to": to, "hasExitTime": True, "exitTime": 1}


def coins_write_off_controller():
    hidden = [curve("WriteOff", "active", [[0, 0]])]
    shown = [curve("WriteOff", "active", [[0, 1], [0.9, 1]]),
             curve("WriteOff", "RectTransform.anchoredPosition.y", [[0, -20], [0.9, -90]]),
             curve("WriteOff", "CanvasGroup.alpha", [[0, 1], [0.5, 1], [0.9, 0]])]
    return controller("9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a31", "CoinsWriteOff", "UI/CoinsWriteOff", ["write_off"], "idle", [
        state("idle", "WriteOffIdle", 0, hidden, [on("write_off", "write_off")]),
        state("write_off", "WriteOff", 0.9, shown, [after("idle"), on("write_off", "write_off")]),
    ])


def curtain_controller():
    down = [curve("Curtain", "RectTransform.anchoredPosition.y", [[0, 0]])]
    up = [curve("Curtain", "RectTransform.anchoredPosition.y", [[0, 0], [0.8, 900]]),
          curve("Curtain", "active", [[0, 1], [0.8, 0]])]
    stays = [curve("Curtain", "active", [[0, 0]])]
    return controller("9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a32", "LevelTaskCurtain", "UI/LevelTaskCurtain", ["CurtainUp"], "down", [
        state("down", "CurtainDown", 0, down, [on("CurtainUp", "CurtainUp")]),
        state("CurtainUp", "CurtainUp", 0.8, up, [after("up")]),
        state("up", "CurtainGone", 0, stays, [on("CurtainUp", "CurtainUp")]),
    ])


def finger_controller():
    gone = [curve("", "scale.x", [[0, 0]]), curve("", "scale.y", [[0, 0]])]
    tap = [curve("", "scale.x", [[0, 1], [0.3, 0.85], [0.6, 1]]), curve("", "scale.y", [[0, 1], [0.3, 0.85], [0.6, 1]])]
    return controller("9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a33", "TutorFinger", "UI/TutorFinger", ["reset", "show", "hide"],
                      "hidden", [
                          state("hidden", "FingerHidden", 0, gone, [on("show", "tap")]),
                          state("tap", "FingerTap", 0.6, tap, [on("hide", "hidden"), on("reset", "hidden")], loop=True),
                      ])


# ---- The main menu ----

def menu_panel():
    t = Template("d4876a922262b4097803be66e6f555fa", "CustomMenuPanel", "UI/CustomMenuPanel")
    root_id, content_anim, start_id, settings_id = t.new_id(), t.new_id(), t.new_id(), t.new_id()
    shop_id, shop_point = t.new_id(), t.new_id()
    settings = button(t, "SettingsButton", BLUE, (132, 132), (40, -60), sprite="circle", anchor=(0, 1), pivot=(0, 1),
                      button_id=settings_id,
                      extra=[comp("Korvo.Modules.SettingsPanel.UI.Buttons.SettingsPanelButton")],
                      children=[icon(t, "Gear", "icn-gear", WHITE, 84)])
    level = label(t, "LevelLabel", "Level {level_number}", 44, size_box=(600, 60), pos=(0, -50),
                  extra=[comp("Engine.LocalizedText", {"m_term": "result_level",
                                                       "m_parameters": [{"name": "level_number", "value": "1"}]})])
    start = button(t, "StartButton", GREEN, (680, 220), (0, 140), anchor=(0.5, 0), pivot=(0.5, 0), button_id=start_id,
                   children=[node(t, "Play", [rect(size=(600, 100), pos=(0, 30)), text("PLAY", 88), outline()]), level])
    # The levels-zone row under the top bar; it shows itself when the menu is made.
    zones = node(t, "ZonesRow", [rect(anchor=(0.5, 1), size=(1032, 200), pos=(0, -360))])
    zones["children"] = [{"template": "UI/ZonesWidget"}]
    # The shop button in its slot at the left, over the start button; the red point while the next offer is
    # affordable. It opens the weapon-set album and the skin tab.
    point = node(t, "RedPoint", [rect((1, 1), (56, 56), (-6, -6), pivot=(1, 1), cid=shop_point), image(RED, "circle")])
    shop = button(t, "ShopButton", BLUE, (220, 220), (40, 420), anchor=(0, 0), pivot=(0, 0),
                  widget="UI.Widgets.ShopButtonWidget",
                  widget_fields={"m_redPointRectTransform": ref(shop_point), "m_activeShopTabIndexes": [0, 1]},
                  extra=[], children=[icon(t, "Bag", "icn-bag", WHITE, 110, pos=(0, 22)),
                                      label(t, "Label", "SHOP", 40, size_box=(200, 50), pos=(0, -70)), point])
    shop["components"][2]["id"] = shop_id
    content = node(t, "Content", [stretch()] + animated(content_anim), [settings, zones, shop, start])
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((content_anim, False)),
              "m_shopButtonWidget": ref(shop_id), "m_startButtonWidget": ref(start_id),
              "m_settingsButton": ref(settings_id)}
    root = node(t, "CustomMenuPanel", [stretch(), comp("CustomMenuPanel", fields)], [content], nid=root_id)
    return t.to_json(root)


# ---- The coin counter ----

def coins_panel():
    t = Template("15d617a8cbbb645e5bd1aa43a77f8057", "CustomCoinsPanel", "UI/CustomCoinsPanel")
    root_id = t.new_id()
    panel_anim, content_rect, layout, target, value_text, fx, coin_proto, write_anim, write_text = (
        t.new_id() for _ in range(9))
    coin_icon = node(t, "CoinIcon", [rect(size=(96, 96)), image(WHITE, "icn-coin")],
                     [node(t, "IncreaseFx", [rect(size=(140, 140)),
                                             comp("Modules.Core.Adapters.ParticleEffect", {"m_duration": 0.5}, fx)])],
                     nid=target)
    value = node(t, "CoinsValue", [rect(size=(260, 96)), text("0.00", 56, align="MiddleLeft", cid=value_text), outline()])
    content = node(t, "Content", [
        rect((1, 1), (420, 120), (-40, -60), pivot=(1, 1), cid=content_rect),
        image(COUNTER_BACK, "rounded-rect"),
        comp("Engine.UI.HorizontalLayoutGroup", {"m_padding": {"left": 16, "right": 28, "top": 12, "bottom": 12},
                                                 "m_spacing": 16, "m_childAlignment": "MiddleRight"}, layout),
    ], [coin_icon, value])
    write_off = node(t, "WriteOffAnchor", [rect((1, 1), (260, 90), (-60, -180), pivot=(1, 1)),
                                           comp("Engine.Animator", cid=write_anim),
                                           comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": "UI/CoinsWriteOff"})],
                     [node(t, "WriteOff", [rect((0, 0), (0, 0), anchor_max=(1, 1)), comp("Engine.UI.CanvasGroup"),
                                           image(RED, "rounded-rect")],
                           [label(t, "Amount", "", 48, cid=write_text)], active=False)])
    flying = node(t, "FlyingCoins", [stretch()],
                  [node(t, "FlyingCoin", [rect(size=(80, 80)), image(WHITE, "icn-coin")], active=False, nid=coin_proto)])
    fields = {"m_layerOrder": 20, "m_animators": panel_animators((panel_anim, False)), "m_defaultFormat": "0.00",
              "m_targetTag": ref(target), "m_coinsValue": ref(value_text), "m_coinPool": {"m_proto": ref(coin_proto)},
              "m_contentRectTransform": ref(content_rect), "m_contentLayoutGroup": ref(layout),
              "m_flyItemLogic": "c6bd402a5ecd44ffb5a1eff8c6c81b15", "m_increaseFxParticleSystem": ref(fx),
              "m_coinsPanelAnimator": ref(write_anim), "m_writeOffValue": ref(write_text), "m_writeOff": "write_off"}
    root = node(t, "CustomCoinsPanel", [stretch()] + [c for c in animated(panel_anim)] +
                [comp("Modules.Core.Modules.Scripts.UI.Panels.CustomCoinsPanel", fields)],
                [content, write_off, flying], nid=root_id)
    return t.to_json(root)


# ---- The not-enough-coins offer ----

def offer_panel():
    t = Template("7bd3acf37a8924fcba01ad1f0222f72e", "OfferWatchAdPanel", "UI/OfferWatchAdPanel")
    root_id, dim_anim, window_anim, watch_id, refuse_id = (t.new_id() for _ in range(5))
    reward = node(t, "Reward", [rect(size=(420, 130), pos=(0, 190))], [
        icon(t, "Coin", "icn-coin", WHITE, 120, pos=(-120, 0)),
        label(t, "Amount", "+500", 80, DARK, size_box=(260, 120), pos=(80, 0), align="MiddleLeft"),
    ])
    watch = button(t, "OfferWatchButton", YELLOW, (600, 150), (0, -90), button_id=watch_id, children=[
        icon(t, "Play", "icn-play", "#7A4F00", 72, pos=(-200, 0)),
        label(t, "Label", "GET 500", 56, size_box=(400, 120), pos=(40, 0)),
    ])
    refuse = button(t, "OfferNoThanksButton", GREY, (420, 120), (0, -270), "No thanks", 48, button_id=refuse_id)
    body = window(t, window_anim, (880, 820), [
        label(t, "Title", "Not enough coins", 64, DARK, size_box=(820, 100), pos=(0, 330)),
        reward,
        label(t, "Message", "Watch a video to get 500 coins", 40, MID, size_box=(800, 100), pos=(0, 70), bold=False),
        watch, refuse,
    ])
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((dim_anim, False), (window_anim, True)),
              "m_showAdButton": ref(watch_id), "m_noThanksButton": ref(refuse_id), "m_softMoneyProfit": 500,
              "m_RvForMoneyPlacement": "not_enough_money"}
    root = node(t, "OfferWatchAdPanel", [stretch(), comp("ProjectAssets.Scripts.UI.Panels.OfferWatchAdPanel", fields)],
                [dimmer(t, dim_anim), body], nid=root_id)
    return t.to_json(root)


# ---- The stars bag ----

def stars_bag_panel():
    t = Template("018c8bcaf74c043b5bb7c08532721969", "StarsBagPanel", "UI/StarsBagPanel")
    root_id, content_anim, bag_rect, bag_dummy, count_text = (t.new_id() for _ in range(5))
    dummy = node(t, "BagDummy", [rect(size=(240, 240), pos=(0, 40), cid=bag_dummy)], [
        node(t, "Bag", [stretch(), image(BAG_BROWN, "icn-bag")]),
        icon(t, "Star", "icn-star", YELLOW, 110, pos=(0, -40)),
    ])
    counter = node(t, "Counter", [rect((0.5, 0), (180, 84), pivot=(0.5, 0)), image(COUNTER_BACK, "rounded-rect")],
                   [label(t, "Count", "0", 56, cid=count_text)])
    bag = node(t, "BagRect", [rect((0.5, 1), (280, 340), (0, -230), pivot=(0.5, 1), cid=bag_rect)], [dummy, counter])
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((content_anim, False)), "m_coinsText": ref(count_text),
              "m_bagRect": ref(bag_rect), "m_bagDummy": ref(bag_dummy), "m_showDuration": 1, "m_shakeForce": 1,
              "m_shakeDuration": 1}
    root = node(t, "StarsBagPanel", [stretch(), comp("UI.Panels.StarsBagPanel", fields)],
                [node(t, "Content", [stretch()] + animated(content_anim), [bag])], nid=root_id)
    return t.to_json(root)


# ---- The settings module ----

SETTINGS_MODULE_GUID = "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a40"
SETTINGS_CONFIG_GUID = "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a41"
SETTINGS_INSTALLER_GUID = "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a42"
SETTINGS_PANEL_GUID = "c11b00c247e574dc6aef6b4c4cc614d2"


def switch(t, name, pos, behaviour):
    """A settings toggle: a grey pill with the knob on the left while off, a green one with it on the right."""
    toggle_id, off_id, on_id = t.new_id(), t.new_id(), t.new_id()

    def pill(pid, n, color, knob_x, active):
        return node(t, n, [rect(size=(180, 90)), image(color, "rounded-rect")],
                    [node(t, "Knob", [rect((0.5, 0.5), (72, 72), (knob_x, 0)), image(WHITE, "circle")])],
                    active=active, nid=pid)

    # The whole row height takes the tap, so a thumb hits the switch.
    comps = [rect(size=(220, 120), pos=pos), image("#FFFFFF00", raycast=True),
             comp("Korvo.Modules.SettingsPanel.UI.SettingsToggle.SettingsToggle",
                  {"m_isOn": True, "m_nocheckedGroup": ref(off_id), "m_checkedGroup": ref(on_id)}, toggle_id)]
    comps.append(behaviour(toggle_id))
    return node(t, name, comps, [pill(off_id, "Off", GREY, -45, False), pill(on_id, "On", GREEN, 45, True)])


def setting_row(t, name, y, sprite, caption, behaviour):
    return node(t, name + "Row", [rect(size=(780, 120), pos=(0, y))], [
        icon(t, "Icon", sprite, BLUE, 80, pos=(-340, 0)),
        label(t, "Label", caption, BUTTON, DARK, size_box=(420, 90), pos=(-60, 0), align="MiddleLeft"),
        switch(t, name + "Toggle", (280, 0), behaviour),
    ])


def settings_panel():
    t = Template(SETTINGS_PANEL_GUID, "SettingsPanel", "UI/SettingsPanel")
    root_id, dim_anim, window_anim, email_id, more_id, close_id, privacy_id, user_id = (t.new_id() for _ in range(8))

    def sound(tid):
        return comp("Korvo.Modules.SettingsPanel.UI.Buttons.SoundSettingsButton", {"m_toggle": ref(tid)})

    def haptic(kind):
        return lambda tid: comp("Korvo.Modules.SettingsPanel.UI.Buttons.HapticSettingsButton",
                                {"m_toggle": ref(tid), "m_SettingType": kind})

    close = button(t, "SettingsCloseButton", GREY, (120, 120), (-20, -20), sprite="circle", anchor=(1, 1), pivot=(1, 1),
                   button_id=close_id, children=[icon(t, "Cross", "icn-cross", WHITE, 60)])
    contact = node(t, "Contact", [rect(size=(800, 50), pos=(0, -435))], [
        label(t, "ContactLabel", "Contact:", SMALL, MID, size_box=(300, 50), pos=(-180, 0), align="MiddleRight",
              bold=False),
        node(t, "Email", [rect(size=(460, 50), pos=(210, 0)),
                          text("", SMALL, MID, bold=False, align="MiddleLeft", cid=email_id, rich=False)]),
    ])
    body = window(t, window_anim, (880, 1000), [
        label(t, "Title", "Settings", TITLE, DARK, size_box=(600, 110), pos=(0, 400)),
        close,
        setting_row(t, "Sound", 255, "icn-speaker", "Sound", sound),
        setting_row(t, "Music", 120, "icn-note", "Music", haptic("MUSIC")),
        setting_row(t, "Vibration", -15, "icn-vibrate", "Vibration", haptic("VIBRATION")),
        button(t, "PrivacyButton", BLUE, (390, 120), (-205, -165), "Privacy policy", 40, button_id=privacy_id),
        button(t, "UserButton", BLUE, (390, 120), (205, -165), "User agreement", 40, button_id=user_id),
        button(t, "MoreGamesButton", BLUE, (390, 120), (-205, -305), "More games", 40, button_id=more_id, active=False),
        button(t, "SupportButton", BLUE, (390, 120), (205, -305), "Support page", 40,
               extra=[comp("LinkButton", {"m_url": "https://example.com/posefight/support"})]),
        contact,
    ])
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((dim_anim, False), (window_anim, True)),
              "m_email": ref(email_id), "m_gdjc": ref(more_id), "m_closeButton": ref(close_id),
              "m_privacyButton": ref(privacy_id), "m_userButton": ref(user_id)}
    root = node(t, "SettingsPanel", [stretch(), comp("Korvo.Modules.SettingsPanel.UI.Panels.SettingsPanel", fields)],
                [dimmer(t, dim_anim), body], nid=root_id)
    return t.to_json(root)


def settings_module():
    t = Template(SETTINGS_MODULE_GUID, "SettingsPanelModule")
    root = {"name": "SettingsPanelModule", "id": t.new_id(), "components": [
        comp("Engine.DI.TemplateContext"), comp("Modules.Core.Modules.Scripts.Loading.TemplateModuleInstaller"),
        comp("Korvo.Modules.SettingsPanel.Main.SettingsPanelModule")],
        "children": [{"name": "Ui", "id": t.new_id(), "components": [
            comp("Korvo.Modules.SettingsPanel.Main.SettingsPanelModuleUi", {"m_startPanelRef": SETTINGS_PANEL_GUID})]}]}
    return t.to_json(root)


def settings_config():
    # Loaded when shown and unloaded when hidden: every show starts from the template.
    return {"guid": SETTINGS_CONFIG_GUID, "name": "SettingsPanelModule", "type": "config",
            "class": "Modules.Core.Modules.Scripts.Loading.LoadingModuleConfig",
            "fields": {"m_name": "SettingsPanelModule", "m_loadMode": 4, "m_moduleRef": SETTINGS_MODULE_GUID,
                       "m_installer": SETTINGS_INSTALLER_GUID}}


def settings_installer():
    return {"guid": SETTINGS_INSTALLER_GUID, "name": "SettingsPanelInstaller", "type": "config",
            "class": "Korvo.Modules.SettingsPanel.Main.SettingsPanelInstaller", "fields": {}}


# ---- Widgets the HUD and the level screens place ----

def flash_widget():
    t = Template("9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a50", "FlashWidget", "UI/FlashWidget")
    root_id, flash_id = t.new_id(), t.new_id()
    flash = node(t, "Flash", [stretch(), image(WHITE, raycast=False, cid=flash_id)], active=False)
    root = node(t, "FlashWidget", [stretch(), comp("Contents._CommonContent.Scripts.UI.Widgets.FlashWidget",
                                                   {"m_flash": ref(flash_id), "m_durationFadeOut": 2})], [flash],
                nid=root_id)
    return t.to_json(root)


def level_task_widget():
    t = Template("9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a51", "LevelTaskWidget", "UI/LevelTaskWidget")
    root_id, title_id, task_id, stars_text, stars_id, curtain_anim = (t.new_id() for _ in range(6))
    stars = node(t, "Stars", [rect(size=(300, 90), pos=(0, -150))], [
        icon(t, "Star", "icn-star", YELLOW, 80, pos=(-60, 0)),
        node(t, "Count", [rect(size=(140, 90), pos=(60, 0)), text("0", 56, DARK, align="MiddleLeft", cid=stars_text)]),
    ], active=False, nid=stars_id)
    card = node(t, "Card", [rect(size=(900, 460)), image(WHITE, "rounded-rect")], [
        node(t, "Title", [rect(size=(840, 110), pos=(0, 150)), text("YOUR TASK", TITLE, DARK, cid=title_id)]),
        node(t, "Task", [rect(size=(840, 120), pos=(0, 10)), text("", 44, DARK, bold=False, cid=task_id),
                         comp("Engine.LocalizedText", {"m_parameters": [{"name": "level_task", "value": ""}]})],
             active=False),
        stars,
        node(t, "CurtainMask", [rect((0, 0), (0, 0), anchor_max=(1, 1)), comp("Engine.Animator", cid=curtain_anim),
                                comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": "UI/LevelTaskCurtain"})],
             [node(t, "Curtain", [rect((0, 0), (0, 0), anchor_max=(1, 1)), image(RED, "rounded-rect")])]),
    ])
    root = node(t, "LevelTaskWidget", [rect((0.5, 1), (900, 460), (0, -320), pivot=(0.5, 1)),
                                       comp("ProjectAssets.Scripts.UI.Widgets.LevelTaskWidget",
                                            {"m_title": ref(title_id), "m_levelTask": ref(task_id),
                                             "m_numberClothingStars": ref(stars_text), "m_stars": ref(stars_id),
                                             "m_curtaAnimation": ref(curtain_anim), "m_colorTextTask": DARK,
                                             "m_delay": 0.2})], [card], nid=root_id)
    return t.to_json(root)


def tutor_finger():
    t = Template("9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a52", "TutorFingerTap", "UI/TutorFingerTap")
    root_id, anim = t.new_id(), t.new_id()
    root = node(t, "TutorFingerTap", [rect(size=(160, 160)), comp("Engine.Animator", cid=anim),
                                      comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": "UI/TutorFinger"}),
                                      comp("TutorFingerTap", {"m_animator": ref(anim)})],
                [node(t, "Ring", [stretch(), image("#FFFFFFCC", "ring")]),
                 node(t, "Tip", [rect(size=(70, 70)), image(BLUE, "circle")])], nid=root_id)
    return t.to_json(root)


# ---- The in-level HUD ----

def silhouette(t, name, pos, size=180):
    """A framed silhouette of what a silhouette camera sees; off until the weapon choice shows it."""
    raw = t.new_id()
    return node(t, name, [rect((1, 1), (size, size), pos, pivot=(1, 1)), image(COUNTER_BACK, "rounded-rect"),
                          comp("UI.Widgets.SilhouetteWidget", {"m_rawImage": ref(raw)})],
                [node(t, "Picture", [rect(size=(size - 16, size - 16)),
                                     comp("Engine.UI.RawImage", {"m_raycastTarget": False}, cid=raw)])],
                active=False)


def dummy_view_marker():
    """One pose-handle marker of the HUD's overlay: a white ring, a filled circle while the handle is held."""
    t = Template("5b1e7c9a2d4f4a6c8e0b1d3f5a7c9e21", "DummyViewMarker", "UI/DummyViewMarker")
    root_id, img = t.new_id(), t.new_id()
    root = node(t, "Marker", [rect(size=(96, 96)), comp("Engine.UI.Image", {"m_color": "#FFFFFFE6",
                                                                          "m_raycastTarget": False}, cid=img),
                              comp("UI.Widgets.DummyViewElement", {"m_image": ref(img), "m_defaultSprite": "ring",
                                                                   "m_defaultSelectedSprite": "circle"})],
                nid=root_id)
    return t.to_json(root)


def game_panel():
    t = Template("d57116520a1b74982b6e6f20b9474047", "GamePanel", "UI/GamePanel")
    root_id, content_anim, settings_id, rows_id, flash_id, view_id, confetti_id = (t.new_id() for _ in range(7))
    settings = button(t, "GameSettingsButton", BLUE, (132, 132), (40, -60), sprite="circle", anchor=(0, 1), pivot=(0, 1),
                      button_id=settings_id,
                      extra=[comp("Korvo.Modules.SettingsPanel.UI.Buttons.SettingsPanelButton")],
                      children=[icon(t, "Gear", "icn-gear", WHITE, 84)], active=False)
    exit_button = button(t, "GameExitButton", RED, (132, 132), (-40, -60), "X", 64, sprite="circle", anchor=(1, 1),
                         pivot=(1, 1), active=False)
    rows = {"template": "UI/SublevelsWidget", "id": rows_id, "name": "SublevelsWidget"}
    row_slot = node(t, "SublevelsRow", [rect(anchor=(0.5, 1), size=(720, 140), pos=(0, -130))])
    row_slot["children"] = [rows]
    enemies = [silhouette(t, "EnemySilhouette%d" % (i + 1), (-40 - i * 196, -240)) for i in range(4)]
    damaging = silhouette(t, "DamagingObjectsSilhouette", (-40, -436), 150)
    shop = button(t, "GameShopButton", YELLOW, (220, 150), (60, 140), "SHOP", 48, anchor=(0, 0), pivot=(0, 0))
    start = button(t, "GameStartButton", GREEN, (600, 200), (0, 140), "FIGHT!", 88, anchor=(0.5, 0), pivot=(0.5, 0),
                   active=False)
    proceed = button(t, "GameContinueButton", GREEN, (640, 200), (0, 140), "CONTINUE", 80, anchor=(0.5, 0),
                     pivot=(0.5, 0), active=False)
    # The HUD's buttons come and go with the panel animation (faded and scaled), so a hide is seen as one.
    for b in (shop, start, proceed, exit_button):
        anim = t.new_id()
        b["components"] += animated(anim)
        for c in b["components"]:
            if c["class"] == "ButtonWidget":
                c["fields"]["m_uiPanelAnimator"] = {"m_animator": ref(anim), "m_showConfig": {"m_useScale": True},
                                                   "m_hideConfig": {"m_useScale": True}}
    hint = label(t, "PoseHint", "Drag the handles to pose", 44, size_box=(900, 80), pos=(0, 380))
    hint_slot = node(t, "Guide", [rect(anchor=(0.5, 0), size=(900, 80), pos=(0, 0))], [hint])
    view = node(t, "DummyView", [stretch(), comp("UI.Widgets.DummyView", {"m_viewReference": "UI/DummyViewMarker",
                                                                        "m_viewParentTransform": ref(view_id)})],
                nid=view_id)
    confetti = node(t, "Confetti", [rect(anchor=(0.5, 1), size=(10, 10), pos=(0, -200)),
                                    comp("Engine.ParticleSystem", {
                                        "m_main": {"duration": 1.2, "loop": False, "playOnAwake": False,
                                                   "gravityModifier": 0.8, "startLifetime": {"min": 1.2, "max": 2.0},
                                                   "startSize": {"min": 14, "max": 26},
                                                   "startSpeed": {"min": 500, "max": 900}},
                                        "m_emission": {"rateOverTime": {"min": 0, "max": 0},
                                                       "bursts": [{"time": 0, "minCount": 80, "maxCount": 80}]},
                                        "m_shape": {"shapeType": "Sphere", "radius": 20}}, cid=confetti_id)])
    flash = {"template": "UI/FlashWidget", "id": flash_id, "name": "FlashWidget"}
    content = node(t, "Content", [stretch()] + animated(content_anim),
                   [view, row_slot, settings, exit_button] + enemies + [damaging, hint_slot, shop, start, proceed,
                                                                         confetti])
    content["children"].append(flash)
    widget = lambda n, cls: {"ref": n["id"], "component": cls}
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((content_anim, False)),
              "m_sublevelsWidget": {"ref": rows_id, "component": "Korvo.Modules.LevelsZone.UI.SublevelsWidget"},
              "m_flashWidget": {"ref": flash_id,
                                "component": "Contents._CommonContent.Scripts.UI.Widgets.FlashWidget"},
              "m_dummyView": {"ref": view_id, "component": "UI.Widgets.DummyView"},
              "m_startButton": widget(start, "ButtonWidget"),
              "m_continueButtonWidget": widget(proceed, "ButtonWidget"),
              "m_shopButtonWidget": widget(shop, "ButtonWidget"),
              "m_exitButton": widget(exit_button, "ButtonWidget"),
              "m_damagingObjectsSilhouetteWidget": widget(damaging, "UI.Widgets.SilhouetteWidget"),
              "m_enemySilhouetteWidgets": [widget(e, "UI.Widgets.SilhouetteWidget") for e in enemies],
              "m_confettiParticleSystem": ref(confetti_id),
              "m_settings": ref(settings_id),
              "m_guide": [ref(hint_slot["id"])]}
    root = node(t, "GamePanel", [stretch(), comp("UI.Panels.GamePanel", fields)], [content], nid=root_id)
    return t.to_json(root)


# ---- Output ----

FILES = {
    "screens/menu/CustomMenuPanel.template.json": menu_panel,
    "screens/game/GamePanel.template.json": game_panel,
    "screens/game/DummyViewMarker.template.json": dummy_view_marker,
    "screens/panels/CustomCoinsPanel.template.json": coins_panel,
    "screens/panels/CoinsWriteOff.controller.json": coins_write_off_controller,
    "screens/panels/OfferWatchAdPanel.template.json": offer_panel,
    "screens/panels/StarsBagPanel.template.json": stars_bag_panel,
    "screens/settings/SettingsPanel.template.json": settings_panel,
    "screens/settings/SettingsPanelModule.template.json": settings_module,
    "screens/settings/SettingsPanelModule.config.json": settings_config,
    "screens/settings/SettingsPanelInstaller.config.json": settings_installer,
    "screens/widgets/FlashWidget.template.json": flash_widget,
    "screens/widgets/LevelTaskWidget.template.json": level_task_widget,
    "screens/widgets/LevelTaskCurtain.controller.json": curtain_controller,
    "screens/widgets/TutorFingerTap.template.json": tutor_finger,
    "screens/widgets/TutorFinger.controller.json": finger_controller,
}


def dump(value, indent=0):
    """JSON with short objects and lists on one line, longer ones opened up, two spaces a level."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def generate(files, root, check, tool):
    """Writes each file of `files` (path below `root` -> maker) whose content differs; with `check` only lists
    them. Returns the exit status: 1 when `check` found a stale file."""
    stale = []
    for rel, make in files.items():
        path = os.path.join(root, rel)
        want = dump(make()) + "\n"
        have = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if have == want:
            continue
        if check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(want)
        print("wrote " + rel)
    if stale:
        print(tool + ": these files differ from what tools/" + tool + ".py writes (run it): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    return generate(FILES, root, check, "screengen")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
