/*
 * Draws the UI's sprites in code and hands them out by name. A shape is a function giving the
 * signed distance from a point to its edge; shapes are joined with min, cut with max, and turned
 * into soft-edged alpha by Coverage. White icons go through WhiteIcon, many-coloured ones blend
 * layers with Over, and Put stores the bytes. GenerateSprite tries the fixed names, then the zone
 * sprites, then the shop sprites, and yields nullopt when none match. The name lists are built
 * apart from the drawing code, so a new sprite has to be added to both.
 */
#include "engine/backend/SpriteGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Shapes are signed distance fields: negative inside, in the units of the point passed in. Icons work in a
// y-up square of [-1, 1]; coverage comes from the distance in pixels, which gives a one-pixel soft edge.

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// `half` is the full half size with the rounding included, so r must not exceed its smaller side.
// q is measured from the centre of the corner arc: the first term is the distance outside, the
// second the depth inside. With half (0.5, 0.5) and r 0.1, the point (0.6, 0) has q = (0.2, -0.4)
// and the distance 0.2 - 0.1 = 0.1.
float RoundedBox(Vec2 p, Vec2 c, Vec2 half, float r) {
    Vec2 q = glm::abs(p - c) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A line with round ends. h is the position of the nearest point along a to b, clamped so that
// points beyond an end measure to that end. The two ends must differ, or the division is 0/0.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = math::Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - r;
}

/// Exact distance to a closed polygon (any winding), negative inside.
float Polygon(Vec2 p, const Vec2* v, int n) {
    // Keeps the smallest squared distance over the edges and takes a single root at the end. The
    // sign starts as outside and flips for each edge crossed by a horizontal ray from p, so an odd
    // number of crossings means inside.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i by one and starts at the last vertex, so the closing edge is handled like the
    // others.
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        Vec2 b = w - e * math::Clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        // One end is compared with >= and the other with <, so a ray passing exactly through a
        // vertex shared by two edges is not counted twice.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Turns the point clockwise: (1, 0) by 90 degrees becomes (0, -1). A shape measured at the turned
// point therefore appears turned counter-clockwise by the same angle.
Vec2 Rotate(Vec2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

// Takes pixels, not shape units. A pixel centre half a pixel inside is fully covered, one on the
// edge gets 0.5, and one half a pixel outside gets 0. Callers must scale the distance first, or
// the edge turns blurred or jagged.
float Coverage(float distancePx) { return math::Clamp01(0.5f - distancePx); }

Color Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

/// Straight-alpha "over" of a colour with coverage onto dst.
Color Over(Color dst, Color src, float coverage) {
    float a = src.a * coverage;
    float outA = a + dst.a * (1.0f - a);
    // Clear pixels keep the colour of what is drawn, so filtering at the edge never darkens it.
    if (outA <= 0.0f) return Color(Vec3(src), 0.0f);
    // Weights each colour by its share of the result and divides by the total alpha, since the
    // stored colour is not premultiplied. White at coverage 0.25 over opaque black gives alpha 1
    // and grey 0.25; over a clear pixel it stays white with alpha 0.25.
    Vec3 rgb = (Vec3(src) * a + Vec3(dst) * dst.a * (1.0f - a)) / outA;
    return Color(rgb, outA);
}

SpriteImage Blank(int w, int h) {
    SpriteImage img;
    img.width = w;
    img.height = h;
    // Four bytes per pixel, all zero, so the image starts clear. The cast comes first to make the
    // whole product size_t.
    img.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return img;
}

// Overwrites the pixel with no blending and no bounds check, so x and y must lie inside the image.
// Clamping before the conversion keeps a channel slightly above 1 from wrapping round to a dark
// byte.
void Put(SpriteImage& img, int x, int y, Color c) {
    std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    for (int i = 0; i < 4; ++i) px[i] = static_cast<std::uint8_t>(std::lround(math::Clamp01(c[i]) * 255.0f));
}

/// A white icon from a distance field over the y-up square [-1, 1].
SpriteImage WhiteIcon(int size, const std::function<float(Vec2)>& field) {
    SpriteImage img = Blank(size, size);
    // The square is two units wide, so one unit is half the image: 64 pixels in a 128 px icon.
    float pxPerUnit = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre and flips y, because row 0 is the top while shapes count
            // upwards. In a 128 px icon, pixel (0, 0) maps to (-0.992, 0.992).
            Vec2 p((x + 0.5f) / pxPerUnit - 1.0f, 1.0f - (y + 0.5f) / pxPerUnit);
            // The colour stays white even where alpha is 0, so tinting and filtering bring no dark
            // fringe in from outside the shape.
            Put(img, x, y, Color(1.0f, 1.0f, 1.0f, Coverage(field(p) * pxPerUnit)));
        }
    return img;
}

constexpr int kIconSize = 128;
constexpr int kWheelSize = 512;  // the sectors span the whole disc on screen

SpriteImage MakeRoundedRect() {
    // 24 px corners in a 64 px square; the nine-slice border keeps them 24 reference pixels at any size.
    constexpr int kSize = 64;
    constexpr float kRadius = 24.0f;
    SpriteImage img = Blank(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Here the field works directly in pixels, so its distance needs no scaling. The box
            // fills the image: the outermost pixel centres on a straight side lie 0.5 px inside
            // and come out fully opaque.
            float d = RoundedBox(Vec2(x + 0.5f, y + 0.5f), Vec2(kSize * 0.5f), Vec2(kSize * 0.5f), kRadius);
            Put(img, x, y, Color(1.0f, 1.0f, 1.0f, Coverage(d)));
        }
    // 24 px on each side leaves a 16 px middle to stretch, so the corners lie wholly within the
    // border.
    img.border = Vec4(kRadius);
    return img;
}

SpriteImage MakeGradient() {
    // Opaque at the top, clear at the bottom: tinted, it shades a panel or a button from one edge.
    constexpr int kW = 8, kH = 128;
    SpriteImage img = Blank(kW, kH);
    // Only y changes the value. Sampling at row centres gives alpha 0.996 in the first row and
    // 0.004 in the last, not exactly 1 and 0.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) Put(img, x, y, Color(1.0f, 1.0f, 1.0f, 1.0f - (y + 0.5f) / kH));
    return img;
}

SpriteImage MakeCoin() {
    const Color rim = Hex(0xC9971C), face = Hex(0xF2C94C), shine = Hex(0xFFE9A0);
    SpriteImage img = Blank(kIconSize, kIconSize);
    float pxPerUnit = kIconSize * 0.5f;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            Vec2 p((x + 0.5f) / pxPerUnit - 1.0f, 1.0f - (y + 0.5f) / pxPerUnit);
            // The coin is painted back to front in one pass per pixel: each Over covers part of
            // what came before, so the order of these calls is the order of the layers.
            Color c(0.0f);
            c = Over(c, rim, Coverage(Circle(p, Vec2(0.0f), 0.95f) * pxPerUnit));
            c = Over(c, face, Coverage(Circle(p, Vec2(0.0f), 0.78f) * pxPerUnit));
            // Taking abs of a circle's distance and subtracting a half width turns the disc into a
            // ring, here from radius 0.525 to 0.595. Other shapes below use the same step for
            // outlines.
            float innerRing = std::abs(Circle(p, Vec2(0.0f), 0.56f)) - 0.035f;
            c = Over(c, rim, Coverage(innerRing * pxPerUnit));
            float mark = RoundedBox(p, Vec2(0.0f), Vec2(0.09f, 0.3f), 0.06f);
            c = Over(c, rim, Coverage(mark * pxPerUnit));
            // A highlight on the upper left of the face.
            float arc = std::abs(Circle(p, Vec2(0.0f), 0.67f)) - 0.04f;
            // max intersects the arc with two half-planes, x below -0.1 and y above 0.1, which
            // leaves just the upper left quarter.
            c = Over(c, shine, Coverage(std::max(arc, std::max(p.x + 0.1f, 0.1f - p.y)) * pxPerUnit));
            Put(img, x, y, c);
        }
    return img;
}

float Star(Vec2 p) {
    std::array<Vec2, 10> v;
    // Ten corners 36 degrees apart, starting straight up, alternate between the outer and the
    // inner radius. The shift of -0.06 balances the height: the top point lies at 0.90 and the two
    // lowest at about -0.84, where an unshifted star would reach from 0.96 to -0.78.
    for (int i = 0; i < 10; ++i) {
        float a = kPi * 0.5f + i * kPi / 5.0f;
        float r = (i % 2 == 0) ? 0.96f : 0.42f;
        v[i] = Vec2(std::cos(a), std::sin(a)) * r + Vec2(0.0f, -0.06f);
    }
    return Polygon(p, v.data(), 10);
}

float Play(Vec2 p) {
    const Vec2 v[3] = {{-0.42f, 0.66f}, {-0.42f, -0.66f}, {0.7f, 0.0f}};
    // Subtracting 0.1 moves the edge outwards and rounds the corners, so the tip ends at 0.8
    // rather than at the vertex's 0.7.
    return Polygon(p, v, 3) - 0.1f;
}

float Gear(Vec2 p) {
    float d = Circle(p, Vec2(0.0f), 0.6f);
    for (int i = 0; i < 8; ++i) {
        // Turning the point by multiples of 45 degrees lets one upright tooth serve for all eight.
        // A tooth covers radius 0.52 to 0.92, so its foot lies inside the 0.6 disc and the union
        // has no gap.
        Vec2 q = Rotate(p, i * kPi / 4.0f);
        d = std::min(d, RoundedBox(q, Vec2(0.0f, 0.72f), Vec2(0.15f, 0.2f), 0.05f));
    }
    // max with the negated circle cuts the hole. It comes after the union, so it applies to the
    // finished body.
    return std::max(d, -Circle(p, Vec2(0.0f), 0.25f));
}

float Lock(Vec2 p) {
    float body = RoundedBox(p, Vec2(0.0f, -0.32f), Vec2(0.64f, 0.52f), 0.12f);
    const Vec2 c(0.0f, 0.22f);
    constexpr float kR = 0.38f, kT = 0.11f;
    // Above c.y the shackle is the half ring; below it two straight legs take over at the same
    // thickness. They end at -0.1, under the body's top edge at 0.2, so the parts join.
    float shackle = p.y >= c.y ? std::abs(Circle(p, c, kR)) - kT
                               : std::min(Segment(p, c + Vec2(-kR, 0.0f), Vec2(-kR, -0.1f), kT),
                                          Segment(p, c + Vec2(kR, 0.0f), Vec2(kR, -0.1f), kT));
    float keyhole = std::min(Circle(p, Vec2(0.0f, -0.22f), 0.12f),
                             RoundedBox(p, Vec2(0.0f, -0.44f), Vec2(0.05f, 0.17f), 0.03f));
    // The order matters: the keyhole is removed from the union of body and shackle, not from one
    // part that another could fill again.
    return std::max(std::min(body, shackle), -keyhole);
}

float Check(Vec2 p) {
    constexpr float kT = 0.14f;
    // Both strokes share the corner (-0.2, -0.44), where their round ends form a smooth joint.
    return std::min(Segment(p, Vec2(-0.62f, 0.02f), Vec2(-0.2f, -0.44f), kT),
                    Segment(p, Vec2(-0.2f, -0.44f), Vec2(0.66f, 0.52f), kT));
}

float Arrow(Vec2 p) {
    constexpr float kT = 0.13f;
    const Vec2 tip(0.7f, 0.0f);
    float d = Segment(p, Vec2(-0.7f, 0.0f), tip, kT);
    d = std::min(d, Segment(p, tip, Vec2(0.18f, 0.52f), kT));
    return std::min(d, Segment(p, tip, Vec2(0.18f, -0.52f), kT));
}

float Cross(Vec2 p) {
    constexpr float kT = 0.15f;
    return std::min(Segment(p, Vec2(-0.56f, -0.56f), Vec2(0.56f, 0.56f), kT),
                    Segment(p, Vec2(-0.56f, 0.56f), Vec2(0.56f, -0.56f), kT));
}

// One sector of a wheel of `count` sectors, pointing up from the centre of the square (the square is the whole
// disc, so a sector turned about the sprite's centre lands in its place): inside the rim, between the two edges
// at +-180/count degrees from up, with a thin gap along each edge.
float WheelSector(Vec2 p, int count) {
    // Half the sector's angle: 30 degrees for six sectors, 22.5 for eight.
    const float half = kPi / static_cast<float>(count);
    const Vec2 right(std::cos(half), -std::sin(half));  // outward normals of the two edges
    const Vec2 left(-std::cos(half), -std::sin(half));
    constexpr float kGap = 0.012f;
    float d = Circle(p, Vec2(0.0f), 0.985f);
    if (half < kPi * 0.5f) {
        // The dot product is negative on the sector's side of the edge, and adding the gap moves
        // the boundary inwards by that much. For six sectors the right normal is (0.866, -0.5), at
        // right angles to the edge direction (0.5, 0.866). At 256 px per unit the gap is about 3
        // px per edge, so neighbouring sectors stand about 6 px apart.
        d = std::max(d, glm::dot(p, right) + kGap);
        d = std::max(d, glm::dot(p, left) + kGap);
    }
    return d;
}

// The wheel's pointer: a rounded triangle pointing down.
float Pointer(Vec2 p) {
    const Vec2 v[3] = {{-0.62f, 0.7f}, {0.62f, 0.7f}, {0.0f, -0.78f}};
    return Polygon(p, v, 3) - 0.08f;
}

// A small wheel: the rim and four spokes through the hub.
float WheelIcon(Vec2 p) {
    constexpr float kT = 0.09f;
    float d = std::abs(Circle(p, Vec2(0.0f), 0.8f)) - 0.1f;
    // Each capsule spans the whole diameter, so four turns of 45 degrees reach all eight
    // directions. Its ends at 0.72 run into the rim, which covers 0.7 to 0.9.
    for (int i = 0; i < 4; ++i) {
        const Vec2 q = Rotate(p, i * kPi / 4.0f);
        d = std::min(d, Segment(q, Vec2(0.0f, -0.72f), Vec2(0.0f, 0.72f), kT));
    }
    return std::min(d, Circle(p, Vec2(0.0f), 0.2f));
}

// A sack tied at the neck: the round body, the neck and the knot with its two ears.
float Bag(Vec2 p) {
    // The parts overlap on purpose: the neck starts at 0.22, under the body's top at 0.28, and the
    // knot covers the neck's upper end, so the union shows no seam.
    float d = RoundedBox(p, Vec2(0.0f, -0.32f), Vec2(0.74f, 0.6f), 0.5f);
    const Vec2 neck[4] = {{-0.3f, 0.22f}, {0.3f, 0.22f}, {0.17f, 0.56f}, {-0.17f, 0.56f}};
    d = std::min(d, Polygon(p, neck, 4));
    d = std::min(d, Circle(p, Vec2(0.0f, 0.66f), 0.2f));
    d = std::min(d, Circle(p, Vec2(-0.3f, 0.8f), 0.15f));
    return std::min(d, Circle(p, Vec2(0.3f, 0.8f), 0.15f));
}

// Two beamed quavers.
float Note(Vec2 p) {
    float d = std::min(Circle(p, Vec2(-0.45f, -0.55f), 0.25f), Circle(p, Vec2(0.45f, -0.4f), 0.25f));
    d = std::min(d, Segment(p, Vec2(-0.25f, -0.55f), Vec2(-0.25f, 0.55f), 0.07f));
    d = std::min(d, Segment(p, Vec2(0.65f, -0.4f), Vec2(0.65f, 0.7f), 0.07f));
    // The thicker beam joins the tops of both stems and slopes with them from 0.55 to 0.7.
    return std::min(d, Segment(p, Vec2(-0.25f, 0.55f), Vec2(0.65f, 0.7f), 0.12f));
}

// A loudspeaker with two sound waves.
float Speaker(Vec2 p) {
    float d = RoundedBox(p, Vec2(-0.55f, 0.0f), Vec2(0.2f, 0.24f), 0.04f);
    const Vec2 cone[4] = {{-0.4f, 0.24f}, {0.05f, 0.6f}, {0.05f, -0.6f}, {-0.4f, -0.24f}};
    d = std::min(d, Polygon(p, cone, 4));
    const Vec2 c(0.05f, 0.0f);
    // Negative where x, measured from c, exceeds 0.9 times |y|, that is within about 48 degrees of
    // straight right. Cutting the two rings with it leaves the arcs in front of the cone.
    const float wedge = std::abs(p.y) * 0.9f - (p.x - c.x);
    d = std::min(d, std::max(std::abs(Circle(p, c, 0.45f)) - 0.07f, wedge));
    return std::min(d, std::max(std::abs(Circle(p, c, 0.78f)) - 0.07f, wedge));
}

// A phone's outline with a zigzag on each side.
float Vibrate(Vec2 p) {
    // abs makes a wall 0.12 thick centred on the box's edge, leaving the inside of the phone open.
    float d = std::abs(RoundedBox(p, Vec2(0.0f), Vec2(0.3f, 0.62f), 0.12f)) - 0.06f;
    constexpr float kT = 0.06f;
    // Multiplying x by the side mirrors the same four zigzag points to the left and the right.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 a(0.55f * side, 0.3f), b(0.72f * side, 0.1f), c(0.55f * side, -0.1f), e(0.72f * side, -0.3f);
        d = std::min({d, Segment(p, a, b, kT), Segment(p, b, c, kT), Segment(p, c, e, kT)});
    }
    return d;
}


// ---- Level-zone labels and zone icons ----

Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }

float Heart(Vec2 p) {
    // The triangle fills the space under the two lobes and forms the lower point.
    const Vec2 v[3] = {{-0.66f, 0.12f}, {0.66f, 0.12f}, {0.0f, -0.72f}};
    return std::min({Circle(p, Vec2(-0.32f, 0.22f), 0.36f), Circle(p, Vec2(0.32f, 0.22f), 0.36f), Polygon(p, v, 3)});
}

float Balloon(Vec2 p) {
    const Vec2 knot[3] = {{-0.14f, -0.5f}, {0.14f, -0.5f}, {0.0f, -0.34f}};
    // Shrinking y before measuring stretches the circle upright: it spans 1.0 across but about
    // 1.18 in height, from -0.45 to 0.73. Distances are then only approximate along y, which
    // changes the soft edge slightly.
    float d = std::min(Circle(p * Vec2(1.0f, 0.85f), Vec2(0.0f, 0.12f), 0.5f), Polygon(p, knot, 3));
    return std::min(d, Segment(p, Vec2(0.0f, -0.5f), Vec2(0.1f, -0.9f), 0.05f));
}

float Briefcase(Vec2 p) {
    float body = RoundedBox(p, Vec2(0.0f, -0.18f), Vec2(0.74f, 0.5f), 0.12f);
    // A ring-shaped handle is cut off below y = 0.3. The body's top is at 0.32, so the two still
    // touch.
    float handle = std::max(std::abs(RoundedBox(p, Vec2(0.0f, 0.38f), Vec2(0.26f, 0.18f), 0.1f)) - 0.07f, 0.3f - p.y);
    float clasp = RoundedBox(p, Vec2(0.0f, -0.05f), Vec2(0.12f, 0.08f), 0.03f);
    return std::max(std::min(body, handle), -clasp);
}

float Tree(Vec2 p) {
    float canopy = std::min({Circle(p, Vec2(0.0f, 0.3f), 0.44f), Circle(p, Vec2(-0.34f, 0.02f), 0.34f),
                             Circle(p, Vec2(0.34f, 0.02f), 0.34f)});
    return std::min(canopy, RoundedBox(p, Vec2(0.0f, -0.55f), Vec2(0.11f, 0.35f), 0.04f));
}

float City(Vec2 p) {
    // Three blocks of different height. The window loop below uses the same heights for each; a
    // hole lying wholly above a lower block subtracts from empty space and changes nothing.
    float d = std::min({RoundedBox(p, Vec2(-0.5f, -0.35f), Vec2(0.22f, 0.45f), 0.05f),
                        RoundedBox(p, Vec2(0.0f, -0.1f), Vec2(0.24f, 0.7f), 0.05f),
                        RoundedBox(p, Vec2(0.5f, -0.45f), Vec2(0.22f, 0.35f), 0.05f)});
    // Windows: a column of holes in each block.
    for (float x : {-0.5f, 0.0f, 0.5f})
        for (float y : {-0.55f, -0.25f, 0.05f, 0.35f}) d = std::max(d, -RoundedBox(p, Vec2(x, y), Vec2(0.07f, 0.07f), 0.02f));
    return d;
}

float Infinity(Vec2 p) {
    // Each ring reaches 0.41 from its centre at 0.38, so the two overlap slightly at x = 0 and
    // join into one sign.
    return std::min(std::abs(Circle(p, Vec2(-0.38f, 0.0f), 0.3f)) - 0.11f,
                    std::abs(Circle(p, Vec2(0.38f, 0.0f), 0.3f)) - 0.11f);
}

/// A zone icon, white; the next zone's look is its outline.
SpriteImage ZoneIcon(float (*shape)(Vec2), bool outline) {
    if (!outline) return WhiteIcon(kIconSize, shape);
    // The stroke lies 0.05 to either side of the shape's edge, 6.4 px in all at this size. Holes
    // such as the windows get an outline too, as they are edges of the same field.
    return WhiteIcon(kIconSize, [shape](Vec2 p) { return std::abs(shape(p)) - 0.05f; });
}

/// A level's label: a ribbon tag in its colour with a white emblem. The passed-level look is greyed, the
/// current one bright with a white rim, the coming one pale.
SpriteImage LabelFlag(std::uint32_t rgb, float (*emblem)(Vec2), std::string_view look) {
    constexpr int kW = 96, kH = 112;
    // The rim starts as the tag's colour moved a quarter of the way to black; the look then
    // adjusts or replaces it. A look other than "prev" or "next" is drawn as the current one.
    Color fill = Hex(rgb), rim = Mix(Hex(rgb), Color(0.0f, 0.0f, 0.0f, 1.0f), 0.25f), mark(1.0f);
    if (look == "prev") {
        fill = Mix(fill, Hex(0x9E9E9E), 0.65f);
        rim = Mix(rim, Hex(0x757575), 0.65f);
        mark = Color(1.0f, 1.0f, 1.0f, 0.85f);
    } else if (look == "next") {
        fill = Mix(fill, Color(1.0f), 0.45f);
        rim = Mix(rim, Color(1.0f), 0.35f);
    } else {
        rim = Color(1.0f);
    }
    SpriteImage img = Blank(kW, kH);
    // Both axes use half the width, 48 px per unit, so shapes are not distorted. The height then
    // covers about -1.17 to 1.17, enough for the tag's top at 1.05 plus its 0.08 rounding.
    const float pxPerUnit = kW * 0.5f;
    // The fourth point is raised above its neighbours, which cuts the notch into the ribbon's
    // lower end.
    const Vec2 tag[5] = {{-0.82f, 1.05f}, {0.82f, 1.05f}, {0.82f, -0.95f}, {0.0f, -0.55f}, {-0.82f, -0.95f}};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // y-up units of the width; the tag is a little taller than wide.
            Vec2 p((x + 0.5f) / pxPerUnit - 1.0f, (kH * 0.5f - (y + 0.5f)) / pxPerUnit);
            float d = Polygon(p, tag, 5) - 0.08f;
            Color c(0.0f);
            c = Over(c, rim, Coverage(d * pxPerUnit));
            // Adding to the distance shrinks the shape, so the fill stops 0.12 units, nearly 6 px,
            // inside the rim's outer edge.
            c = Over(c, fill, Coverage((d + 0.12f) * pxPerUnit));
            // Dividing the point draws the emblem at 0.6 of its size, centred at y = 0.25. Its
            // distance comes back in the emblem's larger units, so it is multiplied by 0.6 again
            // to keep the edge one pixel soft.
            c = Over(c, mark, Coverage(emblem((p - Vec2(0.0f, 0.25f)) / 0.6f) * 0.6f * pxPerUnit));
            Put(img, x, y, c);
        }
    return img;
}

struct LabelKind {
    const char* name;
    std::uint32_t rgb;
    float (*emblem)(Vec2);
};

// Drives both the name list and the generator below, so a row added here appears in both, in all
// three looks.
const LabelKind kLabels[] = {{"bonus", 0xF2C94C, Star}, {"party", 0xEB5FA0, Balloon},
                             {"date", 0xEB5757, Heart}, {"office", 0x2F80ED, Briefcase}};

struct ZoneKind {
    const char* name;
    float (*shape)(Vec2);
};

const ZoneKind kZones[] = {{"park", Tree}, {"city", City}, {"office", Briefcase}, {"endless", Infinity}};

// Must spell names exactly as GenerateZoneSprite compares them. Four labels in three looks and
// four zones in two give 20 names.
std::vector<std::string> ZoneSpriteNames() {
    std::vector<std::string> names;
    for (const LabelKind& label : kLabels)
        for (const char* look : {"prev", "current", "next"})
            names.push_back(std::string("flag-") + label.name + "-" + look);
    for (const ZoneKind& zone : kZones) {
        names.push_back(std::string("zone-") + zone.name);
        names.push_back(std::string("zone-") + zone.name + "-next");
    }
    return names;
}

// Rebuilds each possible name and compares it whole, so a partial match is not enough. nullopt
// tells GenerateSprite to go on to the shop sprites.
std::optional<SpriteImage> GenerateZoneSprite(std::string_view name) {
    for (const LabelKind& label : kLabels)
        for (const char* look : {"prev", "current", "next"})
            if (name == std::string("flag-") + label.name + "-" + look) return LabelFlag(label.rgb, label.emblem, look);
    for (const ZoneKind& zone : kZones) {
        if (name == std::string("zone-") + zone.name) return ZoneIcon(zone.shape, false);
        if (name == std::string("zone-") + zone.name + "-next") return ZoneIcon(zone.shape, true);
    }
    return std::nullopt;
}


// ---- Shop item icons ----
// Weapon sets: the fighter's fist with its weapon rising to the upper right ("nails" are claws of three
// lengths; an axe, a mace and a glowing blade), two fists for a pair, a bag or a suitcase as the shield of a
// one-handed set. Skins: the doll's bust in the skin's colour. "-locked" is the same shape as a flat dark
// silhouette (the shop's preview of an item not owned yet), "-wheel" the icon of a wheel sector.

struct Layer {
    // Measured in icon units over [-1, 1] and negative inside; PaintLayers scales the result to
    // pixels.
    std::function<float(Vec2)> field;
    Color fill;
};

constexpr int kShopIconSize = 128;
const Color kShopRim = Color(0.16f, 0.18f, 0.22f, 1.0f);
const Color kLockedFill = Color(0.36f, 0.39f, 0.45f, 1.0f);

/// Layers drawn in order over a clear square, each with a thin dark rim; locked: one flat silhouette.
SpriteImage PaintLayers(const std::vector<Layer>& layers, bool locked) {
    SpriteImage img = Blank(kShopIconSize, kShopIconSize);
    const float pxPerUnit = kShopIconSize * 0.5f;
    constexpr float kRim = 0.05f;
    for (int y = 0; y < kShopIconSize; ++y)
        for (int x = 0; x < kShopIconSize; ++x) {
            const Vec2 p((x + 0.5f) / pxPerUnit - 1.0f, 1.0f - (y + 0.5f) / pxPerUnit);
            Color c(0.0f);
            if (locked) {
                // The union is taken before painting, so edges between overlapping layers vanish
                // and one outer rim remains.
                float d = 1e9f;
                for (const Layer& layer : layers) d = std::min(d, layer.field(p));
                c = Over(c, kShopRim, Coverage((d - kRim) * pxPerUnit));
                c = Over(c, kLockedFill, Coverage(d * pxPerUnit));
            } else {
                for (const Layer& layer : layers) {
                    // Each layer paints its own rim, 0.05 units or 3.2 px wide, and then its fill.
                    // A later layer therefore stands out with a dark edge against those beneath
                    // it, which makes the order of the vector visible.
                    const float d = layer.field(p);
                    c = Over(c, kShopRim, Coverage((d - kRim) * pxPerUnit));
                    c = Over(c, layer.fill, Coverage(d * pxPerUnit));
                }
            }
            Put(img, x, y, c);
        }
    return img;
}

const char* const kWeaponKinds[] = {"short", "middle", "long", "axe", "mace", "jedy"};
const char* const kWeaponVariants[] = {"1", "pair", "shieldbag-1", "shieldsuitcase-1"};
constexpr int kSkinCount = 6;
// Indexed by the number in the skin's name: "girl-1" takes the second colour. The array's size is
// tied to kSkinCount, which also bounds the name list.
const std::uint32_t kSkinColours[kSkinCount] = {0x2F80ED, 0xEB5757, 0x27AE60, 0xF2994A, 0x9B51E0, 0xF2C94C};

/// The weapon of `kind` held by a fist at `hand`, pointing along `dir` (unit), `mirror` flipping it in x.
void AddWeapon(std::vector<Layer>& layers, std::string_view kind, Vec2 hand, float mirror) {
    // The layers' functions run later, in PaintLayers, after this call has returned, so each one
    // captures its points by value. A kind that matches no branch adds no layer.
    const Color metal = Hex(0xC9D1DB), wood = Hex(0x8D5A2B), dark = Hex(0x6B7280);
    // `mirror` scales the x offset as well as flipping it: 0.55 leans right but less far than 1,
    // and -0.55 leans left by the same amount.
    auto at = [hand, mirror](Vec2 local) { return hand + Vec2(local.x * mirror, local.y); };
    if (kind == "short" || kind == "middle" || kind == "long") {
        const float length = kind == "short" ? 0.35f : kind == "middle" ? 0.62f : 0.9f;
        for (int i = 0; i < 3; ++i) {
            // The three claws are parallel, each base 0.12 further along and 0.04 lower than the
            // one before.
            const Vec2 base = at(Vec2(-0.1f + 0.12f * i, 0.16f - 0.04f * i));
            // (0.45, 0.8) is about 0.92 long, so the division makes `length` the claw's real
            // length when mirror is 1 or -1. For "long" the offset is 0.9 / 0.92 of it, about
            // (0.44, 0.78).
            const Vec2 tip = base + Vec2(0.45f * mirror, 0.8f) * (length / 0.92f);
            layers.push_back({[base, tip](Vec2 p) { return Segment(p, base, tip, 0.045f); }, metal});
        }
    } else if (kind == "axe") {
        const Vec2 a = at(Vec2(0.0f, 0.0f)), b = at(Vec2(0.5f, 1.0f));
        layers.push_back({[a, b](Vec2 p) { return Segment(p, a, b, 0.06f); }, wood});
        const Vec2 blade[4] = {at(Vec2(0.34f, 0.72f)), at(Vec2(0.88f, 0.78f)), at(Vec2(0.84f, 0.28f)),
                               at(Vec2(0.44f, 0.52f))};
        const std::array<Vec2, 4> v = {blade[0], blade[1], blade[2], blade[3]};
        layers.push_back({[v](Vec2 p) { return Polygon(p, v.data(), 4) - 0.02f; }, metal});
    } else if (kind == "mace") {
        const Vec2 a = at(Vec2(0.0f, 0.0f)), b = at(Vec2(0.42f, 0.82f)), head = at(Vec2(0.5f, 0.98f));
        layers.push_back({[a, b](Vec2 p) { return Segment(p, a, b, 0.06f); }, wood});
        layers.push_back({[head](Vec2 p) {
                              float d = Circle(p, head, 0.2f);
                              // Spikes start at 0.18, just inside the head's radius of 0.2, so
                              // they belong to the same shape and no rim separates them from it.
                              for (int i = 0; i < 8; ++i) {
                                  const float angle = i * kPi / 4.0f;
                                  const Vec2 dir(std::cos(angle), std::sin(angle));
                                  d = std::min(d, Segment(p, head + dir * 0.18f, head + dir * 0.3f, 0.035f));
                              }
                              return d;
                          },
                          dark});
    } else if (kind == "jedy") {
        const Vec2 a = at(Vec2(0.08f, 0.16f)), b = at(Vec2(0.52f, 1.05f));
        layers.push_back({[a, b](Vec2 p) { return Segment(p, a, b, 0.08f); }, Hex(0x56CCF2)});
        layers.push_back({[a, b](Vec2 p) { return Segment(p, a, b, 0.03f); }, Color(1.0f)});
    }
}

void AddFist(std::vector<Layer>& layers, Vec2 hand) {
    layers.push_back({[hand](Vec2 p) { return RoundedBox(p, hand, Vec2(0.2f, 0.17f), 0.12f); }, Hex(0xF4D6B8)});
}

std::optional<SpriteImage> WeaponIcon(std::string_view body, bool locked) {
    for (const char* kind : kWeaponKinds)
        for (const char* variant : kWeaponVariants) {
            // The whole remaining name must match, so the variant has to follow the kind exactly,
            // as in "nails-axe-pair".
            if (body != std::string("nails-") + kind + "-" + variant) continue;
            std::vector<Layer> layers;
            const std::string_view v = variant;
            if (v == "pair") {
                const Vec2 left(-0.5f, -0.62f), right(0.5f, -0.62f);
                // Opposite signs make the two weapons lean inwards, towards each other. Both fists
                // are added afterwards so that they cover the grips.
                AddWeapon(layers, kind, left + Vec2(0.0f, 0.0f), 0.55f);
                AddWeapon(layers, kind, right, -0.55f);
                AddFist(layers, left);
                AddFist(layers, right);
            } else {
                const Vec2 hand(-0.45f, -0.6f);
                // The shield goes in first, so the weapon and the fist are painted over it where
                // they meet. Bag and Briefcase are reused at about half size, with the distance
                // scaled back as in LabelFlag.
                if (v == "shieldbag-1")
                    layers.push_back({[](Vec2 p) { return Bag((p - Vec2(0.48f, -0.42f)) / 0.48f) * 0.48f; },
                                      Hex(0xB7793F)});
                if (v == "shieldsuitcase-1")
                    layers.push_back({[](Vec2 p) { return Briefcase((p - Vec2(0.48f, -0.42f)) / 0.5f) * 0.5f; },
                                      Hex(0x8E5A3C)});
                AddWeapon(layers, kind, hand, 1.0f);
                AddFist(layers, hand);
            }
            return PaintLayers(layers, locked);
        }
    return std::nullopt;
}

std::optional<SpriteImage> SkinIcon(std::string_view body, bool locked) {
    for (int i = 0; i < kSkinCount; ++i) {
        // Compares the complete text, so "girl-01" or an index past the table finds nothing.
        if (body != "girl-" + std::to_string(i)) continue;
        const Color colour = Hex(kSkinColours[i]);
        std::vector<Layer> layers;
        // Painted from back to front: shoulders, then the head over them, then the hair over the
        // head.
        layers.push_back({[](Vec2 p) { return RoundedBox(p, Vec2(0.0f, -0.55f), Vec2(0.62f, 0.42f), 0.3f); }, colour});
        layers.push_back({[](Vec2 p) { return Circle(p, Vec2(0.0f, 0.28f), 0.4f); }, Hex(0xF4D6B8)});
        // Hair: a cap over the top of the head, in a darker shade of the skin's colour.
        layers.push_back({[](Vec2 p) { return std::max(Circle(p, Vec2(0.0f, 0.3f), 0.43f), 0.42f - p.y); },
                          Mix(colour, Color(0.0f, 0.0f, 0.0f, 1.0f), 0.35f)});
        return PaintLayers(layers, locked);
    }
    return std::nullopt;
}

// Clothes: one flat drawing per piece of the wardrobe, in the piece's own colour, named "icn-cloth-<slot>-<piece>"
// as the clothes' shop configs name them (and "-locked" for each).
struct ClothDrawing {
    const char* name;
    std::uint32_t colour;
};
const ClothDrawing kClothes[] = {
    {"hat-cap", 0xEB5757},     {"hat-beanie", 0x2F80ED},  {"hat-crown", 0xF2C94C},
    {"top-shirt", 0x56CCF2},   {"top-hoodie", 0x9B51E0},  {"top-jacket", 0x333F4F},
    {"bottom-trousers", 0x2D6CB5}, {"bottom-shorts", 0xF2994A}, {"bottom-skirt", 0xEB5FA0},
    {"shoes-sneakers", 0xFFFFFF}, {"shoes-boots", 0x8D5A2B}, {"shoes-sandals", 0xC9971C},
};

/// A T-shaped top: the body and both sleeves, with a collar cut out at the neck.
float TopShape(Vec2 p, float sleeve) {
    // `sleeve` is how far the arm reaches sideways; it drops by 0.9 of that. With 0.28 the left
    // sleeve runs from (-0.36, 0.36) to (-0.64, 0.108).
    float d = RoundedBox(p, Vec2(0.0f, -0.15f), Vec2(0.42f, 0.62f), 0.1f);
    d = std::min(d, Segment(p, Vec2(-0.36f, 0.36f), Vec2(-0.36f - sleeve, 0.36f - sleeve * 0.9f), 0.17f));
    d = std::min(d, Segment(p, Vec2(0.36f, 0.36f), Vec2(0.36f + sleeve, 0.36f - sleeve * 0.9f), 0.17f));
    return std::max(d, -Circle(p, Vec2(0.0f, 0.52f), 0.16f));
}

/// Trousers or shorts: the waistband and two legs of `length`.
float LegsShape(Vec2 p, float length) {
    float d = RoundedBox(p, Vec2(0.0f, 0.52f), Vec2(0.5f, 0.12f), 0.05f);
    // A leg hangs from y = 0.45 whatever its length, so its centre moves down by half of it: 1.25
    // ends at -0.8 and 0.6 at -0.15. The legs leave a slit 0.04 wide, narrower than the rim
    // PaintLayers adds, so it shows as a dark seam.
    d = std::min(d, RoundedBox(p, Vec2(-0.26f, 0.45f - length * 0.5f), Vec2(0.24f, length * 0.5f), 0.06f));
    return std::min(d, RoundedBox(p, Vec2(0.26f, 0.45f - length * 0.5f), Vec2(0.24f, length * 0.5f), 0.06f));
}

std::optional<SpriteImage> ClothIcon(std::string_view body, bool locked) {
    for (const ClothDrawing& cloth : kClothes) {
        if (body != cloth.name) continue;
        // Shades derive from the piece's single table colour: dark is 35 percent towards black and
        // light 55 percent towards white. Both ends of each mix are opaque, so alpha stays 1.
        const Color colour = Hex(cloth.colour), dark = Mix(colour, Color(0.0f, 0.0f, 0.0f, 1.0f), 0.35f);
        const Color light = Mix(colour, Color(1.0f), 0.55f);
        const std::string_view n = body;
        std::vector<Layer> layers;
        if (n == "hat-cap") {
            // The brim is painted first so that the dome overlaps it. The dome is a circle cut
            // flat at y = -0.2 by the max.
            layers.push_back({[](Vec2 p) { return RoundedBox(p, Vec2(0.3f, -0.2f), Vec2(0.55f, 0.08f), 0.06f); }, dark});
            layers.push_back({[](Vec2 p) { return std::max(Circle(p, Vec2(-0.1f, -0.2f), 0.6f), -0.2f - p.y); }, colour});
        } else if (n == "hat-beanie") {
            // The bobble lies behind the dome, and the band comes last because it hides the dome's
            // flat cut at -0.15: it reaches up to -0.14.
            layers.push_back({[](Vec2 p) { return Circle(p, Vec2(0.0f, 0.62f), 0.17f); }, light});
            layers.push_back({[](Vec2 p) { return std::max(Circle(p, Vec2(0.0f, -0.15f), 0.68f), -0.15f - p.y); }, colour});
            layers.push_back({[](Vec2 p) { return RoundedBox(p, Vec2(0.0f, -0.3f), Vec2(0.72f, 0.16f), 0.08f); }, dark});
        } else if (n == "hat-crown") {
            // Points run from the lower left over the three spikes to the lower right; Polygon
            // closes the base by itself.
            const std::array<Vec2, 7> v = {Vec2(-0.7f, -0.45f), Vec2(-0.75f, 0.45f), Vec2(-0.35f, 0.05f), Vec2(0.0f, 0.6f),
                                           Vec2(0.35f, 0.05f), Vec2(0.75f, 0.45f), Vec2(0.7f, -0.45f)};
            layers.push_back({[v](Vec2 p) { return Polygon(p, v.data(), 7) - 0.02f; }, colour});
            for (float x : {-0.38f, 0.0f, 0.38f})
                layers.push_back({[x](Vec2 p) { return Circle(p, Vec2(x, -0.22f), 0.1f); }, Hex(0xEB5757)});
        } else if (n == "top-shirt") {
            layers.push_back({[](Vec2 p) { return TopShape(p, 0.28f); }, colour});
        } else if (n == "top-hoodie") {
            // The hood is painted before the body and shows through the collar cut out of
            // TopShape.
            layers.push_back({[](Vec2 p) { return Circle(p, Vec2(0.0f, 0.5f), 0.3f); }, dark});
            layers.push_back({[](Vec2 p) { return TopShape(p, 0.42f); }, colour});
            layers.push_back({[](Vec2 p) { return RoundedBox(p, Vec2(0.0f, -0.45f), Vec2(0.26f, 0.14f), 0.06f); }, dark});
        } else if (n == "top-jacket") {
            layers.push_back({[](Vec2 p) { return TopShape(p, 0.45f); }, colour});
            layers.push_back({[](Vec2 p) {
                                  // The two lapels meet at the origin, where the front seam of the
                                  // next layer begins.
                                  return std::min(Segment(p, Vec2(-0.12f, 0.38f), Vec2(0.0f, 0.0f), 0.05f),
                                                  Segment(p, Vec2(0.12f, 0.38f), Vec2(0.0f, 0.0f), 0.05f));
                              },
                              light});
            layers.push_back({[](Vec2 p) { return Segment(p, Vec2(0.0f, 0.0f), Vec2(0.0f, -0.72f), 0.025f); }, light});
        } else if (n == "bottom-trousers") {
            layers.push_back({[](Vec2 p) { return LegsShape(p, 1.25f); }, colour});
        } else if (n == "bottom-shorts") {
            layers.push_back({[](Vec2 p) { return LegsShape(p, 0.6f); }, colour});
        } else if (n == "bottom-skirt") {
            const std::array<Vec2, 4> v = {Vec2(-0.4f, 0.45f), Vec2(-0.75f, -0.55f), Vec2(0.75f, -0.55f), Vec2(0.4f, 0.45f)};
            layers.push_back({[v](Vec2 p) { return Polygon(p, v.data(), 4) - 0.04f; }, colour});
            // Painted over the skirt, so the waistband hides its upper edge.
            layers.push_back({[](Vec2 p) { return RoundedBox(p, Vec2(0.0f, 0.5f), Vec2(0.45f, 0.1f), 0.05f); }, dark});
        } else if (n == "shoes-sneakers") {
            layers.push_back({[](Vec2 p) { return RoundedBox(p, Vec2(0.05f, -0.42f), Vec2(0.78f, 0.1f), 0.08f); }, Hex(0x4F5B6B)});
            // Toe and ankle are joined with min in one layer; as two layers a dark rim would run
            // between them. The boots below do the same with shaft and foot.
            layers.push_back({[](Vec2 p) {
                                  return std::min(RoundedBox(p, Vec2(0.15f, -0.2f), Vec2(0.62f, 0.16f), 0.14f),
                                                  RoundedBox(p, Vec2(-0.35f, 0.05f), Vec2(0.3f, 0.3f), 0.14f));
                              },
                              colour});
            layers.push_back({[](Vec2 p) { return Segment(p, Vec2(-0.1f, 0.0f), Vec2(0.25f, -0.12f), 0.04f); }, Hex(0x2F80ED)});
        } else if (n == "shoes-boots") {
            layers.push_back({[](Vec2 p) { return RoundedBox(p, Vec2(0.05f, -0.6f), Vec2(0.65f, 0.09f), 0.06f); }, dark});
            layers.push_back({[](Vec2 p) {
                                  return std::min(RoundedBox(p, Vec2(-0.25f, 0.05f), Vec2(0.3f, 0.6f), 0.1f),
                                                  RoundedBox(p, Vec2(0.1f, -0.38f), Vec2(0.55f, 0.18f), 0.15f));
                              },
                              colour});
        } else if (n == "shoes-sandals") {
            layers.push_back({[](Vec2 p) { return RoundedBox(p, Vec2(0.0f, -0.45f), Vec2(0.8f, 0.1f), 0.1f); }, colour});
            // Each strap captures its own x by value, as the loop variable is gone by the time the
            // layers are painted.
            for (float x : {-0.4f, 0.05f, 0.45f})
                layers.push_back({[x](Vec2 p) { return Segment(p, Vec2(x - 0.15f, -0.35f), Vec2(x + 0.1f, 0.05f), 0.06f); },
                                  dark});
        }
        return PaintLayers(layers, locked);
    }
    return std::nullopt;
}

// The backgrounds of owned skin cells by rarity: a pale card with a rim in the rarity's colour (grey-blue,
// blue, violet, gold), nine-sliced like the rounded rectangle.
const char* const kRarities[] = {"common", "rare", "epic", "legend"};
// Matched to kRarities by index, so both arrays must keep the same order and length.
const std::uint32_t kRarityColours[] = {0x9AA8B8, 0x4A90E2, 0x9B59D0, 0xF2C94C};

SpriteImage RarityCard(std::uint32_t rgb) {
    constexpr int kSize = 64;
    constexpr float kRadius = 24.0f, kRim = 6.0f;
    // The fill is the rarity's colour moved 80 percent to white: the red of 0xF2C94C goes from 242
    // to about 252, its blue from 76 to about 219.
    const Color rim = Hex(rgb), fill = Mix(Hex(rgb), Color(1.0f), 0.8f);
    SpriteImage img = Blank(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = RoundedBox(Vec2(x + 0.5f, y + 0.5f), Vec2(kSize * 0.5f), Vec2(kSize * 0.5f), kRadius);
            Color c = Over(Color(0.0f), rim, Coverage(d));
            // Distances are in pixels here, so adding 6 insets the fill and leaves a 6 px rim
            // showing around it.
            Put(img, x, y, Over(c, fill, Coverage(d + kRim)));
        }
    // The rim and the rounded corners both fit within the 24 px border, so stretching the middle
    // does not thicken the rim.
    img.border = Vec4(kRadius);
    return img;
}

// Lists 4 cards, 30 weapons and skins in three looks and 12 clothes in two, 118 names in all. The
// parts are joined in the order GenerateShopSprite takes them apart: prefix, body, suffix.
std::vector<std::string> ShopSpriteNames() {
    std::vector<std::string> names;
    for (const char* rarity : kRarities) names.push_back(std::string("bg-shop-") + rarity);
    for (const char* look : {"", "-locked", "-wheel"}) {
        for (const char* kind : kWeaponKinds)
            for (const char* variant : kWeaponVariants)
                names.push_back(std::string("icn-weapon-nails-") + kind + "-" + variant + look);
        for (int i = 0; i < kSkinCount; ++i) names.push_back("icn-skin-girl-" + std::to_string(i) + look);
    }
    for (const char* look : {"", "-locked"})
        for (const ClothDrawing& cloth : kClothes) names.push_back(std::string("icn-cloth-") + cloth.name + look);
    return names;
}

std::optional<SpriteImage> GenerateShopSprite(std::string_view name) {
    std::string_view body = name;
    bool locked = false;
    // Removes the suffix from `body` and tells whether it did. A name that consists of the suffix
    // alone is left as it is, so the body does not become empty.
    auto strip = [&body](std::string_view suffix) {
        if (body.size() <= suffix.size() || body.substr(body.size() - suffix.size()) != suffix) return false;
        body.remove_suffix(suffix.size());
        return true;
    };
    // Cards are compared with the whole name, before a suffix is removed, as they have no locked
    // or wheel look.
    for (std::size_t i = 0; i < std::size(kRarities); ++i)
        if (name == std::string("bg-shop-") + kRarities[i]) return RarityCard(kRarityColours[i]);
    // At most one suffix is taken off. "icn-weapon-nails-axe-pair-locked" becomes locked with the
    // body "nails-axe-pair" once the prefix is gone too, while "-wheel" yields the same picture as
    // the plain name.
    if (strip("-locked")) locked = true;
    else strip("-wheel");
    constexpr std::string_view kWeapon = "icn-weapon-", kSkin = "icn-skin-", kCloth = "icn-cloth-";
    if (body.substr(0, kWeapon.size()) == kWeapon) return WeaponIcon(body.substr(kWeapon.size()), locked);
    if (body.substr(0, kSkin.size()) == kSkin) return SkinIcon(body.substr(kSkin.size()), locked);
    if (body.substr(0, kCloth.size()) == kCloth) return ClothIcon(body.substr(kCloth.size()), locked);
    return std::nullopt;
}

}  // namespace

// Reads back what Put stored, as channels from 0 to 1 with row 0 at the top. Coordinates outside
// the image give a clear pixel instead of reading past the buffer.
Color SpriteImage::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color(0.0f);
    const std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color(px[0], px[1], px[2], px[3]) / 255.0f;
}

const std::vector<std::string>& GeneratedSpriteNames() {
    static const std::vector<std::string> kNames = {"rounded-rect", "circle",   "ring",      "gradient",
                                                    "icn-coin",     "icn-star", "icn-play",  "icn-gear",
                                                    "icn-lock",     "icn-check", "icn-arrow", "icn-cross",
                                                    "icn-bag",      "icn-note",  "icn-speaker", "icn-vibrate",
                                                    "icn-pointer",  "icn-wheel", "wheel-sector-6", "wheel-sector-8"};
    // Built once, at the first call, and kept for the rest of the program, so the returned
    // reference stays valid. The fixed names come first, then the zone names, then the shop names.
    static const std::vector<std::string> kAll = [] {
        std::vector<std::string> all = kNames;
        for (std::string& name : ZoneSpriteNames()) all.push_back(std::move(name));
        for (std::string& name : ShopSpriteNames()) all.push_back(std::move(name));
        return all;
    }();
    return kAll;
}

// Draws the picture anew at each call and caches nothing; every pixel evaluates its shape, so a
// caller that needs a sprite often should keep the result. Each name in kNames needs a branch
// here.
std::optional<SpriteImage> GenerateSprite(std::string_view name) {
    if (name == "rounded-rect") return MakeRoundedRect();
    // A radius of 0.97 leaves about 2 px clear at the sides, so the soft edge is not cut off by
    // the image border.
    if (name == "circle") return WhiteIcon(kIconSize, [](Vec2 p) { return Circle(p, Vec2(0.0f), 0.97f); });
    if (name == "ring")
        return WhiteIcon(kIconSize, [](Vec2 p) { return std::abs(Circle(p, Vec2(0.0f), 0.87f)) - 0.1f; });
    if (name == "gradient") return MakeGradient();
    if (name == "icn-coin") return MakeCoin();
    if (name == "icn-star") return WhiteIcon(kIconSize, Star);
    if (name == "icn-play") return WhiteIcon(kIconSize, Play);
    if (name == "icn-gear") return WhiteIcon(kIconSize, Gear);
    if (name == "icn-lock") return WhiteIcon(kIconSize, Lock);
    if (name == "icn-check") return WhiteIcon(kIconSize, Check);
    if (name == "icn-arrow") return WhiteIcon(kIconSize, Arrow);
    if (name == "icn-cross") return WhiteIcon(kIconSize, Cross);
    if (name == "icn-bag") return WhiteIcon(kIconSize, Bag);
    if (name == "icn-note") return WhiteIcon(kIconSize, Note);
    if (name == "icn-speaker") return WhiteIcon(kIconSize, Speaker);
    if (name == "icn-vibrate") return WhiteIcon(kIconSize, Vibrate);
    if (name == "icn-pointer") return WhiteIcon(kIconSize, Pointer);
    if (name == "icn-wheel") return WhiteIcon(kIconSize, WheelIcon);
    if (name == "wheel-sector-6") return WhiteIcon(kWheelSize, [](Vec2 p) { return WheelSector(p, 6); });
    if (name == "wheel-sector-8") return WhiteIcon(kWheelSize, [](Vec2 p) { return WheelSector(p, 8); });
    if (auto zone = GenerateZoneSprite(name)) return zone;
    // The last stage, so its nullopt is the answer for an unknown name.
    return GenerateShopSprite(name);
}

}  // namespace engine
