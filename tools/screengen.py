#!/usr/bin/env python3
"""Writes the game screens' content: the panel and widget templates of content/screens, their animator graphs
and the settings module's configuration.

One look for every screen (the palette, type sizes and button shapes of the design notes): portrait layouts
on the 1080x1920 reference canvas that also fit the 1080x810 canvas of a landscape window, bold white labels
with a dark outline on coloured buttons, dark text on white windows, sprites of the engine's sprite generator.

    tools/screengen.py [CONTENT_DIR]            writes the files (default: content)
    tools/screengen.py --check [CONTENT_DIR]    exits 1 and lists every file that differs from its output
"""
import glob
import hashlib
import json
import math
import os
import struct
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


def announcer_message_controller():
    """The bonus announcer's message: "show" pops it in (a little past full size and back), "hide" shrinks it."""
    gone = [curve("", "scale.x", [[0, 0]]), curve("", "scale.y", [[0, 0]])]
    pop = [curve("", "scale.x", [[0, 0.4], [0.25, 1.1], [0.4, 1]]), curve("", "scale.y", [[0, 0.4], [0.25, 1.1], [0.4, 1]])]
    stay = [curve("", "scale.x", [[0, 1]]), curve("", "scale.y", [[0, 1]])]
    shrink = [curve("", "scale.x", [[0, 1], [0.25, 0]]), curve("", "scale.y", [[0, 1], [0.25, 0]])]
    return controller("368a43dcf3d94a50935ad4929cd56c57", "BonusAnnouncerMessage", "UI/BonusAnnouncerMessage",
                      ["show", "hide"], "hidden", [
                          state("hidden", "MessageHidden", 0, gone, [on("show", "pop")]),
                          state("pop", "MessagePop", 0.4, pop, [after("shown"), on("hide", "shrink")]),
                          state("shown", "MessageShown", 0, stay, [on("hide", "shrink")]),
                          state("shrink", "MessageShrink", 0.25, shrink, [after("hidden"), on("show", "pop")]),
                      ])


# ---- The main menu ----

def menu_panel():
    t = Template("d4876a922262b4097803be66e6f555fa", "CustomMenuPanel", "UI/CustomMenuPanel")
    root_id, content_anim, start_id, settings_id = t.new_id(), t.new_id(), t.new_id(), t.new_id()
    shop_id, shop_point = t.new_id(), t.new_id()
    wheel_id, wheel_mark, wheel_timer = t.new_id(), t.new_id(), t.new_id()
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
    wheel = wheel_button(t, wheel_id, wheel_mark, wheel_timer)
    event_id, event_mark, event_timer, event_timer_comp = t.new_id(), t.new_id(), t.new_id(), t.new_id()
    event = event_button(t, event_id, event_mark, event_timer, event_timer_comp)
    content = node(t, "Content", [stretch()] + animated(content_anim), [settings, zones, shop, wheel, event, start])
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((content_anim, False)),
              "m_shopButtonWidget": ref(shop_id), "m_startButtonWidget": ref(start_id),
              "m_settingsButton": ref(settings_id), "m_fortuneWheelButtonWidget": ref(wheel_id),
              "m_gameEventButtonWidget": ref(event_id)}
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


def module_template(guid, name, module_class, ui_class, panel_guid):
    """A module's template: its context and installer, the module, and its UI starting at its first panel."""
    t = Template(guid, name)
    root = {"name": name, "id": t.new_id(), "components": [
        comp("Engine.DI.TemplateContext"), comp("Modules.Core.Modules.Scripts.Loading.TemplateModuleInstaller"),
        comp(module_class)],
        "children": [{"name": "Ui", "id": t.new_id(), "components": [
            comp(ui_class, {"m_startPanelRef": panel_guid})]}]}
    return t.to_json(root)


def module_config(guid, name, module_guid, installer_guid, extra=None):
    """A module's loading config in load mode 4: loaded when shown and unloaded when hidden."""
    return {"guid": guid, "name": name, "type": "config",
            "class": "Modules.Core.Modules.Scripts.Loading.LoadingModuleConfig",
            "fields": {"m_name": name, "m_loadMode": 4, "m_moduleRef": module_guid,
                       "m_installer": installer_guid, **(extra or {})}}


def settings_module():
    return module_template(SETTINGS_MODULE_GUID, "SettingsPanelModule",
                           "Korvo.Modules.SettingsPanel.Main.SettingsPanelModule",
                           "Korvo.Modules.SettingsPanel.Main.SettingsPanelModuleUi", SETTINGS_PANEL_GUID)


def settings_config():
    # Every show starts from the template.
    return module_config(SETTINGS_CONFIG_GUID, "SettingsPanelModule", SETTINGS_MODULE_GUID, SETTINGS_INSTALLER_GUID)


def settings_installer():
    return {"guid": SETTINGS_INSTALLER_GUID, "name": "SettingsPanelInstaller", "type": "config",
            "class": "Korvo.Modules.SettingsPanel.Main.SettingsPanelInstaller", "fields": {}}


# ---- The fortune wheel ----

WHEEL_PANEL_GUID = "8dd1c84b4c49646e6b918b89c63d18b2"
WHEEL_MODULE_GUID = "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a60"
WHEEL_CONFIG_GUID = "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a61"
WHEEL_INSTALLER_GUID = "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a62"
WHEEL_VALIDATOR_GUID = "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a63"
WHEEL_CONFIGS_GUID = "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a64"
WHEEL_SKINS_ALBUM_GUID = "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a65"
WEAPON_ALBUM_GUID = "967d00fef4dd396e68628e2b80e80d1c"
COINS_TABLE_GUID = "d4e9d06912554c588e599d8e73dce6cb"
COINS_100_GUID = "aade8c57cd5e4d488adb63ab55026eeb"

# The wheel's coin prizes (value, guid) beside the shipped coins_100, and the two placeholders the wheel fills with
# the next weapon set and skin.
WHEEL_COINS = [(50, "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a70"), (150, "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a71"),
               (200, "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a72"), (250, "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a73"),
               (300, "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a74"), (500, "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a75")]
PLACEHOLDERS = {"Weapon": "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a76", "Skin": "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a77"}
# The paid skins the "Skin" sector offers, in their album order (guid of the skin config, open index).
WHEEL_SKINS = [("fd60a42b53f145599e6c584756594aae", 0), ("0998ce3964994505a3ac58857dc4e810", 0),
               ("5956ca5d4f4e4104b41830edf2bb93c2", 1), ("e2ee74cd956f432a90e095287e91f268", 1),
               ("52ce49438505403681b7c2f4a5eda63e", 2)]
# Sector colours, used in turn around the wheel.
WHEEL_SCHEMES = [("#EB5757", "#FFFFFF"), ("#F2C94C", "#333333"), ("#2F80ED", "#FFFFFF"), ("#27AE60", "#FFFFFF")]
WHEEL_SECTOR_COUNTS = (6, 8)


def coins_guid(value):
    return COINS_100_GUID if value == 100 else dict(WHEEL_COINS)[value]


def coins_reward(name, guid, value):
    return {"guid": guid, "name": name, "address": "Rewards/" + name, "type": "config",
            "class": "Modules.Core.Modules.Scripts.Rewards.CoinsRewardConfig", "fields": {"m_value": value}}


def coins_table():
    """The coins' reward table: the shipped coins, the wheel's prizes and placeholders with their icons, and the
    third group's rows that stand in for a weapon set (row 3) or a skin (row 4) nobody can be offered."""
    def row(guid):
        return {"m_rewardConfig": guid, "m_rewardIconSprite": "icn-coin", "m_rewardSmallIconSprite": "icn-coin"}
    wheel_rows = [row(g) for _, g in WHEEL_COINS] + [row(g) for g in PLACEHOLDERS.values()]
    fallback = [row(coins_guid(v)) for v in (50, 100, 150, 200, 250)]
    return {"guid": COINS_TABLE_GUID, "name": "CoinsRewardsResources", "address": "Rewards/CoinsRewardsResources",
            "type": "config", "class": "Modules.Core.Modules.Scripts.Rewards.RewardsResources",
            "fields": {"m_rewardsResourcesGroups": [{"m_rewardResourcesDatas": [row(COINS_100_GUID)]},
                                                    {"m_rewardResourcesDatas": wheel_rows},
                                                    {"m_rewardResourcesDatas": fallback}]}}


def gift(prize, weight, step=0):
    guid = PLACEHOLDERS[prize] if isinstance(prize, str) else coins_guid(prize)
    return {"weight": weight, "wheel_step_for_reward": step, "gift": guid}


# Two wheel sets; each has wheels by level number. The first spin of every show wins the step-1 sector; the
# others are drawn by weight. Every wheel is paid (not free), so its close button shows.
WHEEL_SETS = [
    ("WheelGiftConfig_Main", "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a66", [
        (2, [gift(50, 30), gift(100, 25), gift("Weapon", 0, 1), gift(150, 20), gift("Skin", 5), gift(200, 10),
             gift(250, 5), gift(500, 5)]),
        (5, [gift(100, 30), gift(150, 25), gift("Skin", 0, 1), gift(200, 20), gift(300, 10), gift("Weapon", 15)]),
        (9, [gift(50, 20), gift(100, 20), gift(150, 15), gift("Weapon", 10), gift(200, 15), gift(250, 10),
             gift("Skin", 5), gift(500, 5)]),
    ]),
    ("WheelGiftConfig_Alt", "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a67", [
        (3, [gift(100, 30), gift("Weapon", 0, 1), gift(150, 25), gift(200, 20), gift("Skin", 15), gift(300, 10)]),
        (6, [gift(50, 25), gift(100, 25), gift("Skin", 0, 1), gift(150, 20), gift(200, 10), gift("Weapon", 10),
             gift(250, 5), gift(500, 5)]),
    ]),
]


def wheel_set(name, guid, wheels):
    return {"guid": guid, "name": name, "type": "config", "class": "Korvo.Modules.FortuneWheel.WheelGiftConfig",
            "fields": {"m_postLevelsWheels": [{"level_number": level, "is_free": False, "gifts": gifts}
                                              for level, gifts in wheels],
                       "m_openWheelLevel": 5, "m_maxTurnWheelCountFree": 1, "m_maxTurnWheelCount": 3,
                       "m_showIntervalInRandomLevels": 4}}


def wheel_configs():
    return {"guid": WHEEL_CONFIGS_GUID, "name": "WheelGiftConfigs", "type": "config",
            "class": "Korvo.Modules.FortuneWheel.WheelGiftConfigs",
            "fields": {"m_subTitles": ["Your free spin is ready!", "Spin the wheel for a prize!"],
                       "m_wheelGiftsConfigs": [g for _, g, _ in WHEEL_SETS], "m_secondFreeSpin": 28800,
                       "m_showFortuneWheel": 2}}


def skins_album_entry(i, skin_guid, open_index):
    return {"guid": "9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a8" + str(i), "name": "WheelSkinAlbumItem_" + str(i),
            "type": "config", "class": "Korvo.Modules.Shop.Configs.Items.AlbumItemConfig",
            "fields": {"m_shopItemConfig": skin_guid, "OpenIndex": open_index}}


def skins_album():
    return {"guid": WHEEL_SKINS_ALBUM_GUID, "name": "WheelSkinsAlbum", "type": "config",
            "class": "Korvo.Modules.Shop.Configs.AlbumItemsConfig",
            "fields": {"m_items": [skins_album_entry(i, g, o)["guid"] for i, (g, o) in enumerate(WHEEL_SKINS)]}}


def wheel_controller():
    """The wheel screen's main animator: fade in and out (the hide clip calls OnAnimationHideFinished at its end)
    and the wheel shrinking away while a prize is presented."""
    fade = lambda a, b, length: curve("", "CanvasGroup.alpha", [[0, a], [length, b]] if length else [[0, a]])
    wheel = lambda a, b, length: [curve("Wheel", "scale.x", [[0, a], [length, b]] if length else [[0, a]]),
                                  curve("Wheel", "scale.y", [[0, a], [length, b]] if length else [[0, a]])]
    hiding = state("hiding", "WheelHide", 0.3, [fade(1, 0, 0.3)], [after("gone")])
    hiding["clip"]["events"] = [{"time": 0.3, "function": "OnAnimationHideFinished"}]
    return controller("9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a68", "FortuneWheel", "UI/FortuneWheel",
                      ["reset", "show", "hide", "hide_wheel", "show_wheel"], "hidden", [
                          state("hidden", "WheelHidden", 0, [fade(0, 0, 0)] + wheel(1, 1, 0),
                                [on("reset", "hidden"), on("show", "showing")]),
                          state("showing", "WheelShow", 0.3, [fade(0, 1, 0.3)] + wheel(1, 1, 0), [after("shown")]),
                          state("shown", "WheelShown", 0, [fade(1, 1, 0)] + wheel(1, 1, 0),
                                [on("hide", "hiding"), on("hide_wheel", "wheel_hiding"), on("reset", "hidden")]),
                          hiding,
                          state("gone", "WheelGone", 0, [fade(0, 0, 0)], [on("reset", "hidden"), on("show", "showing")]),
                          state("wheel_hiding", "WheelAway", 0.3, wheel(1, 0, 0.3), [after("wheel_hidden")]),
                          state("wheel_hidden", "WheelAwayIdle", 0, wheel(0, 0, 0),
                                [on("show_wheel", "wheel_showing"), on("hide", "hiding"), on("reset", "hidden")]),
                          state("wheel_showing", "WheelBack", 0.3, wheel(0, 1, 0.3), [after("shown")]),
                      ])


def prize_controller():
    """A presented prize's holder: it pops in on "show" and shrinks away on "hide"."""
    size = lambda keys: [curve("", "scale.x", keys), curve("", "scale.y", keys)]
    return controller("9a4c2f7e1b3d4e6f8a0b2c4d6e8f1a69", "WheelPrize", "UI/WheelPrize", ["reset", "show", "hide"],
                      "hidden", [
                          state("hidden", "PrizeHidden", 0, size([[0, 0]]), [on("show", "showing"), on("reset", "hidden")]),
                          state("showing", "PrizeShow", 0.4, size([[0, 0], [0.3, 1.15], [0.4, 1]]), [after("shown")]),
                          state("shown", "PrizeShown", 0, size([[0, 1]]), [on("hide", "hiding"), on("reset", "hidden")]),
                          state("hiding", "PrizeHide", 0.3, size([[0, 1], [0.3, 0]]), [after("hidden")]),
                      ])


def skin_prize_controller():
    """A presented skin's holder: it stands at full size while the person is shown (nothing asks it to pop in)
    and leaves its scale to the flight into the shop button, which shrinks it."""
    return controller("7d9b3c6172be400cb42995780b0bafa9", "WheelSkinPrize", "UI/WheelSkinPrize",
                      ["reset", "show", "hide"], "shown", [state("shown", "SkinPrizeShown", 0, [], [])])
def gift_holder(animator_id, cid):
    """The animated holder of a shown gift model, over the animator component `animator_id` of its object."""
    return comp("Korvo.Modules.BonusProgressGift.Scripts.BonusProgressGiftAnimator", {"m_animator": ref(animator_id)}, cid)


def effect(t, name, duration, size=200, active=True):
    return node(t, name, [rect(size=(size, size)), comp("Modules.Core.Adapters.ParticleEffect", {"m_duration": duration})],
                active=active)


def sector_template(t, count, ids):
    """One sector of a wheel of `count` sectors over the whole disc: the wedge, the prize icon and amount near the
    rim, the won mark, the two win effects and the reward granter."""
    item, bg, icon_img, amount, check, check_img, explode, shine, granter = (t.new_id() for _ in range(9))
    ids[count] = item
    icon_y, amount_y = 300, 200
    schemes = [{"background": b, "check": c} for b, c in WHEEL_SCHEMES]
    fields = {"m_getReward": ref(granter), "m_colors": schemes, "m_backgroundImage": ref(bg),
              "m_checkImage": ref(check_img), "m_amount": ref(amount), "m_image": ref(icon_img),
              "m_explodeEffect": ref(explode), "m_shineEffect": ref(shine), "m_delayBetweenEffects": 0.2,
              "m_check": ref(check), "m_positionWithText": [0, icon_y, 0], "m_positionWithoutText": [0, icon_y - 40, 0]}
    return node(t, "Sector%d" % count, [stretch(), comp("Modules.Core.Modules.Scripts.Rewards.GetReward", cid=granter),
                                         comp("ProjectAssets.Scripts.Mono.FortuneWheel.CustomCoinsItem", fields, item)], [
        node(t, "Background", [stretch(), image(WHITE, "wheel-sector-%d" % count, cid=bg)]),
        node(t, "Icon", [rect(size=(120, 120), pos=(0, icon_y)), image(WHITE, "icn-coin", cid=icon_img)]),
        node(t, "Amount", [rect(size=(220, 70), pos=(0, amount_y)), text("+0", 52, cid=amount), outline()]),
        node(t, "Check", [rect(size=(130, 130), pos=(0, icon_y - 30)), image(WHITE, "icn-check", cid=check_img)],
             active=False, nid=check),
        node(t, "Explode", [rect(size=(260, 260), pos=(0, icon_y)),
                            comp("Modules.Core.Adapters.ParticleEffect", {"m_duration": 0.6}, explode)]),
        node(t, "Shine", [rect(size=(260, 260), pos=(0, icon_y)),
                          comp("Modules.Core.Adapters.ParticleEffect", {"m_duration": 0.8}, shine)]),
    ], active=False)


def wheel_panel():
    t = Template(WHEEL_PANEL_GUID, "CustomFortuneWheelPanel", "UI/CustomFortuneWheelPanel")
    root_id, content_id, events_id, disc_id, pointer_id = (t.new_id() for _ in range(5))
    roll_id, ad_id, close_id, timer_id, claim_id, shop_id = (t.new_id() for _ in range(6))
    tool_fx, confetti, model_fx, weapon_anim, weapon_holder, skin_anim, skin_root, dummy = (t.new_id() for _ in range(8))
    sector_ids, character_ids = {}, {}
    sectors = [sector_template(t, n, sector_ids) for n in WHEEL_SECTOR_COUNTS]
    for n in WHEEL_SECTOR_COUNTS:
        cid = t.new_id()
        character_ids[n] = cid
        sectors.append(node(t, "Character%d" % n, [stretch(), comp("Korvo.Modules.FortuneWheel.CharacterWheelItem",
                                                                   cid=cid)], active=False))
    disc = node(t, "Disc", [rect(size=(880, 880))], [
        node(t, "Sectors", [stretch()], sectors),
        icon(t, "Hub", "circle", "#FFFFFF", 150),
        icon(t, "HubDot", "circle", DARK, 70),
    ], nid=disc_id)
    wheel = node(t, "Wheel", [rect(size=(940, 940), pos=(0, 60))], [
        icon(t, "Rim", "circle", DARK, 940),
        disc,
        node(t, "Pointer", [rect((0.5, 0.5), (130, 130), (0, 470), pivot=(0.5, 0.8)), image("#FFFFFF", "icn-pointer")],
             [node(t, "Inner", [rect(size=(96, 96), pos=(0, 6)), image(RED, "icn-pointer")])], nid=pointer_id),
    ])
    roll = button(t, "RollButton", GREEN, (560, 170), (0, -600), "SPIN!", 72, button_id=roll_id)
    ad = button(t, "AdButton", YELLOW, (560, 170), (0, -600), button_id=ad_id, active=False, children=[
        icon(t, "Play", "icn-play", "#7A4F00", 80, pos=(-190, 0)),
        label(t, "Label", "SPIN NOW", 60, size_box=(380, 120), pos=(40, 0)),
    ])
    timer = node(t, "TimerText", [rect(size=(700, 90), pos=(0, -465)), text("00:00:00", 64, cid=timer_id), outline()],
                 [label(t, "NextSpin", "Next free spin", 40, size_box=(700, 60), pos=(0, 60))], active=False)
    # Top left: the coin counter takes the top right.
    close = button(t, "WheelCloseButton", GREY, (130, 130), (40, -60), sprite="circle", anchor=(0, 1), pivot=(0, 1),
                   button_id=close_id, children=[icon(t, "Cross", "icn-cross", WHITE, 64)])
    claim = as_widget(button(t, "ClaimButton", GREEN, (520, 160), (0, -600), "CLAIM", 64, active=False), claim_id)
    # The shop's own button widget, the flight's target: it opens the shop like the menu's, red point included.
    shop_point = t.new_id()
    point = node(t, "RedPoint", [rect((1, 1), (48, 48), (-4, -4), pivot=(1, 1), cid=shop_point), image(RED, "circle")])
    shop = as_widget(button(t, "ShopButton", BLUE, (170, 170), (140, 200), sprite="circle", anchor=(0, 0), active=False,
                            children=[icon(t, "Bag", "icn-bag", WHITE, 100), point]), shop_id,
                     cls="UI.Widgets.ShopButtonWidget",
                     extra={"m_redPointRectTransform": ref(shop_point), "m_activeShopTabIndexes": [0, 1]})
    prize_source = {"m_controller": "UI/WheelPrize"}
    weapon_holder_id, skin_holder_id = t.new_id(), t.new_id()
    weapon_prize = node(t, "WeaponPrize", [rect(size=(600, 600), pos=(0, 60)), comp("Engine.Animator", cid=weapon_anim),
                                           comp("Korvo.Core.UI.AnimatorControllerSource", prize_source),
                                           gift_holder(weapon_anim, weapon_holder_id)], [
        node(t, "Holder", [rect(size=(500, 500)), comp("Modules.Core.Modules.Scripts.UI.UI3DObject", {
            "m_BorderBounds": {"center": [0, 0, -100], "extents": [220, 220, 120]}, "m_EulerAngles": [0, 30, 40]},
            weapon_holder)]),
    ])
    skin_prize = node(t, "SkinPrize", [rect(size=(600, 800), pos=(0, 60)), comp("Engine.Animator", cid=skin_anim),
                                       comp("Korvo.Core.UI.AnimatorControllerSource",
                                            {"m_controller": "UI/WheelSkinPrize"}),
                                       gift_holder(skin_anim, skin_holder_id)], [
        node(t, "ViewDummy", [rect(size=(520, 720)), image("#FFFFFF33", "rounded-rect")], active=False, nid=dummy),
        # The person keeps its own scale under the holder: the holder's scale makes a metre 300 UI pixels, and
        # the feet stand near the bottom of the box, the face turned to the player.
        dict(node(t, "Root", [rect(size=(10, 10), pos=(0, -330)),
                              comp("UI.CustomUI3DObject", {"m_EulerAngles": [0, 180, 0]}, skin_root)]),
             scale=[300, 300, 300]),
    ])
    content = node(t, "Content", [stretch(), comp("Engine.UI.CanvasGroup", {"m_alpha": 0}),
                                  comp("Engine.Animator", cid=content_id),
                                  comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": "UI/FortuneWheel"}),
                                  comp("Korvo.Modules.FortuneWheel.FortuneWheelAnimatorEvents", cid=events_id)], [
        node(t, "Dim", [stretch(), image(DIM, raycast=True)]),
        label(t, "Title", "FORTUNE WHEEL", TITLE, size_box=(1000, 120), pos=(0, 700)),
        wheel, timer, roll, ad, close, claim, shop, weapon_prize, skin_prize,
        effect(t, "ToolFx", 1.5, 700, active=False), effect(t, "Confetti", 1.5, 900, active=False),
        effect(t, "ModelFx", 1.0, 600),
    ])
    content["children"][-3]["components"][1]["id"] = tool_fx
    content["children"][-2]["components"][1]["id"] = confetti
    content["children"][-1]["components"][1]["id"] = model_fx
    templates = [{"m_itemsCount": n, "m_coinsTemplate": ref(sector_ids[n]), "m_characterTemplate": ref(character_ids[n])}
                 for n in WHEEL_SECTOR_COUNTS]
    fields = {"m_layerOrder": 2, "m_mainAnimator": ref(content_id), "m_closeButton": ref(close_id),
              "m_closeButtonAppearanceDelay": 2, "m_rollButton": ref(roll_id), "m_adButton": ref(ad_id),
              "m_circle": ref(disc_id), "m_templates": templates, "m_fullCircles": 5, "m_maxLerpRotationTime": 3,
              "m_pointer": ref(pointer_id), "m_pointerMoveTime": 0.15, "m_pointerMoveAngle": -30,
              "m_albumWeaponItemsConfig": WEAPON_ALBUM_GUID, "m_albumSkinItemsConfig": WHEEL_SKINS_ALBUM_GUID,
              "m_textTime": ref(timer_id), "m_claimButtonWidget": ref(claim_id),
              "m_toolFxShow": ref(tool_fx), "m_rewardUI3DObject": ref(weapon_holder),
              "m_fortuneWheelAnimatorEvents": ref(events_id), "m_bonusProgressGiftAnimator": ref(weapon_holder_id),
              "m_bonusProgressGiftAnimatorDuration": 1.5,
              "m_bonusProgressGiftAnimatorSpeedAnimationCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
              "m_shopButtonWidget": ref(shop_id), "m_confettiParticleSystem": ref(confetti), "m_3dModelFX": ref(model_fx),
              "m_3dViewDummy": ref(dummy), "m_3dRoot": ref(skin_root), "m_bonusProgressGiftAnimatorSkin": ref(skin_holder_id),
              "m_skipTimerPlacement": "wheel_timer_skip", "m_placement": "wheel"}
    root = node(t, "CustomFortuneWheelPanel", [stretch(), comp("ProjectAssets.Scripts.Mono.FortuneWheel.CustomFortuneWheelPanel",
                                                                fields)], [content], nid=root_id)
    return t.to_json(root)


FRAMEWORK_WHEEL_PANEL_GUID = "dba243e1826734b4bb7e7b299df7e416"


def framework_wheel_panel():
    """The module framework's generic wheel screen (the game shows its own): an 8-sector coin wheel, the spin
    button with its caption and video icon, the close button and the holder of a model prize."""
    t = Template(FRAMEWORK_WHEEL_PANEL_GUID, "FortuneWheelPanel", "UI/FortuneWheelPanel")
    root_id, content_id, events_id, disc_id, pointer_id, close_id, close_anim, turn_id, turn_anim, caption_id = (
        t.new_id() for _ in range(10))
    ad_icon, camera, holder, reward_anim, open_fx = (t.new_id() for _ in range(5))
    item, bg, icon_img, amount, check, check_img, explode, shine, granter, character = (t.new_id() for _ in range(10))
    sector = node(t, "Sector8", [stretch(), comp("Modules.Core.Modules.Scripts.Rewards.GetReward", cid=granter),
                                 comp("Korvo.Modules.FortuneWheel.CoinsItem", {
                                     "m_getReward": ref(granter), "m_backgroundImage": ref(bg), "m_checkImage": ref(check_img),
                                     "m_colors": [{"background": b, "check": c} for b, c in WHEEL_SCHEMES],
                                     "m_amount": ref(amount), "m_image": ref(icon_img), "m_explodeEffect": ref(explode),
                                     "m_shineEffect": ref(shine), "m_check": ref(check)}, item)], [
        node(t, "Background", [stretch(), image(BLUE, "wheel-sector-8", cid=bg)]),
        node(t, "Icon", [rect(size=(110, 110), pos=(0, 300)), image(WHITE, "icn-coin", cid=icon_img)]),
        node(t, "Amount", [rect(size=(220, 70), pos=(0, 200)), text("0", 52, cid=amount), outline()]),
        node(t, "Check", [rect(size=(120, 120), pos=(0, 270)), image(WHITE, "icn-check", cid=check_img)], active=False,
             nid=check),
        node(t, "Explode", [rect(size=(240, 240), pos=(0, 300)),
                            comp("Modules.Core.Adapters.ParticleEffect", {"m_duration": 0.6}, explode)]),
        node(t, "Shine", [rect(size=(240, 240), pos=(0, 300)),
                          comp("Modules.Core.Adapters.ParticleEffect", {"m_duration": 0.8}, shine)]),
    ], active=False)
    char = node(t, "Character8", [stretch(), comp("Korvo.Modules.FortuneWheel.CharacterWheelItem", cid=character)],
                active=False)
    disc = node(t, "Disc", [rect(size=(880, 880))], [node(t, "Sectors", [stretch()], [sector, char]),
                                                      icon(t, "Hub", "circle", WHITE, 150)], nid=disc_id)
    wheel = node(t, "Wheel", [rect(size=(940, 940), pos=(0, 60))], [
        icon(t, "Rim", "circle", DARK, 940), disc,
        node(t, "Pointer", [rect((0.5, 0.5), (120, 120), (0, 470), pivot=(0.5, 0.8)), image(RED, "icn-pointer")],
             nid=pointer_id)])
    spin = button(t, "SpinButton", GREEN, (560, 170), (0, -600), button_id=turn_id, children=[
        node(t, "AdIcon", [rect(size=(80, 80), pos=(-200, 0)), image("#0B5B2C", "icn-play")], active=False, nid=ad_icon),
        node(t, "Caption", [rect(size=(380, 120), pos=(30, 0)), text("SPIN!", 64, cid=caption_id), outline()])])
    spin["components"].append(comp("Engine.Animator", cid=turn_anim))
    close = button(t, "FrameworkWheelCloseButton", GREY, (130, 130), (40, -60), sprite="circle", anchor=(0, 1),
                   pivot=(0, 1), button_id=close_id, children=[icon(t, "Cross", "icn-cross", WHITE, 64)])
    close["components"].append(comp("Engine.Animator", cid=close_anim))
    prize = node(t, "RewardPrize", [rect(size=(600, 600), pos=(0, 60)), comp("Engine.Animator", cid=reward_anim),
                                    comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": "UI/WheelPrize"})], [
        node(t, "Holder", [rect(size=(500, 500)), comp("Modules.Core.Modules.Scripts.UI.UI3DObject", {
            "m_BorderBounds": {"center": [0, 0, -100], "extents": [220, 220, 120]}}, holder)]),
        node(t, "OpenFx", [rect(size=(600, 600)), comp("Modules.Core.Adapters.ParticleEffect", {"m_duration": 1.0}, open_fx)]),
    ])
    content = node(t, "Content", [stretch(), comp("Engine.UI.CanvasGroup", {"m_alpha": 0}),
                                  comp("Engine.Animator", cid=content_id),
                                  comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": "UI/FortuneWheel"}),
                                  comp("Korvo.Modules.FortuneWheel.FortuneWheelAnimatorEvents", cid=events_id)], [
        node(t, "Dim", [stretch(), image(DIM, raycast=True)]),
        label(t, "Title", "FORTUNE WHEEL", TITLE, size_box=(1000, 120), pos=(0, 700)),
        wheel, spin, close, prize, node(t, "Camera3D", [rect(size=(10, 10))], active=False, nid=camera)])
    fields = {"m_layerOrder": 2, "m_mainAnimator": ref(content_id), "m_closeButton": ref(close_id),
              "m_closeButtonAppearanceDelay": 2, "m_circle": ref(disc_id),
              "m_templates": [{"m_itemsCount": 8, "m_coinsTemplate": ref(item), "m_characterTemplate": ref(character)}],
              "m_fullCircles": 5, "m_maxLerpRotationTime": 3, "m_pointer": ref(pointer_id), "m_pointerMoveTime": 0.15,
              "m_pointerMoveAngle": -30, "m_fortuneWheelAnimatorEvents": ref(events_id),
              "m_closeButtonAnimator": ref(close_anim), "m_spinButtonText": ref(caption_id),
              "m_turnButtonAnimator": ref(turn_anim), "m_turnButtonAdIcon": ref(ad_icon), "m_camera3DTransform": ref(camera),
              "m_rewardUI3DObject": ref(holder), "m_rewardAnimator": ref(reward_anim),
              "m_rewardOpenParticleSystem": ref(open_fx), "m_showGiftDelay": 1.5}
    root = node(t, "FortuneWheelPanel", [stretch(), comp("Korvo.Modules.FortuneWheel.Ui.FortuneWheelPanel", fields)],
                [content], nid=root_id)
    return t.to_json(root)


def wheel_module():
    return module_template(WHEEL_MODULE_GUID, "FortuneWheelModule", "Korvo.Modules.FortuneWheel.FortuneWheelModule",
                           "Korvo.Modules.FortuneWheel.Ui.FortuneWheelUi", WHEEL_PANEL_GUID)


def wheel_config():
    # Loaded when shown and unloaded when hidden; the configs are bound at start for the menu's button too.
    return module_config(WHEEL_CONFIG_GUID, "FortuneWheelModule", WHEEL_MODULE_GUID, WHEEL_INSTALLER_GUID,
                         {"m_validator": WHEEL_VALIDATOR_GUID, "m_configs": [WHEEL_CONFIGS_GUID]})


def wheel_installer():
    return {"guid": WHEEL_INSTALLER_GUID, "name": "FortuneWheelInstaller", "type": "config",
            "class": "Korvo.Modules.FortuneWheel.Installer", "fields": {}}


def wheel_validator():
    return {"guid": WHEEL_VALIDATOR_GUID, "name": "FortuneWheelValidator", "type": "config",
            "class": "Korvo.Modules.FortuneWheel.Validator", "fields": {}}


def as_widget(b, cid, cls=None, extra=None):
    """Gives the animated-button component of `b` (made by button()) the id `cid`, and optionally another class
    that derives it and more fields; returns `b`."""
    widget = b["components"][2]
    fields = dict(widget["fields"], **(extra or {}))
    b["components"][2] = comp(cls or widget["class"], fields, cid)
    return b


def wheel_button(t, widget_id, image_id, timer_id):
    """The menu's wheel button: the wheel icon, the "FREE" mark while a free spin is due, else the countdown."""
    b = button(t, "FortuneWheelButton", "#9B51E0", (170, 170), (40, 80), sprite="circle", anchor=(0, 0.5),
               pivot=(0, 0.5), children=[icon(t, "Wheel", "icn-wheel", WHITE, 120)])
    b["children"].append(node(t, "FreeMark", [rect((0.5, 0), (150, 56), (0, -6), pivot=(0.5, 1)),
                                              image(RED, "rounded-rect", cid=image_id)],
                              [label(t, "Label", "FREE", 36)]))
    b["children"].append(node(t, "Countdown", [rect((0.5, 0), (230, 56), (0, -6), pivot=(0.5, 1)),
                                               image(COUNTER_BACK, "rounded-rect")],
                              [node(t, "Time", [stretch(), text("00:00:00", 40, cid=timer_id), outline()])],
                              active=False))
    return as_widget(b, widget_id, "ProjectAssets.Scripts.UI.Widgets.FortuneWheelButtonWidget",
                     {"m_image": ref(image_id), "m_textTime": ref(timer_id)})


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


# ---- The choose-person level's screen ----

def widget_id(t, button_node):
    """Gives the game's animated button on a node built by button() an id of its own, for a panel's reference."""
    wid = t.new_id()
    for c in button_node["components"]:
        if c["class"] == "ButtonWidget":
            c["id"] = wid
    return wid


def choose_person_panel():
    t = Template("bb838f28a5a1946228b77749c0db6f02", "ChoosePersonPanel", "UI/ChoosePersonPanel")
    root_id, swipe_id, task_id, finger_id = (t.new_id() for _ in range(4))
    # The touch area over the wheel: the lower two thirds of the screen, below the task card.
    swipe = node(t, "SwipeArea", [rect((0, 0), (0, 0), anchor_max=(1, 0.7)), image("#FFFFFF00", raycast=False),
                                  comp("UI.Widgets.SwipeCatcher", cid=swipe_id)])
    finger = node(t, "TutorFinger", [rect((0.5, 0.5), (360, 200), (0, -120))], [
        {"template": "UI/TutorFingerTap"},
        label(t, "Hint", "Swipe to turn", 44, size_box=(500, 70), pos=(0, -130)),
    ], active=False, nid=finger_id)
    select = button(t, "SelectButton", GREEN, (560, 160), (0, 220), "SELECT", 64, anchor=(0.5, 0))
    select_rv = button(t, "SelectButtonForRv", YELLOW, (560, 160), (0, 220), anchor=(0.5, 0),
                       children=[icon(t, "Play", "icn-play", "#7A4F00", 72, pos=(-190, 0)),
                                 label(t, "Label", "SELECT", 64, size_box=(380, 120), pos=(40, 0))])
    fields = {"m_layerOrder": 0, "m_swipeCatcher": ref(swipe_id), "m_selectButton": ref(widget_id(t, select)),
              "m_selectButtonForRv": ref(widget_id(t, select_rv)),
              "m_levelTaskWidget": {"ref": task_id, "component": "ProjectAssets.Scripts.UI.Widgets.LevelTaskWidget"},
              "m_tutorFingerRectTransform": ref(finger_id), "m_selectPersonRvPlacement": "task_level_premium_skin"}
    root = node(t, "ChoosePersonPanel", [stretch(), comp("ProjectAssets.Scripts.UI.Panels.ChoosePersonPanel", fields)],
                [swipe, {"template": "UI/LevelTaskWidget", "id": task_id}, finger, select, select_rv], nid=root_id)
    return t.to_json(root)


# ---- The bonus level's panels ----

BIG_GOLD_HEAP_GUID = "c0007bffc9c74e179eee9e5543d0f5b0"


def big_gold_heap():
    """The coin gift's model: a heap of gold coins, three layers lying flat and two standing on top."""
    coins = []
    layers = [(0.0, [(-1.1, 0.0), (0.0, 0.0), (1.1, 0.0), (-0.55, 0.9), (0.55, 0.9)]),
              (0.2, [(-0.55, 0.3), (0.55, 0.3), (0.0, 1.0)]),
              (0.4, [(0.0, 0.55)])]
    for y, spots in layers:
        for x, z in spots:
            coins.append({"name": "Coin", "layer": "UI", "position": [x, y, z], "scale": [1, 0.12, 1],
                          "components": [comp("Engine.MeshFilter", {"m_mesh": "Cylinder"}),
                                         comp("Engine.MeshRenderer", {"m_materials": ["ResultScreen/GoldCoin"]})]})
    for x, turn in ((-0.5, 20), (0.6, -25)):
        coins.append({"name": "StandingCoin", "layer": "UI", "position": [x, 0.95, 0.2], "rotation": [90, turn, 0],
                      "scale": [1, 0.12, 1],
                      "components": [comp("Engine.MeshFilter", {"m_mesh": "Cylinder"}),
                                     comp("Engine.MeshRenderer", {"m_materials": ["ResultScreen/GoldCoin"]})]})
    return {"guid": BIG_GOLD_HEAP_GUID, "name": "BigGoldHeap", "address": "Bonus/BigGoldHeap", "type": "template",
            "root": {"name": "BigGoldHeap", "layer": "UI", "rotation": [25, 0, 0], "children": coins}}


def bonus_gift_panel():
    t = Template("098a67e3251464b7a98dd84ed4a3b91e", "BonusLevelGiftPanel", "UI/BonusLevelGiftPanel")
    root_id, dim_anim, window_anim, title_id, model_id, money_text, decline_id, decline_text = (
        t.new_id() for _ in range(8))
    money = button(t, "AdsMoneyButton", YELLOW, (600, 150), (0, -170), children=[
        icon(t, "Play", "icn-play", "#7A4F00", 72, pos=(-200, 0)),
        node(t, "Label", [rect(size=(400, 120), pos=(40, 0)), text("500", 60, cid=money_text), outline()]),
    ])
    skin = button(t, "AdsSkinButton", YELLOW, (600, 150), (0, -170), children=[
        icon(t, "Play", "icn-play", "#7A4F00", 72, pos=(-200, 0)),
        label(t, "Label", "GET SKIN", 60, size_box=(400, 120), pos=(40, 0)),
    ])
    decline = node(t, "NoThanksButton", [rect(size=(420, 110), pos=(0, -345)), comp("Engine.UI.Button", cid=decline_id),
                                         image("#FFFFFF00", raycast=True)],
                   [node(t, "Label", [stretch(), text("GET 100", 44, MID, cid=decline_text)])])
    shop = button(t, "ShopButton", BLUE, (150, 150), (-40, -40), sprite="circle", anchor=(1, 1), pivot=(1, 1),
                  children=[icon(t, "Bag", "icn-bag", WHITE, 80)], active=False)
    model = node(t, "GiftModel", [rect(size=(420, 300), pos=(0, 120)), comp("UI.CustomUI3DObject", cid=model_id,
                                  fields={"m_EulerAngles": [0, 0, 0]})])
    model["scale"] = [110, 110, 110]
    body = window(t, window_anim, (880, 900), [
        node(t, "Title", [rect(size=(820, 110), pos=(0, 360)), text("BONUS LEVEL", TITLE, DARK, cid=title_id)]),
        model, money, skin, decline,
    ])
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((dim_anim, False), (window_anim, True)),
              "m_adsSkinButtonWidget": ref(widget_id(t, skin)), "m_adsMoneyButtonWidget": ref(widget_id(t, money)),
              "m_shopButtonWidget": ref(widget_id(t, shop)), "m_adsMoneyText": ref(money_text),
              "m_noThanksButton": ref(decline_id), "m_exitButtonText": ref(decline_text),
              "m_ui3DObject": ref(model_id), "m_bigGoldModelReference": "Bonus/BigGoldHeap",
              "m_titleText": ref(title_id), "m_bonusProgressGiftAnimatorDuration": 1.5}
    root = node(t, "BonusLevelGiftPanel", [stretch(), comp("UI.Panels.BonusLevelGiftPanel", fields)],
                [dimmer(t, dim_anim), body, shop], nid=root_id)
    return t.to_json(root)


def bonus_announcer_panel():
    t = Template("a0b736aff8e574620b45693bc7fe9c2d", "BonusLevelAnnouncerPanel", "UI/BonusLevelAnnouncerPanel")
    root_id, message_anim, pop_anim = t.new_id(), t.new_id(), t.new_id()
    # The panel's own show fades the slot in; the message inside it pops on "show" and shrinks on "hide".
    pop = node(t, "Pop", [stretch(), comp("Engine.Animator", cid=pop_anim),
                          comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": "UI/BonusAnnouncerMessage"}),
                          image(YELLOW, "rounded-rect")], [
        label(t, "Title", "BONUS LEVEL", 96, size_box=(900, 140), pos=(0, 30)),
        label(t, "Hint", "Knock them all down!", 44, size_box=(900, 70), pos=(0, -75)),
    ])
    message = in_slot(t, "Message", rect((0.5, 0.5), (960, 260), (0, 300)),
                      node(t, "Message", [rect()] + animated(message_anim), [pop]))
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((message_anim, True)),
              "m_messageAnimator": ref(pop_anim)}
    root = node(t, "BonusLevelAnnouncerPanel", [stretch(), comp("UI.Panels.BonusLevelAnnouncerPanel", fields)],
                [message], nid=root_id)
    return t.to_json(root)


# ---- The in-level HUD ----

def silhouette(t, name, pos, size=180):
    """A framed silhouette of what a silhouette camera sees; off until the weapon choice shows it. Its frame comes
    and goes with the panel animation (on a child, which the animation may move, so the widget keeps its place):
    the start's hide fades the frame out with its picture, where the released picture left an empty frame on
    screen through the run."""
    raw, anim = t.new_id(), t.new_id()
    visual = node(t, "Visual", [stretch(), image(COUNTER_BACK, "rounded-rect"), *animated(anim)],
                  [node(t, "Picture", [rect(size=(size - 16, size - 16)),
                                       comp("Engine.UI.RawImage", {"m_raycastTarget": False}, cid=raw)])])
    return node(t, name, [rect((1, 1), (size, size), pos, pivot=(1, 1)),
                          comp("UI.Widgets.SilhouetteWidget", {"m_rawImage": ref(raw),
                                                               "m_uiPanelAnimator": {"m_animator": ref(anim),
                                                                                     "m_showConfig": {"m_useScale": True},
                                                                                     "m_hideConfig": {"m_useScale": True}}})],
                [visual], active=False)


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


def in_slot(t, name, slot_rect, widget_node):
    """Puts an animated widget into a slot that holds its place: the panel animation aligns an animated node
    within its parent, so the node itself fills the slot and the slot carries the position and size."""
    widget_node["components"][0] = stretch()
    return node(t, name + "Slot", [slot_rect], [widget_node])


# ---- The wardrobe of the wardrobe finale ----

ROULETTE_CELL = 170
ROULETTE_CELLS = 6
# The clothes of each roulette, in the order of the wardrobe level's sets (hats, tops, bottoms, shoes): the pool
# the reel draws its passing icons from.
ROULETTE_SLOTS = [
    ("Hats", ["icn-cloth-hat-cap", "icn-cloth-hat-beanie", "icn-cloth-hat-crown"]),
    ("Tops", ["icn-cloth-top-shirt", "icn-cloth-top-hoodie", "icn-cloth-top-jacket"]),
    ("Bottoms", ["icn-cloth-bottom-trousers", "icn-cloth-bottom-shorts", "icn-cloth-bottom-skirt"]),
    ("Shoes", ["icn-cloth-shoes-sneakers", "icn-cloth-shoes-boots", "icn-cloth-shoes-sandals"]),
]
ROULETTE_STARS = 3  # the most stars one piece is worth


def roulette(t, name, sprites, x):
    """One clothes roulette: a card with a window onto a column of icons that spins down to the piece drawn (cell
    0, at the top of the column), a cover with a question mark until the first spin, and the stars that fly from
    it to the stars bag."""
    anim, background, column, cover, widget = (t.new_id() for _ in range(5))
    cells, cell_images = [], []
    for i in range(ROULETTE_CELLS):
        img = t.new_id()
        cell_images.append(img)
        cells.append(node(t, "Cell%d" % i, [rect(size=(ROULETTE_CELL, ROULETTE_CELL)),
                                            image(WHITE, sprites[i % len(sprites)], cid=img)]))
    height = ROULETTE_CELLS * ROULETTE_CELL
    strip = node(t, "Column", [rect(size=(ROULETTE_CELL, height), pos=(0, ROULETTE_CELL // 2), pivot=(0.5, 1)),
                               comp("Engine.UI.VerticalLayoutGroup", {
                                   "m_spacing": 0, "m_childAlignment": "UpperCenter", "m_childControlWidth": False,
                                   "m_childControlHeight": False, "m_childForceExpandWidth": False,
                                   "m_childForceExpandHeight": False})], cells, nid=column)
    window = node(t, "Window", [rect(size=(ROULETTE_CELL + 10, ROULETTE_CELL + 10)), comp("Engine.UI.RectMask2D")],
                  [strip])
    stars = []
    for k in range(ROULETTE_STARS):
        sid = t.new_id()
        stars.append(sid)
        star = {"template": "UI/Shop/ItemStarView", "id": sid, "name": "Star%d" % (k + 1), "active": False}
        stars[-1] = (sid, star)
    cover_node = node(t, "Cover", [rect(size=(ROULETTE_CELL, ROULETTE_CELL), cid=cover), image("#E8EEF6", "rounded-rect")],
                      [label(t, "Mark", "?", 110, BLUE, with_outline=False)])
    fields = {"m_uiPanelAnimator": {"m_animator": ref(anim), "m_showConfig": {"m_useScale": True},
                                    "m_hideConfig": {"m_useScale": True}},
              "m_background": ref(background), "m_variantsSprites": sprites,
              "m_randomItemImages": [ref(i) for i in cell_images], "m_currentItemImage": ref(cell_images[0]),
              "m_rouletteContent": ref(column), "m_startYPosition": height - ROULETTE_CELL // 2,
              "m_endYPosition": ROULETTE_CELL // 2, "m_penaltyWeight": 1, "m_defaultSprite": sprites[0],
              "m_emptyGroupRectTransform": ref(cover),
              "m_starViews": [{"ref": sid, "component": "UI.Widgets.AnimationSelectRandomShopItem.ItemStarView"}
                              for sid, _ in stars],
              "m_rouletteAnimationUpDuration": 2.0, "m_rouletteAnimationDownDuration": 0.5,
              "m_addedRandomCellsCount": 3}
    return in_slot(t, name, rect(size=(ROULETTE_CELL + 50, ROULETTE_CELL + 110), pos=(x, 0)),
                   node(t, name, [rect()] + animated(anim) +
                [image(WHITE, "rounded-rect", cid=background),
                 comp("UI.Widgets.AnimationSelectRandomShopItem.AnimationSelectRandomShopItem", fields, cid=widget)],
                [label(t, "Slot", name.upper(), 30, DARK, size_box=(ROULETTE_CELL + 40, 40),
                       pos=(0, (ROULETTE_CELL + 110) // 2 - 28), with_outline=False),
                 node(t, "Frame", [rect(size=(ROULETTE_CELL + 24, ROULETTE_CELL + 24), pos=(0, -14)),
                                   image("#9FB3C8", "rounded-rect")], [window, cover_node])] +
                [star for _, star in stars])), widget


def wardrobe_widget(t):
    """The wardrobe of the finale: four clothes roulettes in a row, the outfit's style stars over them, the free
    spin, then the spin for a video and the continue button under them."""
    anim, fashion = t.new_id(), t.new_id()
    spacing = ROULETTE_CELL + 70
    roulettes, ids = [], []
    for k, (slot, sprites) in enumerate(ROULETTE_SLOTS):
        r, rid = roulette(t, slot, sprites, (k - (len(ROULETTE_SLOTS) - 1) / 2) * spacing)
        roulettes.append(r)
        ids.append(rid)
    # Above the start and continue buttons of the panel (up to 340 from the bottom).
    row = node(t, "Roulettes", [rect((0.5, 0), (1000, ROULETTE_CELL + 110), (0, 780))], roulettes)
    style = node(t, "Style", [rect((0.5, 0), (420, 90), (0, 1010))], [
        icon(t, "Star", "icn-star", YELLOW, 76, pos=(-90, 0)),
        node(t, "Stars", [rect(size=(220, 90), pos=(60, 0)), text("0/0", 60, WHITE, cid=fashion), outline()])],
        active=False)
    # Off until the wardrobe opens, as the panel's own start and continue buttons.
    free = button(t, "WardrobeSpinButton", GREEN, (560, 180), (0, 420), "SPIN", 80, anchor=(0.5, 0), pivot=(0.5, 0),
                  active=False)
    again = button(t, "WardrobeSpinAdButton", YELLOW, (420, 170), (-230, 420), "SPIN AGAIN", 52, anchor=(0.5, 0),
                   pivot=(0.5, 0), children=[icon(t, "Play", "icn-play", WHITE, 56, pos=(-160, 0))], active=False)
    go = button(t, "WardrobeContinueButton", GREEN, (420, 170), (230, 420), "CONTINUE", 56, anchor=(0.5, 0),
                pivot=(0.5, 0), active=False)
    buttons, slots = [], []
    for b in (free, again, go):
        banim = t.new_id()
        b["components"] += animated(banim)
        for c in b["components"]:
            if c["class"] == "ButtonWidget":
                c["fields"]["m_uiPanelAnimator"] = {"m_animator": ref(banim), "m_showConfig": {"m_useScale": True},
                                                   "m_hideConfig": {"m_useScale": True}}
        buttons.append(widget_id(t, b))
        place = b["components"][0]
        active = b.pop("active", True)
        slot = in_slot(t, b["name"], place, b)
        if not active:
            b["active"] = False
        slots.append(slot)
    widget = t.new_id()
    fields = {"m_uiPanelAnimator": {"m_animator": ref(anim)},
              "m_spinFreeButtonWidget": ref(buttons[0]), "m_spinAdButtonWidget": ref(buttons[1]),
              "m_continueButtonWidget": ref(buttons[2]), "m_playRouletteDelay": 0.2,
              "m_animationSelectRandomShopItems": [ref(i) for i in ids],
              "m_fashionText": ref(fashion), "m_fashionFormat": "{0}/{1}", "m_rollRvPlacement": "spin_final"}
    return node(t, "WardrobeWidget", [stretch()] + animated(anim) + [comp("WardrobeWidget", fields, cid=widget)],
                [style, row] + slots), widget


STAR_BAR_WIDTH = 780
STAR_BAR_STARS = 10  # the scale runs from 0 to this many stars


def star_bar(t):
    """The assessment's star bar (a CustomAccuracyWidget): a card with the scale of stars, the bar that fills up to
    the stars earned and the pointer that swings over the scale and settles on the stars needed to win. The scale
    maps n stars to n / STAR_BAR_STARS of the bar, so the bar's fill and the pointer read against the same marks."""
    widget_anim, slider_id, fill_id, pointer_slider, pointer_anim, pointer_widget, handle_id = (t.new_id() for _ in range(7))
    half = STAR_BAR_WIDTH / 2
    marks = [icon(t, "Mark%d" % n, "icn-star", "#FFFFFF", 40, pos=(-half + STAR_BAR_WIDTH * n / STAR_BAR_STARS, -62))
             for n in range(1, STAR_BAR_STARS + 1)]
    for m in marks:
        m["components"][1]["fields"]["m_color"] = "#D9C6A5"
    bar = node(t, "Bar", [rect(size=(STAR_BAR_WIDTH, 56), pos=(0, -10)), image("#00000033", "rounded-rect"),
                          comp("Engine.UI.Slider", {"m_minValue": 0, "m_maxValue": 1, "m_value": 0,
                                                    "m_fillRect": ref(fill_id), "m_interactable": False},
                               cid=slider_id)],
               [node(t, "Fill", [rect((0, 0), (0, 0), anchor_max=(0, 1), cid=fill_id), image(YELLOW, "rounded-rect")])])
    handle = node(t, "Handle", [rect((0, 0.5), (64, 80), (0, 0), anchor_max=(0, 0.5), cid=handle_id)], [
        node(t, "Arrow", [rect(size=(64, 64), pos=(0, -8)), image(RED, "icn-pointer")]),
        label(t, "Goal", "GOAL", 30, RED, size_box=(160, 40), pos=(0, 44), with_outline=False)])
    pointer = node(t, "Pointer", [rect(size=(STAR_BAR_WIDTH, 80), pos=(0, 58))] + animated(pointer_anim) +
                   [comp("Engine.UI.Slider", {"m_minValue": 0, "m_maxValue": 1, "m_value": 0,
                                              "m_handleRect": ref(handle_id), "m_interactable": False},
                         cid=pointer_slider),
                    comp("Korvo.Core.Ui.Widgets.UiAnimatedWidget", {"m_uiPanelAnimator": {"m_animator": ref(pointer_anim)}},
                         cid=pointer_widget)],
                   [handle])
    card = node(t, "Card", [stretch(), image(WHITE, "rounded-rect")], [
        icon(t, "Star", "icn-star", YELLOW, 72, pos=(-half - 10, -10)), bar,
        in_slot(t, "Pointer", rect(size=(STAR_BAR_WIDTH, 80), pos=(0, 58)), pointer)] + marks)
    widget_id_ = t.new_id()
    fields = {"m_uiPanelAnimator": {"m_animator": ref(widget_anim), "m_showConfig": {"m_useScale": True},
                                    "m_hideConfig": {"m_useScale": True}},
              "m_progressSlider": ref(slider_id),
              "m_minSeparator": 0, "m_maxSeparator": STAR_BAR_STARS,
              "m_minSeparatorValue": 0.0, "m_maxSeparatorValue": 1.0,
              "m_pointerUiAnimatedWidget": ref(pointer_widget), "m_pointerSlider": ref(pointer_slider)}
    bar_node = node(t, "StarBar", [rect()] + animated(widget_anim) +
                    [comp("Korvo.ResultScreen.UI.Widgets.CustomAccuracyWidget", fields, cid=widget_id_)], [card])
    return in_slot(t, "StarBar", rect((0.5, 1), (900, 260), (0, -300), pivot=(0.5, 1)), bar_node), widget_id_


def hud_fields(content_anim, rows, flash_id, view_id, start, weapons_id, proceed, own, damaging, enemies):
    """The fields both in-level HUDs share, with the panel's `own` widgets between the continue button and the
    silhouettes; `rows` is (the row's id, its widget class)."""
    widget = lambda n, cls: {"ref": n["id"], "component": cls}
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((content_anim, False)),
              "m_sublevelsWidget": {"ref": rows[0], "component": rows[1]},
              "m_flashWidget": {"ref": flash_id,
                                "component": "Contents._CommonContent.Scripts.UI.Widgets.FlashWidget"},
              "m_dummyView": {"ref": view_id, "component": "UI.Widgets.DummyView"},
              "m_startButton": widget(start, "ButtonWidget"),
              "m_weaponsWidget": {"ref": weapons_id, "component": "UI.Widgets.WeaponsWidget"},
              "m_continueButtonWidget": widget(proceed, "ButtonWidget")}
    fields.update({name: widget(n, cls) for name, (n, cls) in own.items()})
    fields["m_damagingObjectsSilhouetteWidget"] = widget(damaging, "UI.Widgets.SilhouetteWidget")
    fields["m_enemySilhouetteWidgets"] = [widget(e, "UI.Widgets.SilhouetteWidget") for e in enemies]
    return fields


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
    # The shop button of the weapon choice: the shop's own button widget (red point, tabs), whose close
    # notice gives the choice its buttons back.
    game_point = t.new_id()
    point = node(t, "RedPoint", [rect((1, 1), (48, 48), (-6, -6), pivot=(1, 1), cid=game_point), image(RED, "circle")])
    shop = button(t, "GameShopButton", YELLOW, (220, 150), (60, 140), "SHOP", 48, anchor=(0, 0), pivot=(0, 0),
                  widget="UI.Widgets.ShopButtonWidget",
                  widget_fields={"m_redPointRectTransform": ref(game_point), "m_activeShopTabIndexes": [0, 1]},
                  children=[point])
    start = button(t, "GameStartButton", GREEN, (600, 200), (0, 140), "FIGHT!", 88, anchor=(0.5, 0), pivot=(0.5, 0),
                   active=False)
    proceed = button(t, "GameContinueButton", GREEN, (640, 200), (0, 140), "CONTINUE", 80, anchor=(0.5, 0),
                     pivot=(0.5, 0), active=False)
    # The HUD's buttons come and go with the panel animation (faded and scaled), so a hide is seen as one.
    for b in (shop, start, proceed, exit_button):
        anim = t.new_id()
        b["components"] += animated(anim)
        for c in b["components"]:
            if c["class"] in ("ButtonWidget", "UI.Widgets.ShopButtonWidget"):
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
    stars, stars_id = star_bar(t)
    wardrobe, wardrobe_id = wardrobe_widget(t)
    weapons_id = t.new_id()
    weapons = {"template": "UI/WeaponsWidget", "id": weapons_id, "name": "WeaponsWidget"}
    content = node(t, "Content", [stretch()] + animated(content_anim),
                   [view, row_slot, settings, exit_button] + enemies + [damaging, hint_slot, shop, start, proceed,
                                                                         stars, confetti])
    content["children"].append(weapons)
    # Over the weapon choice, whose hidden cards would take the taps meant for the wardrobe's buttons.
    content["children"].append(wardrobe)
    content["children"].append(flash)
    fields = hud_fields(content_anim, (rows_id, "Korvo.Modules.LevelsZone.UI.SublevelsWidget"), flash_id, view_id, start,
                        weapons_id, proceed, {"m_shopButtonWidget": (shop, "UI.Widgets.ShopButtonWidget"),
                                              "m_exitButton": (exit_button, "ButtonWidget")}, damaging, enemies)
    fields.update({"m_accuracyWidget": ref(stars_id),
                   "m_wardrobeWidget": ref(wardrobe_id),
                   "m_confettiParticleSystem": ref(confetti_id),
                   "m_settings": ref(settings_id),
                   "m_guide": [ref(hint_slot["id"])]})
    root = node(t, "GamePanel", [stretch(), comp("UI.Panels.GamePanel", fields)], [content], nid=root_id)
    return t.to_json(root)


def projection_prompt(t):
    """The ghost prompt of the event's HUD: "HINT" for a video (with a play badge and a pulsing sparkle) or,
    once watched in this event level, for free; starts hidden."""
    anim, ads_btn, free_btn, ps_id = t.new_id(), t.new_id(), t.new_id(), t.new_id()
    badge = icon(t, "VideoBadge", "icn-play", WHITE, 56, (-150, 0))
    ads = button(t, "HintVideoButton", BLUE, (420, 130), (0, 0), "HINT", 56, button_id=ads_btn, children=[badge])
    free = button(t, "HintFreeButton", GREEN, (420, 130), (0, 0), "HINT", 56, button_id=free_btn)
    ads_group = node(t, "VideoOffer", [rect(size=(420, 130))], [ads])
    free_group = node(t, "FreeOffer", [rect(size=(420, 130))], [free], active=False)
    sparkle = node(t, "Sparkle", [rect(size=(10, 10)),
                                  comp("Engine.ParticleSystem", {
                                      "m_main": {"duration": 1.0, "loop": True, "playOnAwake": False,
                                                 "startLifetime": {"min": 0.6, "max": 1.0},
                                                 "startSize": {"min": 10, "max": 18},
                                                 "startSpeed": {"min": 120, "max": 220}},
                                      "m_emission": {"rateOverTime": {"min": 14, "max": 14}},
                                      "m_shape": {"shapeType": "Sphere", "radius": 150}}, cid=ps_id)], active=False)
    fields = {"m_uiPanelAnimator": {"m_animator": ref(anim), "m_showConfig": {"m_useScale": True},
                                    "m_hideConfig": {"m_useScale": True}},
              "m_adsButton": ref(ads_btn), "m_freeButton": ref(free_btn), "m_adsObject": ref(ads_group["id"]),
              "m_freeObject": ref(free_group["id"]), "m_particleSystem": ref(ps_id)}
    return node(t, "ProjectionPrompt", [rect(anchor=(0.5, 0), size=(420, 130), pos=(0, 420), pivot=(0.5, 0))] +
                animated(anim) + [comp("Korvo.Modules.GameEvent.UI.Widgets.ProjectionPromptWidget", fields)],
                [sparkle, ads_group, free_group])


def event_game_panel():
    """The event's HUD: the game panel's weapon choice, pose overlay, start and continue buttons and sub-level
    row (the event's), the ghost prompt over the choice and a to-map button where the exit button sits; no shop
    button, no coins."""
    t = Template("630a4e04a056d45ddbad333211e4bab4", "GameEventGamePanel", "UI/GameEventGamePanel")
    root_id, content_anim, rows_id, flash_id, view_id = (t.new_id() for _ in range(5))
    to_map = button(t, "EventToMapButton", RED, (132, 132), (-40, -60), sprite="circle", anchor=(1, 1), pivot=(1, 1),
                    children=[icon(t, "Map", "icn-cross", WHITE, 72)], active=False)
    rows = {"template": "UI/GameEventSublevelsWidget", "id": rows_id, "name": "GameEventSublevelsWidget"}
    row_slot = node(t, "SublevelsRow", [rect(anchor=(0.5, 1), size=(720, 140), pos=(0, -130))])
    row_slot["children"] = [rows]
    enemies = [silhouette(t, "EnemySilhouette%d" % (i + 1), (-40 - i * 196, -240)) for i in range(4)]
    damaging = silhouette(t, "DamagingObjectsSilhouette", (-40, -436), 150)
    start = button(t, "GameStartButton", GREEN, (600, 200), (0, 140), "FIGHT!", 88, anchor=(0.5, 0), pivot=(0.5, 0),
                   active=False)
    proceed = button(t, "GameContinueButton", GREEN, (640, 200), (0, 140), "CONTINUE", 80, anchor=(0.5, 0),
                     pivot=(0.5, 0), active=False)
    for b in (start, proceed, to_map):
        anim = t.new_id()
        b["components"] += animated(anim)
        for c in b["components"]:
            if c["class"] == "ButtonWidget":
                c["fields"]["m_uiPanelAnimator"] = {"m_animator": ref(anim), "m_showConfig": {"m_useScale": True},
                                                   "m_hideConfig": {"m_useScale": True}}
    view = node(t, "DummyView", [stretch(), comp("UI.Widgets.DummyView", {"m_viewReference": "UI/DummyViewMarker",
                                                                        "m_viewParentTransform": ref(view_id)})],
                nid=view_id)
    prompt = projection_prompt(t)
    flash = {"template": "UI/FlashWidget", "id": flash_id, "name": "FlashWidget"}
    weapons_id = t.new_id()
    weapons = {"template": "UI/WeaponsWidget", "id": weapons_id, "name": "WeaponsWidget"}
    content = node(t, "Content", [stretch()] + animated(content_anim),
                   [view, row_slot, to_map] + enemies + [damaging, start, proceed, prompt])
    content["children"].append(weapons)
    content["children"].append(flash)
    fields = hud_fields(content_anim, (rows_id, "Korvo.Modules.GameEvent.UI.Widgets.GameEventSublevelsWidget"),
                        flash_id, view_id, start, weapons_id, proceed,
                        {"m_toMapButtonWidget": (to_map, "ButtonWidget"),
                         "m_promptWidget": (prompt, "Korvo.Modules.GameEvent.UI.Widgets.ProjectionPromptWidget")},
                        damaging, enemies)
    root = node(t, "GameEventGamePanel", [stretch(), comp("Korvo.Modules.GameEvent.UI.Panels.GameEventGamePanel", fields)],
                [content], nid=root_id)
    return t.to_json(root)


# ---- The weapon choice ----

WEAPON_BUTTON = 300
METAL = "#6B7785"  # the weapons' metal grey
WEAPON_SPRITES = ["icn-weapon-nails-axe-1", "icn-weapon-nails-short-pair", "icn-weapon-nails-middle-shieldsuitcase-1"]


def weapon_button_node(t, name, pos=(0, 0)):
    """One weapon button: rarity background and second background, the set's icon (and the ad icon over the ad
    badge), the bonus badge with two effect icons, the price tag and the first-posing hint."""
    bid, face_anim, root = t.new_id(), t.new_id(), t.new_id()
    bg, bg2, ico, ico_ad, ad_group, badge, fx1, fx2, price_group, price, guide = (t.new_id() for _ in range(11))
    face = node(t, "Face", [stretch(), comp("Engine.Animator", cid=face_anim),
                            comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": BUTTON_CLICK})], [
        node(t, "Background", [stretch(), image("#DDF1FF", "bg-weapon-common", raycast=True, cid=bg)]),
        node(t, "Background2", [stretch(), image(WHITE, "bg-weapon-common", cid=bg2)], active=False),
        node(t, "Icon", [rect(size=(180, 180)), image(METAL, WEAPON_SPRITES[0], cid=ico)]),
        node(t, "AdGroup", [rect((0.5, 1), (200, 70), (0, -10), pivot=(0.5, 1)), image(GREEN, "rounded-rect")],
             [icon(t, "Video", "icn-play", WHITE, 56, pos=(-50, 0)), label(t, "Caption", "FREE", SMALL, pos=(30, 0),
                                                                           size_box=(110, 60))],
             active=False, nid=ad_group),
        node(t, "AdIcon", [rect(size=(160, 160), pos=(0, -20)), image(METAL, WEAPON_SPRITES[0], cid=ico_ad)],
             active=False),
        node(t, "BonusBadge", [rect((1, 1), (120, 70), (-10, -10), pivot=(1, 1)),
                               image(WHITE, "badge-effect-one", cid=badge)], [
            node(t, "Effect1", [rect(size=(50, 50), pos=(-25, 0)), image(WHITE, "icn-effect-break-shield", cid=fx1)]),
            node(t, "Effect2", [rect(size=(50, 50), pos=(25, 0)), image(WHITE, "icn-effect-break-sword", cid=fx2)],
                 active=False),
        ], active=False),
        node(t, "PriceGroup", [rect((0.5, 0), (240, 70), (0, 10), pivot=(0.5, 0)), image(COUNTER_BACK, "rounded-rect")],
             [label(t, "Price", "100", SMALL, cid=price)], active=False, nid=price_group),
        node(t, "Guide", [rect((0.5, 1), (280, 60), (0, 70), pivot=(0.5, 0)), image(DIM, "rounded-rect")],
             [label(t, "Hint", "DRAG TO POSE", 28)], active=False, nid=guide),
    ])
    preview_anim, preview_holder = t.new_id(), t.new_id()
    preview = node(t, "Preview", [rect(size=(260, 260)), comp("Engine.Animator", cid=preview_anim),
                                  comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": "UI/WeaponPreview"})],
                   [node(t, "Holder", [rect(size=(10, 10)),
                                       comp("Modules.Core.Modules.Scripts.UI.UI3DObject", cid=preview_holder)])])
    face["children"].insert(3, preview)
    fields = {"m_button": ref(bid), "m_targetAnimator": ref(face_anim), "m_clickTrigger": "click",
              "m_iconImage": ref(ico), "m_iconAdImage": ref(ico_ad), "m_adGroupRectTransform": ref(ad_group),
              "m_bgImage": ref(bg), "m_bg2Image": ref(bg2), "m_bonusEffect": ref(badge),
              "m_effects": [ref(fx1), ref(fx2)], "m_defaultBgSprite": "bg-weapon-common",
              "m_adBgSprite": "bg-weapon-rare", "m_albumItemsConfig": "967d00fef4dd396e68628e2b80e80d1c",
              "m_panelSelectRandomItem": "UI/WeaponRandomPick", "m_bonusEffectTips": "Configs/BonusEffectTips",
              "m_priceGroupRectTransform": ref(price_group), "m_priceText": ref(price),
              "m_priceTextFormat": "{0} <sprite index=0>", "m_guide": [ref(guide)],
              "m_ui3DObject": ref(preview_holder), "m_bonusProgressGiftAnimator": ref(preview_anim),
              "m_position3DModelWeaponAd": [0, -25, 0]}
    comps = [rect(size=(WEAPON_BUTTON, WEAPON_BUTTON), pos=pos), comp("Engine.UI.Button", cid=bid),
             comp("UI.Widgets.WeaponSelectButton", fields, cid=root),
             comp("Engine.UI.LayoutElement", {"m_preferredWidth": WEAPON_BUTTON, "m_preferredHeight": WEAPON_BUTTON})]
    return node(t, name, comps, [face]), root


def weapon_preview_controller():
    """A weapon button's 3D preview: it pops in on "show" and, on "rotate", turns about its upright axis."""
    size = lambda keys: [curve("", "scale.x", keys), curve("", "scale.y", keys), curve("", "scale.z", keys)]
    turn = [curve("Holder", "localEulerAngles.y", [[0, 0], [4, 360]])] + size([[0, 1]])
    return controller("3b7f0c5e9d2a4c61b8e4f7a2d5c9e013", "WeaponPreview", "UI/WeaponPreview", ["show", "rotate"],
                      "idle", [
                          state("idle", "PreviewIdle", 0, [], [on("show", "showing")]),
                          state("showing", "PreviewShow", 0.3, size([[0, 0], [0.2, 1.1], [0.3, 1]]), [after("shown")]),
                          state("shown", "PreviewShown", 0, size([[0, 1]]), [on("rotate", "turning"), on("show", "showing")]),
                          state("turning", "PreviewTurn", 4, turn, [on("show", "showing")], loop=True),
                      ])


# The previews are drawn diagonally across the button, grip at the lower left, this long in UI units.
PREVIEW_LENGTH = 230
PREVIEW_TURN = 45  # degrees about the screen's axis: a blade along +x then points to the upper right


def glb_box(path):
    """The box (min, max) of the "Intact" mesh of a hand item's glb (its vertices' accessor bounds), in the
    engine's frame: the model reader mirrors x."""
    with open(path, "rb") as f:
        data = f.read()
    length = struct.unpack("<I", data[12:16])[0]
    doc = json.loads(data[20:20 + length])
    intact = next((n for n in doc["nodes"] if n.get("name") == "Intact" and "mesh" in n), None)
    mesh = doc["meshes"][intact["mesh"]] if intact else doc["meshes"][0]
    lo, hi = [math.inf] * 3, [-math.inf] * 3
    for primitive in mesh["primitives"]:
        accessor = doc["accessors"][primitive["attributes"]["POSITION"]]
        lo = [min(a, b) for a, b in zip(lo, accessor["min"])]
        hi = [max(a, b) for a, b in zip(hi, accessor["max"])]
    return [-hi[0], lo[1], lo[2]], [-lo[0], hi[1], hi[2]]


def preview_guid(name):
    return hashlib.md5(("screengen:" + name).encode()).hexdigest()


def weapon_previews(root):
    """One preview template per weapon set of the shop (content/meta/shop/weaponsets): the set's first hand
    item's model without its broken pieces, scaled to PREVIEW_LENGTH along its longest side, turned across the
    button and centred on the holder. Path below `root` -> template."""
    items = {}
    for path in glob.glob(os.path.join(root, "fighters", "items", "*.template.json")):
        with open(path, encoding="utf-8") as f:
            tpl = json.load(f)
        model = next((c for c in tpl["root"].get("children", []) if "model" in c), None)
        if tpl.get("address") and model:
            items[tpl["address"]] = (model["model"], path.replace(".template.json", ".glb"))
    sets = {}
    for path in glob.glob(os.path.join(root, "fighters", "weaponsets", "*.asset.json")):
        with open(path, encoding="utf-8") as f:
            ws = json.load(f)
        sets[ws["guid"]] = ws["fields"]["m_handItemAssetReferences"]
    out = {}
    for path in sorted(glob.glob(os.path.join(root, "meta", "shop", "weaponsets", "*.asset.json"))):
        with open(path, encoding="utf-8") as f:
            shop_item = json.load(f)
        hands = sets.get(shop_item["fields"].get("m_weaponSet"), [])
        if not hands or hands[0] not in items:
            continue
        model, glb = items[hands[0]]
        lo, hi = glb_box(glb)
        extent = max(h - l for h, l in zip(hi, lo))
        k = PREVIEW_LENGTH / extent
        cx, cy, cz = ((h + l) / 2 for h, l in zip(hi, lo))
        a = math.radians(PREVIEW_TURN)
        px, py = cx * math.cos(a) - cy * math.sin(a), cx * math.sin(a) + cy * math.cos(a)
        name = "WeaponPreview_" + shop_item["name"].replace("WeaponSetShopItemConfig_", "")
        item = {"name": "Item", "layer": "UI", "position": [round(-k * px, 2) + 0.0, round(-k * py, 2) + 0.0, round(-k * cz, 2) + 0.0],
                "rotation": [0, 0, PREVIEW_TURN], "scale": [round(k, 2)] * 3, "model": model,
                "nodes": [{"path": "Broken", "active": False}]}
        tpl = {"guid": preview_guid(name), "name": name, "address": "UI/WeaponPreviews/" + name, "type": "template",
               "root": {"name": name, "layer": "UI", "children": [item]}}
        out[os.path.join("screens", "weapons", "previews", name + ".template.json")] = tpl
    return out


def weapon_button():
    t = Template("490de428e3974b81a568c82f47a6ee0a", "WeaponSelectButton", "UI/WeaponSelectButton")
    root, _ = weapon_button_node(t, "WeaponSelectButton")
    return t.to_json(root)


def weapons_widget():
    t = Template("95c45f3d0d154ffa8dd6677fd3a88d84", "WeaponsWidget", "UI/WeaponsWidget")
    root_id, anim, layout, finger, finger_anim = (t.new_id() for _ in range(5))
    buttons, ids = [], []
    for i in range(3):
        b, bid = weapon_button_node(t, "WeaponSelectButton" + str(i + 1))
        buttons.append(b)
        ids.append(ref(bid))
    row = node(t, "Buttons", [rect((0.5, 0), (1020, WEAPON_BUTTON), (0, 440), pivot=(0.5, 0)),
                              comp("Engine.UI.HorizontalLayoutGroup", {"m_spacing": 30, "m_childAlignment": "MiddleCenter",
                                                                      "m_childControlWidth": False,
                                                                      "m_childControlHeight": False,
                                                                      "m_childForceExpandWidth": False,
                                                                      "m_childForceExpandHeight": False}, cid=layout)],
               buttons)
    tutor = node(t, "TutorFingerTap", [rect(size=(160, 160)), comp("Engine.Animator", cid=finger_anim),
                                       comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": "UI/TutorFinger"}),
                                       comp("TutorFingerTap", {"m_animator": ref(finger_anim)}, cid=finger)],
                 [node(t, "Ring", [stretch(), image("#FFFFFFCC", "ring")]),
                  node(t, "Tip", [rect(size=(70, 70)), image(BLUE, "circle")])])
    title = label(t, "Title", "CHOOSE YOUR WEAPON", 56, size_box=(1000, 80), pos=(0, 350))
    root = node(t, "WeaponsWidget", [stretch()] + animated(anim) + [
                                     comp("UI.Widgets.WeaponsWidget",
                                          {"m_uiPanelAnimator": {"m_animator": ref(anim)},
                                           "m_tutorFingerTap": ref(finger), "m_buttonsLayoutGroup": ref(layout),
                                           "m_weaponSelectButtons": ids,
                                           "m_albumItemsConfig": "967d00fef4dd396e68628e2b80e80d1c",
                                           "m_placement": "get_uberweapon"})],
                [node(t, "Bottom", [rect((0.5, 0), (1080, 900), (0, 0), pivot=(0.5, 0))], [row, title]), tutor],
                nid=root_id)
    return t.to_json(root)


def weapon_random_pick():
    """The random pick over a weapon button: one window flickering weapon icons, or a reel of three."""
    t = Template("c67856c9c5464dd3bfc7d9244a5e2c0f", "WeaponRandomPick", "UI/WeaponRandomPick")
    root_id, bg, window, ico_random, lock, reel, current = (t.new_id() for _ in range(7))
    reel_images = [t.new_id() for _ in range(3)]
    reel_node = node(t, "Roulette", [rect(size=(230, 690))], [
        node(t, "Item" + str(i + 1), [rect(size=(230, 230), pos=(0, 230 - 230 * i)),
                                       image(WHITE, WEAPON_SPRITES[i], cid=reel_images[i])]) for i in range(3)
    ], nid=reel)
    root = node(t, "WeaponRandomPick", [stretch(), comp("UI.Widgets.AnimationSelectRandomItem", {
        "m_background": ref(bg), "m_panelShowWeaponSprites": ref(window), "m_iconRandom": ref(ico_random),
        "m_lockPanel": ref(lock), "m_weaponSprites": WEAPON_SPRITES,
        "m_randomImageWeapons": [ref(i) for i in reel_images], "m_currentImageWeapons": ref(reel_images[1]),
        "m_rouletteContent": ref(reel), "m_endYPosition": 0}, cid=root_id)], [
        node(t, "Background", [stretch(), image(WHITE, "bg-weapon-common", cid=bg)]),
        node(t, "Window", [rect(size=(230, 230)), image(WHITE, WEAPON_SPRITES[0], cid=window)]),
        node(t, "RandomIcon", [rect((1, 1), (70, 70), (-10, -10), pivot=(1, 1)), image(YELLOW, "icn-star", cid=ico_random)]),
        node(t, "Lock", [stretch(), image(DIM, "rounded-rect", cid=lock)]),
        node(t, "Mask", [rect(size=(230, 230)), comp("Engine.UI.RectMask2D")], [reel_node]),
    ])
    return t.to_json(root)



# ---- The game event's screens ----

EVENT_ORANGE = "#F2994A"
EVENT_NIGHT = "#1B2A49"
EVENT_RESULT_GUID = "c9e744ed571f44f439c4dfe17abc3dd1"
EVENT_GIFT_GUID = "381fcb82c857e4aa08e71a95e464f4a0"
EVENT_START_GUID = "13d142cf18f3c45b1b096d07225db376"
EVENT_MAP_GUID = "879e8e849538a4483a7a2b8ed69e94cb"
EVENT_LOSE_GUID = "1b5ec7e56c877439ba0474ab8f62791c"
EVENT_REVIEW_GUID = "392ef49cf8de24ceaa0440e2c2659d9e"
EVENT_BALLOON_GUID = "46d2b56378d94a8dadb40ce0330f4176"
EVENT_STEP_MATERIALS = [("MapStepLocked", "1af92b19935e4b0fae79ffa68d9e842d", "#8A94A6"),
                        ("MapStepCurrent", "bbb2e7c370b64f66bc78e63952746280", YELLOW),
                        ("MapStepDone", "e865a3d568bb4bd784401cbd3a17c900", GREEN)]
EVENT_ICON_MATERIALS = [("MapIconWeapon", "a8d90cb96365446284bbbb0036918512", "#6B7785"),
                        ("MapIconSkin", "91f114e82a4b4e26a9b243cf5823ac2d", "#EB5FA8")]
EVENT_PERSON = "Fighters/Persons/Person_girl_3"
EVENT_STEPS = 3
EVENT_PKG = "Korvo.Modules.GameEvent.UI."


def derived(path, guid, name, address, edit):
    """A template made from another committed template of ours (read from content/): the copy gets its own
    identity and `edit` changes it in place."""
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    with open(os.path.join(root, path), encoding="utf-8") as f:
        source = json.load(f)
    out = {"guid": guid, "name": name, "address": address, "type": "template", "root": source["root"]}
    out["root"]["name"] = name
    edit(out["root"])
    return out


def find_node(n, name):
    if n.get("name") == name:
        return n
    for child in n.get("children", []):
        found = find_node(child, name)
        if found:
            return found
    return None


def event_result_panel():
    """The game's result panel as the event's: its title, level number and coin pendulum, one queue each."""
    def edit(root):
        keep = ("Dim", "Rays", "UI3DHolder", "TitleWidget", "LevelWidget", "CurrencyPendulumWidget")
        root["children"] = [c for c in root["children"] if c["name"] in keep]
        panel = root["components"][1]
        fields = panel["fields"]
        panel["class"] = EVENT_PKG + "Panels.GameEventResultPanel"
        panel["fields"] = {"m_layerOrder": fields["m_layerOrder"], "m_animators": fields["m_animators"],
                           "m_raysRectTransform": fields["m_raysRect"],
                           "m_resultWidgetQueues": [{"m_resultWidgetItems": [ref(13)]}, {"m_resultWidgetItems": [ref(20)]},
                                                    {"m_resultWidgetItems": [ref(62)]}]}
        pendulum = find_node(root, "CurrencyPendulumWidget")
        pendulum["name"] = "GameEventCurrencyPendulumWidget"
        pendulum["components"][1]["class"] = EVENT_PKG + "Widgets.GameEventCurrencyPendulumWidget"
        # The event's result leaves the pendulum at its size: no graph that shrinks it and gives it back.
        pendulum["components"] = [c for c in pendulum["components"]
                                  if c["class"] not in ("Engine.Animator", "Korvo.Core.UI.AnimatorControllerSource")]
    return derived("gamecore/results/ResultPanel.template.json", EVENT_RESULT_GUID, "GameEventResultPanel",
                   "UI/GameEventResultPanel", edit)


def event_lose_panel():
    """The game's lose panel as the event's, titled for the event level."""
    def edit(root):
        root["components"][1]["class"] = EVENT_PKG + "Panels.GameEventLosePanel"
        title = find_node(root, "Title")
        for c in title["components"]:
            if c["class"] == "Engine.UI.Text":
                c["fields"]["m_text"] = "CUP LEVEL LOST"
    return derived("gamecore/results/CustomLosePanel.template.json", EVENT_LOSE_GUID, "GameEventLosePanel",
                   "UI/GameEventLosePanel", edit)


def event_review_panel():
    t = Template(EVENT_REVIEW_GUID, "GameEventReviewPanel", "UI/GameEventReviewPanel")
    root_id, dim_anim, window_anim, review_id, decline_id = (t.new_id() for _ in range(5))
    review = node(t, "ReviveButton", [rect(size=(600, 150), pos=(0, -60)), image(YELLOW, "rounded-rect", raycast=True),
                                      comp("Engine.UI.Button", cid=review_id)], [
        icon(t, "Play", "icn-play", "#7A4F00", 72, pos=(-200, 0)),
        label(t, "Label", "REVIVE", 60, size_box=(400, 120), pos=(40, 0)),
    ])
    decline = node(t, "NoThanksButton", [rect(size=(420, 110), pos=(0, -240)), image("#FFFFFF00", raycast=True),
                                         comp("Engine.UI.Button", cid=decline_id)],
                   [node(t, "Label", [stretch(), text("No thanks", 44, MID)])], active=False)
    body = window(t, window_anim, (880, 760), [
        label(t, "Title", "SECOND CHANCE", 64, DARK, size_box=(820, 100), pos=(0, 280)),
        label(t, "Message", "Watch a video to fight on", 40, MID, size_box=(800, 100), pos=(0, 130), bold=False),
        review, decline,
    ])
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((dim_anim, False), (window_anim, True)),
              "m_reviewButton": ref(review_id), "m_noThanksButton": ref(decline_id),
              "m_reviveLevelPlacement": "event_revive", "m_reviveLevelInterPlacement": "after_event_level_failed"}
    root = node(t, "GameEventReviewPanel", [stretch(), comp(EVENT_PKG + "Panels.GameEventReviewPanel", fields)],
                [dimmer(t, dim_anim), body], nid=root_id)
    return t.to_json(root)


def event_gift_panel():
    t = Template(EVENT_GIFT_GUID, "GameEventLevelGiftPanel", "UI/GameEventLevelGiftPanel")
    root_id, dim_anim, window_anim, title_id, person_id, weapon_id, holder_id, money_text, decline_id, decline_text = (
        t.new_id() for _ in range(10))
    money = button(t, "AdsMoneyButton", YELLOW, (600, 150), (0, -170), children=[
        icon(t, "Play", "icn-play", "#7A4F00", 72, pos=(-200, 0)),
        node(t, "Label", [rect(size=(400, 120), pos=(40, 0)), text("500", 60, cid=money_text), outline()]),
    ])
    skin = button(t, "AdsSkinButton", YELLOW, (600, 150), (0, -170), children=[
        icon(t, "Play", "icn-play", "#7A4F00", 72, pos=(-200, 0)),
        label(t, "Label", "GET IT", 60, size_box=(400, 120), pos=(40, 0)),
    ])
    claim = button(t, "ClaimButton", GREEN, (600, 150), (0, -170), "CLAIM", 64, active=False)
    decline = node(t, "NoThanksButton", [rect(size=(420, 110), pos=(0, -345)), comp("Engine.UI.Button", cid=decline_id),
                                         image("#FFFFFF00", raycast=True)],
                   [node(t, "Label", [stretch(), text("GET 100", 44, MID, cid=decline_text)])])
    shop = button(t, "ShopButton", BLUE, (150, 150), (-40, -40), sprite="circle", anchor=(1, 1), pivot=(1, 1),
                  children=[icon(t, "Bag", "icn-bag", WHITE, 80)], active=False)
    person = node(t, "PersonModel", [rect(size=(420, 420), pos=(0, 60)),
                                     comp("UI.CustomUI3DObject", cid=person_id, fields={"m_EulerAngles": [0, 180, 0]})])
    person["scale"] = [150, 150, 150]
    weapon = node(t, "WeaponModel", [rect(size=(420, 300)),
                                     comp("UI.CustomUI3DObject", cid=weapon_id, fields={"m_EulerAngles": [0, 90, 30]})])
    weapon["scale"] = [160, 160, 160]
    reward_icon = t.new_id()
    gift_holder = node(t, "GiftHolder", [rect(size=(420, 300), pos=(0, 120))], [
        weapon, node(t, "RewardIcon", [rect(size=(300, 300)), image(WHITE, cid=reward_icon)], active=False)],
        nid=holder_id)
    body = window(t, window_anim, (880, 900), [
        node(t, "Title", [rect(size=(820, 110), pos=(0, 360)), text("CUP REWARD", TITLE, DARK, cid=title_id)]),
        person, gift_holder, money, skin, claim, decline,
    ])
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((dim_anim, False), (window_anim, True)),
              "m_adsSkinButtonWidget": ref(widget_id(t, skin)), "m_adsMoneyButtonWidget": ref(widget_id(t, money)),
              "m_shopButtonWidget": ref(widget_id(t, shop)), "m_claimButtonWidget": ref(widget_id(t, claim)),
              "m_adsMoneyText": ref(money_text), "m_noThanksButton": ref(decline_id), "m_exitButtonText": ref(decline_text),
              "m_defaultMoneyTextFormat": "GET {0} <sprite index=0>",
              "m_personUi3DObject": ref(person_id), "m_weaponUi3DObject": ref(weapon_id),
              "m_bonusProgressGiftAnimator": ref(holder_id),
              "m_bigGoldModelReference": "ResultScreen/SmallGoldCoin",
              "m_titleText": ref(title_id), "m_titleName": "CUP REWARD", "m_bonusProgressGiftAnimatorDuration": 1.5,
              "m_rewardIcon": ref(reward_icon)}
    root = node(t, "GameEventLevelGiftPanel", [stretch(), comp(EVENT_PKG + "Panels.GameEventLevelGiftPanel", fields)],
                [dimmer(t, dim_anim), body, shop], nid=root_id)
    return t.to_json(root)


def event_start_panel():
    t = Template(EVENT_START_GUID, "GameEventStartPanel", "UI/GameEventStartPanel")
    root_id, dim_anim, window_anim, timer_id, person_id, start_id = (t.new_id() for _ in range(6))
    person = node(t, "Person", [rect(size=(420, 460), pos=(0, 40)),
                                comp("UI.CustomUI3DObject", cid=person_id, fields={"m_EulerAngles": [0, 180, 0]})])
    start = node(t, "EventStartButton", [rect(size=(600, 160), pos=(0, -330)), image(GREEN, "rounded-rect", raycast=True),
                                    comp("Engine.UI.Button", cid=start_id)], [label(t, "Label", "START", 72)])
    timer = node(t, "Timer", [rect(size=(420, 80), pos=(0, 300)), image(COUNTER_BACK, "rounded-rect")],
                 [node(t, "Time", [stretch(), text("0:00:00", 48, cid=timer_id), outline()])])
    body = window(t, window_anim, (880, 1000), [
        node(t, "Banner", [rect(size=(880, 150), pos=(0, 425)), image(EVENT_ORANGE, "rounded-rect")],
             [label(t, "Title", "THE CUP IS ON!", TITLE)]),
        timer, person,
        label(t, "Message", "Win the cup levels for prizes", 40, MID, size_box=(800, 70), pos=(0, -210), bold=False),
        start,
    ])
    fields = {"m_layerOrder": 2, "m_animators": panel_animators((dim_anim, False), (window_anim, True)),
              "m_startButton": ref(start_id), "m_timerText": ref(timer_id), "m_personUi3DObject": ref(person_id),
              "m_personAssetReference": EVENT_PERSON}
    root = node(t, "GameEventStartPanel", [stretch(), comp(EVENT_PKG + "Panels.GameEventStartPanel", fields)],
                [dimmer(t, dim_anim), body], nid=root_id)
    return t.to_json(root)


def event_material(name, guid, color):
    return {"guid": guid, "name": name, "address": "Event/" + name, "type": "material", "shader": "Engine/Unlit",
            "colors": {"_BaseColor": color}}


def mesh_node(t, name, mesh, material, pos, scale, rotation=None, children=None, nid=None, renderer_id=None):
    n = {"name": name, "id": nid if nid is not None else t.new_id(), "layer": "UI", "position": list(pos),
         "scale": list(scale)}
    if rotation:
        n["rotation"] = list(rotation)
    n["components"] = [comp("Engine.MeshFilter", {"m_mesh": mesh}),
                       comp("Engine.MeshRenderer", {"m_materials": [material]}, renderer_id)]
    if children:
        n["children"] = children
    return n


def event_map_steps(t):
    """The row of steps drawn by the UI's camera inside the map panel: flat discs rising to the right, each with
    its reward icons (off until the step's set-up) and the point its balloon shows at."""
    steps, ids = [], []
    for i in range(EVENT_STEPS):
        step_id, renderer_id, weapon_id, skin_id, anchor_id, controller_id = (t.new_id() for _ in range(6))
        x = (i - (EVENT_STEPS - 1) / 2) * 300
        y = -140 + i * 120
        weapon = mesh_node(t, "WeaponIcon", "Cube", "Event/MapIconWeapon", (0, 0.9, 0), (0.25, 1.2, 0.25),
                           rotation=(0, 0, 35), nid=weapon_id)
        weapon["active"] = False
        skin = mesh_node(t, "SkinIcon", "Sphere", "Event/MapIconSkin", (0, 0.9, 0), (0.7, 0.7, 0.7), nid=skin_id)
        skin["active"] = False
        anchor = {"name": "BalloonAnchor", "id": anchor_id, "layer": "UI", "position": [0, 1.6, 0]}
        # The step itself stays at unit scale (its looks scale it about 1); its slot gives it its size.
        step = mesh_node(t, "Step", "Cylinder", "Event/MapStepLocked", (0, 0, 0), (1, 1, 1),
                         children=[weapon, skin, anchor], nid=step_id, renderer_id=renderer_id)
        step["components"].append(comp(EVENT_PKG + "Map.MapStepController", {
            "m_stepRenderer": ref(renderer_id), "m_weaponSetIconTransform": ref(weapon_id),
            "m_personSkinIconTransform": ref(skin_id), "m_balloonAnchor": ref(anchor_id),
            "m_lockMaterial": "Event/MapStepLocked", "m_currentMaterial": "Event/MapStepCurrent",
            "m_prevMaterial": "Event/MapStepDone"}, cid=controller_id))
        step = {"name": "Step%d" % (i + 1), "id": t.new_id(), "layer": "UI", "position": [x, y, 0],
                "scale": [110, 22, 110], "children": [step]}
        steps.append(step)
        ids.append(controller_id)
    return steps, ids


def event_map_panel():
    t = Template(EVENT_MAP_GUID, "GameEventMapPanel", "UI/GameEventMapPanel")
    root_id, content_anim, map_id, map_comp, pointers_id, play_id, lighting_id = (t.new_id() for _ in range(7))
    steps, step_ids = event_map_steps(t)
    world = {"name": "Map", "id": map_id, "layer": "UI", "active": False, "rotation": [20, 0, 0],
             "components": [rect(size=(1000, 700), pos=(0, 40)),
                            comp(EVENT_PKG + "Map.MapController", {"m_mapStepControllers": [ref(i) for i in step_ids]},
                                 cid=map_comp)],
             "children": steps}
    close = button(t, "MapCloseButton", RED, (132, 132), (-40, -60), sprite="circle", anchor=(1, 1), pivot=(1, 1),
                   children=[icon(t, "Cross", "icn-cross", WHITE, 72)])
    play = node(t, "MapPlayButton", [rect((0.5, 0), (680, 200), (0, 140), pivot=(0.5, 0)),
                                  image(GREEN, "rounded-rect", raycast=True), comp("Engine.UI.Button", cid=play_id)],
                [label(t, "Label", "PLAY", 88)])
    pointers = node(t, "Balloons", [stretch(cid=pointers_id)])
    content = node(t, "Content", [stretch()] + animated(content_anim), [
        node(t, "Sky", [stretch(), image(EVENT_NIGHT, raycast=True)]),
        node(t, "Banner", [rect((0.5, 1), (760, 130), (0, -60), pivot=(0.5, 1)), image(EVENT_ORANGE, "rounded-rect")],
             [label(t, "Title", "CUP MAP", 76)]),
        world, pointers, close, play,
    ])
    fields = {"m_layerOrder": 1, "m_animators": panel_animators((content_anim, False)),
              "m_closeButtonWidget": ref(widget_id(t, close)), "m_playButton": ref(play_id),
              "m_mapController": {"ref": map_id, "component": EVENT_PKG + "Map.MapController"},
              "m_pointersParentRectTransform": ref(pointers_id),
              "m_mapStepRewardPointerAssetReference": "UI/MapStepRewardPointer",
              "m_lightningSceneLoader": ref(lighting_id)}
    root = node(t, "GameEventMapPanel", [stretch(), comp(EVENT_PKG + "Panels.GameEventMapPanel", fields),
                                         comp("Mono.Lighting.LightningSceneLoader",
                                              {"m_environmentSceneName": "Scene_Task"}, lighting_id),
                                         comp("Engine.UI.CanvasGroup")],
                [content], nid=root_id)
    return t.to_json(root)


def event_balloon():
    """A reward balloon: the reward's icon in a bubble pointing down at its step, and the state underneath."""
    t = Template(EVENT_BALLOON_GUID, "MapStepRewardPointer", "UI/MapStepRewardPointer")
    root_id, anim, bubble_id, icon_id, na_id, av_id, done_id, cur_id, ad_id = (t.new_id() for _ in range(9))
    bubble = node(t, "Bubble", [rect((0.5, 0), (200, 200), (0, 30), pivot=(0.5, 0), cid=bubble_id),
                                image(WHITE, "circle")], [
        node(t, "Tail", [rect((0.5, 0), (60, 60), (0, -22), pivot=(0.5, 0.5)), image(WHITE, "icn-pointer")]),
        node(t, "Icon", [rect(size=(150, 150)), image(WHITE, cid=icon_id)]),
    ])
    def state_node(name, nid, children):
        return node(t, name, [rect((0.5, 0), (240, 70), (0, -50), pivot=(0.5, 1), cid=nid)], children, active=False)
    states = [
        state_node("NotAvailable", na_id, [icon(t, "Lock", "icn-lock", WHITE, 56)]),
        state_node("Available", av_id, [node(t, "AdButton", [rect(size=(240, 70)), image(YELLOW, "rounded-rect", raycast=True),
                                                               comp("Engine.UI.Button", cid=ad_id)],
                                             [icon(t, "Play", "icn-play", "#7A4F00", 44, pos=(-70, 0)),
                                              label(t, "Label", "GET", 40, size_box=(130, 60), pos=(30, 0))])]),
        state_node("Complete", done_id, [icon(t, "Check", "icn-check", GREEN, 64)]),
        state_node("Current", cur_id, [node(t, "Badge", [rect(size=(200, 60)), image(EVENT_ORANGE, "rounded-rect")],
                                            [label(t, "Label", "PLAY", 36)])]),
    ]
    fields = {"m_uiPanelAnimator": {"m_animator": ref(anim)}, "m_uiAnimator": ref(anim), "m_adButton": ref(ad_id),
              "m_rewardIcons": [ref(icon_id)],
              "m_balloonsRectTransforms": [ref(bubble_id)],
              "m_notAvailableStateRectTransform": ref(na_id), "m_availableStateRectTransform": ref(av_id),
              "m_completeStateRectTransform": ref(done_id), "m_currentStateRectTransform": ref(cur_id),
              "m_stepRewardPlacement": "event_map_get_item"}
    # The show animation moves its own object: it runs on a child, so the balloon keeps the place it is given.
    visual = node(t, "Visual", [stretch(), comp("Engine.UI.CanvasGroup"), comp("Engine.Animator", cid=anim),
                                comp("Korvo.Core.UI.AnimatorControllerSource", {"m_controller": PANEL_ANIMATION})],
                  [bubble] + states)
    root = node(t, "MapStepRewardPointer", [rect((0, 0), (240, 240), pivot=(0.5, 0)),
                                            comp(EVENT_PKG + "Widgets.MapStepRewardPointer", fields)],
                [visual], nid=root_id)
    return t.to_json(root)


def event_button(t, widget_id_, mark_id, timer_id, timer_comp):
    """The menu's event button: a star on orange, the red point while no countdown runs, else the time left."""
    b = button(t, "GameEventButton", EVENT_ORANGE, (170, 170), (-40, 80), sprite="circle", anchor=(1, 0.5),
               pivot=(1, 0.5), children=[icon(t, "Cup", "icn-star", WHITE, 110)])
    b["children"].append(node(t, "RedPoint", [rect((1, 1), (56, 56), (-6, -6), pivot=(1, 1)),
                                              image(RED, "circle", cid=mark_id)]))
    b["children"].append(node(t, "Countdown", [rect((0.5, 0), (230, 56), (0, -6), pivot=(0.5, 1)),
                                               image(COUNTER_BACK, "rounded-rect")],
                              [node(t, "Time", [stretch(), text("00:00:00", 40, cid=timer_id), outline()],
                                    active=False)]))
    b["components"].append(comp(EVENT_PKG + "Widgets.TimerController",
                                {"m_imageRedPoint": ref(mark_id), "m_textTimer": ref(timer_id)}, timer_comp))
    return as_widget(b, widget_id_, EVENT_PKG + "Widgets.GameEventButtonWidget", {"m_timerController": ref(timer_comp)})


# ---- Output ----

FILES = {
    "screens/menu/CustomMenuPanel.template.json": menu_panel,
    "screens/game/GamePanel.template.json": game_panel,
    "screens/game/DummyViewMarker.template.json": dummy_view_marker,
    "screens/event/GameEventGamePanel.template.json": event_game_panel,
    "screens/panels/CustomCoinsPanel.template.json": coins_panel,
    "screens/panels/CoinsWriteOff.controller.json": coins_write_off_controller,
    "screens/panels/OfferWatchAdPanel.template.json": offer_panel,
    "screens/panels/StarsBagPanel.template.json": stars_bag_panel,
    "screens/settings/SettingsPanel.template.json": settings_panel,
    "screens/settings/SettingsPanelModule.template.json": settings_module,
    "screens/settings/SettingsPanelModule.config.json": settings_config,
    "screens/settings/SettingsPanelInstaller.config.json": settings_installer,
    "screens/wheel/CustomFortuneWheelPanel.template.json": wheel_panel,
    "screens/wheel/FortuneWheel.controller.json": wheel_controller,
    "screens/wheel/FortuneWheelPanel.template.json": framework_wheel_panel,
    "screens/wheel/WheelPrize.controller.json": prize_controller,
    "screens/wheel/WheelSkinPrize.controller.json": skin_prize_controller,
    "screens/wheel/FortuneWheelModule.template.json": wheel_module,
    "screens/wheel/FortuneWheelModule.config.json": wheel_config,
    "screens/wheel/FortuneWheelInstaller.config.json": wheel_installer,
    "screens/wheel/FortuneWheelValidator.config.json": wheel_validator,
    "meta/wheel/WheelGiftConfigs.config.json": wheel_configs,
    "meta/wheel/WheelSkinsAlbum.config.json": skins_album,
    "modules/rewards/CoinsRewardsResources.config.json": coins_table,
    "screens/bonus/BigGoldHeap.template.json": big_gold_heap,
    "screens/bonus/BonusLevelAnnouncerPanel.template.json": bonus_announcer_panel,
    "screens/bonus/BonusLevelGiftPanel.template.json": bonus_gift_panel,
    "screens/choose/ChoosePersonPanel.template.json": choose_person_panel,
    "screens/widgets/FlashWidget.template.json": flash_widget,
    "screens/widgets/LevelTaskWidget.template.json": level_task_widget,
    "screens/widgets/LevelTaskCurtain.controller.json": curtain_controller,
    "screens/widgets/TutorFingerTap.template.json": tutor_finger,
    "screens/widgets/TutorFinger.controller.json": finger_controller,
    "screens/bonus/BonusAnnouncerMessage.controller.json": announcer_message_controller,
    "screens/weapons/WeaponSelectButton.template.json": weapon_button,
    "screens/weapons/WeaponPreview.controller.json": weapon_preview_controller,
    "screens/weapons/WeaponsWidget.template.json": weapons_widget,
    "screens/weapons/WeaponRandomPick.template.json": weapon_random_pick,
    "screens/event/GameEventResultPanel.template.json": event_result_panel,
    "screens/event/GameEventLosePanel.template.json": event_lose_panel,
    "screens/event/GameEventReviewPanel.template.json": event_review_panel,
    "screens/event/GameEventLevelGiftPanel.template.json": event_gift_panel,
    "screens/event/GameEventStartPanel.template.json": event_start_panel,
    "screens/event/GameEventMapPanel.template.json": event_map_panel,
    "screens/event/MapStepRewardPointer.template.json": event_balloon,
}
for _name, _guid, _color in EVENT_STEP_MATERIALS + EVENT_ICON_MATERIALS:
    FILES["screens/event/%s.material.json" % _name] = (lambda n=_name, g=_guid, c=_color: event_material(n, g, c))


for _name, _guid, _wheels in WHEEL_SETS:
    FILES["meta/wheel/%s.config.json" % _name] = (lambda n=_name, g=_guid, w=_wheels: wheel_set(n, g, w))
for _i, (_skin, _open) in enumerate(WHEEL_SKINS):
    FILES["meta/wheel/WheelSkinAlbumItem_%d.config.json" % _i] = (lambda i=_i, g=_skin, o=_open: skins_album_entry(i, g, o))
for _value, _guid in WHEEL_COINS:
    FILES["modules/rewards/coins_%d.config.json" % _value] = (lambda v=_value, g=_guid: coins_reward("coins_%d" % v, g, v))
for _name, _guid in PLACEHOLDERS.items():
    FILES["modules/rewards/%s.config.json" % _name] = (lambda n=_name, g=_guid: coins_reward(n, g, 0))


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


def generate(files, root, check, tool, render=None):
    """Writes each file of `files` (path below `root` -> maker) whose content differs; with `check` only lists
    them. Returns the exit status: 1 when `check` found a stale file. `render` turns a file's value into its text
    (default: dump); the other content generators written in Python share this loop."""
    stale = []
    for rel, make in files.items():
        path = os.path.join(root, rel)
        want = (render or dump)(make()) + "\n"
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
    files = dict(FILES)
    for rel, value in weapon_previews(root).items():
        files[rel] = lambda value=value: value
    return generate(files, root, check, "screengen")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
