#pragma once
// An image that draws through a material of its own: with the gradient shader ("Engine/Gradient", its colour
// and alpha keys in "_Color0".. "_ColorTime0".., "_Alpha0".. "_AlphaTime0".., counts "_Colors" and
// "_Alphas") it fills its rect with that gradient from left to right, tinted by its colour; with any other
// material, or none, it draws as a plain image. The UI draws quads with corner colours, so the gradient is laid
// as one strip per key interval, which is exact for its straight blends.
#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"

namespace Korvo::Modules::LevelsZone::UI {

class GradientMaterialImage final : public engine::Image {
public:
    static void Describe(engine::TypeBuilder<GradientMaterialImage>& t);

    /// The material drawn with; null when none.
    engine::Material* GetMaterial() const { return m_material.get(); }
    const std::shared_ptr<engine::Material>& SharedMaterial() const { return m_material; }
    /// Draws with `material` from now on; `own` says it is this image's own instance (freed with it), which
    /// HasOwnMaterial reports.
    void SetMaterial(std::shared_ptr<engine::Material> material, bool own);
    /// True once SetMaterial handed it an instance of its own.
    bool HasOwnMaterial() const { return m_ownMaterial; }

    /// The gradient the material holds; empty keys when the material is not a gradient one.
    engine::Gradient MaterialGradient() const;

    void AppendDrawItems(const engine::UiDrawContext& context, std::vector<engine::UiDrawItem>& out) const override;

private:
    std::shared_ptr<engine::Material> m_material;  ///< content may name a shared material asset
    bool m_ownMaterial = false;
};

}  // namespace Korvo::Modules::LevelsZone::UI
