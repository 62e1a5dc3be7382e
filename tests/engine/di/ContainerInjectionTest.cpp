/*
 * Checks how a Container fills the members that classes register in a static Describe, and when
 * their init methods then run. The small classes record what injection had done by the time they
 * were called, which a look at the finished object could not show. A typical test binds into a
 * fresh Container, calls Instantiate or Inject, then compares the members with what Resolve
 * returns. Errors are read through a log::Capture or a TestRuntime, set up before the step that
 * logs them. Typed tests repeat the factory checks for three constructor shapes, and a
 * parameterised test repeats the Initialize check for objects that reach the container in
 * different ways.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/InjectAll.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

class IService {
public:
    virtual ~IService() = default;
    virtual int Value() const = 0;
    static void Describe(TypeBuilder<IService>& t) { t.Name("Engine.Tests.DIInjection.IService"); }
};

class Service final : public IService {
public:
    // The default argument lets a plain To<Service>() binding construct the object, since no test
    // passes a value.
    explicit Service(int value = 1) : m_value(value) {}
    int Value() const override { return m_value; }

private:
    int m_value;
};

// Has no Describe: a class with nothing to inject can be bound and resolved without one.
class Settings {
public:
    std::string name = "settings";
};

// A required member, an optional one, and a value under an id; the init method sees what injection left.
class Consumer {
public:
    IService* m_service = nullptr;
    Settings* m_settings = nullptr;
    // Points at the bound value, so null means that no binding matched and stays distinct from a
    // bound false. The tests below bind false and still expect a non-null pointer.
    bool* m_autoStart = nullptr;
    // Taken while Init runs. Checking m_service after Instantiate returns could not tell whether
    // it was set before or after the init method.
    bool m_serviceSetAtInit = false;
    int m_inits = 0;

    void Init() {
        ++m_inits;
        m_serviceSetAtInit = m_service != nullptr;
    }

    static void Describe(TypeBuilder<Consumer>& t) {
        t.Name("Engine.Tests.DIInjection.Consumer");
        t.Inject(&Consumer::m_service);
        t.InjectOptional(&Consumer::m_settings);
        // Required as well as keyed by id: without a match it logs an error, unlike the optional
        // member above.
        t.InjectId(&Consumer::m_autoStart, "AutoStartWaiters");
        t.Init(&Consumer::Init);
    }
};

TEST(ContainerInjection, FillsRequiredOptionalAndIdMembersThenRunsInit) {
    log::Capture log;
    Container c;
    // AsSingle makes the later Resolve return the object that was injected. A binding with no
    // scope builds a new object for each request, and the pointer comparison below would fail.
    c.Bind<IService>().To<Service>().AsSingle();
    c.BindInstance<Settings>(Settings{});
    c.BindInstance<bool>(true).WithId("AutoStartWaiters");
    auto consumer = c.Instantiate<Consumer>();
    EXPECT_EQ(consumer->m_service, c.Resolve<IService>());
    EXPECT_EQ(consumer->m_settings, c.Resolve<Settings>());
    ASSERT_NE(consumer->m_autoStart, nullptr);
    EXPECT_TRUE(*consumer->m_autoStart);
    EXPECT_TRUE(consumer->m_serviceSetAtInit);
    EXPECT_EQ(consumer->m_inits, 1);
    EXPECT_EQ(log.Count(log::Level::Error), 0u);
}

// Instantiate still returns an object when a required member is unresolved. The object is only
// partly filled and its init methods are skipped, so callers can get an instance that was never
// initialised.
TEST(ContainerInjection, AMissingRequiredMemberIsAnErrorAndSkipsTheInitMethods) {
    TypeOf<IService>();  // registered now, so the log line names it by its full name
    log::Capture log;
    Container c;
    c.BindInstance<bool>(false).WithId("AutoStartWaiters");
    auto consumer = c.Instantiate<Consumer>();
    EXPECT_EQ(consumer->m_service, nullptr);
    EXPECT_EQ(consumer->m_settings, nullptr);
    EXPECT_NE(consumer->m_autoStart, nullptr);  // the members that resolve are still filled
    EXPECT_EQ(consumer->m_inits, 0);
    // One error for the unresolved IService and one for the skipped init methods. The unbound
    // Settings is optional and adds none, so the total is 2, not 3.
    ASSERT_EQ(log.Count(log::Level::Error), 2u);
    EXPECT_TRUE(log.Contains(log::Level::Error,
                             "Unable to resolve 'Engine.Tests.DIInjection.IService' while injecting "
                             "'Engine.Tests.DIInjection.Consumer'"));
    EXPECT_TRUE(log.Contains(log::Level::Error,
                             "DI: 'Engine.Tests.DIInjection.Consumer' is left uninitialised: a required member could "
                             "not be resolved, so its init methods do not run"));
}

TEST(ContainerInjection, AMissingOptionalMemberIsSilentAndTheInitMethodsRun) {
    log::Capture log;
    Container c;
    // No scope is needed here: the test checks only that Init saw some service, not which one.
    c.Bind<IService>().To<Service>();
    c.BindInstance<bool>(false).WithId("AutoStartWaiters");
    auto consumer = c.Instantiate<Consumer>();
    EXPECT_EQ(consumer->m_settings, nullptr);
    EXPECT_EQ(consumer->m_inits, 1);
    EXPECT_TRUE(consumer->m_serviceSetAtInit);
    EXPECT_EQ(log.Count(log::Level::Error), 0u);
}

// The id is part of the lookup. A bool bound without an id does not match a member that asks for
// 'AutoStartWaiters', and the message must carry the id because the type name alone would point at
// a binding that exists.
TEST(ContainerInjection, MissingIdNamesTheId) {
    log::Capture log;
    Container c;
    c.Bind<IService>().To<Service>();
    c.BindInstance<bool>(true);  // no id: does not satisfy the member that asks for one
    auto consumer = c.Instantiate<Consumer>();
    EXPECT_EQ(consumer->m_autoStart, nullptr);
    EXPECT_TRUE(log.Contains(log::Level::Error,
                             "Unable to resolve 'bool' while injecting 'Engine.Tests.DIInjection.Consumer' "
                             "(id 'AutoStartWaiters')"));
}

// Bases inject and initialise before the derived class.
class BaseWithInit {
public:
    virtual ~BaseWithInit() = default;
    IService* m_baseService = nullptr;
    // Shared by the base and derived init methods, so one vector shows both the order of the calls
    // and what each of them saw.
    std::vector<std::string> m_steps;
    void BaseInit() { m_steps.push_back(m_baseService ? "base init, service set" : "base init, no service"); }
    static void Describe(TypeBuilder<BaseWithInit>& t) {
        t.Name("Engine.Tests.DIInjection.BaseWithInit").Inject(&BaseWithInit::m_baseService).Init(&BaseWithInit::BaseInit);
    }
};

class DerivedWithInit final : public BaseWithInit {
public:
    Settings* m_settings = nullptr;
    void DerivedInit() { m_steps.push_back(m_settings ? "derived init, settings set" : "derived init, no settings"); }
    static void Describe(TypeBuilder<DerivedWithInit>& t) {
        // Base<> links the two descriptions. Through it, injecting a DerivedWithInit also fills
        // m_baseService and runs BaseInit, neither of which is repeated here.
        t.Name("Engine.Tests.DIInjection.DerivedWithInit").Base<BaseWithInit>();
        t.Inject(&DerivedWithInit::m_settings).Init(&DerivedWithInit::DerivedInit);
    }
};

TEST(ContainerInjection, InitMethodsRunAfterAllMembersBasesFirst) {
    Container c;
    c.Bind<IService>().To<Service>();
    c.Bind<Settings>();
    auto obj = c.Instantiate<DerivedWithInit>();
    EXPECT_EQ(obj->m_steps, (std::vector<std::string>{"base init, service set", "derived init, settings set"}));
}

// Inject works on an object the container did not create, here one on the stack, and gives it the
// same treatment as Instantiate: inherited members, own members, then both init methods, hence two
// steps.
TEST(ContainerInjection, InjectFillsAnExistingObjectThroughItsClass) {
    Container c;
    // AsCached keeps the object that was made for the injection, so the Resolve calls below can be
    // compared with the members by address.
    c.Bind<IService>().To<Service>().AsCached();
    c.Bind<Settings>().AsCached();
    DerivedWithInit obj;
    c.Inject(obj);
    EXPECT_EQ(obj.m_baseService, c.Resolve<IService>());
    EXPECT_EQ(obj.m_settings, c.Resolve<Settings>());
    EXPECT_EQ(obj.m_steps.size(), 2u);
}

// List injection.
class IWaiter {
public:
    virtual ~IWaiter() = default;
    virtual std::string Name() const = 0;
};

class NamedWaiter final : public IWaiter {
public:
    explicit NamedWaiter(std::string name) : m_name(std::move(name)) {}
    std::string Name() const override { return m_name; }

private:
    std::string m_name;
};

class WaitersController {
public:
    std::vector<IWaiter*> m_waiters;
    // The list size as Init saw it. It equals the final size only if the whole list was filled
    // before the init method ran.
    std::size_t m_countAtInit = 0;
    void Init() { m_countAtInit = m_waiters.size(); }
    static void Describe(TypeBuilder<WaitersController>& t) {
        // Init is registered before the list member, yet it still runs after the list is filled:
        // the order of registration does not decide the order of injection and init.
        t.Name("Engine.Tests.DIInjection.WaitersController").Init(&WaitersController::Init);
        InjectAll(t, &WaitersController::m_waiters);
    }
};

class DerivedController final : public WaitersController {
public:
    static void Describe(TypeBuilder<DerivedController>& t) {
        t.Name("Engine.Tests.DIInjection.DerivedController").Base<WaitersController>();
    }
};

// Turns the pointers into names so that a failed comparison prints a readable order. The pointers
// must not be null.
std::vector<std::string> NamesOf(const std::vector<IWaiter*>& waiters) {
    std::vector<std::string> out;
    for (IWaiter* w : waiters) out.push_back(w->Name());
    return out;
}

TEST(ContainerInjection, ListMembersGetEveryBindingInResolveAllOrderBeforeInit) {
    log::Capture log;
    // Declared before the containers, so they are destroyed after them. The containers are given
    // only the addresses of these objects.
    NamedWaiter loading("loading"), ads("ads"), ui("ui");
    Container parent;
    auto child = parent.CreateSubContainer();
    parent.BindInstance<IWaiter>(&loading);
    parent.BindInstance<IWaiter>(&ads);
    child->BindInstance<IWaiter>(&ui);
    auto controller = child->Instantiate<WaitersController>();
    // The container that does the injecting lists its own bindings first and then its parent's in
    // binding order. So 'ui' leads although it was bound last, followed by 'loading' and 'ads'.
    EXPECT_EQ(NamesOf(controller->m_waiters), (std::vector<std::string>{"ui", "loading", "ads"}));
    EXPECT_EQ(controller->m_countAtInit, 3u);
    // Made by the parent, which does not see the child's 'ui' binding, so the list has two names
    // instead of three.
    auto derived = parent.Instantiate<DerivedController>();  // inherited through Base<>()
    EXPECT_EQ(NamesOf(derived->m_waiters), (std::vector<std::string>{"loading", "ads"}));
    EXPECT_EQ(log.Count(log::Level::Error), 0u);
}

// An empty list is a normal result, not a missing required member. The check counts log entries of
// every level, so a warning would fail it too.
TEST(ContainerInjection, ListMemberWithoutBindingsIsEmptyAndSilent) {
    log::Capture log;
    Container c;
    auto controller = c.Instantiate<WaitersController>();
    EXPECT_TRUE(controller->m_waiters.empty());
    EXPECT_EQ(log.Entries().size(), 0u);
}

// Factories with 0, 2 and 6 constructor parameters; each product also has an injected member and an init method.
class Product0 {
public:
    Product0() = default;
    IService* m_service = nullptr;
    bool m_initSawService = false;
    void Init() { m_initSawService = m_service != nullptr; }
    static void Describe(TypeBuilder<Product0>& t) {
        t.Name("Engine.Tests.DIInjection.Product0").Inject(&Product0::m_service).Init(&Product0::Init);
    }
    // Returns the constructor arguments as a tuple to be compared with the case's Expected(). With
    // no parameters both sides are the empty tuple.
    auto Args() const { return std::tuple<>(); }
};

class Product2 {
public:
    Product2(int level, std::string name) : m_level(level), m_name(std::move(name)) {}
    IService* m_service = nullptr;
    bool m_initSawService = false;
    void Init() { m_initSawService = m_service != nullptr; }
    static void Describe(TypeBuilder<Product2>& t) {
        t.Name("Engine.Tests.DIInjection.Product2").Inject(&Product2::m_service).Init(&Product2::Init);
    }
    auto Args() const { return std::tuple(m_level, m_name); }

private:
    int m_level;
    std::string m_name;
};

class Product6 {
public:
    Product6(int a, float b, std::string c, bool d, char e, std::shared_ptr<int> f)
        : m_a(a), m_b(b), m_c(std::move(c)), m_d(d), m_e(e), m_f(std::move(f)) {}
    IService* m_service = nullptr;
    bool m_initSawService = false;
    void Init() { m_initSawService = m_service != nullptr; }
    static void Describe(TypeBuilder<Product6>& t) {
        t.Name("Engine.Tests.DIInjection.Product6").Inject(&Product6::m_service).Init(&Product6::Init);
    }
    // Compares the number behind the pointer rather than the pointer, because each Make call
    // allocates a new shared int. m_f must not be null here.
    auto Args() const { return std::tuple(m_a, m_b, m_c, m_d, m_e, *m_f); }

private:
    int m_a;
    float m_b;
    std::string m_c;
    bool m_d;
    char m_e;
    std::shared_ptr<int> m_f;
};

// Ties a product to its constructor argument list. The same pack goes into the factory type and
// into BindFactory, so the type a test resolves is the one that was bound. Each case derives from
// this and adds Make, which supplies the arguments, and Expected, which says what the product
// should hold.
template <class P, class... A>
struct FactoryCase {
    using Product = P;
    using FactoryType = Factory<P, A...>;
    static void Bind(Container& c) { c.BindFactory<P, A...>(); }
};

struct Case0 : FactoryCase<Product0> {
    static std::unique_ptr<Product0> Make(FactoryType& f) { return f.Create(); }
    static auto Expected() { return std::tuple<>(); }
};
struct Case2 : FactoryCase<Product2, int, std::string> {
    static std::unique_ptr<Product2> Make(FactoryType& f) { return f.Create(3, "arena"); }
    static auto Expected() { return std::tuple(3, std::string("arena")); }
};
struct Case6 : FactoryCase<Product6, int, float, std::string, bool, char, std::shared_ptr<int>> {
    static std::unique_ptr<Product6> Make(FactoryType& f) {
        // Six arguments of six different types with recognisable values, so that one lost or put
        // in the wrong place shows up in Args(). The shared pointer arrives as 6, since Args()
        // reads through it.
        return f.Create(1, 2.5f, "three", true, 'v', std::make_shared<int>(6));
    }
    static auto Expected() { return std::tuple(1, 2.5f, std::string("three"), true, 'v', 6); }
};

// Empty fixture: what differs between runs comes from TypeParam. Each typed test below runs once
// per case, so two tests and three cases give six runs.
template <class C>
class ContainerFactory : public ::testing::Test {};
using FactoryCases = ::testing::Types<Case0, Case2, Case6>;
TYPED_TEST_SUITE(ContainerFactory, FactoryCases);

TYPED_TEST(ContainerFactory, CreatesNewInjectedProductsFromTheArguments) {
    log::Capture log;
    Container c;
    c.Bind<IService>().To<Service>().AsSingle();
    TypeParam::Bind(c);
    auto* factory = c.Resolve<typename TypeParam::FactoryType>();
    ASSERT_NE(factory, nullptr);
    // The factory itself is shared: resolving it twice gives the same object. The products are
    // not, as the comparison of first and second shows.
    EXPECT_EQ(factory, c.Resolve<typename TypeParam::FactoryType>());
    auto first = TypeParam::Make(*factory);
    auto second = TypeParam::Make(*factory);
    // Stops the test before the dereferences below if a creation failed.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->m_service, c.Resolve<IService>());
    EXPECT_TRUE(first->m_initSawService);
    EXPECT_EQ(first->Args(), TypeParam::Expected());
    EXPECT_EQ(log.Count(log::Level::Error), 0u);
}

// A factory creates its products through the container it was bound in, not the one it was
// resolved from. Resolving it in the child therefore does not make the child's bindings available
// to the product.
TYPED_TEST(ContainerFactory, FactoryFromASubContainerCreatesThroughItsOwnContainer) {
    Container parent;
    auto child = parent.CreateSubContainer();
    TypeParam::Bind(parent);
    child->Bind<IService>().To<Service>().AsSingle();
    auto* factory = child->Resolve<typename TypeParam::FactoryType>();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(&factory->GetContainer(), &parent);  // bound in the parent, so it cannot see the child's service
    // Started only now, so the error found below comes from creating the product and not from the
    // setup.
    log::Capture log;
    auto product = TypeParam::Make(*factory);
    // The product is still returned when its required member is unresolved, with that member null
    // and an error in the log.
    EXPECT_EQ(product->m_service, nullptr);
    EXPECT_TRUE(log.Contains(log::Level::Error, "Unable to resolve"));
}

// A factory injected as a member, the way commands that make other commands get theirs.
class CommandMaker {
public:
    // Resolved by its full factory type. The argument types must match those given to BindFactory
    // exactly, as they are part of that type.
    Factory<Product2, int, std::string>* m_factory = nullptr;
    static void Describe(TypeBuilder<CommandMaker>& t) {
        t.Name("Engine.Tests.DIInjection.CommandMaker").Inject(&CommandMaker::m_factory);
    }
};

TEST(ContainerInjection, FactoriesInjectLikeAnyBinding) {
    Container c;
    c.Bind<IService>().To<Service>();
    c.BindFactory<Product2, int, std::string>();
    auto maker = c.Instantiate<CommandMaker>();
    ASSERT_NE(maker->m_factory, nullptr);
    auto product = maker->m_factory->Create(9, "nine");
    EXPECT_EQ(product->Args(), std::tuple(9, std::string("nine")));
}

// Components go through their registered class.
class NeedsService final : public Component {
public:
    IService* m_service = nullptr;
    static void Describe(TypeBuilder<NeedsService>& t) {
        t.Name("Engine.Tests.DIInjection.NeedsService").Base<Component>().Inject(&NeedsService::m_service);
    }
};

// Initialised by the container that holds it, unless a required member was missing.
class Initialised : public di::IInitializable {
public:
    IService* m_service = nullptr;
    // Counts Initialize, which the container calls when it starts. It is separate from Init, the
    // init method that follows injection.
    int m_initializes = 0;
    int m_inits = 0;
    void Initialize() override { ++m_initializes; }
    void Init() { ++m_inits; }
    static void Describe(TypeBuilder<Initialised>& t) {
        t.Name("Engine.Tests.DIInjection.Initialised").Interface<di::IInitializable>();
        t.Inject(&Initialised::m_service);
        t.Init(&Initialised::Init);
    }
};

// The same check for a component, which is created by the runtime and only injected by the
// container.
class InitialisedComponent final : public Component, public di::IInitializable {
public:
    IService* m_service = nullptr;
    int m_initializes = 0;
    void Initialize() override { ++m_initializes; }
    static void Describe(TypeBuilder<InitialisedComponent>& t) {
        t.Name("Engine.Tests.DIInjection.InitialisedComponent").Base<Component>().Interface<di::IInitializable>();
        t.Inject(&InitialisedComponent::m_service);
    }
};

struct UninitialisedCase {
    // Also becomes the name of the generated test, so it must be unique and contain only letters,
    // digits or underscores.
    const char* name;
    // Decides both sides of the test: whether IService is bound, and so whether errors are
    // expected and whether the count must be 1 or 0.
    bool bindService;
    /// Binds an Initialised (or a component) in `c` the way the row says; returns its Initialize count.
    std::function<std::function<int()>(TestRuntime&, Container&)> bind;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const UninitialisedCase& c, std::ostream* os) { *os << c.name; }

class HeldObjects : public ::testing::TestWithParam<UninitialisedCase> {};

TEST_P(HeldObjects, AreInitializedOnlyWhenEveryRequiredMemberResolved) {
    TestRuntime rt;
    const UninitialisedCase& row = GetParam();
    // The expectations come before the row's bind step, because the component row injects inside
    // that step while the other two wait for Start.
    if (!row.bindService) {
        rt.ExpectError("Unable to resolve 'Engine.Tests.DIInjection.IService'");
        rt.ExpectError("' is left uninitialised: a required member could not be resolved");
    }
    Container c;
    TypeOf<IService>();
    if (row.bindService) c.Bind<IService>().To<Service>().AsSingle();
    // Returns a reader rather than a number, as Initialize has not run yet. It is called after
    // Start.
    std::function<int()> initializes = row.bind(rt, c);
    c.Start();
    EXPECT_EQ(initializes(), row.bindService ? 1 : 0);
}

const auto kCreated = [](TestRuntime&, Container& c) -> std::function<int()> {
    // NonLazy makes Start create the object. AsSingle lets the reader resolve that same object
    // afterwards. The reader holds the container by reference, so it must not be called once the
    // container is gone.
    c.Bind<Initialised>().AsSingle().NonLazy();
    return [&c] { return c.Resolve<Initialised>()->m_initializes; };
};
const auto kQueuedInstance = [](TestRuntime&, Container& c) -> std::function<int()> {
    auto held = std::make_shared<Initialised>();
    c.BindInstance(held);
    // Binding an existing instance does not queue it, so it is queued explicitly and injected
    // during Start. The reader's copy of the shared pointer keeps the object alive until the count
    // is read.
    c.QueueForInject(*held);
    return [held] { return held->m_initializes; };
};
const auto kComponent = [](TestRuntime& rt, Container& c) -> std::function<int()> {
    auto* component = rt.Create("holder")->AddComponent<InitialisedComponent>();
    c.BindComponentAs(*component, TypeOf<InitialisedComponent>());
    // Injects the component now, before Start, so the container has to remember the failed
    // injection until it decides whether to call Initialize.
    c.InjectTree(component->Object());
    return [component] { return component->m_initializes; };
};

// Three ways to hold an object, each with and without its service, give six tests.
INSTANTIATE_TEST_SUITE_P(
    Containers, HeldObjects,
    ::testing::Values(UninitialisedCase{"CreatedWithItsService", true, kCreated},
                      UninitialisedCase{"CreatedWithoutItsService", false, kCreated},
                      UninitialisedCase{"QueuedInstanceWithItsService", true, kQueuedInstance},
                      UninitialisedCase{"QueuedInstanceWithoutItsService", false, kQueuedInstance},
                      UninitialisedCase{"InjectedComponentWithItsService", true, kComponent},
                      UninitialisedCase{"InjectedComponentWithoutItsService", false, kComponent}),
    [](const auto& info) { return std::string(info.param.name); });

// A class that holds injected components by handle.
class HoldsComponents {
public:
    Handle<NeedsService> m_required;
    Handle<NeedsService> m_optional;
    Handle<NeedsService> m_byId;
    static void Describe(TypeBuilder<HoldsComponents>& t) {
        t.Name("Engine.Tests.DIInjection.HoldsComponents");
        t.Inject(&HoldsComponents::m_required);
        t.InjectOptional(&HoldsComponents::m_optional);
        // Optional and keyed: it takes only the component bound as "second" and stays empty and
        // silent without one.
        t.InjectOptionalId(&HoldsComponents::m_byId, "second");
    }
};

TEST(ContainerInjection, HandleMembersReadNullOnceTheComponentIsDestroyed) {
    TestRuntime rt;
    TypeOf<NeedsService>();
    Container c;
    auto* first = rt.Create("first")->AddComponent<NeedsService>();
    auto* second = rt.Create("second")->AddComponent<NeedsService>();
    c.BindComponentAs(*first, TypeOf<NeedsService>());
    c.BindComponentAs(*second, TypeOf<NeedsService>(), "second");
    auto holder = c.Instantiate<HoldsComponents>();
    EXPECT_EQ(holder->m_required.Get(), first);
    // Both members without an id receive the first component. The second is bound under an id and
    // does not compete with it.
    EXPECT_EQ(holder->m_optional.Get(), first);
    EXPECT_EQ(holder->m_byId.Get(), second);

    rt.World().Destroy(&first->Object());
    EXPECT_EQ(holder->m_required.Get(), nullptr);
    // A handle whose target was destroyed reads null but is not empty. IsEmpty is true only for
    // one that was never filled, as in the next test, so it cannot stand in for a check of Get().
    EXPECT_FALSE(holder->m_required.IsEmpty());
    EXPECT_EQ(holder->m_byId.Get(), second);
}

TEST(ContainerInjection, AMissingRequiredHandleIsAnErrorAndAMissingOptionalOneStaysEmpty) {
    TestRuntime rt;
    rt.ExpectError("Unable to resolve 'Engine.Tests.DIInjection.NeedsService' while injecting "
                   "'Engine.Tests.DIInjection.HoldsComponents'");
    rt.ExpectError("'Engine.Tests.DIInjection.HoldsComponents' is left uninitialised");
    TypeOf<NeedsService>();
    Container c;
    auto holder = c.Instantiate<HoldsComponents>();
    EXPECT_TRUE(holder->m_required.IsEmpty());
    EXPECT_TRUE(holder->m_optional.IsEmpty());
    EXPECT_TRUE(holder->m_byId.IsEmpty());
    // Two errors in all: the unresolved required handle and the notice that the holder is left
    // uninitialised.
    EXPECT_EQ(rt.Log().Count(log::Level::Error), 2u);  // the optional ones are silent
}

TEST(ContainerInjection, ComponentsAreInjectedThroughTheirRegisteredClass) {
    TestRuntime rt;
    Container c;
    c.Bind<IService>().To<Service>().AsSingle();
    auto* component = rt.Create("holder")->AddComponent<NeedsService>();
    c.Inject(*component);
    EXPECT_EQ(component->m_service, c.Resolve<IService>());
    auto* other = rt.Create("other")->AddComponent<NeedsService>();
    // The static type is only Component here, yet the NeedsService member is filled, so injection
    // goes by the class of the object and not by the type of the reference.
    c.Inject(static_cast<Component&>(*other));
    EXPECT_EQ(other->m_service, c.Resolve<IService>());
}

}  // namespace
}  // namespace engine
