#pragma once
// Small value types shared by the UI components: rectangles, nine-way alignment, padding.
//
// Screen convention, used by the UI and the input alike: positions are in pixels with the origin at the
// bottom-left corner of the screen, x to the right and y up. A backend whose window reports y down converts
// with y = height - y before pushing events and when drawing.
#include <cstdint>
#include <span>

#include "engine/core/FieldType.h"
#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned rectangle: (x, y) is the minimum corner (bottom-left with y up).
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static UiRect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Position() const { return {x, y}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

/// Nine-way placement of text in its rect or of a layout group's children in its area.
enum class UiAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0 for left, 0.5 for centre, 1 for right.
float HorizontalFraction(UiAnchor anchor);
/// 0 for upper, 0.5 for middle, 1 for lower (measured down from the top edge).
float VerticalFractionFromTop(UiAnchor anchor);

/// Inner padding in canvas units (reference pixels).
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;

    static void Describe(TypeBuilder<RectOffset>& t);
};

/// How an image fills its rect.
enum class ImageType : std::uint8_t {
    Simple,  ///< the whole sprite, stretched over the rect
    Filled,  ///< only the part given by the fill method and fill amount
};

/// Which part of a filled image shows at a fill amount below 1 (the drawing reads it as data).
enum class FillMethod : std::uint8_t {
    Horizontal,  ///< from the left edge
    Vertical,    ///< from the bottom edge
    Radial360,   ///< a pie clockwise from the top
};

/// What text does at the right edge of its rect.
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
/// What text does below the bottom edge of its rect.
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };

template <>
struct EnumNames<UiAnchor> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<ImageType> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<FillMethod> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<VerticalWrapMode> {
    static std::span<const EnumName> Get();
};

}  // namespace engine
