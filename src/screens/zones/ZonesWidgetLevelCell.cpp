/*
 * Dresses one level cell of the zone row as passed, current or coming. Setup and SetupDots both go
 * through SetupBgImage, which looks up the level's id, clears the flags and backgrounds of the
 * previous use, and switches on the parts of the new look; they differ in the text alone. The
 * current look also starts an endless tween on its background, which is held in the cell until a
 * new bounce replaces it or the cell is destroyed.
 */
#include "screens/zones/ZonesWidgetLevelCell.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/LevelsConfig.h"
#include "screens/zones/detail/CellLook.h"

namespace Korvo::Modules::LevelsZone::UI {

void ZonesWidgetLevelCell::Describe(engine::TypeBuilder<ZonesWidgetLevelCell>& t) {
    t.Name("Korvo.Modules.LevelsZone.UI.ZonesWidgetLevelCell").Base<engine::Component>();
    t.Field("m_prevLevelBgImage", &ZonesWidgetLevelCell::m_prevLevelBgImage);
    t.Field("m_currentLevelBgImage", &ZonesWidgetLevelCell::m_currentLevelBgImage);
    t.Field("m_nextLevelBgImage", &ZonesWidgetLevelCell::m_nextLevelBgImage);
    t.Field("m_flag", &ZonesWidgetLevelCell::m_flag);
    t.Field("m_currentFlag", &ZonesWidgetLevelCell::m_currentFlag);
    t.Field("m_levelText", &ZonesWidgetLevelCell::m_levelText);
    t.Field("m_levelTextColorDefault", &ZonesWidgetLevelCell::m_levelTextColorDefault);
    t.Field("m_levelTextColorNext", &ZonesWidgetLevelCell::m_levelTextColorNext);
    t.Field("m_scaleAnimationCurve", &ZonesWidgetLevelCell::m_scaleAnimationCurve);
    t.Field("m_endValue", &ZonesWidgetLevelCell::m_endValue);
    t.Field("m_duration", &ZonesWidgetLevelCell::m_duration);
    // Either may be null: LevelIdOf then gives an empty id or SetFlag returns early, and the cell
    // appears without a label.
    t.InjectOptional(&ZonesWidgetLevelCell::m_zonesConfig);
    t.InjectOptional(&ZonesWidgetLevelCell::m_gameCoreConfig);
}

void ZonesWidgetLevelCell::Setup(int levelNumber, int currentUserIndex) {
    SetupBgImage(levelNumber, currentUserIndex);
    SetupText(std::to_string(levelNumber), levelNumber, currentUserIndex);
}

void ZonesWidgetLevelCell::SetupDots(int levelNumber, int currentUserIndex) {
    SetupBgImage(levelNumber, currentUserIndex);
    SetupText("...", levelNumber, currentUserIndex);
}

void ZonesWidgetLevelCell::SetupText(const std::string& text, int levelNumber, int currentUserIndex) {
    detail::SetCellText(m_levelText.Get(), text, levelNumber, currentUserIndex, m_levelTextColorDefault,
                        m_levelTextColorNext);
}

std::string ZonesWidgetLevelCell::LevelIdOf(int levelNumber, int currentUserIndex) const {
    const Korvo::GameCore::Configs::LevelsConfig* levels = m_gameCoreConfig ? m_gameCoreConfig->LevelsConfig() : nullptr;
    if (!levels) return {};
    // Level numbers are 1-based and the list is 0-based, so number 7 asks for entry 6.
    const int levelIndex = levelNumber - 1;
    const Korvo::GameCore::Configs::LevelEntry* entry = nullptr;
    if (levels->TryGetLevelConfig(entry, levelIndex)) return entry->LevelId;
    // Reached when the list has no entry of its own for this index. The index must be the
    // player's, since GetLevelConfig may move the saved repeat cycle for others, and the lower
    // bound keeps a negative index from being passed on.
    if (levelIndex == currentUserIndex && levelIndex >= 0) return levels->GetLevelConfig(levelIndex).LevelId;
    return {};
}

void ZonesWidgetLevelCell::SetupBgImage(int levelNumber, int currentUserIndex) {
    const std::string levelId = LevelIdOf(levelNumber, currentUserIndex);
    // Both flags go off first because SetFlag can switch a flag on but not off. It returns early
    // for an unlabelled level, and a reused cell would otherwise keep the label of the level it
    // showed before.
    detail::ShowPart(m_flag.Get(), false);
    detail::ShowPart(m_currentFlag.Get(), false);
    HideUnstableElements();
    // For index 4 the current number is 5: 4 takes the passed look, 5 the current one and 6 the
    // coming one.
    const int current = currentUserIndex + 1;
    if (levelNumber < current) {
        SetFlag(levelId, Flag::Prev, m_flag.Get());
        detail::ShowPart(m_prevLevelBgImage.Get(), true);
    } else if (levelNumber == current) {
        // The current level has its own flag image; passed and coming levels share m_flag and
        // differ in the sprite chosen.
        SetFlag(levelId, Flag::Current, m_currentFlag.Get());
        AnimationBounce();
        detail::ShowPart(m_currentLevelBgImage.Get(), true);
    } else {
        SetFlag(levelId, Flag::Next, m_flag.Get());
        detail::ShowPart(m_nextLevelBgImage.Get(), true);
    }
}

void ZonesWidgetLevelCell::HideUnstableElements() {
    detail::ShowPart(m_prevLevelBgImage.Get(), false);
    detail::ShowPart(m_currentLevelBgImage.Get(), false);
    detail::ShowPart(m_nextLevelBgImage.Get(), false);
}

void ZonesWidgetLevelCell::SetFlag(const std::string& levelId, Flag typeZone, engine::Image* imageZone) {
    // An empty id is how LevelIdOf reports that no label can be looked up, so the flag stays off.
    if (!m_zonesConfig || !imageZone || levelId.empty()) return;
    const std::string* sprite = m_zonesConfig->GetFlag(levelId, typeZone);
    if (!sprite) return;
    imageZone->SetSprite(*sprite);
    detail::ShowPart(imageZone, true);
}

void ZonesWidgetLevelCell::AnimationBounce() {
    engine::Image* background = m_currentLevelBgImage.Get();
    if (!background) return;
    engine::Transform& transform = background->Object().GetTransform();
    // A bounce may still be running when the cell is set up again. Its background is then
    // somewhere along the way, and taking that point as the new start would shift the cell a
    // little with each set-up.
    if (m_animationBounce.IsActive()) {
        // A second set-up restarts the bounce from where the first one started, so the cell never drifts.
        m_animationBounce.Kill();
        transform.SetPosition(m_startPosition);
    }
    // Remembered so that the next call can undo whatever part of the movement has been made by
    // then.
    m_startPosition = transform.Position();
    transform.SetPosition(m_startPosition);
    m_animationBounce = engine::Tweens(Rt())
                            .MoveLocalTo(transform, engine::Vec3(m_endValue.x, m_endValue.y, 0.0f), m_duration)
                            .SetEase(m_scaleAnimationCurve)
                            .SetLoops(-1)
                            .SetTarget(this);
}

// The bounce moves a background and loops for ever, so it is ended together with the cell that
// started it.
void ZonesWidgetLevelCell::OnDestroy() { m_animationBounce.Kill(); }

}  // namespace Korvo::Modules::LevelsZone::UI
