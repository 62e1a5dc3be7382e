// Cost of saving and loading a saved-game record of 200 inventory entries: the text alone (writer and reader
// on the field tables) and the whole storage round (text plus the preferences store's durable write or read).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/TypeRegistry.h"
#include "engine/data/Preferences.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/IPersistence.h"
#include "framework/storage/RecordJson.h"
#include "framework/storage/Storage.h"
#include "framework/storage/StorageFieldTypes.h"
#include "framework/storage/TimeSpan.h"

namespace {

class IItem {
public:
    virtual ~IItem() = default;
    static void Describe(engine::TypeBuilder<IItem>& t) { t.Name("Bench.Storage.IItem"); }
};

class Item : public IItem {
public:
    std::optional<std::string> m_id;
    bool m_isEquipable = false;
    engine::DoubleReactiveProperty m_reactiveValue{0.0};
    double m_value = 0.0;
    static void Describe(engine::TypeBuilder<Item>& t) {
        t.Name("Bench.Storage.Item").Assembly("Bench").Interface<IItem>();
        t.Property("Id", &Item::m_id);
        t.Property("IsEquipable", &Item::m_isEquipable);
        t.Property("ReactiveValue", &Item::m_reactiveValue);
        t.Property("Value", &Item::m_value);
    }
};

class SkinItem final : public Item {
public:
    int m_rarity = 0;
    static void Describe(engine::TypeBuilder<SkinItem>& t) {
        t.Name("Bench.Storage.SkinItem").Assembly("Bench").Base<Item>();
        t.Field("m_rarity", &SkinItem::m_rarity);
    }
};

struct Record {
    int CurrentLevelNumber = 1;
    framework::DateTime LastGameTime;
    framework::TimeSpan LastCurrentTime;
    std::vector<std::string> ShopItemsOrder;
    engine::IntReactiveProperty CurrentLevelIndex{0};
    std::vector<std::unique_ptr<IItem>> Items;
    static void Describe(engine::TypeBuilder<Record>& t) {
        t.Name("Bench.Storage.Record");
        t.Field("CurrentLevelNumber", &Record::CurrentLevelNumber);
        t.Field("LastGameTime", &Record::LastGameTime);
        t.Field("LastCurrentTime", &Record::LastCurrentTime);
        t.Field("ShopItemsOrder", &Record::ShopItemsOrder);
        t.Property("CurrentLevelIndex", &Record::CurrentLevelIndex);
        t.Property("Items", &Record::Items);
    }
};

class Model final : public Korvo::Storage::IPersistence {
public:
    bool JustCreate() const override { return false; }
    void SetJustCreate(bool) override {}
    std::pair<const engine::TypeInfo*, void*> Persistence() const override {
        return {&engine::TypeOf<Record>(), m_data.get()};
    }
    void SetPersistence(Korvo::Storage::PersistenceRecord record) override { m_data = record.Release<Record>(); }
    Record& Data() { return *m_data; }
    static void Describe(engine::TypeBuilder<Model>& t) { t.Name("Bench.Storage.Model"); }

private:
    std::unique_ptr<Record> m_data = std::make_unique<Record>();
};

constexpr int kItems = 200;

void Fill(Record& r) {
    engine::TypeOf<SkinItem>();  // a stored "$type" names only registered classes
    r.CurrentLevelNumber = 57;
    r.LastGameTime = framework::DateTime::Now();
    r.LastCurrentTime = framework::TimeSpan::FromSeconds(5432.1);
    r.CurrentLevelIndex.SetValue(56);
    for (int i = 0; i < kItems; ++i) {
        std::unique_ptr<Item> item = i % 2 ? std::make_unique<Item>() : std::make_unique<SkinItem>();
        item->m_id = "item_" + std::to_string(i);
        item->m_isEquipable = i % 3 == 0;
        item->m_value = 1.5 * i;
        item->m_reactiveValue.SetValue(item->m_value);
        r.ShopItemsOrder.push_back(*item->m_id);
        r.Items.push_back(std::move(item));
    }
}

std::filesystem::path TempFolder() {
    auto path = std::filesystem::temp_directory_path() / ("posefight-storage-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
}

void BM_StorageWriteText(benchmark::State& state) {
    Record record;
    Fill(record);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Korvo::Storage::RecordJson::Write(engine::TypeOf<Record>(), &record);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StorageWriteText)->Unit(benchmark::kMicrosecond);

void BM_StorageReadText(benchmark::State& state) {
    Record source;
    Fill(source);
    const std::string text = Korvo::Storage::RecordJson::Write(engine::TypeOf<Record>(), &source);
    for (auto _ : state) {
        Record record;
        const bool ok = Korvo::Storage::RecordJson::Read(text, engine::TypeOf<Record>(), &record);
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
    Model model;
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
    Model model;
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
