/*
 * Keeps the floating labels in step with the stored fighters by comparing that list with the
 * labels that exist. Setup or the first Update starts the template's load; once it is there, the
 * load's callback and each Update lead to CheckVisiblePlayers, which calls AddLabel and
 * RemoveLabel. Both sides of a fighter and label pair are weak handles, so either may be destroyed
 * elsewhere and the next pass drops the pair.
 */
#include "fighters/stats/StatsManager.h"

#include <algorithm>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Mono::Stats {

namespace {

// Inclusive where GetsLabel is strict: a fighter at exactly x = 1.1 or at depth 0 keeps the label
// it has but is not given a new one.
bool KeepsLabel(const engine::Vec3& v) {
    return v.z >= 0.0f && v.x >= -0.1f && v.x <= 1.1f && v.y >= -0.1f && v.y <= 1.1f;
}

bool GetsLabel(const engine::Vec3& v) {
    return v.z > 0.0f && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f;
}

}  // namespace

StatsManager::StatsManager() { SetTicks(engine::kTickUpdate); }

void StatsManager::Describe(engine::TypeBuilder<StatsManager>& t) {
    t.Name("Mono.Stats.StatsManager").Base<engine::Component>();
    t.Field("m_uiStatsControllerAssetReference", &StatsManager::m_uiStatsControllerAssetReference);
    t.Field("m_uiStatsParentRectTransform", &StatsManager::m_uiStatsParentRectTransform);
    t.Field("m_statsCanvasGroup", &StatsManager::m_statsCanvasGroup);
    t.Field("m_uiCamera", &StatsManager::m_uiCamera);
    t.Inject(&StatsManager::m_container);
    t.Inject(&StatsManager::m_catalogue);
}

void StatsManager::Setup(const std::vector<Person::IStats*>& persons, engine::Camera* uiCamera) {
    m_personsControllers.assign(persons.begin(), persons.end());
    // A scene that names its UI camera in content keeps it when the caller has none to give.
    if (uiCamera) m_uiCamera = uiCamera;
    if (IsTemplateLoaded()) {
        CheckVisiblePlayers();
        return;
    }
    StartLoad();
    if (m_uiStatsLoadHandler)
        m_uiStatsLoadHandler->OnCompleted(
            [this](engine::AssetLoad<engine::TemplateAsset>& load) {
                // A load that ends without a template makes no labels, and StartLoad does not try
                // again because the handler stays set.
                if (load.Result()) CheckVisiblePlayers();
            },
            this);
}

void StatsManager::SetStatsAlpha(float alpha) {
    if (engine::CanvasGroup* group = m_statsCanvasGroup.Get()) group->SetAlpha(alpha);
}

void StatsManager::Dispose() {
    // The labels may hang under a rect outside this object, so they are destroyed one by one. The
    // fighter list is kept: an Update after this can make labels again.
    for (auto& entry : m_visiblePlayersIStatsDictionary)
        if (UIStatsController* label = entry.controller.Get()) engine::Destroy(&label->Object());
    m_visiblePlayersIStatsDictionary.clear();
}

void StatsManager::Update() {
    StartLoad();
    if (IsTemplateLoaded()) CheckVisiblePlayers();
}

void StatsManager::OnDestroy() { Dispose(); }

void StatsManager::StartLoad() {
    // Without a catalogue nothing is loaded, so no label can be made; the check runs again on the
    // next Update.
    if (m_uiStatsLoadHandler || !m_catalogue) return;
    m_uiStatsLoadHandler = m_uiStatsControllerAssetReference.LoadAsync(*m_catalogue);
}

bool StatsManager::IsTemplateLoaded() const {
    return m_uiStatsLoadHandler && m_uiStatsLoadHandler->IsDone() && m_uiStatsLoadHandler->Result();
}

UIStatsController* StatsManager::LabelOf(const Person::IStats* stats) const {
    for (const auto& entry : m_visiblePlayersIStatsDictionary)
        if (entry.stats.Key() == stats) return entry.controller.Get();
    return nullptr;
}

void StatsManager::CheckVisiblePlayers() {
    // With an empty list the pass ends before any removal, so labels already shown stay.
    if (m_personsControllers.empty() || !IsTemplateLoaded()) return;
    // Entries of a destroyed fighter or label go first: a fighter made later at the same address must not take
    // over a stale label, and a fighter whose label someone else destroyed gets a new one.
    for (std::size_t i = m_visiblePlayersIStatsDictionary.size(); i-- > 0;) {
        // Walks from the back because RemoveLabel erases entry i, which shifts only the entries
        // already visited. The reference must not be used after that call.
        const VisibleStats& entry = m_visiblePlayersIStatsDictionary[i];
        if (!entry.stats.Get() || !entry.controller.Get()) RemoveLabel(i);
    }
    // Starts with every labelled fighter; the loop below strikes out those still listed, which
    // leaves the labels whose fighter was dropped by a newer Setup.
    std::vector<const Person::IStats*> missing;
    for (const auto& entry : m_visiblePlayersIStatsDictionary) missing.push_back(entry.stats.Key());

    for (const StatsHandle& handle : m_personsControllers) {
        // Struck out before the activity test, so an inactive fighter still counts as listed and
        // keeps the label it has.
        std::erase(missing, handle.Key());
        // Searched afresh for each fighter, since AddLabel and RemoveLabel change the vector and
        // invalidate iterators. It also means a fighter listed twice gets one label.
        const auto it = std::find_if(m_visiblePlayersIStatsDictionary.begin(), m_visiblePlayersIStatsDictionary.end(),
                                     [&](const VisibleStats& e) { return e.stats.Key() == handle.Key(); });
        const bool hasLabel = it != m_visiblePlayersIStatsDictionary.end();
        Person::IStats* stats = handle.Get();
        if (!stats) continue;  // destroyed: its label went above
        if (!stats->GetIsActive()) continue;
        const engine::Vec3 viewport = stats->GetViewportPosition();
        if (hasLabel) {
            if (!(KeepsLabel(viewport) && stats->IsAlive()))
                RemoveLabel(static_cast<std::size_t>(it - m_visiblePlayersIStatsDictionary.begin()));
        } else if (GetsLabel(viewport) && stats->IsAlive()) {
            AddLabel(stats);
        }
    }

    for (const Person::IStats* gone : missing) {
        for (std::size_t i = 0; i < m_visiblePlayersIStatsDictionary.size(); ++i)
            if (m_visiblePlayersIStatsDictionary[i].stats.Key() == gone) {
                RemoveLabel(i);
                // A fighter has at most one entry, and the erase has shifted the indices.
                break;
            }
    }
}

void StatsManager::AddLabel(Person::IStats* stats) {
    engine::RectTransform* parent = m_uiStatsParentRectTransform.Get();
    // Dereferences the load's result unchecked: call this only after IsTemplateLoaded has returned
    // true, as CheckVisiblePlayers does.
    engine::SceneObject* instance = engine::Instantiate(*m_uiStatsLoadHandler->Result(),
                                                        parent ? &parent->GetTransform() : &GetTransform(), m_container);
    if (!instance) return;
    auto* label = instance->GetComponent<UIStatsController>();
    if (!label) {
        engine::log::Error("StatsManager: the label template '" + m_uiStatsLoadHandler->Result()->Name() +
                           "' has no UIStatsController at its root.");
        engine::Destroy(instance);
        return;
    }
    m_visiblePlayersIStatsDictionary.push_back({StatsHandle(stats), engine::Handle<UIStatsController>(label)});
    // Setup places the label on its fighter before the object is switched on.
    label->Setup(stats, m_uiCamera.Get());
    instance->SetActive(true);
}

void StatsManager::RemoveLabel(std::size_t index) {
    // A label that is already destroyed only loses its entry.
    if (UIStatsController* label = m_visiblePlayersIStatsDictionary[index].controller.Get()) {
        label->Object().SetActive(false);
        engine::Destroy(&label->Object());
    }
    m_visiblePlayersIStatsDictionary.erase(m_visiblePlayersIStatsDictionary.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace Mono::Stats
