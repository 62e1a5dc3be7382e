/*
 * Builds the hand-held items, each as an intact mesh and a set of loose meshes standing in the
 * same place. Small factories set kind, anchor, flags and mass first; the item's own function then
 * adds geometry and overrides what differs, and HandItems collects the results. Intact and broken
 * shapes are drawn by separate calls, so a changed size has to be changed in both.
 */
#include "Items.h"

#include <cmath>

namespace dollgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Palette (look.md): warm metal greys, wood browns, two or three flat colours per item.
const Color32 kSteel = Hex("#AEB6BF");
const Color32 kSteelDark = Hex("#7F8C8D");
const Color32 kWood = Hex("#8B5E3C");
const Color32 kLeather = Hex("#B5651D");
const Color32 kLeatherDark = Hex("#8A4B16");
const Color32 kCase = Hex("#5D6D7E");
const Color32 kBrass = Hex("#F2C94C");
const Color32 kBlade = Hex("#56CCF2");
const Color32 kHilt = Hex("#4F4F4F");
const Color32 kBanana = Hex("#F2D14C");
const Color32 kBananaTip = Hex("#6B4E2E");
const Color32 kSeed = Hex("#EB5757");
const Color32 kBowWood = Hex("#A0522D");
const Color32 kFeather = Hex("#F2F2F2");

// Binds every point wholly to bone 0. The builder calls its skin function for whatever it adds,
// and an empty std::function would throw.
const SkinFn kNoSkin = [](const Vec3&) { return Skin::Rigid(0); };

MeshBuilder Part(const std::string& name) { return MeshBuilder(name, true); }

// A new loose piece of the item, named after its place in the list (use it before adding another).
MeshBuilder& NewPiece(ItemDef& item) {
    // The name uses the size before the push, so numbering starts at Piece_0. The returned
    // reference may dangle once the vector grows again and moves its elements.
    item.pieces.push_back(Part("Piece_" + std::to_string(item.pieces.size())));
    return item.pieces.back();
}

// Three claws growing from the fingertips along +x, each in two halves when broken.
void Nails(ItemDef& item, float length, float radius, Color32 color) {
    MeshBuilder intact = Part("Intact");
    // Each tip spreads to 1.6 times its root's z, so a root at 0.02 ends at 0.032 and the claws
    // fan out.
    for (float z : {-0.02f, 0.0f, 0.02f}) {
        const Vec3 root(0.065f, 0.004f, z);
        const Vec3 tip = root + Vec3(length, -0.01f, z * 0.6f);
        intact.Capsule(root, tip, radius, 6, 1, 2, Solid(color), kNoSkin);
        const Vec3 mid = (root + tip) * 0.5f;
        // The halves meet at the claw's midpoint and each has a round cap there, so they overlap
        // by a radius on either side. Three claws give six pieces.
        for (const auto& [a, b] : {std::pair{root, mid}, std::pair{mid, tip}}) {
            NewPiece(item).Capsule(a, b, radius, 6, 1, 1, Solid(color), kNoSkin);
        }
    }
    item.intact.push_back(std::move(intact));
}

// The base for everything that strikes or shoots; callers override kind, anchor or mass
// afterwards. destroyShield stays false until Striker sets it.
ItemDef Weapon(const char* name) {
    ItemDef item;
    item.name = name;
    item.kind = "WeaponController";
    item.anchor = "nails";
    item.destroyEnemy = item.destroyPlayer = true;
    item.destroyEnemyWeapon = item.destroyPlayerWeapon = true;
    return item;
}

// Unlike Weapon it leaves destroyEnemy and destroyPlayer false and sets just the two weapon flags.
ItemDef Shield(const char* name) {
    ItemDef item;
    item.name = name;
    item.kind = "ShieldController";
    item.anchor = "bag";
    item.destroyEnemyWeapon = item.destroyPlayerWeapon = true;
    item.mass = 0.6f;
    return item;
}

// A weapon on a wooden handle along +x from the fist (in two pieces when broken); the caller adds the striking
// head to its intact mesh, item.intact[0]. It breaks shields and survives them.
ItemDef Striker(const char* name, float length) {
    ItemDef item = Weapon(name);
    item.destroyShield = true;
    item.mass = 0.5f;
    item.intact.push_back(Part("Intact"));
    const Vec3 a(0.04f, 0.0f, 0.0f), b(0.04f + length, 0.0f, 0.0f);
    item.intact[0].Capsule(a, b, 0.016f, 6, 1, 2, Solid(kWood), kNoSkin);
    // The handle splits at its middle: for length 0.2 the parts run from 0.04 to 0.14 and from
    // 0.14 to 0.24. They become Piece_0 and Piece_1, ahead of the caller's own.
    for (int i = 0; i < 2; ++i)
        NewPiece(item).Capsule(a + (b - a) * (i / 2.0f), a + (b - a) * ((i + 1) / 2.0f), 0.016f, 6, 1, 1, Solid(kWood),
                               kNoSkin);
    return item;
}

ItemDef Mace() {
    ItemDef item = Striker("Nails_Mace", 0.2f);
    // Stays valid through the function, because NewPiece grows item.pieces and not item.intact.
    MeshBuilder& intact = item.intact[0];
    const Vec3 head(0.3f, 0.0f, 0.0f);
    intact.Ellipsoid(head, Vec3(0.065f), 4, 8, Solid(kSteelDark), kNoSkin);
    // Four rings put a row of points on the equator, so no triangle crosses the cut and each one
    // falls in exactly one half.
    for (float up : {1.0f, -1.0f})
        NewPiece(item).Ellipsoid(head, Vec3(0.065f), 4, 8, Solid(kSteelDark), kNoSkin,
                                 [head, up](const Vec3& p) { return (p.y - head.y) * up >= 0.0f; });
    for (int k = 0; k < 6; ++k) {
        const float a = 2.0f * kPi * k / 6.0f;
        // Round the handle's axis, leaning forwards and back in turn.
        const Vec3 d = glm::normalize(Vec3(k % 2 ? 0.4f : -0.4f, std::cos(a), std::sin(a)));
        // The spike's open base starts 0.055 from the centre, inside the head's 0.065 radius, and
        // its tip reaches 0.1. Six spikes bring the mace to ten pieces.
        intact.Cone(head + d * 0.055f, 0.02f, head + d * 0.1f, 0.002f, 5, Solid(kSteel), kNoSkin);
        NewPiece(item).Cone(head + d * 0.055f, 0.02f, head + d * 0.1f, 0.002f, 5, Solid(kSteel), kNoSkin);
    }
    return item;
}

ItemDef Axe() {
    ItemDef item = Striker("Nails_Axe", 0.34f);
    // The blade spans x 0.265 to 0.375, just short of the handle's end at 0.38, and its lower edge
    // at y 0.01 sinks into the handle's 0.016 radius.
    const Vec3 blade(0.32f, 0.075f, 0.0f);
    item.intact[0].RoundedBox(blade, {0.055f, 0.065f, 0.01f}, 0.008f, 2, Solid(kSteel), kNoSkin);
    // Halves centred at x 0.2925 and 0.3475 meet at 0.32 and together fill the intact blade's
    // outline.
    for (float side : {-1.0f, 1.0f})
        NewPiece(item).RoundedBox(blade + Vec3(side * 0.0275f, 0.0f, 0.0f), {0.0275f, 0.065f, 0.01f}, 0.008f, 2,
                                  Solid(kSteel), kNoSkin);
    return item;
}

ItemDef Jedy() {
    ItemDef item = Weapon("Nails_Jedy");
    item.rv = true;
    MeshBuilder intact = Part("Intact");
    const Vec3 a(0.03f, 0.0f, 0.0f), hiltEnd(0.11f, 0.0f, 0.0f), tip(0.56f, 0.0f, 0.0f);
    intact.Capsule(a, hiltEnd, 0.02f, 7, 1, 1, Solid(kHilt), kNoSkin);
    intact.Capsule(hiltEnd, tip, 0.015f, 7, 1, 3, Solid(kBlade), kNoSkin);
    NewPiece(item).Capsule(a, hiltEnd, 0.02f, 7, 1, 1, Solid(kHilt), kNoSkin);
    // The blade's 0.45 breaks into three parts of 0.15, joining at 0.26 and 0.41; the hilt stays
    // whole.
    for (int i = 0; i < 3; ++i)
        NewPiece(item).Capsule(hiltEnd + (tip - hiltEnd) * (i / 3.0f), hiltEnd + (tip - hiltEnd) * ((i + 1) / 3.0f),
                               0.015f, 7, 1, 1, Solid(kBlade), kNoSkin);
    item.intact.push_back(std::move(intact));
    return item;
}

// A box hanging below the fist by its handle, in four quarters when broken (the handle a fifth piece).
ItemDef Box(const char* name, const Vec3& centre, const Vec3& half, Color32 body, Color32 trim) {
    ItemDef item = Shield(name);
    MeshBuilder intact = Part("Intact");
    intact.RoundedBox(centre, half, 0.02f, 3, Solid(body), kNoSkin);
    // The handle: a bar from the fist down to the box's top.
    const Vec3 top = centre + Vec3(0.0f, half.y, 0.0f);
    // Two bars spread from one point in the fist to feet 0.05 either side of the box's middle. For
    // the bag the top lies at -0.14 + 0.08 = -0.06.
    intact.Capsule(Vec3(0.04f, -0.01f, 0.0f), top + Vec3(-0.05f, 0.0f, 0.0f), 0.012f, 5, 1, 1, Solid(trim), kNoSkin);
    intact.Capsule(Vec3(0.04f, -0.01f, 0.0f), top + Vec3(0.05f, 0.0f, 0.0f), 0.012f, 5, 1, 1, Solid(trim), kNoSkin);
    // The trim strip is centred on the front face, so part of its depth stands out. Just the
    // intact mesh has it.
    intact.RoundedBox(centre + Vec3(0.0f, 0.0f, half.z), {half.x * 0.9f, 0.012f, 0.006f}, 0.004f, 1, Solid(trim),
                      kNoSkin);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            MeshBuilder& quarter = NewPiece(item);
            // Quarters halve x and y but keep the full depth: the bag's are centred at x -0.015
            // and 0.095, each reaching 0.055 to either side.
            const Vec3 q = half * 0.5f;
            quarter.RoundedBox(centre + Vec3(sx * q.x, sy * q.y, 0.0f), {q.x, q.y, half.z}, 0.015f, 2, Solid(body),
                               kNoSkin);
        }
    MeshBuilder& handle = NewPiece(item);
    // As a loose piece the handle is one straight bar between the two feet, without the slanted
    // arms.
    handle.Capsule(top + Vec3(-0.05f, 0.0f, 0.0f), top + Vec3(0.05f, 0.0f, 0.0f), 0.012f, 5, 1, 1, Solid(trim),
                   kNoSkin);
    item.intact.push_back(std::move(intact));
    return item;
}

// A new loose piece of the projectile.
MeshBuilder& NewBulletPiece(ItemDef& item) {
    item.bulletPieces.push_back(Part("Piece_" + std::to_string(item.bulletPieces.size())));
    return item.bulletPieces.back();
}

// Takes the flags from Weapon, then replaces kind and anchor. Callers must fill bulletIntact,
// since Shoots tests that list alone.
ItemDef Shooter(const char* name, const char* kind, const char* anchor) {
    ItemDef item = Weapon(name);
    item.kind = kind;
    item.anchor = anchor;
    item.destroyShield = false;
    item.mass = 0.3f;
    return item;
}

// A banana held by its stalk that shoots a red seed along +x; in three pieces when broken.
ItemDef BananaShooter() {
    ItemDef item = Shooter("Shoot_Banana", "ShootWeaponController", "banana");
    MeshBuilder intact = Part("Intact");
    // The middle point lies 0.02 higher, which gives the bend. Both halves use it as a cap centre,
    // so their round caps fill the joint.
    const Vec3 a(0.03f, 0.0f, 0.0f), b(0.14f, 0.02f, 0.0f), c(0.25f, 0.0f, 0.0f);
    intact.Capsule(a, b, 0.028f, 7, 1, 2, Solid(kBanana), kNoSkin);
    intact.Capsule(b, c, 0.028f, 7, 1, 2, Solid(kBanana), kNoSkin);
    intact.Cone(c, 0.02f, c + Vec3(0.03f, -0.005f, 0.0f), 0.008f, 6, Solid(kBananaTip), kNoSkin);
    NewPiece(item).Capsule(a, b, 0.028f, 7, 1, 1, Solid(kBanana), kNoSkin);
    NewPiece(item).Capsule(b, c, 0.028f, 7, 1, 1, Solid(kBanana), kNoSkin);
    NewPiece(item).Cone(c, 0.02f, c + Vec3(0.03f, -0.005f, 0.0f), 0.008f, 6, Solid(kBananaTip), kNoSkin);
    item.intact.push_back(std::move(intact));
    MeshBuilder seed = Part("Intact");
    seed.Ellipsoid(Vec3(0.3f, 0.0f, 0.0f), Vec3(0.03f), 4, 8, Solid(kSeed), kNoSkin);
    item.bulletIntact.push_back(std::move(seed));
    // The seed's centre is at y 0, so the sign of y alone picks the half.
    for (float up : {1.0f, -1.0f})
        NewBulletPiece(item).Ellipsoid(Vec3(0.3f, 0.0f, 0.0f), Vec3(0.03f), 4, 8, Solid(kSeed), kNoSkin,
                                       [up](const Vec3& p) { return p.y * up >= 0.0f; });
    return item;
}

// A bow whose limbs curve up and down from the fist, its string behind them, and an arrow laid along +x.
ItemDef Bow() {
    ItemDef item = Shooter("Bow_Long", "BowWeaponController", "banana");
    item.flyDistance = 3.5f;
    MeshBuilder intact = Part("Intact");
    // The grip furthest out, the limbs sweeping back towards the archer to their tips.
    const Vec3 grip(0.04f, 0.0f, 0.0f), upper(-0.07f, 0.32f, 0.0f), lower(-0.07f, -0.32f, 0.0f);
    const Vec3 bend(0.02f, 0.17f, 0.0f), bendLow(0.02f, -0.17f, 0.0f);
    intact.Capsule(grip, bend, 0.014f, 6, 1, 2, Solid(kBowWood), kNoSkin);
    intact.Capsule(bend, upper, 0.011f, 6, 1, 2, Solid(kBowWood), kNoSkin);
    intact.Capsule(grip, bendLow, 0.014f, 6, 1, 2, Solid(kBowWood), kNoSkin);
    intact.Capsule(bendLow, lower, 0.011f, 6, 1, 2, Solid(kBowWood), kNoSkin);
    NewPiece(item).Capsule(grip, bend, 0.014f, 6, 1, 1, Solid(kBowWood), kNoSkin);
    NewPiece(item).Capsule(bend, upper, 0.011f, 6, 1, 1, Solid(kBowWood), kNoSkin);
    NewPiece(item).Capsule(grip, bendLow, 0.014f, 6, 1, 1, Solid(kBowWood), kNoSkin);
    NewPiece(item).Capsule(bendLow, lower, 0.011f, 6, 1, 1, Solid(kBowWood), kNoSkin);
    item.intact.push_back(std::move(intact));
    // Tip, pulled point, tip, in that order. The pulled point is also where the arrow's shaft
    // begins, at x -0.16, so the string meets the arrow.
    item.string = {upper, Vec3(-0.16f, 0.0f, 0.0f), lower};
    MeshBuilder arrow = Part("Intact");
    arrow.Capsule(Vec3(-0.16f, 0.0f, 0.0f), Vec3(0.3f, 0.0f, 0.0f), 0.006f, 5, 1, 2, Solid(kBowWood), kNoSkin);
    arrow.Cone(Vec3(0.3f, 0.0f, 0.0f), 0.016f, Vec3(0.35f, 0.0f, 0.0f), 0.001f, 5, Solid(kSteel), kNoSkin);
    // The feathers narrow to 0.004, thinner than the 0.006 shaft, so their open front end closes
    // inside it.
    arrow.Cone(Vec3(-0.16f, 0.0f, 0.0f), 0.018f, Vec3(-0.1f, 0.0f, 0.0f), 0.004f, 4, Solid(kFeather), kNoSkin);
    item.bulletIntact.push_back(std::move(arrow));
    // Broken, the arrow is a plain shaft up to x 0.1 and one long steel cone from there to 0.35;
    // the feathers have no piece.
    NewBulletPiece(item).Capsule(Vec3(-0.16f, 0.0f, 0.0f), Vec3(0.1f, 0.0f, 0.0f), 0.006f, 5, 1, 1, Solid(kBowWood),
                                 kNoSkin);
    NewBulletPiece(item).Cone(Vec3(0.1f, 0.0f, 0.0f), 0.012f, Vec3(0.35f, 0.0f, 0.0f), 0.001f, 5, Solid(kSteel),
                              kNoSkin);
    return item;
}

// A throwing knife held by its hilt: the thrown copy is the projectile, the held one hides at the throw.
ItemDef ThrowingKnife() {
    ItemDef item = Shooter("Thrown_Knife", "ThrownWeaponController", "throwWeapon");
    item.flyDistance = 2.5f;
    item.flyDuration = 0.7f;
    // One lambda draws both copies, so the held and the thrown knife coincide in the item's frame.
    auto knife = [](MeshBuilder& m) {
        m.Capsule(Vec3(0.02f, 0.0f, 0.0f), Vec3(0.09f, 0.0f, 0.0f), 0.014f, 6, 1, 1, Solid(kHilt), kNoSkin);
        m.RoundedBox(Vec3(0.17f, 0.0f, 0.0f), {0.08f, 0.018f, 0.004f}, 0.003f, 1, Solid(kSteel), kNoSkin);
    };
    MeshBuilder intact = Part("Intact");
    knife(intact);
    item.intact.push_back(std::move(intact));
    NewPiece(item).Capsule(Vec3(0.02f, 0.0f, 0.0f), Vec3(0.09f, 0.0f, 0.0f), 0.014f, 6, 1, 1, Solid(kHilt), kNoSkin);
    NewPiece(item).RoundedBox(Vec3(0.17f, 0.0f, 0.0f), {0.08f, 0.018f, 0.004f}, 0.003f, 1, Solid(kSteel), kNoSkin);
    MeshBuilder thrown = Part("Intact");
    knife(thrown);
    item.bulletIntact.push_back(std::move(thrown));
    NewBulletPiece(item).Capsule(Vec3(0.02f, 0.0f, 0.0f), Vec3(0.09f, 0.0f, 0.0f), 0.014f, 6, 1, 1, Solid(kHilt),
                                 kNoSkin);
    NewBulletPiece(item).RoundedBox(Vec3(0.17f, 0.0f, 0.0f), {0.08f, 0.018f, 0.004f}, 0.003f, 1, Solid(kSteel),
                                    kNoSkin);
    return item;
}

}  // namespace

std::vector<ItemDef> HandItems() {
    std::vector<ItemDef> items;
    // Pair deduction turns the names into plain pointers, so names of different lengths fit one
    // list. `length` is a claw's reach along x from its root at 0.065: 0.32 ends at 0.385.
    for (const auto& [name, length] :
         {std::pair{"Nails_Long", 0.32f}, std::pair{"Nails_Middle", 0.22f}, std::pair{"Nails_Short", 0.13f}}) {
        ItemDef item = Weapon(name);
        item.mass = 0.2f;
        Nails(item, length, 0.012f, kSteel);
        items.push_back(std::move(item));
    }
    items.push_back(Mace());
    items.push_back(Axe());
    items.push_back(Jedy());
    // Each centre lies further below the fist than the half height, so the boxes hang clear of it,
    // with tops at -0.06 and -0.07.
    items.push_back(Box("Shield_Bag", {0.04f, -0.14f, 0.0f}, {0.11f, 0.08f, 0.045f}, kLeather, kLeatherDark));
    items.push_back(Box("Shield_Suitcase", {0.04f, -0.18f, 0.0f}, {0.16f, 0.11f, 0.05f}, kCase, kBrass));
    items.push_back(BananaShooter());
    items.push_back(Bow());
    items.push_back(ThrowingKnife());
    return items;
}

}  // namespace dollgen
