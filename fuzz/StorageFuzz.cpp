// Feeds any text to the saved-record reader. Whatever it accepts must write out as text that reads back, and
// the second writing must equal the first. The same text also goes through the date-time and time-span
// readers (a parsed value must survive its own text form) and every remote-config parser.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/remote/RemoteConfig.h"
#include "framework/remote/RemoteField.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/RecordJson.h"
#include "framework/storage/StorageFieldTypes.h"
#include "framework/storage/TimeSpan.h"

namespace fuzz_storage {
enum class Rarity : std::int32_t { Common = 0, Special = 1, Legend = 2, Epic = 3 };
}  // namespace fuzz_storage

template <>
struct engine::EnumNames<fuzz_storage::Rarity> {
    static std::span<const engine::EnumName> Get() {
        static constexpr engine::EnumName kNames[] = {{0, "Common"}, {1, "Special"}, {2, "Legend"}, {3, "Epic"}};
        return kNames;
    }
};

namespace fuzz_storage {
namespace {

class IItem {
public:
    virtual ~IItem() = default;
    virtual bool IsEquipable() const = 0;
    static void Describe(engine::TypeBuilder<IItem>& t) { t.Name("Fuzz.Storage.IItem"); }
};

class Item : public IItem {
public:
    bool IsEquipable() const override { return m_isEquipable; }
    std::optional<std::string> m_id;
    bool m_isEquipable = false;
    engine::DoubleReactiveProperty m_reactiveValue{0.0};
    double m_value = 0.0;
    static void Describe(engine::TypeBuilder<Item>& t) {
        t.Name("Fuzz.Storage.Item").Assembly("Fuzz.Core").Interface<IItem>();
        t.Property("Id", &Item::m_id);
        t.Property("IsEquipable", &Item::m_isEquipable);
        t.Property("ReactiveValue", &Item::m_reactiveValue);
        t.Property("Value", &Item::m_value);
    }
};

class SkinItem final : public Item {
public:
    Rarity m_rarity = Rarity::Common;
    std::vector<std::string> m_weaponSets;
    static void Describe(engine::TypeBuilder<SkinItem>& t) {
        t.Name("Fuzz.Storage.SkinItem").Assembly("Fuzz.Game").Base<Item>();
        t.Field("m_rarity", &SkinItem::m_rarity);
        t.Field("m_weaponSets", &SkinItem::m_weaponSets);
    }
};

struct Window {
    float AddPercentes = 0.0f;
    std::int64_t EndTime = 0;
    static void Describe(engine::TypeBuilder<Window>& t) {
        t.Name("Fuzz.Storage.Window");
        t.Field("AddPercentes", &Window::AddPercentes);
        t.Field("EndTime", &Window::EndTime);
    }
};

/// One member of every kind the saved format holds.
struct Record {
    Window CurrentTimeBonus;
    int CurrentLevelNumber = 1;
    std::uint8_t Small = 0;
    std::uint64_t Big = 0;
    std::optional<std::string> Id;
    float PlayTime = 0.0f;
    bool SoundEnabled = true;
    Rarity Tier = Rarity::Common;
    engine::Vec3 Offset{0.0f};
    engine::Quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
    framework::DateTime LastGameTime;
    framework::TimeSpan LastCurrentTime;
    std::vector<std::vector<std::string>> EquippedSetClothes;
    std::map<std::string, int> Counters;
    std::set<std::string> Names;
    std::vector<std::optional<int>> Gaps;
    std::unique_ptr<Item> Favourite;
    std::shared_ptr<IItem> Shared;
    engine::IntReactiveProperty CurrentLevelIndex{0};
    engine::BoolReactiveProperty IsBonusTimeActive{false};
    std::vector<std::unique_ptr<IItem>> Items;
    std::map<std::string, std::unique_ptr<IItem>> ItemsById;

    static void Describe(engine::TypeBuilder<Record>& t) {
        t.Name("Fuzz.Storage.Record");
        t.Field("CurrentTimeBonus", &Record::CurrentTimeBonus);
        t.Field("CurrentLevelNumber", &Record::CurrentLevelNumber);
        t.Field("Small", &Record::Small);
        t.Field("Big", &Record::Big);
        t.Field("Id", &Record::Id);
        t.Field("PlayTime", &Record::PlayTime);
        t.Field("SoundEnabled", &Record::SoundEnabled);
        t.Field("Tier", &Record::Tier);
        t.Field("Offset", &Record::Offset);
        t.Field("Turn", &Record::Turn);
        t.Field("LastGameTime", &Record::LastGameTime);
        t.Field("LastCurrentTime", &Record::LastCurrentTime);
        t.Field("EquippedSetClothes", &Record::EquippedSetClothes);
        t.Field("Counters", &Record::Counters);
        t.Field("Names", &Record::Names);
        t.Field("Gaps", &Record::Gaps);
        t.Field("Favourite", &Record::Favourite);
        t.Field("Shared", &Record::Shared);
        t.Property("CurrentLevelIndex", &Record::CurrentLevelIndex);
        t.Property("IsBonusTimeActive", &Record::IsBonusTimeActive);
        t.Property("Items", &Record::Items);
        t.Property("ItemsById", &Record::ItemsById);
    }
};

/// A remote-config asset with a field for every parser.
class Config final : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    bool m_flag = false;
    int m_count = 3;
    std::uint8_t m_small = 1;
    float m_timeout = 15.0f;
    Rarity m_rarity = Rarity::Common;
    std::vector<Window> m_windows;
    static void Describe(engine::TypeBuilder<Config>& t) {
        t.Name("Fuzz.Storage.Config").Base<Korvo::Core::RemoteConfigs::RemoteConfig>();
        t.Field("m_flag", &Config::m_flag).RemoteKey("key");
        t.Field("m_count", &Config::m_count).RemoteKey("key");
        t.Field("m_small", &Config::m_small).RemoteKey("key");
        t.Field("m_timeout", &Config::m_timeout).RemoteKey("key");
        t.Field("m_rarity", &Config::m_rarity).RemoteKey("key");
        t.Field("m_windows", &Config::m_windows).RemoteKey("key");
    }
};

void Check(bool condition) {
    if (!condition) std::abort();
}

void RoundTripRecord(std::string_view text) {
    const engine::TypeInfo& type = engine::TypeOf<Record>();
    Record record;
    if (!Korvo::Storage::RecordJson::Read(text, type, &record)) return;
    const std::string once = Korvo::Storage::RecordJson::Write(type, &record);
    Record again;
    Korvo::Storage::JsonReadError error;
    Check(Korvo::Storage::RecordJson::Read(once, type, &again, &error));
    Check(Korvo::Storage::RecordJson::Write(type, &again) == once);
}

void RoundTripTimes(std::string_view text) {
    if (const auto date = framework::DateTime::Parse(text)) {
        const auto back = framework::DateTime::Parse(date->ToString());
        Check(back && back->Ticks() == date->Ticks() && back->Kind() == date->Kind() &&
              back->OffsetMinutes() == date->OffsetMinutes());
    }
    if (const auto span = framework::TimeSpan::Parse(text)) {
        const auto back = framework::TimeSpan::Parse(span->ToString());
        Check(back && *back == *span);
    }
}

void RemoteParsers(std::string_view text) {
    const std::string value(text);
    (void)Korvo::Core::RemoteConfigs::Attributes::RemoteFloatField::ConvertToFloat(text);
    Config config;
    config.SetJsonToConfig("key", value);
    (void)config.GetConfigJson();
}

}  // namespace
}  // namespace fuzz_storage

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::SetLevel(engine::log::Level::Off);
    // A stored "$type" names only classes that are registered already.
    engine::TypeOf<fuzz_storage::Record>();
    engine::TypeOf<fuzz_storage::Item>();
    engine::TypeOf<fuzz_storage::SkinItem>();
    engine::TypeOf<fuzz_storage::Window>();
    engine::TypeOf<fuzz_storage::Config>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz_storage::RoundTripRecord(text);
    fuzz_storage::RoundTripTimes(text);
    fuzz_storage::RemoteParsers(text);
    return 0;
}
