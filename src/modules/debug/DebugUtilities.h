#pragma once
// Small aids for debugging and authoring: text forms of vectors and boxes for logs (with colour tags for the
// rich-text log), a quadratic Bezier point, a clamped lerp of doubles, null-safe callback calls, an editor
// attribute for conditional fields, and the debug console's crash-report test.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {
class Runtime;
}

namespace Modules::Core::Utils {

struct VectorExtension {
    /// The quadratic Bezier point at t clamped to [0, 1].
    static engine::Vec3 GetBezierCurvePoint(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2, float t);
    /// "(x, y)", "(x, y, z)", "(x, y, z, w)" with the components in their default number form.
    static std::string ToFullString(const engine::Vec2& v);
    static std::string ToFullString(const engine::Vec3& v);
    static std::string ToFullString(const engine::Vec4& v);
    /// "<color=#RRGGBB>[name (x, y...)]</color>".
    static std::string ToFullColoredString(const engine::Vec2& v, const engine::Color& color, std::string_view name);
    static std::string ToFullColoredString(const engine::Vec3& v, const engine::Color& color, std::string_view name);
    static std::string ToFullColoredString(const engine::Vec4& v, const engine::Color& color, std::string_view name);
    static std::vector<engine::Vec3> ToVector3Array(const std::vector<engine::Vec2>& points);
    static std::vector<engine::Vec2> ToVector2Array(const std::vector<engine::Vec3>& points);
    static engine::Vec2 GetV2fromV3(const engine::Vec3& p) { return {p.x, p.y}; }
    static engine::Vec3 GetV3fromV2(const engine::Vec2& p) { return {p.x, p.y, 0.0f}; }
};

struct BoundsExtension {
    static std::string ToFullString(const engine::Bounds& bounds, bool isMinMax);
    static std::string ToFullColoredString(const engine::Bounds& bounds, const engine::Color& color, bool isMinMax,
                                           std::string_view name);
};

struct MathExtension {
    /// a + (b - a) * t with t clamped to [0, 1].
    static double Lerp(double a, double b, float t);
};

struct ActionExtention {
    static void SafeInvoke(const std::function<void()>& action) {
        if (action) action();
    }
    template <class A>
    static void SafeInvoke(const std::function<void(A)>& action, A argument) {
        if (action) action(std::move(argument));
    }
};

/// Read by the editor tooling only.
class ConditionalFieldAttribute {
public:
    /// Inverse = !condition; each compared value upper-cased.
    ConditionalFieldAttribute(std::string fieldToCheck, bool condition, std::vector<std::string> compareValues);
    ConditionalFieldAttribute(std::string fieldToCheck, std::vector<std::string> compareValues);

    std::string FieldToCheck;
    std::vector<std::string> CompareValues;
    bool Inverse = false;
};

/// Reports a test error on its first frame and then every 61 frames, until it is destroyed. The engine keeps
/// calling components after a reported error, so the report is an error line of the log.
class CrashlyticsTester final : public engine::Component {
public:
    static constexpr const char* kMessage = "test exception please ignore";

    CrashlyticsTester() { SetTicks(engine::kTickUpdate); }

    void Start() override { m_updatesBeforeException = 0; }
    void Update() override;

    static void Describe(engine::TypeBuilder<CrashlyticsTester>& t);

private:
    int m_updatesBeforeException = 0;
};

/// The console's tools page.
class DebugTools {
public:
    /// Creates the object "CraslyticsTester" with a CrashlyticsTester on it.
    void TestCrash();

    static void Describe(engine::TypeBuilder<DebugTools>& t);

private:
    engine::Runtime* m_runtime = nullptr;  // injected
};

/// The run's DebugTools page (a runtime service, `rt.Get<DebugToolsPage>()`).
class DebugToolsPage {
public:
    explicit DebugToolsPage(engine::Runtime& runtime) : m_runtime(runtime) {}
    DebugToolsPage(const DebugToolsPage&) = delete;
    DebugToolsPage& operator=(const DebugToolsPage&) = delete;
    ~DebugToolsPage();

    /// Injects the page from the project container and adds it to the console; once per run.
    void Add();
    DebugTools* Tools() const { return m_tools.get(); }

private:
    engine::Runtime& m_runtime;
    std::unique_ptr<DebugTools> m_tools;
};

/// The start-up hook after the first scene: rt.Get<DebugToolsPage>().Add().
void AddDebugTools(engine::Runtime& runtime);

}  // namespace Modules::Core::Utils
