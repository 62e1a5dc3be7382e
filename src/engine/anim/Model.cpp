/*
 * Finds a loaded model's parts by name and builds scene copies of it. Instantiate goes over the
 * nodes twice, first making objects and then renderers, linked by a vector in which object i
 * stands for node i. Copies share the model's meshes and material, while objects and components
 * are made new for each.
 */
#include "engine/anim/Model.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace engine {

std::shared_ptr<const AnimationClip> Model::FindClip(std::string_view name) const {
    // With duplicate names the first clip in file order wins.
    for (const auto& c : m_clips)
        if (c->Name() == name) return c;
    return nullptr;
}

std::shared_ptr<const Mesh> Model::FindMesh(std::string_view name) const {
    for (const auto& m : m_meshes)
        if (m->name == name) return m;
    return nullptr;
}

// The pointer goes into m_nodes, so it is good only while the model lives.
const ModelNode* Model::FindNode(std::string_view path) const {
    for (const ModelNode& n : m_nodes)
        if (n.path == path) return &n;
    return nullptr;
}

SceneObject* Model::Instantiate(SceneWorld& world, Transform* parent, bool startInactive) const {
    if (m_nodes.empty()) return nullptr;
    std::vector<SceneObject*> objects(m_nodes.size(), nullptr);
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const ModelNode& n = m_nodes[i];
        // Parents come before children in m_nodes, so the parent's object already exists here.
        Transform* under = n.parent < 0 ? parent : &objects[static_cast<std::size_t>(n.parent)]->GetTransform();
        SceneObject* o = world.Create(n.name, under);
        if (i == 0 && startInactive) o->SetActive(false);
        // The root's own flag is not consulted; startInactive alone decides for it.
        if (i != 0 && !n.active) o->SetActive(false);
        o->GetTransform().SetLocalPositionAndRotation(n.position, n.rotation);
        o->GetTransform().SetLocalScale(n.scale);
        objects[i] = o;
    }
    // A second pass, because a skin's joints may be nodes that come after the mesh's node.
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const ModelNode& n = m_nodes[i];
        if (n.mesh < 0) continue;
        auto* renderer = objects[i]->AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(m_meshes[static_cast<std::size_t>(n.mesh)]);
        renderer->SetSharedMaterial(m_material);
        if (n.skin < 0) continue;
        const ModelSkin& skin = m_skins[static_cast<std::size_t>(n.skin)];
        std::vector<Transform*> bones;
        bones.reserve(skin.joints.size());
        // Joint order is kept, since the mesh's bind poses are matched to bones by index.
        for (int j : skin.joints) bones.push_back(&objects[static_cast<std::size_t>(j)]->GetTransform());
        renderer->SetBones(bones);
        if (skin.rootBone >= 0)
            renderer->SetRootBone(&objects[static_cast<std::size_t>(skin.rootBone)]->GetTransform());
    }
    if (!m_clips.empty() || m_avatar) objects[0]->AddComponent<Animator>()->SetAvatar(m_avatar);
    return objects[0];
}

}  // namespace engine
