// Cost of saving and loading a saved-game record of 200 inventory entries: the text alone (writer and reader
// on the field tables) and the whole storage round (text plus the preferences store's durable write or read).
// The records are the storage tests' own (tests/framework/storage/StorageTestModels.h).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/TypeRegistry.h"
#include "engine/data/Preferences.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/RecordJson.h"
#include "framework/storage/Storage.h"
#include "framework/storage/StorageTestModels.h"
#include "framework/storage/TimeSpan.h"

namespace {

using storage_test::Entry;
using storage_test::ProfileModel;
using storage_test::ProfileRecord;
using storage_test::SkinEntry;

constexpr int kItems = 200;

void Fill(ProfileRecord& r) {
    storage_test::RegisterClasses();  // a stored "$type" names only registered classes
    r.CurrentLevelNumber = 57;
    r.LastGameTime = framework::DateTime::Now();
    r.LastCurrentTime = framework::TimeSpan::FromSeconds(5432.1);
    r.CurrentLevelIndex.SetValue(56);
    for (int i = 0; i < kItems; ++i) {
        std::unique_ptr<Entry> item = i % 2 ? std::make_unique<Entry>() : std::make_unique<SkinEntry>();
        item->m_id = "item_" + std::to_string(i);
        item->m_isEquipable = i % 3 == 0;
        item->m_value = 1.5 * i;
        item->m_reactiveValue.SetValue(item->m_value);
        r.PassedIds.push_back(*item->m_id);
        r.Items.push_back(std::move(item));
    }
}

std::filesystem::path TempFolder() {
    auto path = std::filesystem::temp_directory_path() / ("posefight-storage-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
}

void BM_StorageWriteText(benchmark::State& state) {
    ProfileRecord record;
    Fill(record);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Korvo::Storage::RecordJson::Write(engine::TypeOf<ProfileRecord>(), &record);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StorageWriteText)->Unit(benchmark::kMicrosecond);

void BM_StorageReadText(benchmark::State& state) {
    ProfileRecord source;
    Fill(source);
    const std::string text = Korvo::Storage::RecordJson::Write(engine::TypeOf<ProfileRecord>(), &source);
    for (auto _ : state) {
        ProfileRecord record;
        const bool ok = Korvo::Storage::RecordJson::Read(text, engine::TypeOf<ProfileRecord>(), &record);
        benchmark::DoNotOptimize(ok);
        if (!ok || record.Items.size() != kItems) {
            state.SkipWithError("read failed");
            break;
        }
    }
}
BENCHMARK(BM_StorageReadText)->Unit(benchmark::kMicrosecond);

// Save: the text plus the store's durable write (committed and synced before it returns).
void BM_StorageSave(benchmark::State& state) {
    const std::filesystem::path folder = TempFolder();
    std::unique_ptr<engine::Preferences> store = engine::Preferences::Open(folder / "preferences.sqlite");
    Korvo::Storage::Storage storage(*store);
    ProfileModel model;
    Fill(model.Data());
    for (auto _ : state) storage.Save(model, "Bench.Storage.Model");
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StorageSave)->Unit(benchmark::kMicrosecond);

// Load: the store's read, the text into a new record, and the hand-over to the model.
void BM_StorageLoad(benchmark::State& state) {
    const std::filesystem::path folder = TempFolder();
    std::unique_ptr<engine::Preferences> store = engine::Preferences::Open(folder / "preferences.sqlite");
    Korvo::Storage::Storage storage(*store);
    ProfileModel model;
    Fill(model.Data());
    storage.Save(model, "Bench.Storage.Model");
    for (auto _ : state) {
        bool ok = false;
        storage.Load(model, "Bench.Storage.Model").Subscribe([&](const bool& v) { ok = v; });
        if (!ok) {
            state.SkipWithError("load failed");
            break;
        }
    }
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StorageLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
