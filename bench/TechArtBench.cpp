// Cost of the tech-art toolkit's two heavy tools: ear-clipping a concave outline (a star whose points alternate
// between two radii) and batching an area of small meshes (cubes in two materials over a 4 x 1 x 4 grid of
// cells). Each runs at a quarter of its full size and at full size (200 points; 1,000 meshes), so the growth
// shows: BM_TriangulateConcaveOutline/50 against /200 and BM_BatchArea/250 against /1000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/batching/AreaBatcher.h"
#include "techart/geometry/Triangulator.h"

namespace {

using engine::Vec3;

/// A clockwise star of `points` corners (half outer, half inner): every inner corner is concave.
std::vector<Vec3> Star(int points) {
    std::vector<Vec3> out;
    for (int i = 0; i < points; ++i) {
        const float a = static_cast<float>(i) * 6.2831855f / static_cast<float>(points);
        const float r = i % 2 ? 0.6f : 1.0f;
        out.emplace_back(std::sin(a) * r, std::cos(a) * r, 0.0f);
    }
    return out;
}

void BM_TriangulateConcaveOutline(benchmark::State& state) {
    const std::vector<Vec3> outline = Star(static_cast<int>(state.range(0)));
    std::size_t triangles = 0;
    for (auto _ : state) {
        const std::vector<int> tris = Korvo::TechArt::Tools::Geometry::Triangulation::Triangulator::Execute(outline);
        triangles = tris.size() / 3;
        benchmark::DoNotOptimize(tris.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_TriangulateConcaveOutline)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_BatchArea(benchmark::State& state) {
    using Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching::AreaBatcher;
    engine::TestRuntime rt;
    engine::SceneObject* level = rt.Create("Level");
    auto* batcher = level->AddComponent<AreaBatcher>();
    batcher->m_boundingBox = Vec3(40.0f, 4.0f, 40.0f);
    batcher->m_segmentCounts = {4, 1, 4};
    batcher->m_settings.Colors = true;
    batcher->m_settings.UV0 = true;
    batcher->OnValidate();
    std::shared_ptr<engine::Material> materials[2];
    for (int m = 0; m < 2; ++m) {
        materials[m] = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Lit"));
        materials[m]->name = m == 0 ? "Stone" : "Wood";
    }
    const auto cube = engine::PrimitiveMesh(engine::PrimitiveType::Cube);
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = rt.Create("Prop", &level->GetTransform());
        const float x = -19.5f + 39.0f * static_cast<float>(i % side) / static_cast<float>(side);
        const float z = -19.5f + 39.0f * static_cast<float>(i / side) / static_cast<float>(side);
        o->GetTransform().SetPosition(Vec3(x, 0.0f, z));
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(cube);
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[i % 2]);
    }
    for (auto _ : state) {
        if (!batcher->Batch()) state.SkipWithError("the batch was refused");
        state.PauseTiming();
        batcher->Dispose();
        rt.World().FlushDestroyed();
        state.ResumeTiming();
    }
    state.counters["meshes"] = count;
}
BENCHMARK(BM_BatchArea)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
