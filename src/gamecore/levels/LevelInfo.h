#pragma once
// The base of every level object, its typed form, the empty base of level data assets, and the marker of
// fields that hold level ids.
#include <typeinfo>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Korvo::GameCore::Gameplay {

/// The base of level data assets (config assets a level object in the scene is shown with).
class LevelConfig {
public:
    virtual ~LevelConfig() = default;
    static void Describe(engine::TypeBuilder<LevelConfig>& t) { t.Name("Korvo.GameCore.Gameplay.LevelConfig"); }
};

/// A level object: Initialize when its sub-level is shown, DeInitialize when it is hidden.
class LevelInfo : public engine::Component {
public:
    /// Stores `config` (null for template levels); overrides call the base first.
    virtual void Initialize(LevelConfig* config);
    /// Clears the config.
    virtual void DeInitialize();
    /// Empty; nothing calls it.
    virtual void Tick() {}

    /// The config of the current show; null for template levels and when hidden. Owned by the catalogue.
    LevelConfig* BaseLevelConfig() const { return m_baseLevelConfig; }

    static void Describe(engine::TypeBuilder<LevelInfo>& t);

private:
    LevelConfig* m_baseLevelConfig = nullptr;
};

/// A level object typed by its data asset class T. A config of another class is a programming error and
/// throws std::bad_cast; null stays null.
template <class T>
class TypedLevelInfo : public LevelInfo {
public:
    T* TypedLevelConfig() const { return m_levelConfig; }

    void Initialize(LevelConfig* config) override {
        LevelInfo::Initialize(config);
        if (!config) {
            m_levelConfig = nullptr;
            return;
        }
        m_levelConfig = dynamic_cast<T*>(config);
        if (!m_levelConfig) throw std::bad_cast();
    }
    void DeInitialize() override {
        m_levelConfig = nullptr;
        LevelInfo::DeInitialize();
    }

    static void Describe(engine::TypeBuilder<TypedLevelInfo<T>>& t) {
        t.Name("Korvo.GameCore.Gameplay.LevelInfo<" + engine::TypeOf<T>().FullName() + ">").template Base<LevelInfo>();
    }

private:
    T* m_levelConfig = nullptr;
};

/// Marks fields that hold level ids (the editor offers the content table's names there); no behaviour.
struct LevelIdAttribute {};

}  // namespace Korvo::GameCore::Gameplay
