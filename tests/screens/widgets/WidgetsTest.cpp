// The game's small widgets: the animated button, the 3D model holder, the typed task title, the level label, the
// announcer line, the flash, the bonus object, the tutorial finger and the hint message.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/AnimatorControllerSource.h"
#include "game/GameTypes.h"
#include "modules/ModulesTestSupport.h"
#include "screens/ScreensTestSupport.h"
#include "screens/widgets/AnnouncerWidget.h"
#include "screens/widgets/ButtonWidget.h"
#include "screens/widgets/CustomUI3DObject.h"
#include "screens/widgets/FlashWidget.h"
#include "screens/widgets/LevelTaskWidget.h"
#include "screens/widgets/LevelWidget.h"
#include "screens/widgets/TutorFingerTap.h"
#include "screens/widgets/UIHintMessage.h"
#include "screens/widgets/VolumeUIObjectWidget.h"

namespace screens_test {
namespace {

/// A runtime with every class and the shipped content indexed; widgets made from their templates (no
/// container) or by hand.
struct WidgetRig {
    engine::TestRuntime rt;
    WidgetRig() {
        Game::RegisterGameTypes();
        // A non-fatal check, because GoogleTest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(rt.Rt().Get<engine::AssetCatalogue>().Index(Content()));
    }
    // Builds the template asset stored under `key`, without a parent. An asset of another kind
    // gives null. The key must be in the index, since the result of Find is dereferenced straight
    // away.
    engine::SceneObject* Instantiate(const std::string& key) {
        auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
        auto* asset = dynamic_cast<engine::TemplateAsset*>(catalogue.LoadNow(*catalogue.Find(key)));
        return asset ? engine::Instantiate(*asset, nullptr) : nullptr;
    }
    /// An inactive object holding a T, set up by `setup`, then switched on (so it wakes set up).
    template <class T>
    T* Make(const std::string& name, const std::function<void(T&)>& setup = nullptr) {
        engine::SceneObject* o = rt.Create(name);
        o->SetActive(false);
        T* t = o->AddComponent<T>();
        if (setup) setup(*t);
        o->SetActive(true);
        return t;
    }
};

template <class C, class V>
void SetField(C& component, const char* name, V value) {
    const engine::FieldInfo* field = component.Type()->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->Address(component.TypedSelf())) = std::move(value);
}

// ---- ButtonWidget ----

/// A button with the game's animated button on it and a face whose animator squashes on "click".
struct ButtonRig : WidgetRig {
    // These three point at components of the scene in `rt` and stay valid as long as the objects
    // they sit on.
    engine::Button* button = nullptr;
    engine::Animator* face = nullptr;
    ::ButtonWidget* widget = nullptr;
    int clicks = 0;
    ButtonRig() {
        engine::SceneObject* root = rt.Create("Button");
        // Everything down to the field wiring happens while the root is inactive, so the button,
        // the face's animator and the widget wake with the controller and both handles already
        // set.
        root->SetActive(false);
        button = root->AddComponent<engine::Button>();
        engine::SceneObject* faceObject = rt.Create("Face", &root->GetTransform());
        face = faceObject->AddComponent<engine::Animator>();
        auto* source = faceObject->AddComponent<Korvo::Core::UI::AnimatorControllerSource>();
        SetAssetRef(*source, "m_controller", "UI/ButtonClick");
        widget = root->AddComponent<::ButtonWidget>();
        SetField(*widget, "m_button", engine::Handle<engine::Button>(button));
        SetField(*widget, "m_targetAnimator", engine::Handle<engine::Animator>(face));
        root->SetActive(true);
        // Added after the widget has woken, so it joins the hook the widget made for itself to
        // play the click. RemoveAllListeners takes both away.
        widget->AddListener([this] { ++clicks; });
    }
    // Calls the button's click handler directly, with no pointer or hit test in between. What a
    // tap does here therefore depends on the button's own state and not on layout.
    void Tap() { button->OnPointerClick({}); }
    /// Points an asset reference field at the content asset `key`, as reading the content would.
    template <class C>
    void SetAssetRef(C& component, const char* name, const std::string& key) {
        auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
        const engine::FieldInfo* field = component.Type()->FindField(name);
        ASSERT_NE(field, nullptr) << name;
        // The cast is unchecked, so `name` must be an asset reference field. Its type object then
        // stores the key together with the loaded asset.
        const auto& type = static_cast<const engine::AssetRefFieldType&>(field->Type());
        type.Set(field->Address(component.TypedSelf()), key, catalogue.LoadNow(*catalogue.Find(key)));
    }
};

TEST(ButtonWidget, ItsShowMakesItInteractableAndItsHideMakesItNonInteractableFirst) {
    ButtonRig rig;
    // Hidden first, so that the show below has both the interactable flag and the showed state to
    // turn back on.
    rig.widget->HideWidget(true);
    EXPECT_FALSE(rig.widget->IsInteractable());
    EXPECT_FALSE(rig.widget->IsShowed().Value());
    rig.widget->ShowWidget();
    EXPECT_TRUE(rig.widget->IsInteractable());
    EXPECT_TRUE(rig.widget->IsShowed().Value());
    // Made non-interactable while still shown, which separates this flag from visibility. No tap
    // came before, so a count of zero means this one was refused.
    rig.widget->SetInteractable(false);
    rig.Tap();
    EXPECT_EQ(rig.clicks, 0) << "a non-interactable button takes no tap";
}

TEST(ButtonWidget, AClickPlaysTheClickTriggerUntilEveryListenerIsRemoved) {
    ButtonRig rig;
    rig.Tap();
    // The trigger is read when the animator next updates, so the state is checked after a frame.
    rig.rt.Step();
    EXPECT_TRUE(rig.face->IsInState(0, "click"));
    EXPECT_EQ(rig.clicks, 1);
    // Long enough for the squash to finish. The idle state is asserted because the check after the
    // second tap proves nothing unless the face had returned to idle first.
    rig.rt.StepSeconds(0.5);
    ASSERT_TRUE(rig.face->IsInState(0, "idle"));

    rig.widget->RemoveAllListeners();
    rig.Tap();
    rig.rt.Step();
    EXPECT_TRUE(rig.face->IsInState(0, "idle")) << "the creation hook went with the others";
    EXPECT_EQ(rig.clicks, 1);
}

TEST(ButtonWidget, WithoutAButtonListenerCallsDoNothing) {
    WidgetRig rig;
    auto* widget = rig.Make<::ButtonWidget>("Bare");
    // An id of 0 is the answer when there is no button to listen to. The bare widget's m_button
    // was left unset.
    EXPECT_EQ(widget->AddListener([] {}), 0u);
    widget->RemoveAllListeners();
    EXPECT_FALSE(widget->IsInteractable());
}

// ---- CustomUI3DObject ----

struct HolderRig : WidgetRig {
    // The base rig is complete before these initialisers run, so Make and `rt` can be used here.
    UI::CustomUI3DObject* holder = Make<UI::CustomUI3DObject>("Holder");
    engine::SceneObject* model = rt.Create("Model");
    HolderRig() {
        // Scale and position both differ from a new object's defaults, so the tests can tell a
        // scale that was kept (2) from a position that was reset (5, 1, 0 to the origin).
        model->GetTransform().SetLocalScale(engine::Vec3(2.0f));
        model->GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
        rt.Create("Part", &model->GetTransform());
        // Set before Setup is called, which applies this turn to whatever it puts in the holder.
        holder->SetEulerAngles({0.0f, 90.0f, 0.0f});
    }
};

TEST(CustomUI3DObject, ACopyOfTheTemplateFillsTheHolderAtItsOriginTurnedAndAtTheTemplatesScale) {
    HolderRig rig;
    // A child from before the setup, which must make way for the copy.
    rig.rt.Create("Old", &rig.holder->GetTransform());
    engine::Transform* shown = rig.holder->Setup(rig.model, true);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(&shown->Object(), rig.model) << "a copy";
    EXPECT_EQ(shown->Parent(), &rig.holder->GetTransform());
    EXPECT_EQ(shown->LocalPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(shown->LocalScale(), engine::Vec3(2.0f));
    EXPECT_NEAR(shown->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(rig.model->GetTransform().Parent(), nullptr) << "the template stays where it was";
    // The old child is gone once a frame has run, so the count is read after the step. The copy's
    // own "Part" is a grandchild of the holder and does not add to it.
    rig.rt.Step();
    EXPECT_EQ(rig.holder->GetTransform().ChildCount(), 1) << "the old child was removed";
    EXPECT_EQ(rig.holder->LastEulerAngles(), engine::Vec3(0.0f, 90.0f, 0.0f));
}

TEST(CustomUI3DObject, WithoutCopyingTheObjectItselfMovesIntoTheHolder) {
    HolderRig rig;
    engine::Transform* shown = rig.holder->Setup(rig.model, false);
    // The same transform and not an equal one: with copying off, the caller's object changes
    // parent and loses its old position.
    ASSERT_EQ(shown, &rig.model->GetTransform());
    EXPECT_EQ(shown->Parent(), &rig.holder->GetTransform());
    EXPECT_EQ(shown->LocalPosition(), engine::Vec3(0.0f));
    // Set up again with the object it already shows: it is kept, not removed with the old children.
    EXPECT_EQ(rig.holder->Setup(rig.model, false), &rig.model->GetTransform());
    // A removal could take effect as late as the next frame, so the object's survival is checked
    // after one.
    rig.rt.Step();
    EXPECT_TRUE(rig.model->IsAlive());
}

TEST(CustomUI3DObject, WithoutATemplateTheHolderIsEmptiedAndNothingUsableIsReturned) {
    HolderRig rig;
    rig.holder->Setup(rig.model, true);
    // The cast gives the null a type, so the call is one with a scene object. The return value and
    // TargetTransform are null at once, while the old copy leaves the holder by the next frame.
    EXPECT_EQ(rig.holder->Setup(static_cast<engine::SceneObject*>(nullptr), true), nullptr);
    EXPECT_EQ(rig.holder->TargetTransform(), nullptr);
    rig.rt.Step();
    EXPECT_EQ(rig.holder->GetTransform().ChildCount(), 0);
}

// ---- LevelTaskWidget ----

TEST(LevelTaskWidget, TypesATenCharacterTitleInTwoSecondsThenRaisesTheCurtainAndShowsTheStars) {
    WidgetRig rig;
    engine::SceneObject* root = rig.Instantiate("UI/LevelTaskWidget");
    ASSERT_NE(root, nullptr);
    auto* widget = root->GetComponent<ProjectAssets::Scripts::UI::Widgets::LevelTaskWidget>();
    auto* title = root->GetTransform().Find("Card/Title")->Object().GetComponent<engine::Text>();
    engine::SceneObject* task = &root->GetTransform().Find("Card/Task")->Object();
    engine::SceneObject* stars = &root->GetTransform().Find("Card/Stars")->Object();
    auto* curtain = root->GetTransform().Find("Card/CurtainMask")->Object().GetComponent<engine::Animator>();
    // The widget types out whatever text its title label holds when it is shown, so the text is
    // set first. With the space it has ten characters, at 0.2 s each.
    title->SetText("CHOOSE ONE");
    int finished = 0;
    widget->OnFinishCurtainUpAnimation.AddListener([&] { ++finished; });

    // The task and the stars are filled in before the show but stay hidden until their turn in the
    // sequence.
    widget->SetupTextLevelTask("Dress for the office");
    widget->SetupNumberClothingStars(4);
    widget->ShowWidget();
    // The first character is written within ShowWidget itself, before any frame runs.
    EXPECT_EQ(title->GetText(), "C");
    EXPECT_FALSE(task->ActiveSelf());
    // The tenth character appears at 9 x 0.2 = 1.8 s, so at 1.9 s the title is whole. Its own wait
    // runs until 2.0 s, and the task follows then, which the check at 2.05 s sees.
    rig.rt.StepSeconds(1.9);
    EXPECT_EQ(title->GetText(), "CHOOSE ONE");
    EXPECT_FALSE(task->ActiveSelf()) << "the last character's wait is still running";
    rig.rt.StepSeconds(0.15);
    EXPECT_TRUE(task->ActiveSelf());
    EXPECT_EQ(task->GetComponent<engine::Text>()->GetText(), "Dress for the office");
    // Now at 2.95 s, just before the curtain's start at 3.0 s; the next step of 0.15 s passes it.
    rig.rt.StepSeconds(0.9);
    EXPECT_TRUE(curtain->IsInState(0, "down"));
    rig.rt.StepSeconds(0.15);
    EXPECT_FALSE(curtain->IsInState(0, "down")) << "the curtain rises 1 s after the task";
    // At 3.9 s the curtain is still rising. By 4.05 s it has ended, and the finish event and the
    // stars have come together, the event once.
    rig.rt.StepSeconds(0.8);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(stars->ActiveSelf());
    rig.rt.StepSeconds(0.15);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(stars->ActiveSelf());
    EXPECT_EQ(TextOf(&root->GetTransform().Find("Card/Stars/Count")->Object()), "4");
}

TEST(LevelTaskWidget, TypesLettersOfMoreThanOneByteWhole) {
    WidgetRig rig;
    engine::SceneObject* root = rig.Instantiate("UI/LevelTaskWidget");
    auto* widget = root->GetComponent<ProjectAssets::Scripts::UI::Widgets::LevelTaskWidget>();
    auto* title = root->GetTransform().Find("Card/Title")->Object().GetComponent<engine::Text>();
    // Three Cyrillic letters of two bytes each in UTF-8. Typing byte by byte would first show half
    // a letter, which is not valid text.
    title->SetText("Ваш");
    widget->ShowWidget();
    EXPECT_EQ(title->GetText(), "В");
    // Just past the 0.2 s step, so two of the three letters stand. The pace is set per letter and
    // is not a fixed time shared out over the title.
    rig.rt.StepSeconds(0.25);
    EXPECT_EQ(title->GetText(), "Ва");
}

// ---- LevelWidget ----

TEST(LevelWidget, OnTheFirstLevelItReadsLevelOne) {
    WidgetRig rig;
    modules_test::TempFolder folder;
    modules_test::Models models(rig.rt.Rt(), folder.Path());
    // The profile must be loaded before the widget is made, because the widget shows itself on
    // waking and reads the level then.
    models.User().Load();
    auto* label = rig.rt.Create("Label")->AddComponent<engine::Text>();
    // The label and the injection are both supplied in the setup step, while the object is still
    // inactive, since the first show happens as it is switched on.
    auto* widget = rig.Make<LevelWidget>("LevelWidget", [&](LevelWidget& w) {
        SetField(w, "m_levelText", engine::Handle<engine::Text>(label));
        models.Container().Inject(w);
    });
    EXPECT_TRUE(widget->IsShowed().Value()) << "it shows itself when made";
    EXPECT_EQ(label->GetText(), "Level 1");
    // The index counts from zero and the label from one, so index 4 reads "Level 5" after the next
    // show.
    models.User().Data()->CurrentLevelIndex().SetValue(4);
    widget->ShowWidget();
    EXPECT_EQ(label->GetText(), "Level 5");
}

// ---- AnnouncerWidget ----

TEST(AnnouncerWidget, WritesTheMessageInItsColourJumpsHomeAndShakesBackToItsSize) {
    WidgetRig rig;
    engine::SceneObject* textObject = rig.rt.Create("Text");
    auto* rect = textObject->AddComponent<engine::RectTransform>();
    auto* text = textObject->AddComponent<engine::Text>();
    // Starts 400 units below its home at y = 0, so the jump has a distance to cover that the
    // checks can follow.
    rect->SetAnchoredPosition({0.0f, -400.0f});
    auto* widget = rig.Make<AnnouncerWidget>("Announcer", [&](AnnouncerWidget& w) {
        SetField(w, "m_text", engine::Handle<engine::Text>(text));
    });
    auto data = std::make_shared<AnnouncerWidgetData>();
    data->Message = "FIGHT!";
    data->Color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    widget->ShowWidget(data);
    EXPECT_EQ(text->GetText(), "FIGHT!");
    EXPECT_EQ(text->GetColor(), data->Color);
    // The checks fall at 0.25 s, when the text is between start and home, at 0.55 s, when it has
    // arrived, and at 1.1 s, when the shake is over as well.
    rig.rt.StepSeconds(0.25);
    EXPECT_GT(rect->AnchoredPosition().y, -400.0f) << "on its way up";
    rig.rt.StepSeconds(0.3);
    EXPECT_NEAR(rect->AnchoredPosition().y, 0.0f, 1e-3f);
    rig.rt.StepSeconds(0.55);
    // An exact comparison: the shake has to put the original scale back at its end, since a small
    // remainder would add up over repeated messages.
    EXPECT_EQ(textObject->GetTransform().LocalScale(), engine::Vec3(1.0f)) << "the shake ends where it began";
}

// ---- FlashWidget ----

TEST(FlashWidget, TheFlashComesOnInItsColourAndFadesOutOverItsTime) {
    WidgetRig rig;
    engine::SceneObject* root = rig.Instantiate("UI/FlashWidget");
    auto* widget = root->GetComponent<Contents::CommonContent::Scripts::UI::Widgets::FlashWidget>();
    engine::SceneObject* flash = &root->GetTransform().Find("Flash")->Object();
    // The template carries its flash switched off, so the check after the show proves that the
    // show switched it on.
    ASSERT_FALSE(flash->ActiveSelf());
    widget->ShowWidget();
    EXPECT_TRUE(flash->ActiveSelf());
    EXPECT_FLOAT_EQ(flash->GetComponent<engine::Image>()->GetColor().a, 1.0f);
    // About halfway through the fade. The bounds are wide on purpose: they ask for a fade in
    // progress and do not pin its curve.
    rig.rt.StepSeconds(1.0);
    const float half = flash->GetComponent<engine::Image>()->GetColor().a;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    // At 2.05 s the alpha has reached zero. The second show therefore starts from a transparent
    // image and must set the alpha back to 1 itself.
    rig.rt.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(flash->GetComponent<engine::Image>()->GetColor().a, 0.0f);
    widget->ShowWidget();
    EXPECT_FLOAT_EQ(flash->GetComponent<engine::Image>()->GetColor().a, 1.0f) << "a second flash starts bright";
}

// ---- VolumeUIObjectWidget ----

TEST(VolumeUIObjectWidget, OutsideABonusLevelItHidesAtOnceAndLoadsNothing) {
    // Uses the full screens rig and not WidgetRig, because this widget needs a started game with a
    // profile to tell what kind of level it is on.
    ScreensRig rig;
    rig.Start();
    auto* holder = rig.rt.Create("Holder")->AddComponent<UI::CustomUI3DObject>();
    engine::SceneObject* o = rig.rt.Create("Volume");
    o->SetActive(false);
    auto* widget = o->AddComponent<ProjectAssets::UI::Widgets::VolumeUIObjectWidget>();
    SetField(*widget, "m_ui3DObject", engine::Handle<UI::CustomUI3DObject>(holder));
    {
        auto& catalogue = rig.Catalogue();
        const engine::FieldInfo* field = widget->Type()->FindField("m_objectReference");
        // The reference names a real template from the content, so a load would succeed and put a
        // child in the holder. With an empty reference the check for no children would pass for
        // the wrong reason.
        static_cast<const engine::AssetRefFieldType&>(field->Type())
            .Set(field->Address(widget->TypedSelf()), "UI/FlashWidget", catalogue.LoadNow(*catalogue.Find("UI/FlashWidget")));
    }
    rig.Project().Inject(*widget);
    o->SetActive(true);
    widget->ShowWidget();
    EXPECT_FALSE(widget->IsShowed().Value());
    // A few frames give a load that was wrongly started the time to arrive before the holder is
    // counted.
    rig.rt.Step(3);
    EXPECT_EQ(holder->GetTransform().ChildCount(), 0);
}

// ---- TutorFingerTap ----

TEST(TutorFingerTap, ShowsAtTheWorldPointAndHidesOnItsTriggers) {
    WidgetRig rig;
    engine::SceneObject* root = rig.Instantiate("UI/TutorFingerTap");
    auto* finger = root->GetComponent<TutorFingerTap>();
    auto* animator = root->GetComponent<engine::Animator>();
    rig.rt.Step();
    EXPECT_TRUE(animator->IsInState(0, "hidden"));
    finger->Show({1.0f, 2.0f, 0.0f});
    // Show and Hide act through animator triggers, so a frame has to run before the state is read.
    rig.rt.Step();
    EXPECT_EQ(root->GetTransform().Position(), engine::Vec3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(animator->IsInState(0, "tap"));
    finger->Hide();
    rig.rt.Step();
    EXPECT_TRUE(animator->IsInState(0, "hidden"));
}

// The weapon choice's finger wakes with its controller in place, so the "reset" of Awake is still pending in the
// hidden state when the first show comes; that show must stay up.
TEST(TutorFingerTap, AResetLeftPendingDoesNotTakeBackTheNextShow) {
    WidgetRig rig;
    engine::SceneObject* root = rig.Instantiate("UI/TutorFingerTap");
    auto* finger = root->GetComponent<TutorFingerTap>();
    auto* animator = root->GetComponent<engine::Animator>();
    rig.rt.Step();
    // Set by hand to recreate the pending trigger. The finger is already hidden, so the state does
    // not change and the assert below confirms the starting point.
    animator->SetTrigger("reset");
    rig.rt.Step(2);
    ASSERT_TRUE(animator->IsInState(0, "hidden"));
    finger->Show({1.0f, 2.0f, 0.0f});
    // Several frames and not one, because a leftover reset could let the finger appear first and
    // take it back a frame later.
    rig.rt.Step(5);
    EXPECT_TRUE(animator->IsInState(0, "tap"));
    // No frame runs between the hide and the show, so the animator meets the results of both at
    // once and the later call has to win.
    finger->Hide();
    finger->Show({3.0f, 2.0f, 0.0f});
    rig.rt.Step(5);
    EXPECT_TRUE(animator->IsInState(0, "tap")) << "a hide taken back by a show at once leaves it shown";
}

// ---- UIHintMessage ----

TEST(UIHintMessage, PlacesAndWritesTheMessageAndHandsItBackWhenItsShowEnds) {
    WidgetRig rig;
    engine::SceneObject* textObject = rig.rt.Create("Text");
    auto* text = textObject->AddComponent<engine::Text>();
    auto* hint = rig.Make<UIPickupMessage::UIHintMessage>("Hint", [&](UIPickupMessage::UIHintMessage& h) {
        h.Object().AddComponent<engine::RectTransform>();
        SetField(h, "m_messageText", engine::Handle<engine::Text>(text));
    });
    // The position has a depth of 9, but the anchored position is two-dimensional, so (120, -40)
    // is what must arrive.
    UIPickupMessage::MessageItem item{"+3", engine::Color(0.0f, 1.0f, 0.0f, 1.0f), {120.0f, -40.0f, 9.0f}};
    std::string finished;
    hint->ShowMessage(item, [&](const UIPickupMessage::MessageItem& m) { finished = m.Text; });
    EXPECT_EQ(hint->Object().GetComponent<engine::RectTransform>()->AnchoredPosition(), engine::Vec2(120.0f, -40.0f));
    EXPECT_EQ(text->GetText(), "+3");
    EXPECT_EQ(text->GetColor(), item.Color);
    // The callback must wait for the end of the show, or the message would be handed back while it
    // is still on screen.
    EXPECT_TRUE(finished.empty());
    // Called by the test in place of the show animation's end, as this hint has no animator. It
    // passes the same message to the callback given to ShowMessage.
    hint->OnAnimationShowFinished();
    EXPECT_EQ(finished, "+3");
}

}  // namespace
}  // namespace screens_test
