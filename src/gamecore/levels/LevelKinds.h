#pragma once
// The level classes of the levels subsystem that the game flow treats specially, named by their registered
// full names: the flow asks the type registry, so it runs whether or not those classes are part of the program.
#include <string_view>

namespace engine {
class Component;
}

namespace Korvo::GameCore::Gameplay::LevelKinds {

inline constexpr std::string_view kAbstractCustomLevelInfo = "Mono.CustomLevels.AbstractCustomLevelInfo";
inline constexpr std::string_view kFightLevelInfo = "Mono.CustomLevels.FightLevelInfo";
inline constexpr std::string_view kBonusLevelInfo = "Mono.CustomLevels.BonusLevelInfo";
inline constexpr std::string_view kChoosePersonLevelInfo = "ProjectAssets.Scripts.Mono.CustomLevels.ChoosePersonLevelInfo";

/// True when `object` is alive and its registered class is the class named `fullName` or derives from it;
/// false when no class of that name is registered.
bool IsA(const engine::Component* object, std::string_view fullName);

/// The win flag of a fight-family level (its bool field "IsWin"); `fallback` when the level's class describes
/// no such field.
bool LevelWon(const engine::Component* level, bool fallback);

/// The win flag of a choose-person level's assessment (`m_isWin` of the component its `m_assessmentLevel`
/// field holds); false when the level holds no readable assessment.
bool AssessmentWon(const engine::Component* choosePersonLevel);

}  // namespace Korvo::GameCore::Gameplay::LevelKinds
