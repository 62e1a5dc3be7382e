#pragma once
// The sub-meshes of the generated models.
#include <vector>

#include "Geometry.h"

namespace dollgen {

struct Piece {
    MeshBuilder mesh;
    bool active;  ///< shown when the model is placed; clothes wait to be put on
    /// -1: skinned to the skeleton. Otherwise a rigid piece hung under this bone (built in the model frame at
    /// rest; the writer moves it into the bone's frame).
    int rigidBone = -1;
};

struct DollColors {
    Color32 accent;  ///< belt, wristbands and badge: blue for the player, red for enemies
};

/// The person doll: "Body" (pelvis, torso, neck), "Arm_L", "Arm_R", "Leg_L", "Leg_R", "Head", "Hair", "Accent",
/// the hand views "Hand_Open_L/R" (an open hand, the empty hand's look) and "Hand_Grip_L/R" (a fist round a
/// handle, hidden at first), the rigid "HairBow" on the head, and the clothes "Hat_Cap", "Hat_Crown",
/// "Top_Shirt", "Top_Jacket", "Bottom_Shorts", "Bottom_Skirt", "Shoes_Sneakers", "Shoes_Boots". Flat-shaded.
std::vector<Piece> DollPieces(const DollColors& colors);
/// The wardrobe's further clothes, one a slot: "Hat_Beanie", "Top_Hoodie", "Bottom_Trousers", "Shoes_Sandals".
std::vector<Piece> ExtraClothPieces();
/// The training dummy: "Torso", "Head", "Arms", "Legs", smooth with shared vertices (one voxel each).
std::vector<Piece> DummyPieces();

}  // namespace dollgen
