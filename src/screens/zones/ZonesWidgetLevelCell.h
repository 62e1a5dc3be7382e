#pragma once
// One level cell of the zone row: a background for each look (a passed level, the current one, a coming one),
// the level's label flag, and its number (or "..." for the levels left out on its side). The current level's
// background bounces for as long as the cell lives.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "event/zones/ZonesConfig.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}

namespace Korvo::Modules::LevelsZone::UI {

class ZonesWidgetLevelCell final : public engine::Component {
public:
    using Flag = ZonesWidgetLevelCellFlag;

    /// The look of level `levelNumber` (1-based) for the player at level index `currentUserIndex`, its text
    /// colour (the "next" colour for levels after the current one) and its number.
    void Setup(int levelNumber, int currentUserIndex);
    /// The same look and colour with the text "...".
    void SetupDots(int levelNumber, int currentUserIndex);
    /// Flags off, backgrounds off, then the passed, current or coming look with its flag; the current one
    /// starts its bounce.
    void SetupBgImage(int levelNumber, int currentUserIndex);
    /// Switches the three backgrounds off.
    void HideUnstableElements();
    /// Puts the label sprite of `levelId` in look `typeZone` on `imageZone` and switches it on; nothing for an
    /// unlabelled level.
    void SetFlag(const std::string& levelId, Flag typeZone, engine::Image* imageZone);
    /// Moves the current background from where it stood toward m_endValue (local) over m_duration, eased by
    /// m_scaleAnimationCurve, looping without end. A bounce already running is stopped first, its background
    /// put back where it started.
    void AnimationBounce();

    /// The level id the cell shows the label of: the level list's entry for index levelNumber - 1. Past the
    /// end of the list only the player's current level is asked (the list's repeat policy has answered it
    /// already): asking the policy about other levels would move the saved repeat cycle, so they get none.
    std::string LevelIdOf(int levelNumber, int currentUserIndex) const;

    /// The running bounce; inactive when none.
    const engine::Tween& BounceTween() const { return m_animationBounce; }

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ZonesWidgetLevelCell>& t);

    engine::Handle<engine::Image> m_prevLevelBgImage;
    engine::Handle<engine::Image> m_currentLevelBgImage;
    engine::Handle<engine::Image> m_nextLevelBgImage;
    engine::Handle<engine::Image> m_flag;         ///< the label of a passed or coming level
    engine::Handle<engine::Image> m_currentFlag;  ///< the label of the current level
    engine::Handle<engine::Text> m_levelText;
    engine::Color m_levelTextColorDefault{1.0f};
    engine::Color m_levelTextColorNext{1.0f};
    engine::AnimationCurve m_scaleAnimationCurve;
    engine::Vec2 m_endValue{0.0f};  ///< local position the bounce heads for
    float m_duration = 1.0f;         ///< seconds of one bounce

private:
    void SetupText(const std::string& text, int levelNumber, int currentUserIndex);

    Configs::ZonesConfig* m_zonesConfig = nullptr;                     // injected when bound
    Korvo::GameCore::Model::GameCoreConfig* m_gameCoreConfig = nullptr;  // injected when bound: the level list
    engine::Tween m_animationBounce;
    engine::Vec3 m_startPosition{0.0f};
};

}  // namespace Korvo::Modules::LevelsZone::UI
