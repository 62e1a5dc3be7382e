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



# ---- The shop screen ----
# The game's shop screen, the start panel of "ShopModule": its guid is the one the game's panel table names.
SHOP_PANEL_GUID = "f9f96188361c546bcb2aeb68379510af"
GREEN, YELLOW, BLUE, RED, GREY = "#27AE60", "#F2C94C", "#2F80ED", "#EB5757", "#BDBDBD"
WHITE, DARK, SKY = "#FFFFFF", "#333333", "#DDF1FF"
OUTLINE = {"class": "Engine.UI.Outline", "fields": {"m_effectColor": "#00000080", "m_effectDistance": 5}}
# The grid: three cells a row in a 1000-wide view.
GRID_W, GRID_H, CELL_SIZE, CELL_GAP = 1000, 620, 300, 30


class Ids:
    """Local ids of one template, handed out in order."""

    def __init__(self, start=1):
        self.n = start - 1

    def __call__(self):
        self.n += 1
        return self.n


def ref(i):
    return {"ref": i}


def box(size=(0, 0), position=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None, cid=None):
    c = {"class": "Engine.UI.RectTransform", "fields": {
        "m_anchorMin": list(anchor), "m_anchorMax": list(anchor_max or anchor), "m_pivot": list(pivot),
        "m_anchoredPosition": list(position), "m_sizeDelta": list(size)}}
    if cid is not None:
        c["id"] = cid
    return c


def fill(cid=None):
    return box(anchor=(0, 0), anchor_max=(1, 1), cid=cid)


def picture(sprite, colour, raycast=False, cid=None):
    f = {"m_color": colour, "m_raycastTarget": raycast}
    if sprite:
        f = {"m_sprite": sprite, **f}
    c = {"class": "Engine.UI.Image", "fields": f}
    if cid is not None:
        c["id"] = cid
    return c


def words(value, size, colour=WHITE, cid=None, outline=True):
    c = {"class": "Engine.UI.Text", "fields": {"m_text": value, "m_fontSize": size, "m_fontStyle": "Bold",
                                               "m_alignment": "MiddleCenter", "m_color": colour,
                                               "m_raycastTarget": False}}
    if cid is not None:
        c["id"] = cid
    return [c, OUTLINE] if outline else [c]


def item(name, components, children=(), nid=None, active=True, scale=None):
    n = {"name": name, "layer": "UI"}
    if nid is not None:
        n["id"] = nid
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = scale
    n["components"] = components
    if children:
        n["children"] = list(children)
    return n


def push_button(ids, name, colour, size, position, children, button_id=None, sprite="rounded-rect",
                anchor=(0.5, 0.5), active=True):
    """A plain button on a coloured face (the screen switches its buttons itself)."""
    bid = button_id or ids()
    return item(name, [box(size, position, anchor), {"class": "Engine.UI.Button", "id": bid}],
                [item("Face", [fill(), picture(sprite, colour, raycast=True)], children)], active=active)


def cell_template(kind):
    """A page of cells: the grid, its first child the hidden cell every other cell is cloned from."""
    ids = Ids()
    root, grid = ids(), ids()
    name = {"weapon": "WeaponSetShopGrid", "skin": "PersonSkinShopGrid"}[kind]
    cell_class = {"weapon": "Korvo.Modules.Shop.Ui.WeaponSetShopElement",
                  "skin": "Korvo.Modules.Shop.Ui.PersonSkinShopElement"}[kind]
    grid_class = {"weapon": "Korvo.Modules.Shop.Ui.WeaponSetShopGridElement",
                  "skin": "Korvo.Modules.Shop.Ui.PersonSkinShopGridElement"}[kind]
    view, icon, cover, locked, owned, back_img, sel, used, price, price_text, tap = (ids() for _ in range(11))
    tips = guid("BonusEffectTips")
    body = item("View", [fill()], [
        # The highlight: a yellow frame standing out round the cell, behind its face.
        item("Selected", [box((CELL_SIZE + 24, CELL_SIZE + 24)), picture("rounded-rect", YELLOW)], nid=sel),
        item("Locked", [fill(), picture("rounded-rect", "#9AA8B8")], nid=locked),
        item("Owned", [fill(), picture("rounded-rect", WHITE, cid=back_img)], nid=owned),
        item("Icon", [box((CELL_SIZE - 60, CELL_SIZE - 60)), picture("", WHITE, cid=icon)]),
        item("Cover", [fill()], [item("Lock", [box((90, 90), (0, 0)), picture("icn-lock", "#FFFFFFE0")])], nid=cover),
        item("InUse", [box((84, 84), (-14, -14), (1, 1), (1, 1)), picture("circle", GREEN)],
             [item("Check", [box((56, 56)), picture("icn-check", WHITE)])], nid=used),
        item("Price", [box((CELL_SIZE - 40, 60), (0, 20), (0.5, 0), (0.5, 0)), picture("rounded-rect", DARK)],
             [item("Text", [fill()] + words("0", 40, cid=price_text))], nid=price),
    ], nid=view)
    curve = {"keys": [{"time": 0, "value": 0}, {"time": 0.7, "value": 1.15}, {"time": 1, "value": 1}]}
    cell = item("Cell", [
        box((CELL_SIZE, CELL_SIZE)), {"class": "Engine.UI.CanvasGroup", "fields": {"m_alpha": 1}},
        picture("", "#00000000", raycast=True), {"class": "Engine.UI.Button", "id": tap},
        {"class": cell_class, "fields": {
            "m_view": ref(view), "m_icons": [ref(icon)], "m_hideIcon": ref(cover), "m_lockedBackground": ref(locked),
            "m_background": ref(owned), "m_backgroundImage": ref(back_img), "m_selected": [ref(sel)],
            "m_equiped": ref(used), "m_showIconDuration": 0.25, "m_showIconCurve": curve,
            "m_priceDummy": ref(price), "m_priceCount": ref(price_text), "m_bonusEffectTips": tips,
            "m_selectButton": ref(tap)}}], [body], active=False)
    page = item(name, [
        box((GRID_W, GRID_H), (0, 0), (0.5, 1), (0.5, 1)),
        {"class": "Engine.UI.GridLayoutGroup", "id": grid, "fields": {
            "m_padding": {"left": 20, "right": 20, "top": 20, "bottom": 20}, "m_childAlignment": "UpperCenter",
            "m_cellSize": [CELL_SIZE, CELL_SIZE], "m_spacing": [CELL_GAP, CELL_GAP], "m_constraint": "FixedColumnCount",
            "m_constraintCount": 3}},
        {"class": "Engine.UI.ContentSizeFitter", "fields": {"m_verticalFit": "PreferredSize"}},
        {"class": "Engine.UI.LayoutElement", "fields": {"m_minHeight": GRID_H}},
        {"class": grid_class, "fields": {"m_gridLayoutGroup": ref(grid), "m_cellAppearanceFirstDelay": 0.5,
                                         "m_cellAppearanceDelay": 0.1}}], [cell], nid=root)
    return {"guid": guid(name), "name": name, "address": "UI/Shop/" + name, "type": "template", "root": page}


def tab_button(ids, name, caption, x, tab_id):
    sel, unsel, ind, bid = ids(), ids(), ids(), ids()
    return item(name, [box((380, 120), (x, 0)), {"class": "Engine.UI.Button", "id": bid},
                       picture("", "#00000000", raycast=True),
                       {"class": "Korvo.Modules.Shop.Ui.ShopTabElement", "id": tab_id, "fields": {
                           "m_select": ref(sel), "m_unselect": ref(unsel), "m_indicator": ref(ind),
                           "m_tabButton": ref(bid)}}],
                [item("Selected", [fill(), picture("rounded-rect", BLUE)],
                      [item("Label", [fill()] + words(caption, 48))], nid=sel),
                 item("Unselected", [fill(), picture("rounded-rect", GREY)],
                      [item("Label", [fill()] + words(caption, 44))], nid=unsel),
                 item("Indicator", [box((40, 40), (-6, -6), (1, 1), (1, 1)), picture("circle", RED)], nid=ind)])


def shop_panel():
    ids = Ids()
    root, controller, panel = ids(), ids(), ids()
    tab0, tab1, left, right = ids(), ids(), ids(), ids()
    row, scroll0, scroll1, catcher, pages = ids(), ids(), ids(), ids(), ids()
    coins_holder, ads_random_holder, ads_holder, close = ids(), ids(), ids(), ids()
    random_price, buy_coins, red_point = ids(), ids(), ids()
    view3d, view2d, holder3d, icon2d = ids(), ids(), ids(), ids()
    close_btn = push_button(ids, "ShopCloseButton", RED, (132, 132), (40, -60),
                            [item("Cross", [box((80, 80)), picture("icn-cross", WHITE)])], button_id=close,
                            sprite="circle", anchor=(0, 1))
    close_btn["components"][0]["fields"]["m_pivot"] = [0, 1]
    # Beside the close button, clear of the coin counter at the top right.
    title = item("Title", [box((300, 110), (200, -70), (0, 1), (0, 1))] + words("SHOP", 80, DARK, outline=False))
    preview = item("Preview", [box((1000, 560), (0, -250), (0.5, 1), (0.5, 1)), picture("rounded-rect", "#FFFFFF99")], [
        item("Model", [fill()], [
            item("Holder", [box((10, 10), (0, -240)),
                            {"class": "UI.CustomUI3DObject", "id": holder3d, "fields": {"m_EulerAngles": [0, 180, 0]}}],
                 scale=[300, 300, 300])], nid=view3d, active=False),
        item("Flat", [fill()], [item("Icon", [box((420, 420)), picture("", WHITE, cid=icon2d)])], nid=view2d,
             active=False)])
    arrow_left = push_button(ids, "ShopLeftArrow", BLUE, (110, 110), (-445, 0),
                             [item("Arrow", [box((70, 70)), picture("icn-arrow", WHITE)], scale=[-1, 1, 1])],
                             button_id=left, sprite="circle")
    arrow_right = push_button(ids, "ShopRightArrow", BLUE, (110, 110), (445, 0),
                              [item("Arrow", [box((70, 70)), picture("icn-arrow", WHITE)])], button_id=right,
                              sprite="circle")
    tabs = item("Tabs", [box((1080, 130), (0, -880), (0.5, 1), (0.5, 1))], [
        tab_button(ids, "WeaponsTab", "WEAPONS", -195, tab0), tab_button(ids, "SkinsTab", "SKINS", 195, tab1),
        arrow_left, arrow_right])

    def scroll(name, sid):
        vp = ids()
        return item(name, [box((GRID_W, GRID_H), (0, 0), (0, 1), (0, 1)),
                           {"class": "Engine.UI.ScrollRect", "id": sid, "fields": {
                               "m_viewport": ref(vp), "m_horizontal": False, "m_vertical": True}}],
                    [item("Viewport", [fill(cid=vp), {"class": "Engine.UI.RectMask2D"},
                                       picture("", "#00000000", raycast=True)])])

    scrolls = item("Pages", [box((GRID_W, GRID_H), (0, -1030), (0.5, 1), (0.5, 1), cid=pages),
                             {"class": "Engine.UI.RectMask2D"}, picture("rounded-rect", "#FFFFFF66"),
                             {"class": "UI.Widgets.SwipeCatcher", "id": catcher}], [
        item("Row", [box((GRID_W, GRID_H), (0, 0), (0, 1), (0, 1)),
                     {"class": "Engine.UI.HorizontalLayoutGroup", "id": row, "fields": {
                         "m_spacing": 0, "m_childAlignment": "UpperLeft", "m_childControlWidth": False,
                         "m_childControlHeight": False, "m_childForceExpandWidth": False,
                         "m_childForceExpandHeight": False}}],
             [scroll("WeaponsScroll", scroll0), scroll("SkinsScroll", scroll1)])])
    coin_text = "{0} <sprite index=0>"
    coins_button = push_button(ids, "CoinsRandomButton", GREEN, (480, 190), (-260, 170), [
        item("Caption", [box((440, 60), (0, 40))] + words("RANDOM", 44)),
        item("Price", [box((440, 70), (0, -30))] + words("0 <sprite index=0>", 52, cid=random_price)),
        item("RedPoint", [box((56, 56), (-4, -4), (1, 1), (1, 1)), picture("circle", RED)], nid=red_point)],
        anchor=(0.5, 0))
    coins_holder_node = item("CoinsRandom", [fill()], [coins_button], nid=coins_holder)
    skin_button = push_button(ids, "SkinVideoButton", YELLOW, (480, 190), (-260, 170), [
        item("Play", [box((70, 70), (-150, 0)), picture("icn-play", WHITE)]),
        item("Caption", [box((300, 70), (40, 0))] + words("RANDOM", 48))], anchor=(0.5, 0))
    ads_random_node = item("AdsRandom", [fill()], [skin_button], nid=ads_random_holder)
    coins_video = push_button(ids, "CoinsVideoButton", YELLOW, (480, 190), (260, 170), [
        item("Play", [box((70, 70), (-160, 0)), picture("icn-play", WHITE)]),
        item("Amount", [box((330, 70), (40, 0))] + words("500 <sprite index=0>", 52, cid=buy_coins))],
        anchor=(0.5, 0))
    ads_node = item("AdsCoins", [fill()], [coins_video], nid=ads_holder)
    buttons = item("Buttons", [fill()], [coins_holder_node, ads_random_node, ads_node])

    weapons_page, skins_page = guid("WeaponSetShopGrid"), guid("PersonSkinShopGrid")
    fields = {
        "m_layerOrder": 5,
        "m_tabsController": ref(controller), "m_adsButton": ref(ads_holder), "m_adsRandomButton": ref(ads_random_holder),
        "m_coinsRandomButton": ref(coins_holder), "m_closeButton": ref(close), "m_weaponFlyDuration": 0.5,
        "m_personSkinFlyDuration": 0.5, "m_coinsFormat": coin_text, "m_randomPrice": ref(random_price),
        "m_priceBuyCoins": ref(buy_coins), "m_redPointObject": ref(red_point),
        "m_softMoneyPlacement": "shop_get_coins", "m_personsPlacement": "shop_get_item",
        "m_3dViewDummy": ref(view3d), "m_2dViewDummy": ref(view2d), "m_3dRoot": ref(holder3d), "m_2dIcon": ref(icon2d)}
    tabs_fields = {
        "m_tabs": [
            {"ShopTabElement": ref(tab0), "ShopGridUIElement": weapons_page, "hasCoinsRandomButton": True,
             "hasAdCoinsButton": True, "hasAdRandomButton": True},
            {"ShopTabElement": ref(tab1), "ShopGridUIElement": skins_page, "hasCoinsRandomButton": True,
             "hasAdCoinsButton": True, "hasAdRandomButton": True}],
        "m_switchToLeftButton": ref(left), "m_switchToRightButton": ref(right),
        "m_pageContentRectTransform": ref(pages), "m_scrollsLayoutGroup": ref(row),
        "m_scrolls": [ref(scroll0), ref(scroll1)], "m_tabSwitchingAnimationDuration": 0.5,
        "m_swipeCatcher": ref(catcher)}
    top = item("CustomShopPanel", [
        fill(), {"class": "Engine.UI.CanvasGroup", "fields": {"m_alpha": 1}}, picture("", SKY, raycast=True),
        {"class": "Korvo.Modules.Shop.Ui.CustomShopPanel", "id": panel, "fields": fields},
        {"class": "Korvo.Modules.Shop.Ui.CustomShopTabsController", "id": controller, "fields": tabs_fields}],
        [title, preview, tabs, scrolls, buttons, close_btn], nid=root)
    return {"guid": SHOP_PANEL_GUID, "name": "CustomShopPanel", "address": "UI/CustomShopPanel", "type": "template",
            "root": top}


# ---- The framework's paged shop screen ----
# The shop module's own screen (a shop module config may name it as its start panel): pages of six cells swiped
# sideways, a dot per page, the preview, the plain tab's buy, video, free and equip buttons with the locked and
# equipped marks, and the album's coins, video and free buttons.
FRAMEWORK_PANEL_GUID = "07cf057e41584a778e21a1617a5e1015"
PAGE_W, PAGE_H, PAGE_CELL, PAGE_GAP = 960, 660, 280, 30


def framework_cell(ids):
    view, icon, cover, locked, owned, back_img, sel, used, price, price_text, tap, cell_id = (ids() for _ in range(12))
    body = item("View", [fill()], [
        item("Selected", [box((PAGE_CELL + 24, PAGE_CELL + 24)), picture("rounded-rect", YELLOW)], nid=sel),
        item("Locked", [fill(), picture("rounded-rect", "#9AA8B8")], nid=locked),
        item("Owned", [fill(), picture("rounded-rect", WHITE, cid=back_img)], nid=owned),
        item("Icon", [box((PAGE_CELL - 60, PAGE_CELL - 60)), picture("", WHITE, cid=icon)]),
        item("Cover", [fill()], [item("Lock", [box((90, 90), (-80, 80)), picture("icn-lock", "#4A5568E0")])], nid=cover),
        item("InUse", [box((80, 80), (-12, -12), (1, 1), (1, 1)), picture("circle", GREEN)],
             [item("Check", [box((54, 54)), picture("icn-check", WHITE)])], nid=used),
        item("Price", [box((PAGE_CELL - 40, 60), (0, 20), (0.5, 0), (0.5, 0)), picture("rounded-rect", DARK)],
             [item("Text", [fill()] + words("0", 40, cid=price_text))], nid=price),
    ], nid=view)
    cell = item("Cell", [
        box((PAGE_CELL, PAGE_CELL)), picture("", "#00000000", raycast=True), {"class": "Engine.UI.Button", "id": tap},
        {"class": "Korvo.Modules.Shop.Ui.ShopElement", "id": cell_id, "fields": {
            "m_view": ref(view), "m_icons": [ref(icon)], "m_hideIcon": ref(cover), "m_lockedBackground": ref(locked),
            "m_background": ref(owned), "m_backgroundImage": ref(back_img), "m_selected": [ref(sel)],
            "m_equiped": ref(used), "m_priceDummy": ref(price), "m_priceCount": ref(price_text),
            "m_selectButton": ref(tap)}}], [body])
    return cell, cell_id


def framework_panel():
    ids = Ids()
    root, panel, controller, scroll, content, row, dots, page, dot = (ids() for _ in range(9))
    tab0, tab1 = ids(), ids()
    buy, ads, free, equip, locked, equipped, unlock = (ids() for _ in range(7))
    coins_random, ads_random, free_random, random_price, close = (ids() for _ in range(5))
    view3d, view2d, holder3d, icon2d = ids(), ids(), ids(), ids()
    cells = [framework_cell(ids) for _ in range(6)]
    grid = ids()
    page_node = item("Page", [
        box((PAGE_W, PAGE_H), (0, 0), (0, 1), (0, 1)),
        {"class": "Engine.UI.GridLayoutGroup", "id": grid, "fields": {
            "m_padding": {"left": 25, "right": 25, "top": 20, "bottom": 20}, "m_childAlignment": "UpperCenter",
            "m_cellSize": [PAGE_CELL, PAGE_CELL], "m_spacing": [PAGE_GAP, PAGE_GAP], "m_constraint": "FixedColumnCount",
            "m_constraintCount": 3}},
        {"class": "Engine.UI.LayoutElement", "fields": {"m_minWidth": PAGE_W, "m_preferredWidth": PAGE_W,
                                                        "m_minHeight": PAGE_H}},
        {"class": "Korvo.Modules.Shop.Ui.ShopGridElement", "id": page, "fields": {
            "m_gridLayoutGroup": ref(grid), "m_items": [ref(c) for _, c in cells]}}], [c for c, _ in cells],
        active=False)
    dot_node = item("Dot", [box((40, 40)), {"class": "Korvo.Modules.Shop.Ui.ShopPageMapElement", "id": dot,
                                            "fields": {"m_select": ref(ids.n + 1), "m_unselect": ref(ids.n + 2)}}],
                    [item("On", [fill(), picture("circle", BLUE)], nid=ids()),
                     item("Off", [fill(), picture("circle", GREY)], nid=ids())], active=False)
    title = item("Title", [box((600, 110), (0, -70), (0.5, 1), (0.5, 1))] + words("SHOP", 80, DARK, outline=False))
    close_btn = push_button(ids, "ShopCloseButton", RED, (132, 132), (40, -60),
                            [item("Cross", [box((80, 80)), picture("icn-cross", WHITE)])], button_id=close,
                            sprite="circle", anchor=(0, 1))
    close_btn["components"][0]["fields"]["m_pivot"] = [0, 1]
    preview = item("Preview", [box((1000, 520), (0, -200), (0.5, 1), (0.5, 1)), picture("rounded-rect", "#FFFFFF99")], [
        item("Model", [fill()], [
            item("Holder", [box((460, 460)), {"class": "Modules.Core.Modules.Scripts.UI.UI3DObject", "id": holder3d,
                                              "fields": {"m_BorderBounds": {"center": [0, 0, -150],
                                                                            "extents": [200, 200, 150]},
                                                         "m_EulerAngles": [10, 200, 0]}}])], nid=view3d, active=False),
        item("Flat", [fill()], [item("Icon", [box((400, 400)), picture("", WHITE, cid=icon2d)])], nid=view2d,
             active=False)])
    tabs = item("Tabs", [box((1080, 130), (0, -760), (0.5, 1), (0.5, 1))], [
        tab_button(ids, "FrameworkWeaponsTab", "WEAPONS", -195, tab0),
        tab_button(ids, "FrameworkSkinsTab", "SKINS", 195, tab1)])
    viewport = ids()
    pages = item("Pages", [box((PAGE_W, PAGE_H), (0, -910), (0.5, 1), (0.5, 1)), picture("rounded-rect", "#FFFFFF66"),
                           {"class": "Engine.UI.ScrollRect", "id": scroll, "fields": {
                               "m_content": ref(content), "m_viewport": ref(viewport), "m_horizontal": True,
                               "m_vertical": False}}], [
        item("Viewport", [fill(cid=viewport), {"class": "Engine.UI.RectMask2D"},
                          picture("", "#00000000", raycast=True)], [
            item("Content", [box((PAGE_W, PAGE_H), (0, 0), (0, 1), (0, 1), cid=content),
                             {"class": "Engine.UI.HorizontalLayoutGroup", "id": row, "fields": {
                                 "m_spacing": 0, "m_childAlignment": "UpperLeft", "m_childControlWidth": False,
                                 "m_childControlHeight": False, "m_childForceExpandWidth": False,
                                 "m_childForceExpandHeight": False}},
                             {"class": "Engine.UI.ContentSizeFitter", "fields": {"m_horizontalFit": "PreferredSize"}}])])])
    dot_row = item("Dots", [box((600, 50), (0, -1600), (0.5, 1), (0.5, 1), cid=dots),
                            {"class": "Engine.UI.HorizontalLayoutGroup", "fields": {
                                "m_spacing": 24, "m_childAlignment": "MiddleCenter", "m_childControlWidth": False,
                                "m_childControlHeight": False, "m_childForceExpandWidth": False,
                                "m_childForceExpandHeight": False}}])

    def action(name, colour, caption, nid, x=0, play=False, price=None):
        kids = []
        if play:
            kids.append(item("Play", [box((64, 64), (-150, 0)), picture("icn-play", WHITE)]))
        kids.append(item("Caption", [box((360, 70), (30 if play else 0, 20 if price is not None else 0))]
                         + words(caption, 48)))
        if price is not None:
            kids.append(item("Price", [box((360, 60), (0, -36))] + words("0", 44, cid=price)))
        return item(name + "Holder", [fill()], [push_button(ids, name, colour, (520, 170), (x, 150), kids,
                                                            anchor=(0.5, 0))], nid=nid)

    locked_mark = item("LockedMark", [box((620, 150), (0, 150), (0.5, 0), (0.5, 0)), picture("rounded-rect", GREY)],
                       [item("Lock", [box((80, 80), (-250, 0)), picture("icn-lock", WHITE)]),
                        item("UnlockLevel", [box((500, 80), (40, 0))] + words("Complete level 0", 46, cid=unlock))],
                       nid=locked)
    equipped_mark = item("EquippedMark", [box((520, 150), (0, 150), (0.5, 0), (0.5, 0)), picture("rounded-rect", GREEN)],
                         [item("Check", [box((70, 70), (-190, 0)), picture("icn-check", WHITE)]),
                          item("Caption", [box((360, 70), (30, 0))] + words("IN USE", 48))], nid=equipped)
    buttons = item("Buttons", [fill()], [
        action("BuyButton", GREEN, "BUY", buy), action("AdsButton", YELLOW, "GET", ads, play=True),
        action("FreeButton", GREEN, "FREE", free), action("EquipButton", BLUE, "EQUIP", equip),
        action("CoinsRandomButton", GREEN, "RANDOM", coins_random, price=random_price),
        action("AdsRandomButton", YELLOW, "RANDOM", ads_random, play=True),
        action("FreeRandomButton", GREEN, "FREE RANDOM", free_random), locked_mark, equipped_mark])
    fields = {
        "m_layerOrder": 5, "m_tabsController": ref(controller), "m_buyButton": ref(buy), "m_adsButton": ref(ads),
        "m_freeButton": ref(free), "m_equipButton": ref(equip), "m_lockedDummy": ref(locked),
        "m_equipedDummy": ref(equipped), "m_adsRandomButton": ref(ads_random), "m_freeRandomButton": ref(free_random),
        "m_coinsRandomButton": ref(coins_random), "m_closeButton": ref(close), "m_unlockLevel": ref(unlock),
        "m_randomPrice": ref(random_price), "m_3dViewDummy": ref(view3d), "m_2dViewDummy": ref(view2d),
        "m_3dRoot": ref(holder3d), "m_2dIcon": ref(icon2d), "m_unlockLevelFormat": "Complete level {0}"}
    tabs_fields = {"m_tabs": [ref(tab0), ref(tab1)], "m_scroll": ref(scroll), "m_pagesLayoutGroup": ref(row),
                   "m_pageMapRoot": ref(dots), "m_pageItem": ref(page), "m_pageMapItem": ref(dot)}
    prototypes = item("Prototypes", [box((PAGE_W, PAGE_H))], [page_node, dot_node])
    top = item("ShopPanel", [
        fill(), {"class": "Engine.UI.CanvasGroup", "fields": {"m_alpha": 1}}, picture("", SKY, raycast=True),
        {"class": "Korvo.Modules.Shop.Ui.ShopPanel", "id": panel, "fields": fields},
        {"class": "Korvo.Modules.Shop.Ui.ShopTabsController", "id": controller, "fields": tabs_fields}],
        [title, preview, tabs, pages, dot_row, buttons, close_btn, prototypes], nid=root)
    return {"guid": FRAMEWORK_PANEL_GUID, "name": "ShopPanel", "address": "UI/ShopPanel", "type": "template",
            "root": top}


def star_template():
    """The flying star of the wardrobe's reels and the stars-bag gift: a gold star on a soft glow."""
    root = item("ItemStarView", [
        box((120, 120)), {"class": "UI.Widgets.AnimationSelectRandomShopItem.ItemStarView", "fields": {
            "m_trailParticles": []}}], [
        item("Glow", [box((170, 170)), picture("circle", "#F2C94C55")]),
        item("Star", [box((120, 120)), picture("icn-star", YELLOW)]),
        item("Shine", [box((56, 56), (-18, 18)), picture("icn-star", "#FFFFFFB0")])], nid=1)
    return {"guid": guid("ItemStarView"), "name": "ItemStarView", "address": "UI/Shop/ItemStarView",
            "type": "template", "root": root}


def shop_module():
    """The module "ShopModule": its loading config, its installer and its template with the screen's UI."""
    installer = asset("CustomShopInstaller", "Korvo.Modules.Shop.CustomShopInstaller", {})
    validator = asset("ShopValidator", "Korvo.Modules.Shop.Validator", {})
    template = {"guid": guid("ShopModuleTemplate"), "name": "ShopModule", "type": "template", "root": {
        "name": "ShopModule", "id": 1, "components": [
            {"class": "Engine.DI.TemplateContext"},
            {"class": "Modules.Core.Modules.Scripts.Loading.TemplateModuleInstaller"},
            {"class": "Korvo.Modules.Shop.ShopModule"}],
        "children": [{"name": "Ui", "id": 2, "components": [
            {"class": "Korvo.Modules.Shop.Ui.ShopModuleUi", "fields": {"m_startPanelRef": SHOP_PANEL_GUID}}]}]}}
    # Loaded at start, so the debug page's "ShopShow" is there from the first frame.
    config = asset("ShopModule", "Modules.Core.Modules.Scripts.Loading.LoadingModuleConfig", {
        "m_name": "ShopModule", "m_loadMode": 2, "m_moduleRef": template["guid"], "m_installer": installer["guid"],
        "m_validator": validator["guid"]})
    return installer, validator, template, config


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
    screens = os.path.join(content, "screens", "shop")
    files[os.path.join(screens, "CustomShopPanel.template.json")] = shop_panel()
    for kind in ("weapon", "skin"):
        page = cell_template(kind)
        files[os.path.join(screens, page["name"] + ".template.json")] = page
    files[os.path.join(screens, "ItemStarView.template.json")] = star_template()
    files[os.path.join(screens, "ShopPanel.template.json")] = framework_panel()
    installer, validator, template, config = shop_module()
    files[os.path.join(screens, "CustomShopInstaller.config.json")] = installer
    files[os.path.join(screens, "ShopValidator.config.json")] = validator
    files[os.path.join(screens, "ShopModule.template.json")] = template
    files[os.path.join(screens, "ShopModule.config.json")] = config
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
