#pragma once
// The sub-meshes of the generated models.
#include <vector>

#include "Geometry.h"

namespace dollgen {

struct Piece {
    MeshBuilder mesh;
    bool active;  ///< shown when the model is placed; clothes wait to be put on
};

struct DollColors {
    Color32 accent;  ///< belt, wristbands and badge: blue for the player, red for enemies
};

/// The person doll: "Body", "Head", "Hair", "Accent", and the clothes "Hat_Cap", "Hat_Crown", "Top_Shirt",
/// "Top_Jacket", "Bottom_Shorts", "Bottom_Skirt", "Shoes_Sneakers", "Shoes_Boots". Flat-shaded.
std::vector<Piece> DollPieces(const DollColors& colors);
/// The training dummy: "Torso", "Head", "Arms", "Legs", smooth with shared vertices (one voxel each).
std::vector<Piece> DummyPieces();

}  // namespace dollgen
