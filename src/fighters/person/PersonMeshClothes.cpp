// The wardrobe side of the person body: clothes put on the final model, the record of the set worn, its save
// into the game record and the swap from the fighting model to the final one.
#include <algorithm>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "fighters/person/BonesDuplicator.h"
#include "fighters/person/PersonMesh.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/utils/Layers.h"

namespace Fighters {

namespace {

constexpr float kLookClothesBlockSeconds = 1.0f;

}  // namespace

void PersonMesh::EquipClothing(const ClothShopItemConfig& clothingShopItemConfig) {
    const engine::AssetRef<engine::TemplateAsset>& reference = clothingShopItemConfig.TemplateReference;
    if (!reference.IsValid()) return;
    const std::string who = "PersonMesh on '" + Object().Name() + "'";
    if (!m_catalogue || !m_pendingLoads) {
        engine::log::Error(who + ": EquipClothing: no pending-load table is bound; '" + clothingShopItemConfig.Id() +
                           "' is not put on.");
        return;
    }
    if (!m_catalogue->IsValidKey(reference.Key())) {
        engine::log::Error(who + ": EquipClothing: the model '" + reference.Key() + "' of '" +
                           clothingShopItemConfig.Id() + "' is not in the content; nothing is put on.");
        return;
    }
    // Config assets live for the run, so the config may be held until the load lands.
    const engine::Handle<PersonMesh> self(this);
    const ClothShopItemConfig* config = &clothingShopItemConfig;
    DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
        *m_catalogue, *m_pendingLoads, reference, [self, config, who](engine::TemplateAsset* loaded) {
            PersonMesh* mesh = self.Get();
            if (!mesh) return;
            if (!loaded) {
                engine::log::Error(who + ": EquipClothing: the model of '" + config->Id() + "' did not load.");
                return;
            }
            mesh->OnClothingLoaded(*config, *loaded);
        });
}

void PersonMesh::OnClothingLoaded(const ClothShopItemConfig& config, const engine::TemplateAsset& clothingTemplate) {
    const EClothType type = config.ClothType();
    if (auto it = m_clothingDictionary.find(type); it != m_clothingDictionary.end()) {
        if (engine::SceneObject* worn = it->second.Get()) {
            worn->SetActive(false);
            engine::Destroy(worn);
        }
        m_clothingDictionary.erase(it);
    }

    // The piece hangs under the final model beside its body mesh (under this object without a final model).
    engine::SkinnedMeshRenderer* source = m_meshBonesSource.Get();
    engine::Transform* parentTransform = source ? source->GetTransform().Parent() : nullptr;
    engine::SceneObject& body = parentTransform ? parentTransform->Object() : Object();
    engine::SceneObject* piece = engine::Instantiate(clothingTemplate, &body.GetTransform());
    if (!piece) return;
    Modules::Core::Modules::Scripts::Utils::Layers::SetLayerOnAll(piece, body.Layer());
    if (source)
        if (auto* duplicator = piece->GetComponentInChildren<BonesDuplicator>(true))
            duplicator->CopyBonesWithDictionary(*source);
    m_clothingDictionary[type] = engine::Handle<engine::SceneObject>(piece);
    if (!config.IsDefault) m_equippedSetClothes.push_back(config.Id());

    PlayPoof(*piece);
    if (config.IsDefault) return;
    if (engine::SkinnedMeshRenderer* head = m_finalModelSkinHead.Get())
        if (head->Object().ActiveSelf()) head->Object().SetActive(false);
    if (m_isPlayLookClothesAnimation) return;
    m_isPlayLookClothesAnimation = true;
    SetFinalTrigger("look_cloths");
    m_lookClothesTween.Kill();
    m_lookClothesTween = engine::Tweens(Rt())
                             .NewSequence()
                             .AppendInterval(kLookClothesBlockSeconds)
                             .OnComplete([this] { m_isPlayLookClothesAnimation = false; })
                             .SetTarget(this);
}

void PersonMesh::PlayPoof(engine::SceneObject& piece) {
    engine::SkinnedMeshRenderer* renderer = nullptr;
    for (engine::Transform* child : piece.GetTransform().Children())
        if ((renderer = child->Object().GetComponent<engine::SkinnedMeshRenderer>())) break;
    if (!renderer || !m_poofEffect.IsValid() || !m_catalogue || !m_pendingLoads) return;
    if (!m_catalogue->IsValidKey(m_poofEffect.Key())) return;  // no puff authored: the piece goes on without one
    const engine::Handle<engine::SceneObject> pieceHandle(&piece);
    const engine::Handle<engine::SkinnedMeshRenderer> rendererHandle(renderer);
    DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
        *m_catalogue, *m_pendingLoads, m_poofEffect, [pieceHandle, rendererHandle](engine::TemplateAsset* poof) {
            engine::SceneObject* owner = pieceHandle.Get();
            engine::SkinnedMeshRenderer* mesh = rendererHandle.Get();
            if (!poof || !owner || !mesh) return;  // the piece was taken off before the puff loaded
            engine::SceneObject* effect = engine::Instantiate(*poof, &owner->GetTransform());
            if (!effect) return;
            effect->GetTransform().SetPosition(mesh->WorldBounds().center);
            effect->GetTransform().SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
        });
}

void PersonMesh::ClearEquippedSetClothes() { m_equippedSetClothes.clear(); }

void PersonMesh::SaveClothesGameData() {
    auto* data = m_gameDataModel ? m_gameDataModel->Data() : nullptr;
    if (!data) {
        engine::log::Error("ERROR: PersonMesh: SaveClothesGameData: GameDataModel is NULL!");
        return;
    }
    if (!data->EquippedSetClothes) {
        data->EquippedSetClothes = std::vector<std::vector<std::string>>(1, std::vector<std::string>(kSavedSetColumns));
        data->CharacterNumber = 1;
    } else {
        // One more, empty row below the saved ones (the table's growth step), every row kept three wide.
        data->CharacterNumber += 1;
        auto& saved = *data->EquippedSetClothes;
        for (auto& row : saved) row.resize(kSavedSetColumns);
        saved.emplace_back(kSavedSetColumns);
    }
    // The row count is authoritative: a count that lost step with the rows (hand-edited data) writes the last row.
    auto& rows = *data->EquippedSetClothes;
    const std::size_t row =
        std::min<std::size_t>(rows.size() - 1, static_cast<std::size_t>(std::max(data->CharacterNumber - 1, 0)));
    for (std::size_t j = 0; j < kSavedSetColumns; ++j)
        rows[row][j] = j < m_equippedSetClothes.size() ? m_equippedSetClothes[j] : std::string();
}

engine::Routine PersonMesh::ModelReplacementRoutine(std::function<void()> eventFinished) {
    SetFinalTrigger("final_to_spin");
    if (engine::Animator* play = m_playModelAnimator.Get()) play->SetTrigger("final_to_spin");
    co_await engine::WaitSeconds{0.7f};

    for (const auto& reference : m_defaultClothShopItemConfig)
        if (const ClothShopItemConfig* config = reference.Get()) EquipClothing(*config);
    co_await engine::WaitSeconds{0.1f};

    // The final model waits switched off inside the fighting one; it comes on with its body and head.
    if (engine::Animator* finalAnimator = m_finalModelAnimator.Get()) finalAnimator->Object().SetActive(true);
    if (engine::SkinnedMeshRenderer* head = m_finalModelSkinHead.Get()) head->Object().SetActive(true);
    if (engine::SkinnedMeshRenderer* source = m_meshBonesSource.Get()) source->Object().SetActive(true);
    HideFightingModel();
    co_await engine::WaitSeconds{1.0f};

    PlayWardrobeAnimation();
    if (eventFinished) eventFinished();
}

void PersonMesh::HideFightingModel() {
    engine::Animator* play = m_playModelAnimator.Get();
    if (!play) return;
    // The final model is a copy inside the fighting one: the fighting model's own branches go, the one that
    // holds the final model stays.
    engine::Animator* finalAnimator = m_finalModelAnimator.Get();
    const engine::Transform* keep = finalAnimator ? &finalAnimator->GetTransform() : nullptr;
    for (engine::Transform* child : play->GetTransform().Children()) {
        bool holdsFinal = false;
        for (const engine::Transform* t = keep; t; t = t->Parent())
            if (t == child) holdsFinal = true;
        if (!holdsFinal) child->Object().SetActive(false);
    }
}

void PersonMesh::PlayWardrobeAnimation() { SetFinalTrigger("idle_wardrobe"); }

void PersonMesh::PlayPosingAnimation() {
    engine::Animator* animator = m_finalModelAnimator.Get();
    if (!animator) return;
    animator->ResetTrigger("idle_wardrobe");
    animator->ResetTrigger("look_cloths");
    animator->SetTrigger("posing");
}

void PersonMesh::PlayLookClothsAnimation() { SetFinalTrigger("look_cloths"); }

void PersonMesh::SetFinalTrigger(const char* trigger) {
    if (engine::Animator* animator = m_finalModelAnimator.Get()) animator->SetTrigger(trigger);
}

engine::SceneObject* PersonMesh::WornClothing(EClothType type) const {
    auto it = m_clothingDictionary.find(type);
    return it == m_clothingDictionary.end() ? nullptr : it->second.Get();
}

}  // namespace Fighters
