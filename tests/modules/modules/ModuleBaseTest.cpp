// The module bases on their own: lifecycle and hook order, stage-scoped subscriptions, load requests and default
// arguments, typed arguments and validators, the camera and environment, and how a component binds itself.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HandleField.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Image.h"
#include "modules/modules/ModuleRig.h"

namespace ModulesTests::ModuleFramework {
namespace {

using Korvo::Core::SubscriptionStage;
using Lines = std::vector<std::string>;

// Drives single module components by hand, with no controller or registry in between. A test
// creates the component in its own runtime, calls Init, LoadAssets, Show and Hide in the order
// under check, sometimes destroys it, and reads back flags, arguments and heard values. Hooks of
// the test types write to a shared journal, which the fixture empties first. The parameterised
// part at the end stands apart from the lifecycle: it installs one component into a new container
// and compares what can be resolved with a table of contracts.
class ModuleBaseTest : public ::testing::Test {
protected:
    // The journal is reached through a free function and keeps its lines between tests. Without
    // the clear, a comparison of the whole journal would also see what an earlier test wrote.
    ModuleBaseTest() {
        RegisterModuleTestTypes();
        Journal().clear();
    }
    template <class T>
    T* Make(const std::string& name = "Module") {
        return rt.Create(name)->AddComponent<T>();
    }
    // Destroys the whole object that holds the component, then steps a frame so that the
    // destruction has taken effect when the caller goes on. The pointer passed in must not be used
    // afterwards.
    void DestroyNow(BaseModule* component) {
        rt.World().Destroy(&component->Object());
        rt.Step();
    }
    // Points the Handle field `field` of `module` at `target`, as content reading does.
    static void SetRef(Module& module, const char* field, engine::TrackedObject* target) {
        // An ASSERT leaves only this helper, not the test that called it: an unknown field name is
        // reported with the name, and the test then goes on with the reference unset.
        const engine::FieldInfo* info = engine::TypeOf<Module>().FindField(field);
        ASSERT_NE(info, nullptr) << field;
        // The cast is unchecked, so `field` must name a field whose registered type is an object
        // reference.
        const auto& ref = static_cast<const engine::ObjectRefFieldType&>(info->Type());
        ASSERT_TRUE(ref.SetTarget(info->Address(&module), target));
    }

    engine::TestRuntime rt;
};

// ---- Lifecycle ----

TEST_F(ModuleBaseTest, HooksRunOnTheirSideOfTheShowFlagChange) {
    auto* module = Make<PlainModule>();
    EXPECT_EQ(module->CurrentSubscriptionStage(), SubscriptionStage::None);
    // Subscribing delivers the current value at once, which gives the first "IsShowed=0" of the
    // expected journal, before Init has run.
    auto watch = module->IsShowed().AsObservable().Subscribe(
        [](const bool& shown) { Journal().push_back(std::string("IsShowed=") + (shown ? "1" : "0")); });

    module->Init();
    EXPECT_EQ(module->CurrentSubscriptionStage(), SubscriptionStage::Inactive);
    module->Show(nullptr);
    EXPECT_EQ(module->CurrentSubscriptionStage(), SubscriptionStage::Show);
    module->Hide();
    // A hide goes back to Inactive, not to None: subscriptions that last until destruction can
    // still be made between two shows.
    EXPECT_EQ(module->CurrentSubscriptionStage(), SubscriptionStage::Inactive);
    // The watcher ends here, so the destruction adds hook lines only.
    watch.Dispose();
    // Destruction alone brings the OnDeInit line; the test makes no call for it.
    DestroyNow(module);

    // The module's own show hook runs before subscribers hear of the change; its hide hook after.
    EXPECT_EQ(Journal(), (Lines{"IsShowed=0", "PlainModule OnInit showed=0", "PlainModule OnShow showed=0",
                                "IsShowed=1", "IsShowed=0", "PlainModule OnHide showed=0",
                                "PlainModule OnDeInit showed=0"}));
}

TEST_F(ModuleBaseTest, ShowSubscriptionsEndAtTheHideAndInactiveOnesAtDestruction) {
    auto* module = Make<PlainModule>();
    engine::Subject<int> source;
    Lines heard;
    module->Init();
    // Made in the Inactive stage, so it runs through both shows and hides until the module is
    // destroyed.
    module->Subscribe(source, [&](int v) { heard.push_back("life " + std::to_string(v)); });
    module->Show(nullptr);
    // Made in the Show stage, so the next Hide ends it: it hears 1 and misses 2, 3 and 4.
    module->Subscribe(source, [&](int v) { heard.push_back("show " + std::to_string(v)); });

    source.OnNext(1);
    module->Hide();
    source.OnNext(2);
    module->Show(nullptr);  // a new show does not bring the old show's subscription back
    source.OnNext(3);
    module->Hide();
    DestroyNow(module);
    source.OnNext(4);

    EXPECT_EQ(heard, (Lines{"life 1", "show 1", "life 2", "life 3"}));
}

TEST_F(ModuleBaseTest, AModuleWithoutCameraOrEnvironmentShowsAndHides) {
    auto* module = Make<PlainModule>();
    // Both references are optional. Init, Show and Hide must each pass over the null ones without
    // logging an error.
    module->Init();
    module->Show(nullptr);
    module->Hide();
    EXPECT_FALSE(module->IsShowed().Value());
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Error), 0u);
}

TEST_F(ModuleBaseTest, TheCameraAndEnvironmentAreOnExactlyWhileShown) {
    auto* module = Make<PlainModule>();
    // Any component that can be enabled serves as the camera; the test reads nothing but its
    // Enabled flag.
    auto* camera = rt.Create("Camera")->AddComponent<engine::Image>();
    engine::SceneObject* environment = rt.Create("Environment");
    // Both references are set before Init because Init already has to switch their targets off,
    // ahead of any show.
    SetRef(*module, "_camera", camera);
    SetRef(*module, "_environment", environment);

    module->Init();
    EXPECT_FALSE(camera->Enabled());
    EXPECT_FALSE(environment->ActiveSelf());
    module->Show(nullptr);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_TRUE(environment->ActiveSelf());
    module->Hide();
    EXPECT_FALSE(camera->Enabled());
    EXPECT_FALSE(environment->ActiveSelf());
}

// ---- Load requests ----

TEST_F(ModuleBaseTest, APlainModuleAnswersALoadRequestAtOnceWithItself) {
    auto* module = Make<PlainModule>();
    module->Init();
    std::vector<std::pair<bool, BaseModule*>> answers;
    // The answer comes inside the call: it is checked below without stepping a frame.
    module->LoadAssets(nullptr, [&](bool result, BaseModule& m) { answers.emplace_back(result, &m); });

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].first);
    EXPECT_EQ(answers[0].second, module);
    // The flag stays true after the answer, so it must not be read as "still waiting".
    EXPECT_TRUE(module->LoadingAssets().Value());
    EXPECT_EQ(module->BaseArgs(), nullptr);  // a plain module makes no default arguments
    module->LoadAssets(nullptr, nullptr);    // a request without callback is answered to nobody
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ModuleBaseTest, ADependentModuleAnswersOnlyWhenItsAssetsAreReported) {
    auto* module = Make<PlainModule>();
    module->Init();
    module->Dependent = true;
    std::vector<bool> answers;
    // With Dependent set, the request is kept until OnAssetsLoaded, whose result is handed on
    // unchanged, here false.
    module->LoadAssets(nullptr, [&](bool result, BaseModule&) { answers.push_back(result); });
    EXPECT_TRUE(answers.empty());

    module->OnAssetsLoaded(false);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

// The earlier request is still waiting (a second show of a loading module): it is answered too, first.
TEST_F(ModuleBaseTest, ASecondLoadRequestReplacesTheArgumentsAndBothRequestsAreAnswered) {
    auto* module = Make<ArgsModule>();
    module->Init();
    module->Dependent = true;
    int loadingNotes = 0;
    module->Subscribe(module->LoadingAssets(), [&](bool) { ++loadingNotes; });
    Lines answers;
    module->LoadAssets(std::make_shared<TestArgs>(1), [&](bool, BaseModule&) { answers.push_back("first"); });
    auto second = std::make_shared<TestArgs>(2);
    module->LoadAssets(second, [&](bool, BaseModule&) { answers.push_back("second"); });
    module->OnAssetsLoaded(true);

    EXPECT_EQ(loadingNotes, 2);  // the value at subscription, then false -> true once
    // Compares pointers: the module holds the very object that was passed, not a copy.
    EXPECT_EQ(module->BaseArgs(), second);
    EXPECT_EQ(answers, (Lines{"first", "second"}));

    // An answered request is not answered again by the next one.
    module->LoadAssets(nullptr, [&](bool, BaseModule&) { answers.push_back("third"); });
    // Had the answered callbacks been kept, this report would call all three and leave five lines
    // instead of three.
    module->OnAssetsLoaded(true);
    EXPECT_EQ(answers, (Lines{"first", "second", "third"}));
}

// ---- Typed arguments and validators ----

TEST_F(ModuleBaseTest, TypedArgumentsLiveFromTheShowToTheHide) {
    auto* module = Make<ArgsModule>();
    module->Init();
    auto args = std::make_shared<TestArgs>(3);
    module->LoadAssets(args, nullptr);
    EXPECT_EQ(module->Args(), nullptr);  // set by the show, not by the load

    // The null passed here does not replace the arguments kept by LoadAssets; those become the
    // typed ones.
    module->Show(nullptr);
    EXPECT_EQ(module->Args(), args);
    module->Hide();
    EXPECT_EQ(module->Args(), nullptr);
    // The hide drops the untyped pointer as well, so the arguments of one show cannot leak into
    // the next.
    EXPECT_EQ(module->BaseArgs(), nullptr);
}

TEST_F(ModuleBaseTest, AShowWithoutArgumentsGetsTheClassDefaults) {
    auto* module = Make<ArgsModule>();
    module->Init();
    module->LoadAssets(nullptr, nullptr);
    module->Show(nullptr);
    // No default has been chosen yet, so null arguments are a valid state during a show.
    EXPECT_EQ(module->Args(), nullptr);
    module->Hide();

    module->defaults = 7;
    // Defaults are not fixed at Init: the 7 set after the first show reaches the arguments of the
    // second.
    module->LoadAssets(nullptr, nullptr);
    module->Show(nullptr);
    ASSERT_NE(module->Args(), nullptr);
    EXPECT_EQ(module->Args()->value, 7);
    EXPECT_EQ(module->Args(), module->BaseArgs());
}

TEST_F(ModuleBaseTest, ArgumentsOfAnotherClassAreAnInvalidCastAtTheShow) {
    auto* module = Make<ArgsModule>();
    module->Init();
    // The load takes the wrong class without complaint, since it knows arguments by their base
    // type only; the cast comes with the show.
    module->LoadAssets(std::make_shared<OtherArgs>(), nullptr);
    // Caught by hand instead of with EXPECT_THROW, because the message must also name the class
    // that was expected.
    try {
        module->Show(nullptr);
        FAIL() << "no error";
    } catch (const Scripts::Base::InvalidArgsCast& e) {
        EXPECT_NE(std::string(e.what()).find("ModulesTests.ModuleFramework.TestArgs"), std::string::npos) << e.what();
    }
}

TEST(ModuleShowValidatorArgs, PassesTypedOrNullArgumentsAndRefusesOtherClasses) {
    RegisterModuleTestTypes();
    ArgsValidator validator;
    // Calls go through the base, so arguments arrive untyped and the validator has to do the cast
    // itself.
    Scripts::Base::ModuleShowValidator& base = validator;
    auto allowed = std::make_shared<TestArgs>(1, true);
    auto refused = std::make_shared<TestArgs>(2, false);

    EXPECT_TRUE(base.CanShow(nullptr));
    EXPECT_TRUE(base.CanShow(allowed));
    EXPECT_FALSE(base.CanShow(refused));
    // Null reaches the typed check too instead of being answered before it, so a validator must be
    // ready for it.
    EXPECT_EQ(validator.seen, (std::vector<std::shared_ptr<TestArgs>>{nullptr, allowed, refused}));
    EXPECT_THROW(base.CanShow(std::make_shared<OtherArgs>()), Scripts::Base::InvalidArgsCast);
}

// ---- Binding into the module container ----

/// One contract a component should (or should not) be resolvable as.
struct Contract {
    std::string what;
    std::function<const void*(engine::Container&)> resolve;  ///< the object bound, as its most-derived address
    bool bound;
};
// Hides T inside the resolver, so contracts for different classes fit in one vector. A hit is cast
// to const void*, which yields the start of the complete object: an interface pointer and a class
// pointer to the same component then compare equal. A failed lookup stays null.
template <class T>
Contract As(bool bound, std::string id = {}) {
    std::string what = engine::TypeOf<T>().FullName() + (id.empty() ? "" : " id " + id);
    return {what,
            [id](engine::Container& c) -> const void* {
                T* p = c.TryResolve<T>(id);
                return p ? dynamic_cast<const void*>(p) : nullptr;
            },
            bound};
}

struct BindingCase {
    std::string name;
    std::function<BaseModule*(engine::SceneObject&)> add;
    std::vector<Contract> contracts;
};
// gtest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

class ModuleBindings : public ::testing::TestWithParam<BindingCase> {};

TEST_P(ModuleBindings, AreTheFrameworkClassWithAndWithoutTheNameAndTheConcreteClasses) {
    RegisterModuleTestTypes();
    engine::TestRuntime rt;
    engine::Container container;
    BaseModule* component = GetParam().add(*rt.Create("Part"));

    component->InstallBindings(container);

    EXPECT_EQ(component->Container(), &container);
    for (const Contract& contract : GetParam().contracts) {
        const void* found = contract.resolve(container);
        // EXPECT instead of ASSERT, so one wrong contract does not hide those after it.
        if (contract.bound) EXPECT_EQ(found, dynamic_cast<const void*>(component)) << contract.what;
        else EXPECT_EQ(found, nullptr) << contract.what << " should not be bound";
    }
}

// Puts T into the add function, so a row can name its component class as a template argument.
template <class T>
BindingCase Case(std::string name, std::vector<Contract> contracts) {
    return {std::move(name), [](engine::SceneObject& o) -> BaseModule* { return o.AddComponent<T>(); },
            std::move(contracts)};
}

// The rows spell out the rule. LeafModule, for example, resolves as Module, as Module with the id
// "LeafModule" and as LeafModule, but not as MiddleModule, which lies between them. ArgsModule
// also resolves as its base ModuleWithArgs<TestArgs>. A bare Module is bound without an id only,
// and views and UIs follow the same pattern with their own framework class.
INSTANTIATE_TEST_SUITE_P(
    Modules, ModuleBindings,
    ::testing::Values(
        Case<PlainModule>("ModuleWithAnInterface",
                          {As<Module>(true), As<Module>(true, "PlainModule"), As<PlainModule>(true),
                           As<ITestFeature>(true), As<BaseModule>(false)}),
        Case<LeafModule>("AbstractIntermediateSkipped", {As<Module>(true), As<Module>(true, "LeafModule"),
                                                         As<LeafModule>(true), As<MiddleModule>(false)}),
        Case<ArgsModule>("ConcreteBaseBound", {As<Module>(true), As<Module>(true, "ArgsModule"), As<ArgsModule>(true),
                                               As<Scripts::Base::ModuleWithArgs<TestArgs>>(true)}),
        Case<Module>("TheFrameworkClassItself", {As<Module>(true), As<Module>(false, "Module")}),
        Case<TestView>("View", {As<Scripts::UI::ModuleViewBase>(true), As<Scripts::UI::ModuleViewBase>(true, "TestView"),
                                As<TestView>(true), As<Scripts::UI::ModuleView<PlainModule>>(false), As<Module>(false)}),
        Case<TestModuleUi>("Ui", {As<Scripts::UI::DependedUiBase>(true),
                                  As<Scripts::UI::DependedUiBase>(true, "TestModuleUi"), As<TestModuleUi>(true),
                                  As<Scripts::UI::ModuleUi<UiModule>>(true),
                                  As<Scripts::UI::DependedUi<UiModule, Module>>(false)})),
    [](const ::testing::TestParamInfo<BindingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ModulesTests::ModuleFramework
