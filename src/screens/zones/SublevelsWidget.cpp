/*
 * Draws the row of sub-level cells for the player's current level and keeps it in step with play.
 * Showing the widget runs SetupWidget and subscribes to entries into the sub-level start state,
 * each of which runs SetupWidget again; hiding drops the subscription. SetupWidget reads the
 * level, the sub-level and the sub-level count, lets RowWindow decide what the cells hold, and
 * gives a cell its 1-based number together with the player's 0-based index. The cell compares the
 * two to choose its background and animator flags. The sub-level index remembered between set-ups
 * decides whether a completion is played.
 */
#include "screens/zones/SublevelsWidget.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "event/zones/RowWindow.h"
#include "event/zones/ZonesConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/LevelsConfig.h"
#include "gamecore/gameplay/StateManagerProxy.h"
#include "gamecore/states/CustomSubLevelStartState.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "publisher/analytics/TJ.h"
#include "screens/zones/detail/CellLook.h"

namespace Korvo::Modules::LevelsZone::UI {

namespace {

// A null part counts as not shown. The test reads the switch of the part's own object, so a caller
// that cares whether the whole cell is off has to test the cell too, as GetCurrentNum does.
bool Shown(const engine::Component* component) { return component && component->Object().ActiveSelf(); }

/// The seconds before the finished sub-level's cell plays its completion.
constexpr float kCompleteAnimationDelay = 0.5f;

}  // namespace

// ---- SubLevelCell ----

void SubLevelCell::Describe(engine::TypeBuilder<SubLevelCell>& t) {
    t.Name("Korvo.Modules.LevelsZone.UI.SubLevelCell").Base<engine::Component>();
    t.Field("m_prevLevelBgImage", &SubLevelCell::m_prevLevelBgImage);
    t.Field("m_currentLevelBgImage", &SubLevelCell::m_currentLevelBgImage);
    t.Field("m_nextLevelBgImage", &SubLevelCell::m_nextLevelBgImage);
    t.Field("m_levelText", &SubLevelCell::m_levelText);
    t.Field("m_levelTextColorDefault", &SubLevelCell::m_levelTextColorDefault);
    t.Field("m_levelTextColorNext", &SubLevelCell::m_levelTextColorNext);
    t.Field("m_animator", &SubLevelCell::m_animator);
    t.InjectOptional(&SubLevelCell::m_zonesConfig);
}

void SubLevelCell::Setup(int levelNumber, int currentUserIndex) {
    HideUnstableElements();
    SetupBgImage(levelNumber, currentUserIndex);
    SetupText(std::to_string(levelNumber), levelNumber, currentUserIndex);
}

void SubLevelCell::SetupDots(int levelNumber, int currentUserIndex) {
    SetupBgImage(levelNumber, currentUserIndex);
    SetupText("...", levelNumber, currentUserIndex);
}

void SubLevelCell::SetupText(const std::string& text, int levelNumber, int currentUserIndex) {
    detail::SetCellText(m_levelText.Get(), text, levelNumber, currentUserIndex, m_levelTextColorDefault,
                        m_levelTextColorNext);
}

// An animator without a controller is passed over like a missing one, so a cell with no animation
// still gets its background and text.
void SubLevelCell::SetAnimatorBool(const char* name, bool value) {
    engine::Animator* animator = m_animator.Get();
    if (animator && animator->Controller()) animator->SetBool(name, value);
}

// Cells are reused from one set-up to the next, so the backgrounds and both animator flags are
// cleared before the new look is chosen; otherwise a cell that was current would keep "is_current"
// after it became a passed one.
void SubLevelCell::SetupBgImage(int levelNumber, int currentUserIndex) {
    HideUnstableElements();
    SetAnimatorBool(kIsCurrent, false);
    SetAnimatorBool(kIsCompleted, false);
    // Turns the 0-based index into the 1-based number the cells carry. With currentUserIndex 2 the
    // current number is 3, so cells 1 and 2 look passed, 3 is current and 4 is still to come.
    const int current = currentUserIndex + 1;
    if (levelNumber < current) {
        detail::ShowPart(m_prevLevelBgImage.Get(), true);
        SetAnimatorBool(kIsCompleted, true);
    } else if (levelNumber == current) {
        detail::ShowPart(m_currentLevelBgImage.Get(), true);
        SetAnimatorBool(kIsCurrent, true);
    } else {
        detail::ShowPart(m_nextLevelBgImage.Get(), true);
    }
}

void SubLevelCell::HideUnstableElements() {
    detail::ShowPart(m_prevLevelBgImage.Get(), false);
    detail::ShowPart(m_currentLevelBgImage.Get(), false);
    detail::ShowPart(m_nextLevelBgImage.Get(), false);
}

void SubLevelCell::ShowCompleteAnimation(float delay) {
    // Stopping the earlier routine first keeps two waits from running side by side and firing the
    // trigger twice.
    StopRoutine(&m_showCompleteAnimationRoutine);
    m_showCompleteAnimationRoutine = StartRoutine(CompleteAnimation(delay));
}

engine::Routine SubLevelCell::CompleteAnimation(float delay) {
    if (delay > 0.0f) co_await engine::WaitSeconds(delay);
    // The animator is looked up after the wait, not before it, so the handle is resolved at the
    // moment the trigger is set.
    engine::Animator* animator = m_animator.Get();
    if (animator && animator->Controller()) animator->SetTrigger(kCompleted);
    // An empty handle is what makes HasPendingCompleteAnimation answer false once the wait is
    // over.
    m_showCompleteAnimationRoutine = {};
}

// The background switches set by SetupBgImage double as the cell's state; no separate field
// records whether it is current or passed.
bool SubLevelCell::getFinish() const { return Shown(m_currentLevelBgImage.Get()); }
bool SubLevelCell::getprevFinish() const { return Shown(m_prevLevelBgImage.Get()); }

// ---- SublevelsWidget ----

void SublevelsWidget::Describe(engine::TypeBuilder<SublevelsWidget>& t) {
    t.Name("Korvo.Modules.LevelsZone.UI.SublevelsWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_showOnStart", &SublevelsWidget::m_showOnStart);
    t.Field("m_currentLevelText", &SublevelsWidget::m_currentLevelText);
    t.Field("m_nextLevelText", &SublevelsWidget::m_nextLevelText);
    t.Field("m_subLevelCells", &SublevelsWidget::m_subLevelCells);
    // The methods below check these dependencies before use: without a user both indices read as
    // 0, without the game config the sub-level count is 0, and without the state proxy the row is
    // drawn on show but does not follow state entries.
    t.InjectOptional(&SublevelsWidget::m_gameCoreConfig);
    t.InjectOptional(&SublevelsWidget::m_user);
    t.InjectOptional(&SublevelsWidget::m_gameDataModel);
    t.InjectOptional(&SublevelsWidget::m_stateManagerProxy);
    t.InjectOptional(&SublevelsWidget::m_tj);
}

int SublevelsWidget::LevelIndex() const {
    const auto* profile = m_user ? m_user->Data() : nullptr;
    return profile ? profile->CurrentLevelIndex().Value() : 0;
}

int SublevelsWidget::SubLevelIndex() const {
    const auto* profile = m_user ? m_user->Data() : nullptr;
    return profile ? profile->CurrentSubLevel().Value() : 0;
}

// The count follows LevelIndex(), which is virtual, so an override of the level index also changes
// which level's sub-levels are counted.
int SublevelsWidget::SubLevelsCount() const {
    const Korvo::GameCore::Configs::LevelsConfig* levels = m_gameCoreConfig ? m_gameCoreConfig->LevelsConfig() : nullptr;
    return levels ? static_cast<int>(levels->GetLevelConfig(LevelIndex()).SubLevels.size()) : 0;
}

void SublevelsWidget::Start() {
    if (m_showOnStart) ShowWidget(nullptr, false);
}

void SublevelsWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget<>::ShowWidget(std::move(data), immediate);
    SetupWidget();
    // A token other than 0 means a subscription is held, so repeated shows refresh the row without
    // adding a second callback. Passing this as the last argument binds the subscription to the
    // widget's life, which OnDestroy relies on.
    if (m_stateManagerProxy && m_subLevelStartToken == 0)
        m_subLevelStartToken = m_stateManagerProxy->StateEnterSubscribers()
                                   .Subscribe<Korvo::GameCore::Gameplay::States::CustomSubLevelStartState>(
                                       [this](Korvo::GameCore::Gameplay::States::BaseGameState& state) {
                                           OnSubLevelStartEnter(state);
                                       },
                                       this);
}

void SublevelsWidget::HideWidget(bool immediate) {
    UiAnimatedWidget<>::HideWidget(immediate);
    if (m_stateManagerProxy && m_subLevelStartToken != 0)
        m_stateManagerProxy->StateEnterSubscribers().Unsubscribe<Korvo::GameCore::Gameplay::States::CustomSubLevelStartState>(
            m_subLevelStartToken);
    // Back to 0 so that the next ShowWidget subscribes again.
    m_subLevelStartToken = 0;
}

void SublevelsWidget::OnDestroy() {
    // When the whole world goes, the state proxy may already have gone with its container, so it is not
    // touched here: the subscription is bound to this widget and is skipped once the widget has died.
    UiAnimatedWidget<>::HideWidget(false);
    m_subLevelStartToken = 0;
}

void SublevelsWidget::OnSubLevelStartEnter(Korvo::GameCore::Gameplay::States::BaseGameState&) { SetupWidget(); }

// Safe to repeat at any state entry: the texts and cells are rebuilt from the current data, and
// m_lastUserSubLevelIndex is what carries over from one run to the next.
void SublevelsWidget::SetupWidget() {
    const int level = LevelIndex();
    const int subLevel = SubLevelIndex();
    const int count = SubLevelsCount();
    bool animate = false;
    // -1 means no sub-level has been seen yet, so the first set-up just records the index and the
    // row does not celebrate progress made before it appeared. If 1 was recorded and the index is
    // now 2, the 2 is stored and animate is set; a further set-up at 2 leaves animate false.
    if (m_lastUserSubLevelIndex == -1) {
        m_lastUserSubLevelIndex = subLevel;
    } else if (m_lastUserSubLevelIndex < subLevel) {
        m_lastUserSubLevelIndex = subLevel;
        animate = true;
    }
    // Level indices are 0-based and the texts 1-based: index 4 shows 5 here and 6 as the next
    // level.
    if (engine::Text* text = m_currentLevelText.Get()) text->SetText(std::to_string(level + 1));
    if (m_tj) m_tj->Get().xsLevel = level + 1;
    if (engine::Text* text = m_nextLevelText.Get()) text->SetText(std::to_string(level + 2));

    // The last two arguments are the player's position in the row and the number of its first
    // entry, which is 1 because sub-levels are counted from the start of the level. The loop below
    // uses the window position as the cell index, so the window must not be longer than
    // m_subLevelCells.
    const std::vector<RowCell> window = RowWindow::Build(static_cast<int>(m_subLevelCells.size()), count, subLevel, 1);
    for (std::size_t i = 0; i < window.size(); ++i) {
        SubLevelCell* cell = m_subLevelCells[i].Get();
        if (!cell) continue;
        const RowCell& setup = window[i];
        detail::ShowPart(cell, setup.kind != RowCell::Kind::Off);
        if (setup.kind == RowCell::Kind::Number) {
            cell->Setup(setup.number, subLevel);
            // Has to follow Setup, which puts the cell into its passed look; the delayed trigger
            // then plays on top of that look.
            CheckUserSublevelIndex(*cell, animate, setup.number, subLevel);
        } else if (setup.kind == RowCell::Kind::Dots) {
            cell->SetupDots(setup.number, subLevel);
        }
    }
}

void SublevelsWidget::CheckUserSublevelIndex(SubLevelCell& cell, bool isShowCompleteAnimation, int cellLevelNumber,
                                             int userSubLevelIndex) {
    // A 1-based number equal to the 0-based index names the sub-level before the current one. With
    // userSubLevelIndex 2 the player is on number 3, and the match is cell 2, the one just
    // finished.
    if (isShowCompleteAnimation && cellLevelNumber == userSubLevelIndex) cell.ShowCompleteAnimation(kCompleteAnimationDelay);
}

int SublevelsWidget::GetCurrentNum() const {
    int num = 0;
    for (const auto& handle : m_subLevelCells) {
        const SubLevelCell* cell = handle.Get();
        // A cell that was switched off keeps the background switches of its last set-up, so it is
        // left out here or it would be counted by its old look.
        if (!cell || !cell->Object().ActiveSelf()) continue;
        // At most one background is on after a set-up, so a cell adds one at most. With cells 1 to
        // 5 and index 2, cells 1 and 2 count as passed and 3 as current, which gives 3.
        if (cell->getFinish()) ++num;
        if (cell->getprevFinish()) ++num;
    }
    return num;
}

}  // namespace Korvo::Modules::LevelsZone::UI
