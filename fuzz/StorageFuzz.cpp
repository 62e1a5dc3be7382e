// Feeds any text to the saved-record reader. Whatever it accepts must write out as text that reads back, and
// the second writing must equal the first. The same text also goes through the date-time and time-span
// readers (a parsed value must survive its own text form) and every remote-config parser.
// The records are the storage tests' own (tests/framework/storage/StorageTestModels.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"
#include "framework/remote/RemoteField.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/RecordJson.h"
#include "framework/storage/StorageFieldTypes.h"
#include "framework/storage/StorageTestModels.h"
#include "framework/storage/TimeSpan.h"

namespace fuzz_storage {
namespace {

using storage_test::BonusWindow;
using storage_test::FullRecord;
using storage_test::Rarity;

/// A remote-config asset with a field for every parser.
class Config final : public Korvo::Core::RemoteConfigs::RemoteConfig {
public:
    bool m_flag = false;
    int m_count = 3;
    std::uint8_t m_small = 1;
    float m_timeout = 15.0f;
    Rarity m_rarity = Rarity::Common;
    std::vector<BonusWindow> m_windows;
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
    const engine::TypeInfo& type = engine::TypeOf<FullRecord>();
    FullRecord record;
    if (!Korvo::Storage::RecordJson::Read(text, type, &record)) return;
    const std::string once = Korvo::Storage::RecordJson::Write(type, &record);
    FullRecord again;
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
    storage_test::RegisterClasses();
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
