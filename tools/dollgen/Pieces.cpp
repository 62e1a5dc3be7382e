/*
 * Models the doll, spare clothes for it and a training dummy as separate meshes placed on one
 * skeleton. Positions come from At and bindings from BoneIndex, both looked up by bone name, so
 * shapes follow the joints while their thickness is fixed by numbers here. Garments are sized to
 * lie just outside the body, so a change to a body size means checking the clothes over it. The
 * three builders reserve their lists first, because they keep references to meshes while adding
 * others.
 */
#include "Pieces.h"

#include <algorithm>
#include <cmath>

#include "Skeleton.h"

namespace dollgen {

namespace {

// Palette (look.md): a white doll, accents per side, joints a shade darker, warm browns for hair and wood.
const Color32 kWhite = Hex("#F7F7F7");
const Color32 kJoint = Hex("#D5DAE1");
const Color32 kEye = Hex("#33404F");
const Color32 kCheek = Hex("#F6B8B0");
const Color32 kHair = Hex("#7A5230");

// Looks the bone up once, when the function is made, and keeps the index, so the name need not
// outlive the call.
SkinFn Rigid(const char* bone) {
    const int b = BoneIndex(bone);
    return [b](const Vec3&) { return Skin::Rigid(b); };
}

// Blends between bones stacked along y (the torso): each point takes the two bones whose heights bracket it.
SkinFn AlongY(std::vector<const char*> names) {
    // Names must run from the lowest bone to the highest, with at least one given: the search
    // below stops at the first bone at or above the point.
    std::vector<std::pair<float, int>> stack;
    for (const char* n : names) stack.emplace_back(At(n).y, BoneIndex(n));
    return [stack](const Vec3& p) {
        // Points below the first bone or above the last are bound fully to it, so weights never
        // leave the range 0 to 1.
        if (p.y <= stack.front().first) return Skin::Rigid(stack.front().second);
        for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
            const auto [y0, b0] = stack[i];
            const auto [y1, b1] = stack[i + 1];
            if (p.y <= y1) {
                // Earlier tests have ruled out p.y <= y0, so y1 is above y0 and the divisor is not
                // zero. A point a quarter of the way from Spine to Chest gets 0.75 Spine and 0.25
                // Chest.
                const float t = (p.y - y0) / (y1 - y0);
                return Skin{{b0, b1, 0, 0}, {1.0f - t, t, 0.0f, 0.0f}};
            }
        }
        return Skin::Rigid(stack.back().second);
    };
}

// A limb bone from one joint to the next, shortened at both ends so the joint balls show.
void Segment(MeshBuilder& m, const char* from, const char* to, float radius, float inset, Color32 color, bool flat,
             int sides = 7) {
    // The inset moves the cap centres, not the caps' ends: radius 0.05 with inset 0.02 still
    // reaches 0.03 past the joint, inside a ball of 0.058. The joints must lie more than two
    // insets apart, or the ends swap. A negative inset, as for the neck, lengthens the limb.
    const Vec3 a = At(from), b = At(to);
    const Vec3 dir = glm::normalize(b - a);
    // Bound to the starting bone alone, so the limb stays stiff and bending happens at the joints.
    m.Capsule(a + dir * inset, b - dir * inset, radius, sides, flat ? 2 : 2, flat ? 2 : 3, Solid(color), Rigid(from));
}

// Centred on the joint, the ball keeps its place however the bone turns and fills the gap between
// two stiff limbs.
void Ball(MeshBuilder& m, const char* bone, float radius, Color32 color, int rings = 4, int sides = 8) {
    m.Ellipsoid(At(bone), Vec3(radius), rings, sides, Solid(color), Rigid(bone));
}

Vec3 Offset(const char* bone, Vec3 d) { return At(bone) + d; }

}  // namespace

// ---- the doll ----

std::vector<Piece> DollPieces(const DollColors& colors) {
    std::vector<Piece> pieces;
    pieces.reserve(32);  // the builders below are held by reference while more are added
    // `active` tells whether the piece is shown at first. The list ends with 21 pieces, within the
    // 32 reserved; past that the vector would move its elements and references still in use, such
    // as `body` inside this function, would dangle.
    auto piece = [&](const char* name, bool active) -> MeshBuilder& {
        pieces.push_back({MeshBuilder(name, true), active});
        return pieces.back().mesh;
    };

    MeshBuilder& body = piece("Body", true);
    // Pelvis and torso: rounded boxes, the torso bending with the spine.
    body.RoundedBox(At("Hips"), {0.14f, 0.08f, 0.095f}, 0.05f, 3, Solid(kWhite), Rigid("Hips"));
    // The shirt and the jacket use the same three bones as the torso, so the cloth bends along
    // with the body.
    body.RoundedBox(Offset("Chest", {0, 0.01f, 0}), {0.155f, 0.145f, 0.1f}, 0.06f, 3, Solid(kWhite),
                    AlongY({"Spine", "Chest", "UpperChest"}));
    Segment(body, "Neck", "Head", 0.045f, -0.02f, kJoint, true, 6);
    // Limbs and hands are pieces of their own: a released body falls apart into them.
    for (const char* side : {"Left", "Right"}) {
        const std::string s = side;
        const char* suffix = s == "Left" ? "_L" : "_R";
        // The joined name is a temporary; MeshBuilder copies it into its own string before the
        // statement ends.
        MeshBuilder& arm = piece(("Arm" + std::string(suffix)).c_str(), true);
        Ball(arm, (s + "UpperArm").c_str(), 0.058f, kJoint);
        Segment(arm, (s + "UpperArm").c_str(), (s + "LowerArm").c_str(), 0.05f, 0.02f, kWhite, true);
        Ball(arm, (s + "LowerArm").c_str(), 0.046f, kJoint);
        Segment(arm, (s + "LowerArm").c_str(), (s + "Hand").c_str(), 0.044f, 0.02f, kWhite, true);
        // The wristband, in the side's colour.
        const Vec3 hand = At((s + "Hand").c_str());
        const Vec3 lower = At((s + "LowerArm").c_str());
        const Vec3 dir = glm::normalize(hand - lower);
        // The band's ends lie 0.055 and 0.032 short of the wrist. Its radius of 0.05 is just wider
        // than the 0.044 forearm, and it follows the forearm rather than the hand.
        arm.Capsule(hand - dir * 0.055f, hand - dir * 0.032f, 0.05f, 7, 1, 1, Solid(colors.accent),
                    Rigid((s + "LowerArm").c_str()));

        MeshBuilder& leg = piece(("Leg" + std::string(suffix)).c_str(), true);
        Ball(leg, (s + "UpperLeg").c_str(), 0.068f, kJoint);
        Segment(leg, (s + "UpperLeg").c_str(), (s + "LowerLeg").c_str(), 0.063f, 0.03f, kWhite, true);
        Ball(leg, (s + "LowerLeg").c_str(), 0.057f, kJoint);
        Segment(leg, (s + "LowerLeg").c_str(), (s + "Foot").c_str(), 0.054f, 0.03f, kWhite, true);
        Ball(leg, (s + "Foot").c_str(), 0.046f, kJoint, 3, 6);
        leg.RoundedBox(
            Offset((s + "Foot").c_str(), {0, -0.05f, 0.035f}), {0.058f, 0.045f, 0.095f}, 0.03f, 2, Solid(kWhite),
            [s](const Vec3& p) {
                return Skin::Rigid(BoneIndex(p.z > At((s + "Toes").c_str()).z - 0.02f ? s + "Toes" : s + "Foot"));
            });

        // The hand views. Open: a palm with four spread fingers and a thumb, where nails grow from the
        // fingertips. Grip: a fist closed round a handle that hangs below it.
        const float x = s == "Left" ? -1.0f : 1.0f;
        const SkinFn handSkin = Rigid((s + "Hand").c_str());
        MeshBuilder& open = piece(("Hand_Open" + std::string(suffix)).c_str(), true);
        // `x` mirrors the hand, so offsets along x point away from the body on either side.
        open.RoundedBox(Offset((s + "Hand").c_str(), {x * 0.035f, 0, 0.005f}), {0.04f, 0.042f, 0.03f}, 0.02f, 2,
                        Solid(kWhite), handSkin);
        for (int f = 0; f < 4; ++f) {
            // Bases run from -0.027 to 0.03 in z, and (f - 1.5) splays the tips evenly about the
            // middle: by -0.012, -0.004, 0.004 and 0.012.
            const Vec3 base = Offset((s + "Hand").c_str(), {x * 0.072f, 0, -0.027f + 0.019f * f});
            const Vec3 tip = base + Vec3(x * 0.05f, 0.0f, (f - 1.5f) * 0.008f);
            open.Capsule(base, tip, 0.01f, 5, 1, 1, Solid(kWhite), handSkin);
        }
        const Vec3 thumb = Offset((s + "Hand").c_str(), {x * 0.03f, 0, 0.035f});
        open.Capsule(thumb, thumb + Vec3(x * 0.03f, 0.0f, 0.03f), 0.011f, 5, 1, 1, Solid(kWhite), handSkin);
        // Both hand views are built at the same hand bone, and just the open one starts active.
        MeshBuilder& grip = piece(("Hand_Grip" + std::string(suffix)).c_str(), false);
        grip.RoundedBox(Offset((s + "Hand").c_str(), {x * 0.05f, 0, 0.005f}), {0.05f, 0.05f, 0.036f}, 0.026f, 2,
                        Solid(kWhite), handSkin);
        grip.Capsule(Offset((s + "Hand").c_str(), {x * 0.085f, 0.02f, -0.03f}),
                     Offset((s + "Hand").c_str(), {x * 0.085f, 0.02f, 0.03f}), 0.016f, 5, 1, 1, Solid(kJoint),
                     handSkin);
    }

    MeshBuilder& head = piece("Head", true);
    // The centre of the head, 0.22 above its bone. Eyes, cheeks, hair, bow and hats are all placed
    // from this point, so moving it moves them together.
    const Vec3 face = Offset("Head", {0, 0.22f, 0});
    head.Ellipsoid(face, {0.23f, 0.235f, 0.215f}, 7, 12, Solid(kWhite), Rigid("Head"));
    for (float x : {-0.065f, 0.065f}) {
        // Each eye hangs on its eye bone, whose pivot lies behind it inside the head: turning the bone moves the
        // eye across the face.
        head.Ellipsoid(face + Vec3(x * 1.2f, 0.02f, 0.195f), {0.03f, 0.038f, 0.016f}, 3, 6, Solid(kEye),
                       Rigid(x < 0.0f ? "LeftEye" : "RightEye"));
        // At x 0.1235 and y -0.06 the head's ellipsoid reaches about z 0.173, so a cheek centred
        // at 0.17 lies roughly half sunk in it.
        head.Ellipsoid(face + Vec3(x * 1.9f, -0.06f, 0.17f), {0.036f, 0.02f, 0.014f}, 2, 6, Solid(kCheek),
                       Rigid("Head"));
    }

    // Hair: a cap over the top and the back of the head.
    MeshBuilder& hair = piece("Hair", true);
    hair.Ellipsoid(face + Vec3(0, 0.012f, -0.006f), {0.241f, 0.247f, 0.226f}, 7, 12, Solid(kHair), Rigid("Head"),
                   [face](const Vec3& p) {
                       // Measured from the head's centre, in three zones: everything above 0.06,
                       // the back down to -0.14, and the sides down to -0.02 as far forward as z
                       // 0.11. A triangle at y 0, z 0.2 fails all three, which leaves the face
                       // open.
                       const Vec3 d = p - face;
                       return d.y > 0.06f || (d.z < -0.05f && d.y > -0.14f) || (d.y > -0.02f && d.z < 0.11f);
                   });

    // The side's colour: a belt, wristbands and a badge on the chest.
    MeshBuilder& accent = piece("Accent", true);
    // The belt is wider than the pelvis, 0.158 against 0.14, so it shows all round.
    accent.RoundedBox(Offset("Hips", {0, 0.075f, 0}), {0.158f, 0.026f, 0.107f}, 0.02f, 2, Solid(colors.accent),
                      Rigid("Hips"));
    accent.RoundedBox(Offset("Chest", {0, 0.04f, 0.103f}), {0.042f, 0.042f, 0.012f}, 0.012f, 1, Solid(colors.accent),
                      Rigid("Chest"));

    // A bow on the hair: a rigid piece hung under the head bone, the first to fall off a released body.
    pieces.push_back({MeshBuilder("HairBow", true), true, BoneIndex("Head")});
    MeshBuilder& bow = pieces.back().mesh;
    const Vec3 knot = face + Vec3(0.12f, 0.19f, -0.05f);
    bow.Ellipsoid(knot, Vec3(0.025f), 3, 6, Solid(colors.accent), Rigid("Head"));
    for (float d : {-1.0f, 1.0f})
        bow.Ellipsoid(knot + Vec3(d * 0.045f, 0.01f, 0.0f), {0.04f, 0.028f, 0.018f}, 3, 8, Solid(colors.accent),
                      Rigid("Head"));

    // Clothes, one piece per slot each (not worn at first).
    const Color32 cap = Hex("#27AE60"), crown = Hex("#F2C94C"), crownRim = Hex("#C9971C");
    MeshBuilder& hatCap = piece("Hat_Cap", false);
    // Radii a little over the hair's, 0.25 against 0.241 in x, keep the hair from poking through.
    // The test leaves just the dome more than 0.07 above the head's centre.
    hatCap.Ellipsoid(face + Vec3(0, 0.035f, -0.012f), {0.25f, 0.242f, 0.232f}, 7, 12, Solid(cap), Rigid("Head"),
                     [face](const Vec3& p) { return p.y - face.y > 0.07f; });
    hatCap.RoundedBox(face + Vec3(0, 0.09f, 0.24f), {0.16f, 0.013f, 0.08f}, 0.01f, 2, Solid(cap), Rigid("Head"));
    MeshBuilder& hatCrown = piece("Hat_Crown", false);
    // Cone leaves both ends open, which makes the rim a hoop.
    hatCrown.Cone(face + Vec3(0, 0.17f, 0), 0.145f, face + Vec3(0, 0.24f, 0), 0.15f, 10, Solid(crownRim),
                  Rigid("Head"));
    for (int k = 0; k < 5; ++k) {
        // The points stand 72 degrees apart, the first at the front; their bases at 0.23 start
        // just below the rim's top at 0.24.
        const float a = 2.0f * 3.14159265f * k / 5.0f;
        const Vec3 base = face + Vec3(std::sin(a) * 0.135f, 0.23f, std::cos(a) * 0.135f);
        hatCrown.Capsule(base, base + Vec3(0, 0.06f, 0), 0.025f, 5, 1, 1, Solid(crown), Rigid("Head"));
    }

    const Color32 shirt = Hex("#F2994A"), jacket = Hex("#9B51E0"), shorts = Hex("#2D9CDB"), skirt = Hex("#F28AB2");
    const Color32 sneakers = Hex("#56CCF2"), boots = Hex("#8B5E3C");
    MeshBuilder& top = piece("Top_Shirt", false);
    top.RoundedBox(Offset("Chest", {0, 0.015f, 0}), {0.165f, 0.135f, 0.11f}, 0.065f, 3, Solid(shirt),
                   AlongY({"Spine", "Chest", "UpperChest"}));
    MeshBuilder& topJacket = piece("Top_Jacket", false);
    topJacket.RoundedBox(Offset("Chest", {0, -0.005f, 0}), {0.17f, 0.16f, 0.115f}, 0.065f, 3, Solid(jacket),
                         AlongY({"Spine", "Chest", "UpperChest"}));
    for (const char* side : {"Left", "Right"}) {
        const std::string s = side;
        const Vec3 shoulder = At((s + "UpperArm").c_str()), elbow = At((s + "LowerArm").c_str()),
                   hand = At((s + "Hand").c_str());
        // Stopping at 45% of the way to the elbow makes a short sleeve that needs the upper arm's
        // bone alone.
        top.Capsule(shoulder, glm::mix(shoulder, elbow, 0.45f), 0.06f, 7, 2, 1, Solid(shirt),
                    Rigid((s + "UpperArm").c_str()));
        // The jacket's sleeve changes bone at the elbow, where the round caps of its two parts
        // overlap and keep it closed when bent.
        topJacket.Capsule(shoulder, elbow, 0.06f, 7, 2, 2, Solid(jacket), Rigid((s + "UpperArm").c_str()));
        topJacket.Capsule(elbow, glm::mix(elbow, hand, 0.75f), 0.055f, 7, 2, 2, Solid(jacket),
                          Rigid((s + "LowerArm").c_str()));
    }
    MeshBuilder& bottom = piece("Bottom_Shorts", false);
    bottom.RoundedBox(Offset("Hips", {0, -0.005f, 0}), {0.15f, 0.09f, 0.105f}, 0.055f, 3, Solid(shorts), Rigid("Hips"));
    MeshBuilder& bottomSkirt = piece("Bottom_Skirt", false);
    // Widens downwards from 0.16 to 0.235 and hangs on the hips alone, so moving legs do not bend
    // it.
    bottomSkirt.Cone(Offset("Hips", {0, 0.08f, 0}), 0.16f, Offset("Hips", {0, -0.17f, 0}), 0.235f, 12, Solid(skirt),
                     Rigid("Hips"));
    for (const char* side : {"Left", "Right"}) {
        const std::string s = side;
        const Vec3 hip = At((s + "UpperLeg").c_str()), knee = At((s + "LowerLeg").c_str());
        // The radius of 0.074 clears the hip ball's 0.068.
        bottom.Capsule(hip, glm::mix(hip, knee, 0.45f), 0.074f, 7, 2, 1, Solid(shorts),
                       Rigid((s + "UpperLeg").c_str()));
    }
    MeshBuilder& shoes = piece("Shoes_Sneakers", false);
    MeshBuilder& shoesBoots = piece("Shoes_Boots", false);
    for (const char* side : {"Left", "Right"}) {
        const std::string s = side;
        // Splits at the same line as the doll's foot, so shoe and foot bend together.
        auto footSkin = [s](const Vec3& p) {
            return Skin::Rigid(BoneIndex(p.z > At((s + "Toes").c_str()).z - 0.02f ? s + "Toes" : s + "Foot"));
        };
        shoes.RoundedBox(Offset((s + "Foot").c_str(), {0, -0.045f, 0.04f}), {0.066f, 0.052f, 0.105f}, 0.035f, 2,
                         Solid(sneakers), footSkin);
        shoesBoots.RoundedBox(Offset((s + "Foot").c_str(), {0, -0.045f, 0.04f}), {0.068f, 0.055f, 0.108f}, 0.035f, 2,
                              Solid(boots), footSkin);
        const Vec3 ankle = At((s + "Foot").c_str()), knee = At((s + "LowerLeg").c_str());
        // The shaft follows the lower leg and not the foot, so it keeps to the shin when the ankle
        // bends.
        shoesBoots.Capsule(ankle, glm::mix(ankle, knee, 0.55f), 0.066f, 7, 2, 2, Solid(boots),
                           Rigid((s + "LowerLeg").c_str()));
    }
    return pieces;
}

// ---- clothes of the wardrobe beside those the doll wears ----

std::vector<Piece> ExtraClothPieces() {
    std::vector<Piece> pieces;
    pieces.reserve(8);
    // All four pieces are marked active, unlike the doll's own clothes.
    auto piece = [&](const char* name) -> MeshBuilder& {
        pieces.push_back({MeshBuilder(name, true), true});
        return pieces.back().mesh;
    };
    const Vec3 face = Offset("Head", {0, 0.22f, 0});
    const Color32 beanie = Hex("#EB5757"), pompom = Hex("#FFFFFF"), hoodie = Hex("#2D9CDB"), trousers = Hex("#4F4F4F");
    const Color32 sandals = Hex("#F2C94C");
    MeshBuilder& hat = piece("Hat_Beanie");
    // Kept from 0.03 above the head's centre, lower than the cap's 0.07, so this hat covers more
    // of the hair.
    hat.Ellipsoid(face + Vec3(0, 0.03f, -0.01f), {0.252f, 0.25f, 0.236f}, 7, 12, Solid(beanie), Rigid("Head"),
                  [face](const Vec3& p) { return p.y - face.y > 0.03f; });
    // The hat's top is at 0.03 + 0.25 = 0.28, so a ball centred at 0.29 sits almost half sunk in
    // it.
    hat.Ellipsoid(face + Vec3(0, 0.29f, -0.01f), Vec3(0.06f), 3, 8, Solid(pompom), Rigid("Head"));
    MeshBuilder& top = piece("Top_Hoodie");
    top.RoundedBox(Offset("Chest", {0, 0.0f, 0}), {0.172f, 0.165f, 0.118f}, 0.07f, 3, Solid(hoodie),
                   AlongY({"Spine", "Chest", "UpperChest"}));
    // The hood lies behind the neck and turns with the Neck bone, not with the torso's blend.
    top.Ellipsoid(Offset("Neck", {0, 0.02f, -0.07f}), {0.13f, 0.07f, 0.07f}, 3, 10, Solid(hoodie), Rigid("Neck"));
    for (const char* side : {"Left", "Right"}) {
        const std::string s = side;
        const Vec3 shoulder = At((s + "UpperArm").c_str()), elbow = At((s + "LowerArm").c_str()),
                   hand = At((s + "Hand").c_str());
        top.Capsule(shoulder, elbow, 0.062f, 7, 2, 2, Solid(hoodie), Rigid((s + "UpperArm").c_str()));
        top.Capsule(elbow, glm::mix(elbow, hand, 0.85f), 0.057f, 7, 2, 2, Solid(hoodie), Rigid((s + "LowerArm").c_str()));
    }
    MeshBuilder& bottom = piece("Bottom_Trousers");
    bottom.RoundedBox(Offset("Hips", {0, -0.005f, 0}), {0.152f, 0.092f, 0.107f}, 0.055f, 3, Solid(trousers),
                      Rigid("Hips"));
    MeshBuilder& shoes = piece("Shoes_Sandals");
    for (const char* side : {"Left", "Right"}) {
        const std::string s = side;
        const Vec3 hip = At((s + "UpperLeg").c_str()), knee = At((s + "LowerLeg").c_str()),
                   ankle = At((s + "Foot").c_str());
        bottom.Capsule(hip, knee, 0.076f, 7, 2, 2, Solid(trousers), Rigid((s + "UpperLeg").c_str()));
        // The centre line stops at 90% of the shin, though the round cap adds its 0.066 radius
        // beyond that.
        bottom.Capsule(knee, glm::mix(knee, ankle, 0.9f), 0.066f, 7, 2, 2, Solid(trousers),
                       Rigid((s + "LowerLeg").c_str()));
        // Unlike the closed shoes, sole and strap follow the foot bone alone.
        shoes.RoundedBox(Offset((s + "Foot").c_str(), {0, -0.07f, 0.04f}), {0.068f, 0.018f, 0.11f}, 0.012f, 1,
                         Solid(sandals), Rigid((s + "Foot").c_str()));
        shoes.RoundedBox(Offset((s + "Foot").c_str(), {0, -0.04f, 0.06f}), {0.07f, 0.012f, 0.02f}, 0.008f, 1,
                         Solid(sandals), Rigid((s + "Foot").c_str()));
    }
    return pieces;
}

// ---- the training dummy ----

std::vector<Piece> DummyPieces() {
    // Smooth, evenly spaced vertices: each becomes one voxel of the dummy's body.
    const Color32 straw = Hex("#E2C08D"), rope = Hex("#B58A55"), red = Hex("#EB5757"), white = Hex("#FFFFFF");
    std::vector<Piece> pieces;
    pieces.reserve(8);  // the builders below are held by reference while more are added
    auto piece = [&](const char* name) -> MeshBuilder& {
        // Not flat: vertices are shared, so a spot yields one vertex rather than one for each
        // triangle touching it.
        pieces.push_back({MeshBuilder(name, false), true});
        return pieces.back().mesh;
    };
    MeshBuilder& torso = piece("Torso");
    const Vec3 chest = Offset("Chest", {0, 0.02f, 0});
    const float band = At("Hips").y + 0.05f;
    // A target painted on the chest: red and white rings around the badge's centre, on the front only.
    ColorFn target = [=](const Vec3& p, const Vec3& n) {
        // Vertices that face less than 0.35 forwards skip the rings. Without this test the back,
        // which has the same x and y, would show them too.
        if (n.z < 0.35f) return std::abs(p.y - band) < 0.02f ? rope : straw;
        // z is left out, so the rings are cast straight onto the curved chest: a point 0.07 from
        // the centre is white, one at 0.1 red, one at 0.15 straw or rope.
        const float r = glm::length(Vec3(p.x - chest.x, p.y - chest.y, 0.0f));
        if (r < 0.045f) return red;
        if (r < 0.09f) return white;
        if (r < 0.135f) return red;
        return std::abs(p.y - band) < 0.02f ? rope : straw;
    };
    torso.Capsule(Offset("Hips", {0, 0.02f, 0}), Offset("UpperChest", {0, 0.01f, 0}), 0.16f, 12, 4, 5, target,
                  AlongY({"Hips", "Spine", "Chest", "UpperChest"}));
    MeshBuilder& head = piece("Head");
    const Vec3 face = Offset("Head", {0, 0.2f, 0});
    // The lowest rows of points lie about 0.131, 0.189 and 0.21 below the centre; the last two
    // pass the 0.16 limit and get the rope colour.
    head.Ellipsoid(
        face, {0.2f, 0.21f, 0.19f}, 7, 12,
        [=](const Vec3& p, const Vec3&) { return p.y < face.y - 0.16f ? rope : straw; }, Rigid("Head"));
    MeshBuilder& arms = piece("Arms");
    MeshBuilder& legs = piece("Legs");
    ColorFn banded = [=](const Vec3&, const Vec3&) { return straw; };
    for (const char* side : {"Left", "Right"}) {
        const std::string s = side;
        auto limb = [&](MeshBuilder& m, const std::string& from, const std::string& to, float radius) {
            const Vec3 a = At(from.c_str()), b = At(to.c_str());
            m.Capsule(
                a, b, radius, 8, 2, 3,
                [a, b, rope, straw](const Vec3& p, const Vec3&) {
                    // Projecting onto the limb gives 0 at the first joint and 1 at the second. The
                    // cap behind the first joint comes out at or below zero and counts as rope;
                    // the next row, a third of the way along, is straw.
                    const float t = glm::dot(p - a, b - a) / glm::dot(b - a, b - a);
                    return t < 0.08f ? rope : straw;
                },
                Rigid(from.c_str()));
        };
        limb(arms, s + "UpperArm", s + "LowerArm", 0.06f);
        limb(arms, s + "LowerArm", s + "Hand", 0.055f);
        const float x = s == "Left" ? -1.0f : 1.0f;
        arms.Ellipsoid(Offset((s + "Hand").c_str(), {x * 0.05f, 0, 0}), {0.06f, 0.055f, 0.045f}, 4, 8, banded,
                       Rigid((s + "Hand").c_str()));
        limb(legs, s + "UpperLeg", s + "LowerLeg", 0.075f);
        limb(legs, s + "LowerLeg", s + "Foot", 0.065f);
        legs.RoundedBox(Offset((s + "Foot").c_str(), {0, -0.05f, 0.035f}), {0.06f, 0.045f, 0.095f}, 0.035f, 2,
                        Solid(rope), Rigid((s + "Foot").c_str()));
    }
    return pieces;
}

}  // namespace dollgen
