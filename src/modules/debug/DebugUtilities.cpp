/*
 * Formats vectors, boxes and colours as log text and puts a crash-report test on the debug
 * console. The plain and coloured forms share the same small string builders, so their numbers
 * look alike. For the console, AddDebugTools makes the run's DebugToolsPage create and register
 * one DebugTools, whose TestCrash action spawns an object with a CrashlyticsTester that logs
 * errors on a frame count. The page owns the tools object while the console is given a bare
 * pointer, so the page's destructor unregisters it first.
 */
#include "modules/debug/DebugUtilities.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/DebugConsole.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace Modules::Core::Utils {

namespace {

// Default stream format: six significant digits and no trailing zeros, so 1.0 gives "1" and
// 1234567 gives "1.23457e+06". Large or very close values are therefore not exact in the log.
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// An empty result marks the first value, which gets no separator: {1, 2.5} gives "1, 2.5".
std::string Join(std::initializer_list<float> values) {
    std::string out;
    for (const float v : values) out += (out.empty() ? "" : ", ") + Number(v);
    return out;
}

// Alpha is dropped. Clamping comes before scaling, so each channel stays within two hex digits and
// the six digits plus the terminator fit the buffer. A channel of 0.5 becomes 127.5, rounds to 128
// and prints as 80; a channel of 2.0 prints as FF.
std::string Rgb(const engine::Color& color) {
    auto channel = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

// Built by appending: GCC 12's optimiser reports a false overlap on "literal" + temporary string.
std::string Coloured(const engine::Color& color, std::string_view name, const std::string& inner) {
    std::string text = "<color=#";
    text += Rgb(color);
    text += ">[";
    text += name;
    text += " (";
    text += inner;
    text += ")]</color>";
    return text;
}

std::string InParentheses(const std::string& inner) {
    std::string text = "(";
    text += inner;
    text += ')';
    return text;
}

}  // namespace

// Blends along both legs and then between the two results. With x values 0, 10 and 40 at t = 0.5,
// the legs give 5 and 25 and the point is 15. The curve starts at p0 and ends at p2, while p1 only
// pulls it.
engine::Vec3 VectorExtension::GetBezierCurvePoint(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                                                  float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    const engine::Vec3 a = glm::mix(p0, p1, u);
    const engine::Vec3 b = glm::mix(p1, p2, u);
    return glm::mix(a, b, u);
}

std::string VectorExtension::ToFullString(const engine::Vec2& v) { return InParentheses(Join({v.x, v.y})); }
std::string VectorExtension::ToFullString(const engine::Vec3& v) { return InParentheses(Join({v.x, v.y, v.z})); }
std::string VectorExtension::ToFullString(const engine::Vec4& v) { return InParentheses(Join({v.x, v.y, v.z, v.w})); }

std::string VectorExtension::ToFullColoredString(const engine::Vec2& v, const engine::Color& color, std::string_view name) {
    return Coloured(color, name, Join({v.x, v.y}));
}
std::string VectorExtension::ToFullColoredString(const engine::Vec3& v, const engine::Color& color, std::string_view name) {
    return Coloured(color, name, Join({v.x, v.y, v.z}));
}
std::string VectorExtension::ToFullColoredString(const engine::Vec4& v, const engine::Color& color, std::string_view name) {
    return Coloured(color, name, Join({v.x, v.y, v.z, v.w}));
}

// Every point gets z = 0.
std::vector<engine::Vec3> VectorExtension::ToVector3Array(const std::vector<engine::Vec2>& points) {
    std::vector<engine::Vec3> out;
    out.reserve(points.size());
    for (const engine::Vec2& p : points) out.push_back(GetV3fromV2(p));
    return out;
}

// Drops z, so converting there and back flattens the points.
std::vector<engine::Vec2> VectorExtension::ToVector2Array(const std::vector<engine::Vec3>& points) {
    std::vector<engine::Vec2> out;
    out.reserve(points.size());
    for (const engine::Vec3& p : points) out.push_back(GetV2fromV3(p));
    return out;
}

namespace {

// " (min:(..), max:(..)" or " (center:(..), size:(..)", without the closing parenthesis.
std::string BoundsBody(const engine::Bounds& bounds, bool isMinMax) {
    // Both choices test the same flag, so the labels always match the values beside them.
    std::string body = isMinMax ? " (min:" : " (center:";
    body += VectorExtension::ToFullString(isMinMax ? bounds.Min() : bounds.center);
    body += isMinMax ? ", max:" : ", size:";
    body += VectorExtension::ToFullString(isMinMax ? bounds.Max() : bounds.Size());
    return body;
}

}  // namespace

// A box from (0, 0, 0) to (2, 2, 2) gives "bounds (min:(0, 0, 0), max:(2, 2, 2))" with isMinMax,
// and its center and size without.
std::string BoundsExtension::ToFullString(const engine::Bounds& bounds, bool isMinMax) {
    std::string text = "bounds";
    text += BoundsBody(bounds, isMinMax);
    text += ')';
    return text;
}

// The given name takes the place of the word "bounds", and the square bracket closes after the
// body's own parenthesis.
std::string BoundsExtension::ToFullColoredString(const engine::Bounds& bounds, const engine::Color& color, bool isMinMax,
                                                 std::string_view name) {
    std::string text = "<color=#";
    text += Rgb(color);
    text += ">[";
    text += name;
    text += BoundsBody(bounds, isMinMax);
    text += ")]</color>";
    return text;
}

// From 10 to 20, t = 0.25 gives 12.5 and t = 1.5 gives 20. At t = 1 the sum a + (b - a) can differ
// from b by rounding when the two are of very different size.
double MathExtension::Lerp(double a, double b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

ConditionalFieldAttribute::ConditionalFieldAttribute(std::string fieldToCheck, bool condition,
                                                     std::vector<std::string> compareValues)
    : FieldToCheck(std::move(fieldToCheck)), CompareValues(std::move(compareValues)), Inverse(!condition) {
    // Only the compared values are upper-cased; the field name keeps its case. The unsigned char
    // parameter matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (std::string& value : CompareValues)
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

// Passes condition as true, so Inverse is false.
ConditionalFieldAttribute::ConditionalFieldAttribute(std::string fieldToCheck, std::vector<std::string> compareValues)
    : ConditionalFieldAttribute(std::move(fieldToCheck), true, std::move(compareValues)) {}

void CrashlyticsTester::Describe(engine::TypeBuilder<CrashlyticsTester>& t) {
    t.Name("Modules.Core.Utils.CrashlyticsTester").Base<engine::Component>();
    t.Field("m_updatesBeforeException", &CrashlyticsTester::m_updatesBeforeException);
}

// Start leaves the counter at 0, so the first update reports and sets it to 60. The next 60
// updates count it down to 0 and the one after reports again: updates 1, 62, 123 and so on.
void CrashlyticsTester::Update() {
    if (m_updatesBeforeException < 1) {
        m_updatesBeforeException = 60;
        engine::log::Error(std::string("Unhandled exception: ") + kMessage);
        return;
    }
    --m_updatesBeforeException;
}

void DebugTools::Describe(engine::TypeBuilder<DebugTools>& t) {
    t.Name("Modules.Core.Utils.DebugTools");
    // Optional, so the object can exist without a runtime; TestCrash then does nothing.
    t.InjectOptional(&DebugTools::m_runtime);
    t.Action("TestCrash", &DebugTools::TestCrash).Category("Tools");
}

// Each call creates another object with its own counter, so two calls give two independent series
// of reports.
void DebugTools::TestCrash() {
    if (!m_runtime) return;
    engine::SceneObject* object = m_runtime->Get<engine::SceneWorld>().Create("CraslyticsTester");
    object->AddComponent<CrashlyticsTester>();
}

DebugToolsPage::~DebugToolsPage() {
    if (!m_tools) return;
    // Runs before m_tools is freed, as members are destroyed after this body; otherwise the
    // console would keep a dangling pointer. If TryGet finds no console, there is nothing to
    // remove.
    if (auto* console = m_runtime.TryGet<engine::DebugConsole>()) console->RemoveOptionContainer(m_tools.get());
}

// Later calls return at once, so the console gets the page a single time.
void DebugToolsPage::Add() {
    if (m_tools) return;
    // Created through the project container so that the injected runtime is filled in.
    m_tools = m_runtime.Get<engine::ProjectContext>().GetContainer().Instantiate<DebugTools>();
    m_runtime.Get<engine::DebugConsole>().AddOptionContainer(m_tools.get());
}

void AddDebugTools(engine::Runtime& runtime) { runtime.Get<DebugToolsPage>().Add(); }

}  // namespace Modules::Core::Utils
