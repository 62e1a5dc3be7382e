/*
 * Turns the nine-way anchor into layout fractions by arithmetic on its value, and gives reflection
 * the field names of the padding struct and the value-name tables of the UI enums.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

// Relies on the enumerators running row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1
// gives 0.5 here and 7 / 3 = 2 gives 1.0 below. Reordering UiAnchor breaks both.
float HorizontalFraction(UiAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }

float VerticalFractionFromTop(UiAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

void RectOffset::Describe(TypeBuilder<RectOffset>& t) {
    t.Name("Engine.UI.RectOffset");
    t.Field("left", &RectOffset::left);
    t.Field("right", &RectOffset::right);
    t.Field("top", &RectOffset::top);
    t.Field("bottom", &RectOffset::bottom);
}

std::span<const EnumName> EnumNames<UiAnchor>::Get() {
    // Numbers must match the enumerators in UiTypes.h; static storage keeps the returned span
    // valid after the call.
    static constexpr EnumName kNames[] = {
        {0, "UpperLeft"}, {1, "UpperCenter"}, {2, "UpperRight"},
        {3, "MiddleLeft"}, {4, "MiddleCenter"}, {5, "MiddleRight"},
        {6, "LowerLeft"}, {7, "LowerCenter"}, {8, "LowerRight"},
    };
    return kNames;
}

std::span<const EnumName> EnumNames<ImageType>::Get() {
    static constexpr EnumName kNames[] = {{0, "Simple"}, {1, "Filled"}};
    return kNames;
}

std::span<const EnumName> EnumNames<FillMethod>::Get() {
    static constexpr EnumName kNames[] = {{0, "Horizontal"}, {1, "Vertical"}, {2, "Radial360"}};
    return kNames;
}

std::span<const EnumName> EnumNames<HorizontalWrapMode>::Get() {
    static constexpr EnumName kNames[] = {{0, "Wrap"}, {1, "Overflow"}};
    return kNames;
}

std::span<const EnumName> EnumNames<VerticalWrapMode>::Get() {
    static constexpr EnumName kNames[] = {{0, "Truncate"}, {1, "Overflow"}};
    return kNames;
}

}  // namespace engine
