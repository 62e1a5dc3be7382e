/*
 * Takes one level at a time from request to display. Show gets or makes the resource loader of the
 * id and waits for its load; ShowLevelOnLoaded then hands back the level already shown, shows the
 * new one directly, or unloads the previous id first. The current id and the shown flag are
 * separate state: a hide clears the flag, an unload clears both. Continuations that touch this
 * object check a LifetimeGuard, because a load can complete after the object is gone.
 */
#include "gamecore/levels/LevelLoader.h"

#include "engine/assets/Asset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "gamecore/levels/LevelInfo.h"

namespace Korvo::GameCore::Gameplay {

LevelLoader::~LevelLoader() = default;

void LevelLoader::Describe(engine::TypeBuilder<LevelLoader>& t) {
    t.Name("Korvo.GameCore.Gameplay.LevelLoader").Base<engine::Component>();
    t.Field("m_levelRoot", &LevelLoader::m_levelRoot);
    t.Field("m_levelObject", &LevelLoader::m_levelObject);
    t.Inject(&LevelLoader::Container);
    t.Inject(&LevelLoader::LevelResourceLoaderFactory);
}

std::shared_ptr<LevelResourceLoader> LevelLoader::LoaderOf(const std::string& levelId) {
    if (auto it = m_loaders.find(levelId); it != m_loaders.end()) return it->second;
    if (!LevelResourceLoaderFactory) {
        engine::log::Error("LevelLoader: no LevelResourceLoader factory was injected; level '" + levelId +
                           "' cannot be loaded.");
        return nullptr;
    }
    std::shared_ptr<LevelResourceLoader> loader = LevelResourceLoaderFactory->Create(levelId);
    // Later requests for this id share the kept loader, and with it a load in flight or loaded
    // content, until Unload erases the entry.
    m_loaders.emplace(levelId, loader);
    return loader;
}

LevelResourceLoader* LevelLoader::GetLevelResourceLoader(const std::string& levelId) { return LoaderOf(levelId).get(); }

LevelResourceLoader* LevelLoader::GetActiveLevelResourceLoader() {
    // The empty id has to be caught here, because LoaderOf would make and keep a loader for it.
    return m_currentLevelId.empty() ? nullptr : GetLevelResourceLoader(m_currentLevelId);
}

void LevelLoader::Load(const std::string& levelId, LoaderCallback callback) {
    if (auto loader = LoaderOf(levelId)) loader->Load(std::move(callback));
}

void LevelLoader::Show(const std::string& levelId, ShowCallback callback, bool reshow) {
    std::shared_ptr<LevelResourceLoader> loader = LoaderOf(levelId);
    if (!loader) {
        if (callback) callback(nullptr);
        return;
    }
    engine::LifetimeGuard alive(this);
    // The lambda holds the shared pointer, so the loader stays alive until the show is done even
    // if its entry leaves m_loaders meanwhile.
    loader->Load([this, alive, loader, callback = std::move(callback), reshow](LevelResourceLoader&) {
        if (alive.Alive()) ShowLevelOnLoaded(loader, callback, reshow);
    });
}

void LevelLoader::ShowLevelOnLoaded(const std::shared_ptr<LevelResourceLoader>& resourceLoader, ShowCallback callback,
                                    bool reshow) {
    if (!resourceLoader->Asset()) {
        // The loader logged why; the caller decides where to go instead.
        if (callback) callback(nullptr);
        return;
    }
    const std::string& id = resourceLoader->Id();
    // With "a" on show, Show("a") returns the same level untouched, while a reshow goes on to
    // InternalShowLevel, which hides it and initializes it again.
    if (!reshow && id == m_currentLevelId && m_isLevelShowed) {
        if (callback) callback(CurrentLevel());
        return;
    }
    // Here no other level's content has to go first. An equal id also covers a level that was
    // hidden but kept its content.
    if (m_currentLevelId.empty() || m_currentLevelId == id) {
        InternalShowLevel(*resourceLoader, callback);
        return;
    }
    std::shared_ptr<LevelResourceLoader> current;
    // If the map has no entry for the current id, current stays null; Unload then calls back at
    // once and the show still goes on.
    if (auto it = m_loaders.find(m_currentLevelId); it != m_loaders.end()) current = it->second;
    engine::LifetimeGuard alive(this);
    Unload(current, [this, alive, resourceLoader, callback](LevelResourceLoader*) {
        if (alive.Alive()) InternalShowLevel(*resourceLoader, callback);
    });
}

void LevelLoader::InternalShowLevel(LevelResourceLoader& resourceLoader, const ShowCallback& callback) {
    // A reshow arrives here with its level still on. The hide must come before the fields below
    // are overwritten, because it reads them to find out what to take down.
    if (m_isLevelShowed) TryHideCurrentLevel();
    m_currentLevelId = resourceLoader.Id();
    LevelInfo* level = nullptr;
    LevelConfig* config = nullptr;
    // The class of the asset picks the path: a template is instantiated and gets a null config,
    // while other assets go to the level object kept in the scene. An asset that is not a
    // ConfigAsset leaves the config null there too.
    if (const auto* levelTemplate = dynamic_cast<const engine::TemplateAsset*>(resourceLoader.Asset())) {
        if (engine::SceneObject* root = m_levelRoot.Get()) root->SetActive(true);
        level = CreateLevel(*levelTemplate);
        m_instantiatedLevel = level;
        m_shownInstantiated = level != nullptr;
    } else {
        level = m_levelObject.Get();
        if (level) {
            level->Object().SetActive(true);
            if (const auto* data = dynamic_cast<const engine::ConfigAsset*>(resourceLoader.Asset()))
                config = data->As<LevelConfig>();
        }
    }
    // The current id stays set on this path although nothing is shown, so a later Show of another
    // id still unloads this content.
    if (!level) {
        engine::log::Error("LevelLoader: level '" + m_currentLevelId + "' has no level object to show; nothing is "
                           "shown.");
        if (callback) callback(nullptr);
        return;
    }
    // Initialize runs before the flag and the reactive value change, so subscribers meet a level
    // that has its config. If it throws, as TypedLevelInfo does for a config of the wrong class,
    // the level does not count as shown.
    level->Initialize(config);
    m_isLevelShowed = true;
    m_currentLevelReactive.SetValue(engine::Handle<LevelInfo>(level));
    if (callback) callback(CurrentLevel());
}

LevelInfo* LevelLoader::CreateLevel(const engine::TemplateAsset& levelTemplate) {
    engine::SceneObject* parent = m_levelRoot.Get();
    engine::SceneObject* instance =
        engine::Instantiate(levelTemplate, parent ? &parent->GetTransform() : nullptr, Container);
    if (!instance) return nullptr;
    auto* level = instance->GetComponent<LevelInfo>();
    if (!level) {
        engine::log::Error("LevelLoader: the template '" + levelTemplate.Name() + "' carries no LevelInfo on its root.");
        engine::Destroy(instance);
    }
    return level;
}

bool LevelLoader::TryHideCurrentLevel() {
    if (m_currentLevelId.empty() || !m_isLevelShowed) return false;
    // The flag decides here, not the handle, because the instance may have died by itself; the
    // root must be switched off and the fields reset even then.
    if (m_shownInstantiated) {
        if (LevelInfo* level = m_instantiatedLevel.Get()) {
            level->DeInitialize();
            engine::Destroy(&level->Object());
        }
        if (engine::SceneObject* root = m_levelRoot.Get()) root->SetActive(false);
        m_instantiatedLevel.Reset();
        m_shownInstantiated = false;
    } else if (LevelInfo* level = m_levelObject.Get()) {
        level->DeInitialize();
        level->Object().SetActive(false);
    }
    m_isLevelShowed = false;
    return true;
}

void LevelLoader::TryUnload(const std::string& levelId, LoaderCallback callback) {
    // Unload passes null when no loader could be made. The callback takes a reference, so it is
    // not called in that case.
    Unload(LoaderOf(levelId), [callback = std::move(callback)](LevelResourceLoader* loader) {
        if (callback && loader) callback(*loader);
    });
}

void LevelLoader::Unload(const std::shared_ptr<LevelResourceLoader>& resourceLoader,
                         std::function<void(LevelResourceLoader*)> callback) {
    if (!resourceLoader) {
        if (callback) callback(nullptr);
        return;
    }
    // The hide has to come before the id is cleared, since TryHideCurrentLevel does nothing when
    // the id is empty.
    if (resourceLoader->Id() == m_currentLevelId) {
        TryHideCurrentLevel();
        m_currentLevelId.clear();
    }
    engine::LifetimeGuard alive(this);
    // The captured keep holds the loader alive while its own map entry is erased inside this
    // callback.
    resourceLoader->Unload([this, alive, keep = resourceLoader, callback = std::move(callback)](LevelResourceLoader& loader) {
        if (alive.Alive()) {
            auto it = m_loaders.find(loader.Id());
            // Comparing the pointers spares a newer loader that was made for the same id in the
            // meantime.
            if (it != m_loaders.end() && it->second.get() == &loader) m_loaders.erase(it);
        }
        if (callback) callback(&loader);
    });
}

}  // namespace Korvo::GameCore::Gameplay
