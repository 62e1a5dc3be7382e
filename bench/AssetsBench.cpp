// Content catalogue costs: indexing a content tree of 2,000 files, and instantiating a 200-object template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/HandleField.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace {

// The component the generated templates carry, with a number, an integer, a string and an object
// reference, so that instantiating a template has to fill several kinds of field. The names given
// in Describe are the ones the generated JSON spells out, so a rename has to be made in both
// places.
class Mover final : public engine::Component {
public:
    float m_speed = 1.0f;
    int m_lane = 0;
    std::string m_label;
    engine::Handle<engine::SceneObject> m_target;
    static void Describe(engine::TypeBuilder<Mover>& t) {
        t.Name("Bench.Assets.Mover").Base<engine::Component>();
        t.Field("m_speed", &Mover::m_speed);
        t.Field("m_lane", &Mover::m_lane);
        t.Field("m_label", &Mover::m_label);
        t.Field("m_target", &Mover::m_target);
    }
};

// The class behind the generated config files, which make up half of the tree; its list receives
// 24 numbers per file.
struct Tuning {
    float m_speed = 1.0f;
    int m_count = 0;
    std::vector<int> m_steps;
    static void Describe(engine::TypeBuilder<Tuning>& t) {
        t.Name("Bench.Assets.Tuning");
        t.Field("m_speed", &Tuning::m_speed);
        t.Field("m_count", &Tuning::m_count);
        t.Field("m_steps", &Tuning::m_steps);
    }
};

// Eight hex digits, twenty zeros and four hex digits make 32 characters, and the terminator fills
// the buffer exactly. For i = 10 the text starts with be0c000a and ends with 000a, so different
// indices give different ids.
std::string Guid(int i) {
    char buf[33];
    std::snprintf(buf, sizeof buf, "%08x00000000000000000000%04x", 0xbe0c0000u + static_cast<unsigned>(i), i & 0xffff);
    return buf;
}

// A temporary content tree, written once per process and removed at exit.
class GeneratedContent {
public:
    GeneratedContent() {
        // The process id keeps runs going on at the same time out of each other's folders;
        // whatever an earlier process with the same id left there is cleared first.
        m_root = std::filesystem::temp_directory_path() / ("posefight-assets-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        for (int i = 0; i < 2000; ++i) {
            // Out of every four files two are configs, one is a template and one a sprite: 1000,
            // 500 and 500. As 20 is a multiple of 4, each group folder holds a single kind.
            const int kind = i % 4;
            const auto folder = m_root / ("group" + std::to_string(i % 20));
            std::filesystem::create_directories(folder);
            std::ofstream out(folder / ("asset" + std::to_string(i) + ".json"));
            out << "{\n  \"guid\": \"" << Guid(i) << "\",\n  \"name\": \"Asset" << i << "\",\n  \"address\": \"Bench/Asset"
                << i << "\",\n  \"labels\": [\"Bench\"" << (i % 10 == 0 ? ", \"Preload\"" : "") << "],\n";
            if (kind == 0 || kind == 1) {
                // For i = 5 this writes m_speed 2.5, m_count 5 and the steps 0, 5, 10 and so on up
                // to 115.
                out << "  \"type\": \"config\",\n  \"class\": \"Bench.Assets.Tuning\",\n  \"fields\": {\"m_speed\": "
                    << i * 0.5 << ", \"m_count\": " << i << ", \"m_steps\": [";
                for (int s = 0; s < 24; ++s) out << (s ? ", " : "") << s * i;
                out << "]}\n}\n";
            } else if (kind == 2) {
                // The root takes id 1 and the children ids 2 to 9, so every child's m_target
                // refers to the root.
                out << "  \"type\": \"template\",\n  \"root\": {\"name\": \"Root\", \"id\": 1, \"children\": [";
                for (int c = 0; c < 8; ++c)
                    out << (c ? ", " : "") << "{\"name\": \"Child" << c << "\", \"id\": " << c + 2
                        << ", \"position\": [" << c << ", 0, 0], \"components\": [{\"class\": \"Bench.Assets.Mover\", "
                        << "\"fields\": {\"m_speed\": 2, \"m_target\": {\"ref\": 1}}}]}";
                out << "]}\n}\n";
            } else {
                out << "  \"type\": \"sprite\",\n  \"image\": \"sprites/s" << i << ".png\", \"rect\": [0, 0, 64, 64]\n}\n";
            }
        }
        const auto big = m_root / "big";
        std::filesystem::create_directories(big);
        std::ofstream out(big / "Crowd.template.json");
        // Index 9999 lies beyond the 0 to 1999 of the small files, so the crowd's guid repeats
        // none of theirs.
        out << "{\"guid\": \"" << Guid(9999) << "\", \"name\": \"Crowd\", \"address\": \"Bench/Crowd\", "
            << "\"type\": \"template\", \"root\": {\"name\": \"Crowd\", \"id\": 0, \"children\": [";
        // 1 root + 10 groups + 189 members = 200 objects, each member with a component referring to its group.
        int id = 1;
        for (int g = 0; g < 10; ++g) {
            // The root has id 0 and the groups take 1 to 10. Members get no id because nothing
            // refers to them.
            const int groupId = id++;
            out << (g ? ", " : "") << "{\"name\": \"Group" << g << "\", \"id\": " << groupId << ", \"children\": [";
            const int members = g < 9 ? 19 : 18;
            for (int m = 0; m < members; ++m)
                out << (m ? ", " : "") << "{\"name\": \"Member" << m << "\", \"position\": [" << m << ", " << g
                    << ", 0], \"rotation\": [0, " << m * 10 << ", 0], \"components\": [{\"class\": "
                    << "\"Bench.Assets.Mover\", \"fields\": {\"m_speed\": 1.5, \"m_lane\": " << m
                    << ", \"m_label\": \"member\", \"m_target\": {\"ref\": " << groupId << "}}}]}";
            out << "]}";
        }
        out << "]}}\n";
    }
    ~GeneratedContent() {
        // The error code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

// The types are touched before the tree is built, and so before a caller can index files that name
// them. The static is built on the first call and shared by both benchmarks.
const GeneratedContent& Content() {
    engine::TypeOf<Mover>();
    engine::TypeOf<Tuning>();
    static const GeneratedContent content;
    return content;
}

void BM_IndexContent(benchmark::State& state) {
    const auto& root = Content().Root();
    for (auto _ : state) {
        // A new runtime per pass makes each one index into an empty catalogue; its construction
        // and destruction are part of the measured time.
        engine::Runtime rt;
        auto& catalogue = rt.Get<engine::AssetCatalogue>();
        catalogue.Index(root);
        // 2000 small files plus the crowd. Without this check, files left out would pass for a
        // faster run.
        if (catalogue.Count() != 2001) state.SkipWithError("the generated tree did not index cleanly");
        benchmark::DoNotOptimize(catalogue.Count());
    }
    state.SetItemsProcessed(state.iterations() * 2001);
}
BENCHMARK(BM_IndexContent)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate200(benchmark::State& state) {
    engine::Runtime rt;
    auto& catalogue = rt.Get<engine::AssetCatalogue>();
    auto& world = rt.Get<engine::SceneWorld>();
    catalogue.Index(Content().Root());
    // Loaded once ahead of the loop, so reading and parsing the file stay out of the timing.
    auto* crowd = dynamic_cast<engine::TemplateAsset*>(catalogue.LoadNow(*catalogue.Find("Bench/Crowd")));
    if (!crowd) {
        state.SkipWithError("the crowd template did not load");
        return;
    }
    for (auto _ : state) {
        engine::SceneObject* root = engine::Instantiate(*crowd, nullptr);
        benchmark::DoNotOptimize(root);
        // Removal is not timed, and flushing here keeps the copies from piling up in the world
        // between passes.
        state.PauseTiming();
        world.Destroy(root);
        world.FlushDestroyed();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMillisecond);

}  // namespace
