#pragma once
// The one generator every random choice of the shop, the roulettes and the star flights draws from. The game
// binds the runtime's shared generator behind it; tests bind a scripted one, so every draw can be fixed.
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {
class Random;
class Runtime;
}  // namespace engine

namespace Korvo::Modules::Shop::Random {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    /// Uniform int in [min, maxExclusive); min when the range is empty.
    virtual int Range(int min, int maxExclusive) = 0;
    /// Uniform float in [0, 1], both ends included.
    virtual float Value() = 0;

    static void Describe(engine::TypeBuilder<IRandomSource>& t) {
        t.Name("Korvo.Modules.Shop.Random.IRandomSource");
    }
};

/// Draws from the runtime's shared generator (engine::Runtime::Rng, unseeded by the game).
class RuntimeRandomSource final : public IRandomSource {
public:
    RuntimeRandomSource() = default;
    explicit RuntimeRandomSource(engine::Runtime& runtime) : m_runtime(&runtime) {}

    int Range(int min, int maxExclusive) override;
    float Value() override;

    static void Describe(engine::TypeBuilder<RuntimeRandomSource>& t);

private:
    engine::Runtime* m_runtime = nullptr;  // injected
};

/// The injected source, or the runtime's generator when none is bound (a component made outside the game's
/// containers). Never null while `runtime` lives.
IRandomSource& SourceOr(IRandomSource* injected, engine::Runtime& runtime);

}  // namespace Korvo::Modules::Shop::Random
