#pragma once
// Small registered classes that the asset fixtures under tests/data/assets name.
#include <array>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/LifecycleContracts.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine::assets_test {

inline std::string Fixtures(const std::string& tree) { return std::string(POSEFIGHT_TEST_DATA) + "/assets/" + tree; }

/// A content folder of the test's own, removed with it.
class TempContent {
public:
    TempContent() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("posefight-assets-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path m_path;
};

enum class Kind { Walker = 0, Flyer = 1, Boss = 2 };

}  // namespace engine::assets_test

namespace engine {
template <>
struct EnumNames<assets_test::Kind> {
    static std::span<const EnumName> Get() {
        static constexpr std::array<EnumName, 3> kNames = {
            EnumName{0, "Walker"}, EnumName{1, "Flyer"}, EnumName{2, "Boss"}};
        return kNames;
    }
};
}  // namespace engine

namespace engine::assets_test {

/// A plain config.
struct SimpleConfig {
    float m_speed = 1.0f;
    std::string m_title = "untitled";
    static void Describe(TypeBuilder<SimpleConfig>& t) {
        t.Name("Tests.Assets.SimpleConfig");
        t.Field("m_speed", &SimpleConfig::m_speed);
        t.Field("m_title", &SimpleConfig::m_title);
    }
};

struct Wave {
    int m_count = 0;
    Kind m_kind = Kind::Walker;
    static void Describe(TypeBuilder<Wave>& t) {
        t.Name("Tests.Assets.Wave");
        t.Field("m_count", &Wave::m_count);
        t.Field("m_kind", &Wave::m_kind);
    }
};

/// Lists, enums, nested records and references to other assets.
struct LevelConfig {
    std::vector<Wave> m_waves;
    std::vector<Kind> m_kinds;
    std::vector<std::vector<int>> m_grid;
    AssetRef<SimpleConfig> m_speed;
    AssetRef<SimpleConfig> m_speedByAddress;
    AssetRef<TemplateAsset> m_boxTemplate;
    static void Describe(TypeBuilder<LevelConfig>& t) {
        t.Name("Tests.Assets.LevelConfig");
        t.Field("m_waves", &LevelConfig::m_waves);
        t.Field("m_kinds", &LevelConfig::m_kinds);
        t.Field("m_grid", &LevelConfig::m_grid);
        t.Field("m_speed", &LevelConfig::m_speed);
        t.Field("m_speedByAddress", &LevelConfig::m_speedByAddress);
        t.Field("m_boxTemplate", &LevelConfig::m_boxTemplate);
    }
};

/// Two of these refer to each other. Each notes the asset that read it, and its label at that moment.
struct LinkConfig {
    std::string m_label;
    AssetRef<LinkConfig> m_other;
    std::string readBy;
    std::string labelWhenRead = "<never read>";
    void OnRead(const Asset& asset) {
        readBy = asset.Name();
        labelWhenRead = m_label;
    }
    static void Describe(TypeBuilder<LinkConfig>& t) {
        t.Name("Tests.Assets.LinkConfig");
        t.Field("m_label", &LinkConfig::m_label);
        t.Field("m_other", &LinkConfig::m_other);
        t.OnAssetRead(&LinkConfig::OnRead);
    }
};

/// One reference, for the reference-form tests.
struct RefHolder {
    AssetRef<SimpleConfig> m_ref;
    static void Describe(TypeBuilder<RefHolder>& t) {
        t.Name("Tests.Assets.RefHolder");
        t.Field("m_ref", &RefHolder::m_ref);
    }
};

/// A component with local references to an object and to another component.
class Widget : public Component {
public:
    float m_speed = 0.0f;
    Handle<SceneObject> m_target;
    Handle<Widget> m_peer;
    AssetRef<SimpleConfig> m_config;
    static void Describe(TypeBuilder<Widget>& t) {
        t.Name("Tests.Assets.Widget").Base<Component>();
        t.Field("m_speed", &Widget::m_speed);
        t.Field("m_target", &Widget::m_target);
        t.Field("m_peer", &Widget::m_peer);
        t.Field("m_config", &Widget::m_config);
    }
};

/// What the injection tests bind.
struct Service {
    int value = 42;
};

/// Records, in Awake, whether its injected member was already set.
class NeedsService : public Component {
public:
    Service* m_service = nullptr;
    bool m_sawServiceInAwake = false;
    bool m_awoken = false;
    static void Describe(TypeBuilder<NeedsService>& t) {
        t.Name("Tests.Assets.NeedsService").Base<Component>();
        t.Inject(&NeedsService::m_service);
    }
    void Awake() override {
        m_awoken = true;
        m_sawServiceInAwake = m_service != nullptr;
    }
};

/// Counts its Dispose calls.
class CountingDisposable final : public di::IDisposable {
public:
    void Dispose() override { ++disposed; }
    int disposed = 0;
};

/// Every fixture class registers on first TypeOf; content naming them needs that done first.
inline void RegisterTypes() {
    TypeOf<SimpleConfig>();
    TypeOf<Wave>();
    TypeOf<LevelConfig>();
    TypeOf<LinkConfig>();
    TypeOf<RefHolder>();
    TypeOf<Widget>();
    TypeOf<NeedsService>();
}

}  // namespace engine::assets_test
