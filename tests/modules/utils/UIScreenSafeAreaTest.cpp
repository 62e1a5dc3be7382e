/*
 * Checks that a rect under a scaled canvas is inset to the screen's safe area. The fixture builds
 * a canvas and a stretched rect, a test sets the safe area on the UI system, and the fitter turns
 * the pixel insets into canvas units, which OffsetsOf reads back from the rect. A fitter has to be
 * switched and injected before it wakes, so most tests go through Place, and the last one leaves
 * that out to check the refusal. Later screen changes reach the fitter through a separate watcher
 * object.
 */
#include "modules/utils/UIScreenSafeArea.h"

#include <gtest/gtest.h>

#include "engine/di/ProjectContext.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/FrameworkServices.h"
#include "framework/utils/DeviceChange.h"
#include "modules/ModulesTypes.h"

namespace {

using Modules::Core::Modules::Scripts::Utils::UIScreenSafeArea;

/// Corner offsets of a rect from its anchors (lower-left, upper-right), in canvas units.
struct Offsets {
    engine::Vec2 min;
    engine::Vec2 max;
};

// The pivot decides how the size is split around the anchored position. With pivot 0.5, position 0
// and size -108, the lower offset is 0 + 54 = 54 and the upper one is 0 - 54 = -54, which is an
// inset of 54 on both sides.
Offsets OffsetsOf(const engine::RectTransform& rect) {
    const engine::Vec2 size = rect.SizeDelta();
    const engine::Vec2 at = rect.AnchoredPosition();
    return {at - size * rect.Pivot(), at + size * (engine::Vec2(1.0f) - rect.Pivot())};
}

class UIScreenSafeAreaTest : public ::testing::Test {
protected:
    UIScreenSafeAreaTest() {
        // The types come first because Place looks up a field of the fitter by name, and the
        // services have to be bound before a fitter is injected from the project container.
        Modules::Core::RegisterModulesTypes();
        Korvo::Core::BindFrameworkServices(Project());
        // Screen and reference resolution differ by another factor on each axis, 1080 / 1000 =
        // 1.08 across and 1920 / 2000 = 0.96 up, so a mix-up of the axes shows in the results.
        Ui().SetScreenSize({1000.0f, 2000.0f});
        engine::SceneObject* canvas = m_rt.Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});
        m_safe = m_rt.Create("Safe", &canvas->GetTransform());
        m_rect = &engine::EnsureRectTransform(*m_safe);
        // Stretched anchors with no extra size make the rect cover the canvas, so its offsets
        // start at zero.
        m_rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        m_rect->SetSizeDelta({0.0f, 0.0f});
    }

    engine::UiSystem& Ui() { return m_rt.Rt().Get<engine::UiSystem>(); }
    engine::Container& Project() { return m_rt.Rt().Get<engine::ProjectContext>().GetContainer(); }

    UIScreenSafeArea* AddFitter(bool upSide = true) { return Place(*m_safe, upSide); }

    /// A fitter on `object`, its switches set and its members injected before it wakes, as content places it.
    UIScreenSafeArea* Place(engine::SceneObject& object, bool upSide = true) {
        object.SetActive(false);
        auto* fitter = object.AddComponent<UIScreenSafeArea>();
        // The switch is written through the type's reflected field, so renaming the member means
        // changing this string too.
        const engine::FieldInfo* field = engine::TypeOf<UIScreenSafeArea>().FindField("m_UpSide");
        field->Type().SetBool(field->Address(fitter->TypedSelf()), upSide);
        Project().InstantiateInjected(object);
        return fitter;
    }

    engine::TestRuntime m_rt;
    engine::SceneObject* m_safe = nullptr;
    engine::RectTransform* m_rect = nullptr;
};

TEST_F(UIScreenSafeAreaTest, AWholeScreenSafeAreaGivesZeroOffsets) {
    AddFitter();

    const Offsets o = OffsetsOf(*m_rect);
    EXPECT_FLOAT_EQ(o.min.x, 0.0f);
    EXPECT_FLOAT_EQ(o.min.y, 0.0f);
    EXPECT_FLOAT_EQ(o.max.x, 0.0f);
    EXPECT_FLOAT_EQ(o.max.y, 0.0f);
}

TEST_F(UIScreenSafeAreaTest, InsetsAreScaledToTheReferenceResolutionPerSwitchedOnSide) {
    Ui().SetSafeArea({50.0f, 100.0f, 900.0f, 1750.0f});  // 50 px left and right, 100 below, 150 above

    UIScreenSafeArea* fitter = AddFitter(false);
    fitter->ResizeSafeArea();

    // The insets become 50 * 1.08 = 54 on the left, 100 * 0.96 = 96 below and -54 on the right.
    // The 150 px above would give -144 if the top side were switched on.
    const Offsets o = OffsetsOf(*m_rect);
    EXPECT_FLOAT_EQ(o.min.x, 50.0f / 1000.0f * 1080.0f);
    EXPECT_FLOAT_EQ(o.min.y, 100.0f / 2000.0f * 1920.0f);
    EXPECT_FLOAT_EQ(o.max.x, -50.0f / 1000.0f * 1080.0f);
    EXPECT_FLOAT_EQ(o.max.y, 0.0f) << "the top side is switched off";
}

TEST_F(UIScreenSafeAreaTest, FollowsAReportedChangeOfTheScreen) {
    Project().Inject(*m_rt.Create("Watcher")->AddComponent<Korvo::Core::Utils::DeviceChange>());
    AddFitter();
    // One frame passes at the old screen size before the change is made.
    m_rt.Step();

    Ui().SetScreenSize({1200.0f, 2000.0f});
    Ui().SetSafeArea({0.0f, 0.0f, 1200.0f, 1900.0f});
    // Nothing calls ResizeSafeArea here; the new inset has to arrive through the watcher while
    // this second passes. The top inset is 2000 - 1900 = 100 px, hence -96 units.
    m_rt.StepSeconds(1.0);

    EXPECT_FLOAT_EQ(OffsetsOf(*m_rect).max.y, -100.0f / 2000.0f * 1920.0f);
}

TEST_F(UIScreenSafeAreaTest, WithoutAScalerNothingMoves) {
    // This object has no canvas or scaler above it, so there is no reference resolution to scale
    // to.
    engine::SceneObject* loose = m_rt.Create("Loose");
    engine::RectTransform& rect = engine::EnsureRectTransform(*loose);
    rect.SetAnchoredPosition({3.0f, 4.0f});
    Ui().SetSafeArea({10.0f, 10.0f, 900.0f, 1900.0f});

    Place(*loose);

    EXPECT_EQ(rect.AnchoredPosition(), engine::Vec2(3.0f, 4.0f));
}

TEST_F(UIScreenSafeAreaTest, OneThatWasNotInjectedKeepsItsRect) {
    // The error is announced before the component is added, because the object is active and the
    // component wakes inside AddComponent.
    m_rt.ExpectError("UIScreenSafeArea: 'Safe' was not injected through a container; it keeps its rect.");
    m_rect->SetAnchoredPosition({3.0f, 4.0f});
    Ui().SetSafeArea({10.0f, 10.0f, 900.0f, 1900.0f});
    m_safe->AddComponent<UIScreenSafeArea>();
    EXPECT_EQ(m_rect->AnchoredPosition(), engine::Vec2(3.0f, 4.0f));
}

}  // namespace
