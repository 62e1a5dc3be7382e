#pragma once
// An emoji effect over a rated person: a positive or a negative one, drawn at random from its list, appears
// after a random wait of up to 1 s, loops, and stays; a controller shows at most one emoji in its life.
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/catalogue/AssetReferenceExtension.h"

namespace engine {
class AssetCatalogue;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace ProjectAssets::Scripts::Mono {

class EmojiController final : public engine::Component {
public:
    using References = std::vector<engine::AssetRef<engine::TemplateAsset>>;

    static void Describe(engine::TypeBuilder<EmojiController>& t);

    void PlayPositiveEmoji();
    void PlayNegativeEmoji();
    /// Picks one of `references`, waits a random 0..1 s of game time, loads it and, unless an emoji shows
    /// already, instantiates it under `parentFx` at its origin and plays its particle effect in a loop. An
    /// empty list does nothing.
    void PlayEmojiFX(engine::SceneObject* parentFx, const References& references);

    /// The emoji shown; null before the first one arrives.
    engine::ParticleSystem* ShownEmoji() const { return m_regardIdleFx.Get(); }

    engine::Handle<engine::SceneObject> m_parentPositiveFx;
    engine::Handle<engine::SceneObject> m_parentNegativeFx;
    References m_posiniveFxAssetReferences;
    References m_negativeFxAssetReferences;

private:
    void OnLoaded(const engine::Handle<engine::SceneObject>& parentFx, const engine::TemplateAsset* loaded);

    engine::Handle<engine::ParticleSystem> m_regardIdleFx;
    bool m_isShown = false;  // once an emoji is set it stays, even after its object is gone
    engine::AssetCatalogue* m_catalogue = nullptr;  // injected
    DevTools::Common::AssetReferenceExtension::Table* m_pending = nullptr;  // injected
};

}  // namespace ProjectAssets::Scripts::Mono
