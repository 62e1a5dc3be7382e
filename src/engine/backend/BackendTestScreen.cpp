/*
 * Builds a small widget tree under one canvas and returns handles to its parts. The background
 * panel, the title and the button are siblings placed from the canvas centre; the label is a child
 * of the button and fills it. The builder runs once and keeps nothing: afterwards the only
 * behaviour left is the click listener, which holds a handle to the label and rewrites its text.
 */
#include "engine/backend/BackendTestScreen.h"

#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Unpacks 0xRRGGBB into channels from 0 to 1; alpha comes separately. 0xEB5757 gives 235/255 =
// 0.92 red and 87/255 = 0.34 for green and blue.
Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

/// A child placed by its centre, `position` from the parent's centre, in reference pixels.
SceneObject* Place(SceneWorld& world, const char* name, SceneObject& parent, Vec2 position, Vec2 size) {
    SceneObject* o = world.Create(name, &parent.GetTransform());
    RectTransform& rect = EnsureRectTransform(*o);
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    // With both anchors on one point the parent adds nothing to the size, so the size delta is the
    // full size of the child.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return o;
}

}  // namespace

BackendTestScreen BuildBackendTestScreen(Runtime& runtime) {
    SceneWorld& world = runtime.Get<SceneWorld>();
    BackendTestScreen screen;

    SceneObject* root = world.Create("BackendTestScreen");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    screen.root = root;

    // The panel leaves the sky showing above and below it.
    SceneObject* panel = Place(world, "Background", *root, Vec2(0.0f, 40.0f), Vec2(900.0f, 1040.0f));
    Image* background = panel->AddComponent<Image>();
    background->SetSprite("rounded-rect");
    background->SetColor(Hex(0xFFFFFF, 0.85f));
    screen.background = background;

    // Spans y 240 to 420 from the centre, inside the panel's -480 to 560; the button below takes
    // -320 to -160.
    SceneObject* titleObject = Place(world, "Title", *root, Vec2(0.0f, 330.0f), Vec2(860.0f, 180.0f));
    Text* title = titleObject->AddComponent<Text>();
    title->SetText("Pose<color=#EB5757>Fight</color>");
    title->SetFontSize(96.0f);
    title->SetStyle(FontStyle::Bold);
    title->SetColor(Hex(0x1F3A5F));
    title->SetAlignment(UiAnchor::MiddleCenter);
    title->SetRaycastTarget(false);
    screen.title = title;

    SceneObject* buttonObject = Place(world, "TapButton", *root, Vec2(0.0f, -240.0f), Vec2(600.0f, 160.0f));
    Image* face = buttonObject->AddComponent<Image>();
    face->SetSprite("rounded-rect");
    face->SetColor(Hex(0x27AE60));
    Button* button = buttonObject->AddComponent<Button>();
    screen.button = button;

    SceneObject* labelObject = world.Create("Label", &buttonObject->GetTransform());
    RectTransform& labelRect = EnsureRectTransform(*labelObject);
    // Anchors on opposite corners with a zero size delta stretch the label over the whole button,
    // so it follows the button's size.
    labelRect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    labelRect.SetSizeDelta(Vec2(0.0f));
    labelRect.SetAnchoredPosition(Vec2(0.0f));
    Text* label = labelObject->AddComponent<Text>();
    label->SetText("Tap me");
    label->SetFontSize(56.0f);
    label->SetStyle(FontStyle::Bold);
    label->SetColor(Hex(0xFFFFFF));
    label->SetAlignment(UiAnchor::MiddleCenter);
    // The label covers the button's face, so it must not be a raycast target itself or it would
    // take the tap in the button's place.
    label->SetRaycastTarget(false);
    screen.buttonLabel = label;

    // The listener is kept by the button and can run long after this function returns, so it
    // captures a handle and checks it at each click instead of holding a raw pointer.
    Handle<Text> labelHandle = label;
    button->OnClick().AddListener([labelHandle] {
        if (Text* t = labelHandle.Get()) t->SetText("Tapped!");
    });
    return screen;
}

}  // namespace engine
