#pragma once
// On a piece of clothing: rebinds its skinned mesh to a person's skeleton by bone name.
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Fighters {

class BonesDuplicator final : public engine::Component {
public:
    /// Every bone slot of the piece's own mesh that holds a bone takes the source's bone of the same name (a
    /// later source bone of one name wins over an earlier one), or none when the source has no such bone;
    /// empty slots stay empty. Nothing is logged.
    void CopyBonesWithDictionary(const engine::SkinnedMeshRenderer& sourceMeshRenderer);
    /// Authoring: the same from m_sourceMeshRenderer, with the error "failed to get bone: <name>" for each
    /// name the source lacks.
    void CopyBonesWithDictionary();

    static void Describe(engine::TypeBuilder<BonesDuplicator>& t);

    engine::Handle<engine::SkinnedMeshRenderer> m_sourceMeshRenderer;
    engine::Handle<engine::SkinnedMeshRenderer> m_destinationMeshRenderer;  ///< the piece's own mesh

private:
    void Copy(const engine::SkinnedMeshRenderer& source, bool reportMissing);
};

}  // namespace Fighters
