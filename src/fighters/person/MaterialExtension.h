#pragma once
// Writing a colour gradient into a material of the gradient shader ("Engine/Gradient"), and the inert
// SetMaterial component.
#include <memory>
#include <vector>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Fighters {

/// A colour gradient: colour keys and alpha keys, each at a time in 0..1, at most eight of each kind.
struct Gradient {
    struct ColorKey {
        engine::Color color{1.0f};
        float time = 0.0f;
        static void Describe(engine::TypeBuilder<ColorKey>& t);
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
        static void Describe(engine::TypeBuilder<AlphaKey>& t);
    };
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    static void Describe(engine::TypeBuilder<Gradient>& t);
};

struct MaterialExtension {
    /// The shader's key slots per kind.
    static constexpr int kSlots = 8;
    /// Slots 0..7: "_ColorN" := magenta, "_ColorTimeN", "_AlphaN", "_AlphaTimeN" := -1 (unused); then one slot
    /// per key in order, and "_Colors" / "_Alphas" := the key counts. Keys past the eighth are left out with an
    /// error (the shader has no slot for them). The material should be the caller's own copy.
    static void SetGradient(engine::Material& material, const Gradient& gradient);
};

/// Inert: it holds its two fields and does nothing on start; nothing reads them.
class SetMaterial final : public engine::Component {
public:
    /// The built-in resource Egg() loads.
    static constexpr const char* kEggResourcePath = "Egg";

    static void Describe(engine::TypeBuilder<SetMaterial>& t);

    /// `_egg`; when it is unset, the material of the built-in resource "Egg", loaded on the first call only.
    /// Null (with the resource's error in the log, once) when there is no such material.
    const std::shared_ptr<engine::Material>& Egg();

    std::shared_ptr<engine::Material> _egg;
    engine::Handle<engine::SkinnedMeshRenderer> eggRenderer;

private:
    bool m_eggLoaded = false;
};

}  // namespace Fighters
