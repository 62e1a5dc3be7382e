// The training dummy's per-frame voxel move: 2,000 voxels put onto the baked pose of a skinned mesh, on the
// job facility's workers and, for comparison, on the calling thread alone; 8,000 and 32,000 show where the
// workers start to pay (below the facility's grain the job runs on the calling thread). Target: at most 0.5 ms
// per frame in Release, the job no slower than one thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/platform/Jobs.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/voxel/VoxelMeshController.h"

namespace {

struct VoxelScene {
    engine::TestRuntime rt;
    engine::SkinnedMeshRenderer* renderer = nullptr;
    engine::Transform* bone = nullptr;
    std::vector<engine::Transform*> voxels;
    engine::Mesh baked;

    explicit VoxelScene(int count) {
        engine::SceneObject* model = rt.Create("Model");
        bone = &rt.Create("Bone", &model->GetTransform())->GetTransform();
        engine::SceneObject* part = rt.Create("Body", &model->GetTransform());
        auto mesh = std::make_shared<engine::Mesh>();
        for (int i = 0; i < count; ++i) {
            mesh->vertices.emplace_back(0.001f * static_cast<float>(i), 1.0f, 0.0f);
            engine::BoneWeight w;
            w.weight = {1.0f, 0.0f, 0.0f, 0.0f};
            mesh->boneWeights.push_back(w);
        }
        mesh->bindposes = {engine::Mat4(1.0f)};
        renderer = part->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(mesh);
        renderer->SetBones({bone});
        for (int i = 0; i < count; ++i)
            voxels.push_back(&rt.Create("Voxel", &part->GetTransform())->GetTransform());
    }

    /// One frame: the pose changes, is baked, and every voxel is moved onto its vertex.
    void Frame(bool parallel, float t) {
        bone->SetLocalPosition(engine::Vec3(0.0f, 0.01f * t, 0.0f));
        renderer->BakeMesh(baked, true);
        Fighters::RepositionTransformsJob job;
        job.TargetPositions = &baked.vertices;
        job.VoxelParentWorldToLocal = renderer->GetTransform().WorldToLocalMatrix();
        job.Run(voxels, parallel);
    }
};

void BM_VoxelReposition(benchmark::State& state, bool parallel) {
    const auto count = static_cast<int>(state.range(0));
    VoxelScene scene(count);
    float t = 0.0f;
    for (auto _ : state) scene.Frame(parallel, t += 1.0f);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["workers"] = static_cast<double>(parallel ? engine::Jobs::MaxWorkers() : 1);
}
BENCHMARK_CAPTURE(BM_VoxelReposition, Jobs, true)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VoxelReposition, SingleThread, false)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace
