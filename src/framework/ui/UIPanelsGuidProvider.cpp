#include "framework/ui/UIPanelsGuidProvider.h"

namespace Dizo::UI {

// The framework's own panels and those of framework modules, for a program without a table of its own and for
// classes the program's table leaves out; the templates are the ones the game's table names for the same
// classes, and the library coins panel, which the game's table does not name, has its own.
const Korvo::Core::UI::PanelGuidMap UIPanels::Panels = {
    {"Korvo.Modules.Core.UI.MessageBoards.ConfirmPopupPanel", "f596e10b517dd461e96f2d4e2f628701"},
    {"Korvo.Modules.Core.UI.MessageBoards.DialoguePopupPanel", "c59612a4b57a248d1949fb36d2cc7bc8"},
    {"Korvo.Modules.Core.UI.MessageBoards.NotificationPopupPanel", "9d201451a9181403ebca3eb043459198"},
    {"Dizo.UI.MessageBoards.LoadingPanel", "6047015e28a30406eb835efa486bfb5d"},
    {"Korvo.TransactScreen.UI.Panels.TransactPanel", "c49b849c140271949aa3f1bf38ee7b9f"},
    {"Korvo.GameCore.UI.Panels.MenuPanel", "d4876a922262b4097803be66e6f555fa"},
    {"Korvo.ResultScreen.UI.Panels.ResultPanel", "007c4070b9869462dacbaf6f0a04eaed"},
    {"Korvo.ResultScreen.UI.Panels.LosePanel", "b7d00f8abd0d2405786e0a6bb215ad2c"},
    {"Korvo.ResultScreen.UI.Panels.CustomLosePanel", "b7d00f8abd0d2405786e0a6bb215ad2c"},
    {"Korvo.Modules.SettingsPanel.UI.Panels.SettingsPanel", "c11b00c247e574dc6aef6b4c4cc614d2"},
    {"Korvo.Modules.Shop.Ui.CustomShopPanel", "f9f96188361c546bcb2aeb68379510af"},
    {"Korvo.Modules.FortuneWheel.Ui.FortuneWheelPanel", "dba243e1826734b4bb7e7b299df7e416"},
    {"Korvo.Modules.BonusProgressGift.Scripts.BonusProgressGiftPanel", "4b2a6d868f9cf4312880843119589477"},
    {"Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel", "769d8bc14c8f459fa3aad8989f70d8ff"},
    {"Modules.Core.Modules.Scripts.UI.Panels.CustomCoinsPanel", "15d617a8cbbb645e5bd1aa43a77f8057"},
};

}  // namespace Dizo::UI
