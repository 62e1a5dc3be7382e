#pragma once
// The floating name labels over the fighters of a scene: one label (UIStatsController) per fighter that is
// alive, active and on screen, made from the label template under a parent rect and removed when its fighter
// leaves the view, dies or leaves the list. Drop one on a UI canvas with the label template, the labels'
// parent and canvas group, and the UI camera; nothing starts it until Setup gives it the fighters.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "fighters/person/IStats.h"
#include "fighters/stats/StatsHandle.h"
#include "fighters/stats/UIStatsController.h"

namespace engine {
class AssetCatalogue;
class Camera;
class CanvasGroup;
class Container;
class RectTransform;
}  // namespace engine

namespace Mono::Stats {

class StatsManager final : public engine::Component {
public:
    /// The country codes of the label flags.
    static constexpr const std::array<std::string_view, 47>& COUNTRY_CODES = Person::kCountryCodes;

    /// A fighter with its label.
    struct VisibleStats {
        StatsHandle stats;
        engine::Handle<UIStatsController> controller;
    };

    StatsManager();

    static void Describe(engine::TypeBuilder<StatsManager>& t);

    /// Stores the fighters and the UI camera (a null camera keeps m_uiCamera); the labels are checked at once
    /// when the label template is loaded, otherwise when it arrives (its load starts now when none has).
    void Setup(const std::vector<Person::IStats*>& persons, engine::Camera* uiCamera);
    /// Alpha of every label (the labels' canvas group).
    void SetStatsAlpha(float alpha);
    /// Destroys every label.
    void Dispose();
    /// Adds and removes labels after the fighters' places on screen: a label stays while its fighter is alive
    /// and its viewport position within -0.1..1.1 both ways at a depth of 0 or more; a new one needs the
    /// fighter strictly within those bounds at a positive depth. Does nothing with no fighters stored.
    void CheckVisiblePlayers();

    engine::Container* DiContainer() const { return m_container; }
    /// The label of `stats`; null when it has none.
    UIStatsController* LabelOf(const Person::IStats* stats) const;
    const std::vector<VisibleStats>& VisiblePlayers() const { return m_visiblePlayersIStatsDictionary; }
    /// The label template's load; null before one was started.
    const std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>>& LoadHandler() const { return m_uiStatsLoadHandler; }

    engine::AssetRef<engine::TemplateAsset> m_uiStatsControllerAssetReference;
    engine::Handle<engine::RectTransform> m_uiStatsParentRectTransform;
    engine::Handle<engine::CanvasGroup> m_statsCanvasGroup;
    engine::Handle<engine::Camera> m_uiCamera;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    /// Starts the template's load when none has started.
    void StartLoad();
    bool IsTemplateLoaded() const;
    void AddLabel(Person::IStats* stats);
    void RemoveLabel(std::size_t index);

    std::vector<VisibleStats> m_visiblePlayersIStatsDictionary;
    std::vector<StatsHandle> m_personsControllers;
    std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> m_uiStatsLoadHandler;
    engine::Container* m_container = nullptr;        // injected: instantiates the labels
    engine::AssetCatalogue* m_catalogue = nullptr;   // injected: loads the label template
};

}  // namespace Mono::Stats
