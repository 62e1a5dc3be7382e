#pragma once
// Loads, shows, hides and unloads level content by sub-level id. A template level is instantiated through the
// container under the level root; a level data asset is handed to the level object that stays in the scene.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "gamecore/levels/LevelResourceLoader.h"

namespace engine {
class Container;
class SceneObject;
class TemplateAsset;
}  // namespace engine

namespace Korvo::GameCore::Gameplay {

class LevelInfo;

class LevelLoader : public engine::Component {
public:
    /// Gets the shown level; null when nothing could be shown (the content is missing or failed to load).
    using ShowCallback = std::function<void(LevelInfo*)>;
    using LoaderCallback = LevelResourceLoader::Callback;
    using LoaderMap = std::map<std::string, std::shared_ptr<LevelResourceLoader>>;

    ~LevelLoader() override;

    /// Preloads the content of `levelId`; `callback` (may be null) gets its resource loader once loaded.
    void Load(const std::string& levelId, LoaderCallback callback = nullptr);
    /// Loads, then shows: a level shown already is handed back as it is unless `reshow`; showing another id
    /// hides the current level and lets its content go first. `callback` may be null.
    void Show(const std::string& levelId, ShowCallback callback = nullptr, bool reshow = false);
    /// Hides the shown level (DeInitialize; a template level's instance is destroyed). False when nothing is
    /// shown. The id and the content stay, so the same level shows again without a load.
    bool TryHideCurrentLevel();
    /// Lets the content of `levelId` go (hiding it first when it is shown) and forgets its resource loader.
    void TryUnload(const std::string& levelId, LoaderCallback callback = nullptr);

    /// The level shown last; a hide does not clear it, but a destroyed template level reads null.
    LevelInfo* CurrentLevel() const { return m_currentLevelReactive.Value().Get(); }
    engine::ReadOnlyReactiveProperty<engine::Handle<LevelInfo>> CurrentLevelReactive() const {
        return m_currentLevelReactive.AsReadOnly();
    }
    /// The id shown last; empty after its content was let go.
    const std::string& CurrentLevelId() const { return m_currentLevelId; }
    bool IsLevelShowed() const { return m_isLevelShowed; }
    const LoaderMap& Loaders() const { return m_loaders; }
    bool IsLevel(const std::string& levelId) const { return m_currentLevelId == levelId; }
    /// The resource loader of CurrentLevelId; null when the id is empty.
    LevelResourceLoader* GetActiveLevelResourceLoader();
    /// The resource loader of `levelId`, made (and kept in Loaders) when there is none; null when the factory
    /// is missing.
    LevelResourceLoader* GetLevelResourceLoader(const std::string& levelId);

    static void Describe(engine::TypeBuilder<LevelLoader>& t);

protected:
    /// Instantiates `levelTemplate` under the level root through the container and returns its LevelInfo;
    /// null (instance destroyed, error in the log) when the template's root carries none.
    virtual LevelInfo* CreateLevel(const engine::TemplateAsset& levelTemplate);

private:
    std::shared_ptr<LevelResourceLoader> LoaderOf(const std::string& levelId);
    void Unload(const std::shared_ptr<LevelResourceLoader>& resourceLoader,
                std::function<void(LevelResourceLoader*)> callback);
    void ShowLevelOnLoaded(const std::shared_ptr<LevelResourceLoader>& resourceLoader, ShowCallback callback, bool reshow);
    void InternalShowLevel(LevelResourceLoader& resourceLoader, const ShowCallback& callback);

    engine::Container* Container = nullptr;                          // injected: the container that injected the loader
    LevelResourceLoader::Factory* LevelResourceLoaderFactory = nullptr;  // injected
    engine::Handle<engine::SceneObject> m_levelRoot;  ///< template levels are made under it; on while one is shown
    engine::Handle<LevelInfo> m_levelObject;          ///< the in-scene level for level data assets
    engine::Handle<LevelInfo> m_instantiatedLevel;
    bool m_shownInstantiated = false;  // the shown level is an instance (which may have died since)
    engine::ReactiveProperty<engine::Handle<LevelInfo>> m_currentLevelReactive{engine::Handle<LevelInfo>()};
    std::string m_currentLevelId;
    bool m_isLevelShowed = false;
    LoaderMap m_loaders;
};

}  // namespace Korvo::GameCore::Gameplay
