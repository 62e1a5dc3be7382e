#pragma once
// The game-core module's entry point to the result screens, and the contract of the result-screen sequence.
#include <memory>

#include "engine/core/TypeRegistry.h"

namespace engine {
class Container;
}
namespace Korvo::GameCore::Gameplay {
class SessionArgs;
}

namespace Korvo::GameCore::Main {

/// The game-core module as the level-end states see it.
class IGameCore {
public:
    virtual ~IGameCore() = default;
    /// Hands the running level's arguments to the result screens.
    virtual void ShowResult(const std::shared_ptr<Gameplay::SessionArgs>& args) = 0;

    static void Describe(engine::TypeBuilder<IGameCore>& t) { t.Name("Korvo.GameCore.Main.IGameCore"); }
};

/// Walks the result screens of a finished level; ends with ILevelExit::OnReturnToMenu (or stops when a
/// screen restarts the level or leaves for the menu itself).
class IResultScreenController {
public:
    virtual ~IResultScreenController() = default;
    /// `container` injects the panels shown.
    virtual void Show(engine::Container& container, const std::shared_ptr<Gameplay::SessionArgs>& args) = 0;

    static void Describe(engine::TypeBuilder<IResultScreenController>& t) {
        t.Name("Korvo.GameCore.Main.IResultScreenController");
    }
};

}  // namespace Korvo::GameCore::Main
