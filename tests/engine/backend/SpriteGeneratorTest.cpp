#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backend/SpriteGenerator.h"

namespace engine {
namespace {

// A sample point of a sprite and what it must show there: where the shape is solid or clear.
struct Probe {
    float u, v;      // 0..1 across the image, v from the top
    bool opaque;     // alpha above 0.95, else below 0.05
};

struct SpriteCase {
    std::string name;
    std::vector<Probe> probes;
};

void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.name; }

class GeneratedSprite : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(GeneratedSprite, IsSolidAndClearWhereItsShapeSays) {
    const SpriteCase& c = GetParam();
    auto img = GenerateSprite(c.name);
    ASSERT_TRUE(img.has_value());
    ASSERT_GT(img->width, 0);
    ASSERT_GT(img->height, 0);
    ASSERT_EQ(img->rgba.size(), static_cast<std::size_t>(img->width) * img->height * 4);
    for (const Probe& p : c.probes) {
        int x = static_cast<int>(p.u * (img->width - 1) + 0.5f);
        int y = static_cast<int>(p.v * (img->height - 1) + 0.5f);
        float a = img->PixelAt(x, y).a;
        if (p.opaque) EXPECT_GT(a, 0.95f) << c.name << " at (" << p.u << ", " << p.v << ")";
        else EXPECT_LT(a, 0.05f) << c.name << " at (" << p.u << ", " << p.v << ")";
    }
}

// Corners are clear for every round shape and icon; the probes inside follow each drawing.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GeneratedSprite,
    ::testing::Values(
        SpriteCase{"rounded-rect", {{0.0f, 0.0f, false}, {1.0f, 1.0f, false}, {0.5f, 0.5f, true},
                                    {0.5f, 0.0f, true}, {0.0f, 0.5f, true}}},
        SpriteCase{"circle", {{0.0f, 0.0f, false}, {0.5f, 0.5f, true}, {0.5f, 0.05f, true}, {0.9f, 0.9f, false}}},
        SpriteCase{"ring", {{0.5f, 0.5f, false}, {0.5f, 0.07f, true}, {0.0f, 0.0f, false}}},
        SpriteCase{"gradient", {{0.5f, 0.0f, true}, {0.5f, 1.0f, false}}},
        SpriteCase{"icn-coin", {{0.0f, 0.0f, false}, {0.5f, 0.5f, true}, {0.3f, 0.5f, true}}},
        SpriteCase{"icn-star", {{0.5f, 0.5f, true}, {0.5f, 0.15f, true}, {0.0f, 0.0f, false}, {0.5f, 0.9f, false}}},
        SpriteCase{"icn-play", {{0.45f, 0.5f, true}, {0.9f, 0.1f, false}, {0.1f, 0.5f, false}}},
        SpriteCase{"icn-gear", {{0.5f, 0.5f, false}, {0.5f, 0.3f, true}, {0.0f, 0.0f, false}}},
        SpriteCase{"icn-lock", {{0.5f, 0.1f, false}, {0.5f, 0.2f, true}, {0.5f, 0.35f, false}, {0.2f, 0.7f, true},
                                {0.5f, 0.61f, false}}},
        SpriteCase{"icn-check", {{0.4f, 0.72f, true}, {0.2f, 0.2f, false}, {0.8f, 0.8f, false}}},
        SpriteCase{"icn-arrow", {{0.5f, 0.5f, true}, {0.5f, 0.2f, false}, {0.85f, 0.5f, true}}},
        SpriteCase{"icn-cross", {{0.5f, 0.5f, true}, {0.5f, 0.2f, false}, {0.25f, 0.25f, true}}},
        SpriteCase{"icn-bag", {{0.5f, 0.65f, true}, {0.5f, 0.17f, true}, {0.0f, 0.0f, false}, {0.1f, 0.25f, false}}},
        SpriteCase{"icn-note", {{0.275f, 0.775f, true}, {0.5f, 0.5f, false}, {0.0f, 0.0f, false}, {0.825f, 0.3f, true}}},
        SpriteCase{"icn-speaker", {{0.3f, 0.5f, true}, {0.775f, 0.5f, true}, {0.67f, 0.5f, false}, {0.0f, 0.0f, false}}},
        SpriteCase{"icn-vibrate", {{0.5f, 0.5f, false}, {0.65f, 0.5f, true}, {0.225f, 0.35f, true}, {0.0f, 0.0f, false}}},
        SpriteCase{"icn-pointer", {{0.5f, 0.4f, true}, {0.5f, 0.95f, false}, {0.05f, 0.9f, false}}},
        SpriteCase{"icn-wheel", {{0.5f, 0.5f, true}, {0.5f, 0.1f, true}, {0.3f, 0.42f, false}, {0.0f, 0.0f, false}}},
        // A sector is filled straight above the centre and clear below it and beside its edges.
        SpriteCase{"wheel-sector-8", {{0.5f, 0.2f, true}, {0.5f, 0.7f, false}, {0.15f, 0.2f, false}, {0.85f, 0.2f, false}}},
        SpriteCase{"wheel-sector-6", {{0.5f, 0.1f, true}, {0.62f, 0.2f, true}, {0.5f, 0.7f, false}, {0.1f, 0.3f, false}}}),
    [](const ::testing::TestParamInfo<SpriteCase>& info) {
        std::string n;
        for (char ch : info.param.name) n += (ch == '-') ? '_' : ch;
        return n;
    });

// The shop's item icons carry their own colours: the fist's skin tone and the weapon's metal in the normal icon,
// one flat grey where the same shape stands in the locked one, and clear around it; every name the shop's items
// use is made, an unknown kind is not.
TEST(SpriteGenerator, ShopItemIconsAreColouredAndTheirLockedFormsAreOneGreySilhouette) {
    const auto icon = GenerateSprite("icn-weapon-nails-mace-1");
    const auto locked = GenerateSprite("icn-weapon-nails-mace-1-locked");
    ASSERT_TRUE(icon && locked);
    ASSERT_EQ(icon->width, locked->width);
    int coloured = 0, grey = 0, solid = 0, differ = 0;
    for (int y = 0; y < icon->height; ++y)
        for (int x = 0; x < icon->width; ++x) {
            const Color a = icon->PixelAt(x, y), b = locked->PixelAt(x, y);
            if ((a.a > 0.5f) != (b.a > 0.5f)) ++differ;
            if (a.a < 0.95f) continue;
            ++solid;
            if (std::abs(a.r - a.b) > 0.15f) ++coloured;
            if (b.a > 0.95f && std::abs(b.r - b.b) < 0.15f && std::abs(b.r - b.g) < 0.15f) ++grey;
        }
    EXPECT_EQ(differ, 0) << "both forms have one shape";
    EXPECT_GT(solid, icon->width * icon->height / 20) << "the icon covers part of its square";
    EXPECT_GT(coloured, solid / 10) << "the normal icon is in colour";
    EXPECT_EQ(grey, solid) << "the locked icon is grey wherever it is solid";
    EXPECT_LT(icon->PixelAt(0, 0).a, 0.05f);
    for (const char* name : {"icn-weapon-nails-jedy-pair-wheel", "icn-weapon-nails-long-shieldsuitcase-1",
                             "icn-skin-girl-0", "icn-skin-girl-5-locked"})
        EXPECT_TRUE(GenerateSprite(name)) << name;
    EXPECT_FALSE(GenerateSprite("icn-weapon-nails-spoon-1"));
    EXPECT_FALSE(GenerateSprite("icn-skin-girl-6"));
    const auto a = GenerateSprite("icn-skin-girl-0"), b = GenerateSprite("icn-skin-girl-1");
    EXPECT_NE(a->rgba, b->rgba) << "each skin has its own colour";
}

TEST(SpriteGenerator, EveryListedNameIsGeneratedAndUnknownNamesAreNot) {
    for (const std::string& name : GeneratedSpriteNames()) EXPECT_TRUE(GenerateSprite(name).has_value()) << name;
    EXPECT_FALSE(GenerateSprite("no-such-sprite").has_value());
    EXPECT_FALSE(GenerateSprite("").has_value());
}

TEST(SpriteGenerator, RoundedRectIsNineSlicedWithTheButtonRadius) {
    auto img = GenerateSprite("rounded-rect");
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->border, Vec4(24.0f));
    // The corner curve: clear at the very corner, solid a radius in along the diagonal's far side.
    EXPECT_LT(img->PixelAt(2, 2).a, 0.05f);
    EXPECT_GT(img->PixelAt(12, 12).a, 0.95f);
    EXPECT_GT(img->PixelAt(24, 0).a, 0.95f);
}

TEST(SpriteGenerator, ShapesAreWhiteToTakeTheImageTintButTheCoinIsGold) {
    auto circle = GenerateSprite("circle");
    auto coin = GenerateSprite("icn-coin");
    ASSERT_TRUE(circle && coin);
    EXPECT_EQ(circle->PixelAt(64, 64), Color(1.0f));
    // Edge pixels keep the white colour so filtering never darkens a tinted edge.
    EXPECT_EQ(Vec3(circle->PixelAt(0, 0)), Vec3(1.0f));
    Color face = coin->PixelAt(83, 85);  // on the face, clear of the ring, the mark and the shine
    EXPECT_NEAR(face.r, 0xF2 / 255.0f, 0.02f);
    EXPECT_NEAR(face.g, 0xC9 / 255.0f, 0.02f);
    EXPECT_NEAR(face.b, 0x4C / 255.0f, 0.02f);
    Color rim = coin->PixelAt(64, 4);
    EXPECT_NEAR(rim.r, 0xC9 / 255.0f, 0.02f);
    EXPECT_NEAR(rim.g, 0x97 / 255.0f, 0.02f);
}

TEST(SpriteGenerator, PixelAtIsClearOutsideTheImage) {
    auto img = GenerateSprite("circle");
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->PixelAt(-1, 10), Color(0.0f));
    EXPECT_EQ(img->PixelAt(10, img->height), Color(0.0f));
}

}  // namespace
}  // namespace engine
