#pragma once
// The sub-level row of the in-level panels: the current and the next level number, and one cell per sub-level
// of the current level (the window rule of RowWindow), with a short completion animation on the sub-level just
// finished. It follows every entry into the game's sub-level start state while shown.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"
#include "gamecore/interfaces/CallbackList.h"

namespace engine {
class Animator;
class Image;
class Routine;
class Text;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}
namespace Korvo::GameCore::Gameplay {
class StateManagerProxy;
}
namespace Korvo::GameCore::Gameplay::States {
class BaseGameState;
}
namespace Korvo::Modules::LevelsZone::Configs {
class ZonesConfig;
}
namespace Publisher {
class TJ;
}

namespace Korvo::Modules::LevelsZone::UI {

class SubLevelCell final : public engine::Component {
public:
    static constexpr const char* kIsCurrent = "is_current";
    static constexpr const char* kIsCompleted = "is_completed";
    static constexpr const char* kCompleted = "completed";

    /// Backgrounds off, the look of sub-level `levelNumber` (1-based) for the player on sub-level index
    /// `currentUserIndex`, the text colour and the number.
    void Setup(int levelNumber, int currentUserIndex);
    /// The same look and colour with the text "...".
    void SetupDots(int levelNumber, int currentUserIndex);
    /// Backgrounds off and the animator's "is_current" and "is_completed" false; then a passed sub-level shows
    /// the previous background with "is_completed", the current one the current background with "is_current",
    /// a coming one the next background.
    void SetupBgImage(int levelNumber, int currentUserIndex);
    void HideUnstableElements();
    /// After `delay` seconds of game time (at once for 0 or less), the animator trigger "completed"; a second
    /// call stops the first one's wait.
    void ShowCompleteAnimation(float delay);

    /// The current background is shown.
    bool getFinish() const;  // NOLINT(readability-identifier-naming): the read-only property's own name
    /// The previous background is shown.
    bool getprevFinish() const;  // NOLINT(readability-identifier-naming): the read-only property's own name
    /// True while a completion waits for its delay.
    bool HasPendingCompleteAnimation() const { return static_cast<bool>(m_showCompleteAnimationRoutine); }

    static void Describe(engine::TypeBuilder<SubLevelCell>& t);

    engine::Handle<engine::Image> m_prevLevelBgImage;
    engine::Handle<engine::Image> m_currentLevelBgImage;
    engine::Handle<engine::Image> m_nextLevelBgImage;
    engine::Handle<engine::Text> m_levelText;
    engine::Color m_levelTextColorDefault{1.0f};
    engine::Color m_levelTextColorNext{1.0f};
    engine::Handle<engine::Animator> m_animator;

private:
    void SetupText(const std::string& text, int levelNumber, int currentUserIndex);
    void SetAnimatorBool(const char* name, bool value);
    engine::Routine CompleteAnimation(float delay);

    engine::RoutineHandle m_showCompleteAnimationRoutine;
    Configs::ZonesConfig* m_zonesConfig = nullptr;  // injected when bound; the cells do not use it
};

class SublevelsWidget : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    /// The base show, SetupWidget, and from then on a SetupWidget at every entry into the game's sub-level
    /// start state (subscribed once however often it is shown).
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// The base hide; the sub-level start entries are no longer followed.
    void HideWidget(bool immediate = false) override;

    /// The player's level index.
    virtual int LevelIndex() const;
    /// The player's sub-level index.
    virtual int SubLevelIndex() const;
    /// Sub-levels of the level list's entry for LevelIndex(); 0 without a list.
    virtual int SubLevelsCount() const;

    /// The numbers and the cells for the current state. The first set-up never animates; afterwards a higher
    /// sub-level index than the last one seen plays "completed" on the cell of the sub-level just finished,
    /// after 0.5 s.
    void SetupWidget();
    /// Over the cells that are switched on, one for each shown current or previous background: the 1-based
    /// number of the sub-level being played.
    int GetCurrentNum() const;
    /// The completion animation on `cell` when isShowCompleteAnimation is set and its number is the index of
    /// the player's sub-level (the one just finished).
    void CheckUserSublevelIndex(SubLevelCell& cell, bool isShowCompleteAnimation, int cellLevelNumber,
                                int userSubLevelIndex);

    const std::vector<engine::Handle<SubLevelCell>>& SubLevelCells() const { return m_subLevelCells; }

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<SublevelsWidget>& t);

    bool m_showOnStart = true;
    engine::Handle<engine::Text> m_currentLevelText;
    engine::Handle<engine::Text> m_nextLevelText;
    std::vector<engine::Handle<SubLevelCell>> m_subLevelCells;  ///< left to right
    int m_lastUserSubLevelIndex = -1;

protected:
    Korvo::GameCore::Model::GameCoreConfig* m_gameCoreConfig = nullptr;                      // injected when bound
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                  // injected when bound
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected when bound
    Korvo::GameCore::Gameplay::StateManagerProxy* m_stateManagerProxy = nullptr;              // injected when bound
    Publisher::TJ* m_tj = nullptr;  // injected when bound: the publisher counter xsLevel

private:
    void OnSubLevelStartEnter(Korvo::GameCore::Gameplay::States::BaseGameState& state);

    Korvo::GameCore::Gameplay::CallbackToken m_subLevelStartToken = 0;  // 0: not subscribed
};

}  // namespace Korvo::Modules::LevelsZone::UI
