/*
 * Covers two helpers for saved data: converters that turn vectors into JSON objects with one
 * member per component, and a converter that obtains an object from the dependency container. The
 * vector tests check type matching, the exact text written, reading back, and that a failed read
 * leaves the target alone. The container tests show a bound type being returned and an unbound one
 * giving null with an error in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FieldType.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/di/Container.h"
#include "framework/storage/CustomConverter.h"
#include "framework/storage/VectorConverters.h"

namespace {

using Korvo::Core::Utils::Vector2Converter;
using Korvo::Core::Utils::Vector3Converter;
using Korvo::Core::Utils::Vector4Converter;

TEST(VectorConverters, EachAcceptsOnlyItsOwnVectorType) {
    EXPECT_TRUE(Vector2Converter::CanConvert(engine::FieldTypeOf<engine::Vec2>()));
    EXPECT_FALSE(Vector2Converter::CanConvert(engine::FieldTypeOf<engine::Vec3>()));
    EXPECT_TRUE(Vector3Converter::CanConvert(engine::FieldTypeOf<engine::Vec3>()));
    EXPECT_FALSE(Vector3Converter::CanConvert(engine::FieldTypeOf<engine::Vec4>()));
    EXPECT_TRUE(Vector4Converter::CanConvert(engine::FieldTypeOf<engine::Vec4>()));
    // A quaternion also has four components, so this shows that the type itself decides, not the
    // number of components.
    EXPECT_FALSE(Vector4Converter::CanConvert(engine::FieldTypeOf<engine::Quat>()));
    EXPECT_FALSE(Vector4Converter::CanConvert(engine::FieldTypeOf<float>()));
}

TEST(VectorConverters, WriteComponentObjectsAndReadThemBack) {
    EXPECT_EQ(Vector2Converter::Write(engine::Vec2(1.0f, -0.5f)), R"({"x":1.0,"y":-0.5})");
    EXPECT_EQ(Vector3Converter::Write(engine::Vec3(1.0f, 2.0f, 3.0f)), R"({"x":1.0,"y":2.0,"z":3.0})");
    // Floats are written in their short form, 0.1 and not the longer digits of the nearest binary
    // value.
    EXPECT_EQ(Vector4Converter::Write(engine::Vec4(0.1f, 0.2f, 0.3f, 0.4f)), R"({"x":0.1,"y":0.2,"z":0.3,"w":0.4})");

    engine::Vec3 v3;
    // Reading takes whole numbers without a decimal part, although Write always adds one.
    ASSERT_TRUE(Vector3Converter::Read(R"({"x": 1, "y": 2.5, "z": -3})", v3));
    EXPECT_EQ(v3, engine::Vec3(1.0f, 2.5f, -3.0f));
    engine::Vec4 v4;
    ASSERT_TRUE(Vector4Converter::Read(Vector4Converter::Write(engine::Vec4(4.0f, 3.0f, 2.0f, 1.0f)), v4));
    EXPECT_EQ(v4, engine::Vec4(4.0f, 3.0f, 2.0f, 1.0f));
}

TEST(VectorConverters, RefuseTextThatIsNotTheirVector) {
    engine::log::Capture log;
    const engine::Vec2 before(7.0f, 8.0f);
    // In order: a missing member, a member of the wrong type, an array, text that is no JSON, and
    // empty text.
    const char* texts[] = {R"({"x": 1})", R"({"x": 1, "y": "2"})", "[1, 2]", "not json", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Starts afresh from known values in each round, so a read that stored x before failing on
        // y would be caught.
        engine::Vec2 v = before;
        EXPECT_FALSE(Vector2Converter::Read(text, v));
        EXPECT_EQ(v, before);
    }
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "Vector2Converter: 'not json' is not a vector"));
}

struct Service {
    int m_value = 5;
};

TEST(CustomConverter, CreatesTheRequestedTypeThroughTheContainer) {
    engine::Container container;
    Service service;
    container.BindInstance(&service);
    const Korvo::Storage::CustomConverter<Service> converter(container);
    // The same address proves that the container's bound instance is handed out and no new object
    // is made.
    EXPECT_EQ(converter.Create(), &service);

    // Started only now, so the errors counted below come from the unbound type.
    engine::log::Capture log;
    const Korvo::Storage::CustomConverter<int> unbound(container);
    EXPECT_EQ(unbound.Create(), nullptr);
    EXPECT_GT(log.Count(engine::log::Level::Error), 0u);
}

}  // namespace
