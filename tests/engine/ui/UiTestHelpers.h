#pragma once
// Small builders for UI trees in tests: a canvas with a scaler, rects placed by their corners, images.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::testui {

inline Canvas* MakeCanvas(TestRuntime& rt, const std::string& name, int sortOrder = 0, Transform* parent = nullptr,
                          bool withScaler = true) {
    SceneObject* o = rt.Create(name, parent);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortOrder);
    if (withScaler) o->AddComponent<CanvasScaler>();
    return canvas;
}

/// A rect under `parent` anchored at its bottom-left corner, covering [min, min + size] in the parent's units.
inline RectTransform* MakeRect(TestRuntime& rt, const std::string& name, Component& parent, Vec2 min, Vec2 size) {
    SceneObject* o = rt.Create(name, &parent.GetTransform());
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    r->SetPivot(Vec2(0.0f));
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(min);
    return r;
}

inline Image* MakeImage(TestRuntime& rt, const std::string& name, Component& parent, Vec2 min, Vec2 size) {
    RectTransform* r = MakeRect(rt, name, parent, min, size);
    return r->Object().AddComponent<Image>();
}

/// Names of the hit objects, top first.
inline std::vector<std::string> HitNames(UiSystem& ui, Vec2 point) {
    std::vector<std::string> names;
    for (const UiRaycastHit& h : ui.Raycast(point)) names.push_back(h.object->Name());
    return names;
}

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace engine::testui
