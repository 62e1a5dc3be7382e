/*
 * Shows one looping particle effect over a person. A play call draws a reference and starts a
 * timed sequence; its callback starts an asynchronous load, and OnLoaded places and plays the
 * result. Several calls may be under way together, and the shown flag, tested on arrival, lets
 * only the first usable one through.
 */
#include "fighters/props/EmojiController.h"

#include "engine/core/Random.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Tween.h"

namespace ProjectAssets::Scripts::Mono {

void EmojiController::Describe(engine::TypeBuilder<EmojiController>& t) {
    t.Name("ProjectAssets.Scripts.Mono.EmojiController").Base<engine::Component>();
    t.Field("m_parentPositiveFx", &EmojiController::m_parentPositiveFx);
    t.Field("m_parentNegativeFx", &EmojiController::m_parentNegativeFx);
    t.Field("m_posiniveFxAssetReferences", &EmojiController::m_posiniveFxAssetReferences);
    t.Field("m_negativeFxAssetReferences", &EmojiController::m_negativeFxAssetReferences);
    t.Inject(&EmojiController::m_catalogue);
    t.Inject(&EmojiController::m_pending);
}

void EmojiController::PlayPositiveEmoji() { PlayEmojiFX(m_parentPositiveFx.Get(), m_posiniveFxAssetReferences); }

void EmojiController::PlayNegativeEmoji() { PlayEmojiFX(m_parentNegativeFx.Get(), m_negativeFxAssetReferences); }

void EmojiController::PlayEmojiFX(engine::SceneObject* parentFx, const References& references) {
    // Without this return the draw below would index an empty list.
    if (references.empty()) return;
    engine::Random& random = Rt().Rng();
    // The upper bound is exclusive: three references give an index of 0, 1 or 2. The reference is
    // copied, so the delayed callback doesn't depend on the list.
    const engine::AssetRef<engine::TemplateAsset> reference =
        references[static_cast<std::size_t>(random.Range(0, static_cast<int>(references.size())))];
    const float wait = random.Range(0.0f, 1.0f);
    // The parent may be destroyed during the wait or the load, so a handle is carried along
    // instead of the pointer.
    engine::Handle<engine::SceneObject> parent(parentFx);
    engine::Tweens(Rt())
        .NewSequence()
        .AppendInterval(wait)
        .AppendCallback([this, parent, reference] {
            if (!m_catalogue || !m_pending) return;
            DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
                *m_catalogue, *m_pending, reference,
                [self = engine::Handle<EmojiController>(this), parent](engine::TemplateAsset* loaded) {
                    // The load can finish after this component is gone; the result is then
                    // dropped.
                    if (EmojiController* controller = self.Get()) controller->OnLoaded(parent, loaded);
                });
        })
        .SetTarget(this);
}

// A failed load leaves the flag clear, so a later call can still show an emoji. If the parent is
// gone, the effect goes under this component's own object.
void EmojiController::OnLoaded(const engine::Handle<engine::SceneObject>& parentFx, const engine::TemplateAsset* loaded) {
    if (!loaded || m_isShown) return;
    engine::SceneObject* parent = parentFx.Get();
    engine::SceneObject* instance = engine::Instantiate(*loaded, parent ? &parent->GetTransform() : &GetTransform());
    if (!instance) return;
    instance->GetTransform().SetLocalPositionAndRotation(engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::ParticleSystem* fx = instance->GetComponentInChildren<engine::ParticleSystem>();
    // Set before the particle system is checked: an instance without one still counts as shown,
    // while ShownEmoji stays null.
    m_isShown = true;
    m_regardIdleFx = fx;
    if (!fx) return;
    fx->Main().loop = true;
    fx->Play();
}

}  // namespace ProjectAssets::Scripts::Mono
