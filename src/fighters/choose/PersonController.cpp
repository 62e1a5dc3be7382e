/*
 * Dresses a person with clothes loaded on demand and plays the person's reaction animations.
 * EquipClothing counts a piece as pending, loads its model and hands it to PutOn, which swaps out
 * the worn piece of the same type; Report then lowers the count and tells the caller and the
 * listeners. Failures also end in Report, so waiting code is told about pieces left off too. Work
 * that finishes later holds a handle or is tied to this component, because the person may be
 * destroyed meanwhile.
 */
#include "fighters/choose/PersonController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Tween.h"
#include "fighters/person/BonesDuplicator.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/utils/Layers.h"

namespace ProjectAssets::Scripts::Mono {

void PersonController::Describe(engine::TypeBuilder<PersonController>& t) {
    t.Name("ProjectAssets.Scripts.Mono.PersonController").Base<engine::Component>();
    t.Field("animator", &PersonController::animator);
    t.Field("m_meshesParent", &PersonController::m_meshesParent);
    t.Field("m_mainMeshRenderer", &PersonController::m_mainMeshRenderer);
    t.Field("m_isRVSetClohtes", &PersonController::m_isRVSetClohtes);
    // These may stay null where nothing is bound; EquipClothing checks the catalogue and the
    // pending list before it loads.
    t.InjectOptional(&PersonController::m_user);
    t.InjectOptional(&PersonController::m_rewardsResourcesManager);
    t.InjectOptional(&PersonController::m_catalogue);
    t.InjectOptional(&PersonController::m_pending);
}

// The callback runs only through Report on this component, so holding a bare this is enough. It
// may run before EquipClothing returns when a piece has no loadable model.
void PersonController::SetEquippedClothes(const std::vector<ClothShopItemConfig*>& equipClothes) {
    for (ClothShopItemConfig* config : equipClothes)
        if (config) EquipClothing(config, [this] { PlayWardrobeAnimation(); });
}

void PersonController::EquipClothing(ClothShopItemConfig* clothingShopItemConfig,
                                     std::function<void()> eventFinishEquippingClothes) {
    if (!clothingShopItemConfig) return;
    // Raised before the checks because Report lowers it on each path, the early failures included.
    ++m_pendingClothes;
    const auto& reference = clothingShopItemConfig->TemplateReference;
    // The loader drops a reference it does not know without calling back; such a piece is reported here so
    // whoever waits for the person's stars is not left waiting.
    if (!reference.IsValid()) {
        // A piece authored without a model yet: it is left off with a warning, not counted.
        engine::log::Warning("PersonController: cloth '" + clothingShopItemConfig->Id() + "' has no model; the piece is left off.");
        Report(eventFinishEquippingClothes);
        return;
    }
    if (!m_catalogue || !m_pending || !m_catalogue->IsValidKey(reference.Key())) {
        engine::log::Error("PersonController: the model of cloth '" + clothingShopItemConfig->Id() +
                           "' cannot be loaded; the piece is left off.");
        Report(eventFinishEquippingClothes);
        return;
    }
    // The load can outlast the person, so the callback goes through a handle and stops silently
    // when the person is gone: no report and no finish call then.
    const engine::Handle<PersonController> self(this);
    // Kept as a bare pointer, so the config must live until the load ends.
    ClothShopItemConfig* config = clothingShopItemConfig;
    DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
        *m_catalogue, *m_pending, reference,
        [self, config, finish = std::move(eventFinishEquippingClothes)](engine::TemplateAsset* loaded) {
            PersonController* person = self.Get();
            if (!person) return;
            if (!loaded)
                engine::log::Error("PersonController: the model of cloth '" + config->Id() +
                                   "' failed to load; the piece is left off.");
            else
                person->PutOn(*config, loaded);
            // Comes after PutOn, so listeners already find the new piece in place.
            person->Report(finish);
        });
}

// Pieces go on in the order their loads end: of two requested for one type, the one that finishes
// last stays.
void PersonController::PutOn(const ClothShopItemConfig& config, engine::TemplateAsset* loaded) {
    const EClothType type = config.ClothType();
    auto worn = m_clothingDictionary.find(type);
    if (worn != m_clothingDictionary.end()) {
        if (engine::SceneObject* old = worn->second.Get()) {
            // Hidden first, so the old piece is out of sight at once, whenever the destruction
            // itself takes effect.
            old->SetActive(false);
            engine::Destroy(old);
        }
        m_clothingDictionary.erase(worn);
    }
    engine::SceneObject* piece = engine::Instantiate(*loaded, &GetTransform());
    // The old piece is already gone at this point, so a failed instantiation leaves the type bare.
    if (!piece) return;
    const engine::Transform* parent = GetTransform().Parent();
    engine::log::Error((parent ? parent->Object().Name() : std::string()) + "---------------新增配件---" +
                       piece->Name());
    ::Modules::Core::Modules::Scripts::Utils::Layers::SetLayerOnAll(piece, Object().Layer());
    // Clothes with a bone duplicator follow the body's skeleton; without one, or without a main
    // mesh, the piece keeps its own bones.
    if (auto* duplicator = piece->GetComponentInChildren<Fighters::BonesDuplicator>(true))
        if (const engine::SkinnedMeshRenderer* body = m_mainMeshRenderer.Get())
            duplicator->CopyBonesWithDictionary(*body);
    m_clothingDictionary[type] = engine::Handle<engine::SceneObject>(piece);
    EquipClothesId.push_back(config.Id());
    m_numberClothingStars += config.StarsRaiting();
}

void PersonController::Report(const std::function<void()>& eventFinish) {
    // Lowered before the calls below, so code they reach reads a count without this piece.
    if (m_pendingClothes > 0) --m_pendingClothes;
    if (eventFinish) eventFinish();
    EventClothingReported.Invoke();
}

// Null both for a type with nothing worn and for a piece destroyed elsewhere, as the entry holds a
// handle.
engine::SceneObject* PersonController::WornPiece(EClothType type) const {
    auto it = m_clothingDictionary.find(type);
    return it == m_clothingDictionary.end() ? nullptr : it->second.Get();
}

void PersonController::SetTrigger(const char* trigger) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void PersonController::PlayDanceAnimation() {
    if (engine::Animator* a = animator.Get()) {
        a->Update(0.0f);
        a->SetTrigger(kDance);
    }
}

void PersonController::PlayWardrobeAnimation() {
    if (!IsAlive()) return;
    // Owned by this component but run by the scheduler, so the wait goes on while the person is inactive.
    Rt().Tasks().Start(WaitActiveThenWardrobe(), this);
}

engine::Routine PersonController::WaitActiveThenWardrobe() {
    while (true) {
        // Fetched again on each pass, since the animator may be destroyed between frames; the wait
        // then ends without a trigger.
        engine::Animator* a = animator.Get();
        if (!a) co_return;
        if (a->Object().ActiveInHierarchy()) break;
        co_await engine::NextFrame{};
    }
    SetTrigger(kIdleWardrobe);
}

void PersonController::PlayLookClothsAnimation() { SetTrigger(kLookCloths); }

void PersonController::PlayExcitedAnimation(std::function<void()> eventFinishAnimation) {
    SetTrigger(kExcited);
    // The callback is timed by a fixed interval, not by the animation's end, so it also comes when
    // there is no animator. SetTarget ties the sequence to this component.
    engine::Tweens(Rt()).NewSequence().AppendInterval(kReactionSeconds).AppendCallback([fn = std::move(eventFinishAnimation)] {
        if (fn) fn();
    }).SetTarget(this);
}

void PersonController::PlayCryingAnimation(std::function<void()> eventFinishAnimation) {
    SetTrigger(kCrying);
    engine::Tweens(Rt()).NewSequence().AppendInterval(kReactionSeconds).AppendCallback([fn = std::move(eventFinishAnimation)] {
        if (fn) fn();
    }).SetTarget(this);
}

void PersonController::EnableParticles(const std::vector<engine::ParticleSystem*>& particleSystems) {
    for (auto* p : particleSystems)
        if (p) p->Play();
}

void PersonController::DisableParticles(const std::vector<engine::ParticleSystem*>& particleSystems) {
    for (auto* p : particleSystems)
        if (p) p->Stop();
}

}  // namespace ProjectAssets::Scripts::Mono
