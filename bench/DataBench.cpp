// Cost of reading and writing objects through their field tables, and of preferences reads and durable writes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/data/JsonFields.h"
#include "engine/data/Preferences.h"

namespace {

// Turns a table of numbered entries into JSON and back, using the fields each struct lists in its
// Describe. The write benchmark makes the JSON in every iteration; the read benchmark makes it
// once, before timing, and fills a new table from it each time. The preferences benchmarks use
// none of this and work on a store in a temporary folder.
struct Entry {
    std::string m_name;
    int m_count = 0;
    float m_weight = 1.0f;
    glm::vec3 m_offset{0.0f};
    static void Describe(engine::TypeBuilder<Entry>& t) {
        t.Name("Engine.Bench.Data.Entry");
        t.Field("m_name", &Entry::m_name);
        t.Field("m_count", &Entry::m_count);
        t.Field("m_weight", &Entry::m_weight);
        t.Field("m_offset", &Entry::m_offset);
    }
};

struct Table {
    std::string m_title;
    std::vector<Entry> m_entries;
    static void Describe(engine::TypeBuilder<Table>& t) {
        t.Name("Engine.Bench.Data.Table");
        t.Field("m_title", &Table::m_title);
        t.Field("m_entries", &Table::m_entries);
    }
};

Table MakeTable(int entries) {
    Table table;
    table.m_title = "Rewards";
    for (int i = 0; i < entries; ++i) {
        // The braces fill Entry's members in declaration order, so reordering the struct changes
        // what lands where. Entry 3 gets "entry3", 3, about 0.8 and (3, 1, -2).
        table.m_entries.push_back({"entry" + std::to_string(i), i, 0.5f + static_cast<float>(i) * 0.1f,
                                   glm::vec3(static_cast<float>(i), 1.0f, -2.0f)});
    }
    return table;
}

void BM_ReadObject(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const Table source = MakeTable(count);
    const nlohmann::json doc = engine::data::WriteObject(engine::TypeOf<Table>(), &source);
    for (auto _ : state) {
        // A new table and context each time keep one read from starting on the last one's data;
        // making and freeing them is timed too.
        Table table;
        engine::data::ReadContext ctx;
        engine::data::ReadObject(engine::TypeOf<Table>(), &table, doc, ctx);
        benchmark::DoNotOptimize(table.m_entries.data());
    }
    // Counts entries, not tables: with the argument 1000, 50 iterations give 50,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadObject)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_WriteObject(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const Table source = MakeTable(count);
    for (auto _ : state) {
        auto out = engine::data::WriteObject(engine::TypeOf<Table>(), &source);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WriteObject)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// A store in a fresh temporary folder, removed afterwards.
struct TempStore {
    // The process id keeps simultaneous runs apart, but within one process every store gets the
    // same path, so only one may exist at a time.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("posefight-bench-prefs-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Preferences> prefs;
    TempStore() {
        std::filesystem::remove_all(folder);
        prefs = engine::Preferences::Open(folder / engine::Preferences::kFileName);
    }
    ~TempStore() {
        // The store is let go before its folder is deleted; left to the member's own destruction,
        // it would outlive the folder. The error_code overload keeps a failed removal from
        // throwing out of the destructor.
        prefs.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Each write is synced to disk before it returns: this measures the storage device as much as the code.
void BM_PreferencesSetInt(benchmark::State& state) {
    TempStore store;
    int i = 0;
    for (auto _ : state) store.prefs->SetInt("CurrentLevelIndex_L", ++i);
}
BENCHMARK(BM_PreferencesSetInt)->Unit(benchmark::kMicrosecond);

void BM_PreferencesGetString(benchmark::State& state) {
    TempStore store;
    // Stored before the loop, so only the reads are timed.
    store.prefs->SetString("Korvo.GameCore.Main.DataModel", std::string(2000, 'x'));
    for (auto _ : state) {
        auto value = store.prefs->GetString("Korvo.GameCore.Main.DataModel");
        benchmark::DoNotOptimize(value.data());
    }
}
BENCHMARK(BM_PreferencesGetString)->Unit(benchmark::kMicrosecond);

}  // namespace
