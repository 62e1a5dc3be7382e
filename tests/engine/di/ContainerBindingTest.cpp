/*
 * Checks how the container binds contracts to classes, values, factories and existing objects, and
 * what it hands back when they are resolved. Small greeter and counter classes stand in for real
 * services and give their registered names, interfaces and bases through Describe. Each test
 * builds local containers, binds first and resolves afterwards, then judges the result by pointer
 * identity, greeting text, object counts or captured log messages. The counts are static and
 * shared by all tests, so the fixture zeroes them before each one. Failed resolves are expected to
 * show up as a null pointer, with a logged error unless the Try form was used.
 */
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Abstract, so the container cannot build it without an implementation. The name given in Describe
// is what the tests look for inside error messages.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
    static void Describe(TypeBuilder<IGreeter>& t) { t.Name("Engine.Tests.DIBinding.IGreeter"); }
};

class ICounter {
public:
    virtual ~ICounter() = default;
    virtual int Next() = 0;
    static void Describe(TypeBuilder<ICounter>& t) { t.Name("Engine.Tests.DIBinding.ICounter"); }
};

// Counts live objects so tests can see what the container created and destroyed.
struct Census {
    // Both counters are static, so they also count greeters a test puts on its own stack, not just
    // those the container makes. Expected totals must include both kinds.
    static inline int s_alive = 0;
    static inline int s_made = 0;
    Census() {
        ++s_alive;
        ++s_made;
    }
    // An implicit copy would skip the counting constructor yet still run the destructor, pushing
    // s_alive too low. Deleting it also makes every class with a Census member non-copyable.
    Census(const Census&) = delete;
    ~Census() { --s_alive; }
};

// With two polymorphic bases, the IGreeter and ICounter pointers to one object hold different
// addresses. Tests therefore cast back to Greeter before comparing identity. The Interface calls
// in Describe are what BindInterfacesTo has to work from.
class Greeter : public IGreeter, public ICounter {
public:
    std::string Greet() const override { return "hello"; }
    int Next() override { return ++m_count; }
    static void Describe(TypeBuilder<Greeter>& t) {
        t.Name("Engine.Tests.DIBinding.Greeter").Interface<IGreeter>().Interface<ICounter>();
    }

private:
    Census m_census;
    int m_count = 0;
};

// Gets its interfaces only through its base.
class LoudGreeter final : public Greeter {
public:
    std::string Greet() const override { return "HELLO"; }
    // Base is the sole link from this class to IGreeter and ICounter, so tests that reach those
    // interfaces depend on the container following bases.
    static void Describe(TypeBuilder<LoudGreeter>& t) { t.Name("Engine.Tests.DIBinding.LoudGreeter").Base<Greeter>(); }
};

// Has no Describe, so it is bound without a registered name. The default text lets the container
// build it with no arguments, while tests pass their own text to tell instances apart.
class PlainGreeter final : public IGreeter {
public:
    explicit PlainGreeter(std::string text = "plain") : m_text(std::move(text)) {}
    std::string Greet() const override { return m_text; }

private:
    Census m_census;
    std::string m_text;
};

class ContainerBinding : public ::testing::Test {
protected:
    // Statics outlive a test, so stale counts would leak into the next one. Zeroing is sound while
    // no counted object from an earlier test is still alive.
    void SetUp() override {
        Census::s_alive = 0;
        Census::s_made = 0;
    }
    // As a fixture member it exists before the test body runs and is destroyed after the body's
    // local containers. googletest builds a new fixture for each test, so no entries carry over.
    log::Capture m_log;
};

TEST_F(ContainerBinding, ToResolvesTheImplementationUnderTheContract) {
    Container c;
    c.Bind<IGreeter>().To<LoudGreeter>();
    IGreeter* greeter = c.Resolve<IGreeter>();
    ASSERT_NE(greeter, nullptr);
    EXPECT_EQ(greeter->Greet(), "HELLO");
    // To binds the contract alone: the implementation class does not become resolvable by its own
    // type.
    EXPECT_EQ(c.TryResolve<LoudGreeter>(), nullptr);
    EXPECT_EQ(m_log.Count(log::Level::Error), 0u);
}

TEST_F(ContainerBinding, BindAloneAndToSelfBindTheClassItself) {
    Container c;
    c.Bind<Greeter>();
    c.Bind<PlainGreeter>().ToSelf();
    ASSERT_NE(c.Resolve<Greeter>(), nullptr);
    ASSERT_NE(c.Resolve<PlainGreeter>(), nullptr);
    EXPECT_EQ(c.Resolve<PlainGreeter>()->Greet(), "plain");
}

TEST_F(ContainerBinding, FromInstanceIsNeitherOwnedNorCopied) {
    // Declared outside the inner block so that it outlives the container, which holds a bare
    // pointer to it.
    PlainGreeter outside("outside");
    {
        Container c;
        c.Bind<IGreeter>().FromInstance(&outside);
        EXPECT_EQ(c.Resolve<IGreeter>(), &outside);
        EXPECT_EQ(c.Resolve<IGreeter>(), &outside);
    }
    EXPECT_EQ(Census::s_alive, 1);  // still there after the container went
    EXPECT_EQ(outside.Greet(), "outside");
}

TEST_F(ContainerBinding, SharedInstanceLivesAsLongAsTheContainer) {
    auto shared = std::make_shared<PlainGreeter>("shared");
    std::weak_ptr<PlainGreeter> watch = shared;
    {
        Container c;
        // Moving gives up the local reference, so the weak pointer reports on the container's
        // ownership alone. With a copy, the local pointer would keep the object alive and the
        // final expired check would fail.
        c.BindInstance(std::move(shared));
        EXPECT_EQ(c.Resolve<PlainGreeter>()->Greet(), "shared");
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

// The factory's return type decides ownership: a raw pointer is left alone, a unique_ptr is taken
// over, and a shared_ptr is held as one more reference.
TEST_F(ContainerBinding, FromMethodOwnsUniqueKeepsSharedAndLeavesRawPointers) {
    PlainGreeter raw("raw");
    auto shared = std::make_shared<PlainGreeter>("shared");
    std::weak_ptr<PlainGreeter> sharedWatch = shared;
    std::vector<Container*> seen;
    {
        Container c;
        c.Bind<IGreeter>().WithId("raw").FromMethod([&](Container& from) {
            seen.push_back(&from);
            return &raw;
        });
        c.Bind<IGreeter>().WithId("unique").FromMethod([](Container&) { return std::make_unique<PlainGreeter>("unique"); });
        // The init-capture stores a second reference inside the factory, so the reset below does
        // not destroy the object. The expired check after the block thus shows that both the
        // stored factory and the cached result were released.
        c.Bind<IGreeter>().WithId("shared").FromMethod([s = shared](Container&) { return s; }).AsCached();
        shared.reset();
        EXPECT_EQ(c.Resolve<IGreeter>("raw"), &raw);
        EXPECT_EQ(c.Resolve<IGreeter>("unique")->Greet(), "unique");
        EXPECT_EQ(c.Resolve<IGreeter>("shared")->Greet(), "shared");
        // Three are alive: the stack object, the shared one, and the one the factory built for the
        // single "unique" resolve, which the container is keeping.
        EXPECT_EQ(Census::s_alive, 3);
        // Fatal on mismatch, because the next line indexes the vector. One entry also shows the
        // factory ran once for the one resolve of "raw".
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], &c);
    }
    EXPECT_EQ(Census::s_alive, 1);  // only `raw`, which the container never owned
    EXPECT_TRUE(sharedWatch.expired());
}

TEST_F(ContainerBinding, PlainValuesAreHeldUnderTheirIds) {
    Container c;
    c.BindInstance<bool>(false).WithId("AutoStartWaiters");
    c.BindInstance<int>(42).WithId("Answer");
    c.BindInstance<std::string>("level_01").WithId("StartLevel");
    // Even plain values are resolved as pointers to the container's stored value, so null can mean
    // "not bound" and stay distinct from a bound false.
    bool* autoStart = c.Resolve<bool>("AutoStartWaiters");
    ASSERT_NE(autoStart, nullptr);
    EXPECT_FALSE(*autoStart);
    ASSERT_NE(c.Resolve<int>("Answer"), nullptr);
    EXPECT_EQ(*c.Resolve<int>("Answer"), 42);
    ASSERT_NE(c.Resolve<std::string>("StartLevel"), nullptr);
    EXPECT_EQ(*c.Resolve<std::string>("StartLevel"), "level_01");
    EXPECT_EQ(c.Resolve<bool>("AutoStartWaiters"), autoStart);  // one copy, not one per resolve
    EXPECT_EQ(c.TryResolve<bool>(), nullptr);                     // the id is part of the key
}

TEST_F(ContainerBinding, InterfacesToBindsEveryListedInterfaceToOneObject) {
    Container c;
    c.BindInterfacesTo<Greeter>().AsCached();
    IGreeter* greeter = c.Resolve<IGreeter>();
    ICounter* counter = c.Resolve<ICounter>();
    ASSERT_NE(greeter, nullptr);
    ASSERT_NE(counter, nullptr);
    // Compares whole objects, since the two interface pointers address different subobjects.
    // Together with one object made, this shows both contracts share a single cached instance.
    EXPECT_EQ(dynamic_cast<Greeter*>(greeter), dynamic_cast<Greeter*>(counter));
    EXPECT_EQ(c.TryResolve<Greeter>(), nullptr);
    EXPECT_EQ(Census::s_made, 1);
}

TEST_F(ContainerBinding, InterfacesAndSelfAddsTheClassAndFollowsBases) {
    Container c;
    c.BindInterfacesAndSelfTo<LoudGreeter>().AsSingle();
    LoudGreeter* self = c.Resolve<LoudGreeter>();
    ASSERT_NE(self, nullptr);
    // The static_cast shifts the pointer to the matching interface subobject, giving the exact
    // address the container must return.
    EXPECT_EQ(c.Resolve<IGreeter>(), static_cast<IGreeter*>(self));
    EXPECT_EQ(c.Resolve<ICounter>(), static_cast<ICounter*>(self));
    EXPECT_EQ(c.Resolve<IGreeter>()->Greet(), "HELLO");
}

// One row of expected identities for a scope. For Cached, repeating a resolve gives the same
// object (true), but a second binding to the same class has its own (false).
struct ScopeCase {
    const char* name;
    BindingScope scope;
    bool sameOnRepeat;            // one binding resolved twice
    bool sameAcrossTwoBindings;   // two bindings to the same implementation class
};
// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ScopeCase. Failures then print the row's name instead of raw bytes.
void PrintTo(const ScopeCase& c, std::ostream* os) { *os << c.name; }

class ContainerScopes : public ContainerBinding, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(ContainerScopes, IdentityFollowsTheScope) {
    const ScopeCase& param = GetParam();
    // The generic parameter accepts whatever builder type each binding chain returns, so one
    // lambda can set the scope on both contracts.
    auto scoped = [&](auto builder) {
        switch (param.scope) {
            case BindingScope::Single: builder.AsSingle(); break;
            case BindingScope::Cached: builder.AsCached(); break;
            case BindingScope::Transient: builder.AsTransient(); break;
        }
    };
    Container c;
    scoped(c.Bind<IGreeter>().To<Greeter>());
    scoped(c.Bind<ICounter>().To<Greeter>());
    auto* first = dynamic_cast<Greeter*>(c.Resolve<IGreeter>());
    auto* second = dynamic_cast<Greeter*>(c.Resolve<IGreeter>());
    auto* viaOther = dynamic_cast<Greeter*>(c.Resolve<ICounter>());
    // Guards the comparisons below: two null pointers would compare equal and could pass for a
    // shared object.
    ASSERT_TRUE(first && second && viaOther);
    EXPECT_EQ(first == second, param.sameOnRepeat);
    // Single shares one Greeter between the IGreeter and ICounter bindings, so first equals
    // viaOther. Cached keeps one per binding, and Transient makes a new one per resolve, so for
    // both they differ.
    EXPECT_EQ(first == viaOther, param.sameAcrossTwoBindings);
}

INSTANTIATE_TEST_SUITE_P(Scopes, ContainerScopes,
                         ::testing::Values(ScopeCase{"Single", BindingScope::Single, true, true},
                                           ScopeCase{"Cached", BindingScope::Cached, true, false},
                                           ScopeCase{"Transient", BindingScope::Transient, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContainerBinding, SingleIsPerContainer) {
    Container parent;
    auto child = parent.CreateSubContainer();
    // Both containers bind the class themselves, so each has its own single. When only the parent
    // binds it, children share the parent's object, as a later test checks.
    parent.Bind<Greeter>().AsSingle();
    child->Bind<Greeter>().AsSingle();
    EXPECT_NE(parent.Resolve<Greeter>(), child->Resolve<Greeter>());
}

TEST_F(ContainerBinding, IdsSeparateBindingsOfOneContract) {
    Container c;
    c.Bind<IGreeter>().To<Greeter>().WithId("quiet");
    c.Bind<IGreeter>().To<LoudGreeter>().WithId("loud");
    EXPECT_EQ(c.Resolve<IGreeter>("quiet")->Greet(), "hello");
    EXPECT_EQ(c.Resolve<IGreeter>("loud")->Greet(), "HELLO");
    // Both bindings carry an id, so a request without one matches neither and does not fall back
    // to either of them.
    EXPECT_EQ(c.Resolve<IGreeter>(), nullptr);
    EXPECT_TRUE(m_log.Contains(log::Level::Error, "Unable to resolve 'Engine.Tests.DIBinding.IGreeter'"));
    // Emptied so that the next check can match only what the "whisper" request logs.
    m_log.Clear();
    EXPECT_EQ(c.Resolve<IGreeter>("whisper"), nullptr);
    EXPECT_TRUE(m_log.Contains("Unable to resolve 'Engine.Tests.DIBinding.IGreeter' (id 'whisper')"));
}

TEST_F(ContainerBinding, RebindReplacesTheContractButKeepsTheOldBindingsOtherContracts) {
    Container c;
    // One binding serves both IGreeter and ICounter here, so the rebind below must detach one
    // contract without discarding the binding.
    c.BindInterfacesTo<Greeter>().AsSingle();
    c.Rebind<IGreeter>().To<LoudGreeter>().AsSingle();
    EXPECT_EQ(c.Resolve<IGreeter>()->Greet(), "HELLO");
    // A count of one shows the old IGreeter entry was removed, not merely outranked by the new
    // one.
    EXPECT_EQ(c.ResolveAll<IGreeter>().size(), 1u);
    ICounter* counter = c.Resolve<ICounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(dynamic_cast<LoudGreeter*>(counter), nullptr);  // still the first binding's Greeter
    EXPECT_EQ(m_log.Count(log::Level::Error), 0u);
}

TEST_F(ContainerBinding, RebindReplacesOnlyTheBindingUnderItsId) {
    Container c;
    c.Bind<IGreeter>().To<Greeter>().AsSingle();
    c.Bind<IGreeter>().To<Greeter>().WithId("game");
    // The id passed to Rebind both selects what is replaced and becomes the id of the new binding,
    // so no WithId is needed.
    c.Rebind<IGreeter>("game").To<LoudGreeter>().AsSingle();
    EXPECT_EQ(c.Resolve<IGreeter>("game")->Greet(), "HELLO");
    EXPECT_EQ(c.Resolve<IGreeter>()->Greet(), "hello") << "the plain binding stays";
    c.Rebind<IGreeter>().To<LoudGreeter>().AsSingle();
    EXPECT_EQ(c.Resolve<IGreeter>()->Greet(), "HELLO");
    EXPECT_EQ(c.Resolve<IGreeter>("game")->Greet(), "HELLO") << "the id's binding stays";
    EXPECT_EQ(m_log.Count(log::Level::Error), 0u);
}

TEST_F(ContainerBinding, MissingBindingIsAnErrorForResolveAndSilentForTryResolve) {
    Container c;
    EXPECT_EQ(c.TryResolve<IGreeter>(), nullptr);
    EXPECT_FALSE(c.HasBinding<IGreeter>());
    // Must come before the failing Resolve: it requires an empty log at every level, and that call
    // adds an error.
    EXPECT_EQ(m_log.Entries().size(), 0u);
    EXPECT_EQ(c.Resolve<IGreeter>(), nullptr);
    EXPECT_TRUE(m_log.Contains(log::Level::Error, "Unable to resolve 'Engine.Tests.DIBinding.IGreeter'"));
}

TEST_F(ContainerBinding, AbstractContractWithoutImplementationIsAnError) {
    Container c;
    // Without To, the contract stands for itself, and an abstract class leaves the container
    // nothing to construct.
    c.Bind<IGreeter>();
    EXPECT_EQ(c.Resolve<IGreeter>(), nullptr);
    EXPECT_TRUE(m_log.Contains(log::Level::Error, "'Engine.Tests.DIBinding.IGreeter' cannot be created"));
}

TEST_F(ContainerBinding, TwoBindingsForOneResolveGiveTheFirstAndAnError) {
    PlainGreeter a("a"), b("b");
    Container c;
    c.BindInstance<IGreeter>(&a);
    c.BindInstance<IGreeter>(&b);
    // An ambiguous request still yields a usable object, the earliest binding, but is reported.
    // ResolveAll is the call that accepts several bindings quietly.
    EXPECT_EQ(c.Resolve<IGreeter>(), &a);
    EXPECT_TRUE(m_log.Contains(log::Level::Error, "has 2 bindings"));
}

TEST_F(ContainerBinding, ChildResolvesItselfFirstThenItsParent) {
    PlainGreeter fromParent("parent"), fromChild("child");
    Container parent;
    // Created before the parent has any bindings, so the resolves below show that the parent is
    // consulted at resolve time and not copied at creation.
    auto child = parent.CreateSubContainer();
    EXPECT_EQ(child->Parent(), &parent);
    parent.BindInstance<IGreeter>(&fromParent);
    parent.BindInstance<int>(7).WithId("OnlyInParent");
    EXPECT_EQ(child->Resolve<IGreeter>(), &fromParent);
    child->BindInstance<IGreeter>(&fromChild);
    // The child's new binding takes effect even though the contract was already resolved through
    // the parent, and it hides the parent's binding for the child alone.
    EXPECT_EQ(child->Resolve<IGreeter>(), &fromChild);
    EXPECT_EQ(parent.Resolve<IGreeter>(), &fromParent);
    EXPECT_EQ(*child->Resolve<int>("OnlyInParent"), 7);
    child->BindInstance<int>(8).WithId("OnlyInChild");
    // Lookup climbs from child to parent and does not descend, so the parent cannot see this
    // value.
    EXPECT_EQ(parent.TryResolve<int>("OnlyInChild"), nullptr);
}

TEST_F(ContainerBinding, ParentSingleIsTheSameObjectFromEveryChild) {
    Container parent;
    auto a = parent.CreateSubContainer();
    auto b = parent.CreateSubContainer();
    parent.Bind<Greeter>().AsSingle();
    EXPECT_EQ(a->Resolve<Greeter>(), b->Resolve<Greeter>());
    EXPECT_EQ(a->Resolve<Greeter>(), parent.Resolve<Greeter>());
}

TEST_F(ContainerBinding, ResolveAllGivesThisContainersBindingsInOrderThenTheParents) {
    // Bound below in the interleaved order p1, c1, p2, c2. The child's list comes out as c1, c2,
    // p1, p2: grouped by container first, then in binding order within each.
    PlainGreeter p1("p1"), p2("p2"), c1("c1"), c2("c2");
    Container parent;
    auto child = parent.CreateSubContainer();
    parent.BindInstance<IGreeter>(&p1);
    child->BindInstance<IGreeter>(&c1);
    parent.BindInstance<IGreeter>(&p2);
    child->BindInstance<IGreeter>(&c2);
    child->BindInstance<IGreeter>(&c2).WithId("elsewhere");
    auto texts = [](const std::vector<IGreeter*>& list) {
        std::vector<std::string> out;
        for (auto* g : list) out.push_back(g->Greet());
        return out;
    };
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(texts(child->ResolveAll<IGreeter>()), (std::vector<std::string>{"c1", "c2", "p1", "p2"}));
    EXPECT_EQ(texts(parent.ResolveAll<IGreeter>()), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(texts(child->ResolveAll<IGreeter>("elsewhere")), (std::vector<std::string>{"c2"}));
    // No match gives an empty list without an error, unlike Resolve.
    EXPECT_TRUE(child->ResolveAll<ICounter>().empty());
    EXPECT_EQ(m_log.Count(log::Level::Error), 0u);
}

TEST_F(ContainerBinding, EveryContainerResolvesItself) {
    Container parent;
    auto child = parent.CreateSubContainer();
    EXPECT_EQ(parent.Resolve<Container>(), &parent);
    // Nobody bound Container explicitly, and the child must find itself before lookup reaches its
    // parent.
    EXPECT_EQ(child->Resolve<Container>(), child.get());
}

// Objects that member-inject each other.
class Chicken;
class Egg {
public:
    Chicken* m_chicken = nullptr;
    // Injecting through a member instead of a constructor argument lets an Egg exist before its
    // Chicken does, which is what allows the circle to close.
    static void Describe(TypeBuilder<Egg>& t) { t.Name("Engine.Tests.DIBinding.Egg").Inject(&Egg::m_chicken); }
};
class Chicken {
public:
    Egg* m_egg = nullptr;
    static void Describe(TypeBuilder<Chicken>& t) { t.Name("Engine.Tests.DIBinding.Chicken").Inject(&Chicken::m_egg); }
};

// Singles and cached objects get each other; the object handed back is the one the outer request returns.
TEST_F(ContainerBinding, ObjectsThatInjectEachOtherGetEachOther) {
    // A new container per pass keeps the objects of one scope out of the other's checks.
    for (BindingScope scope : {BindingScope::Single, BindingScope::Cached}) {
        Container c;
        if (scope == BindingScope::Single) {
            c.Bind<Egg>().AsSingle();
            c.Bind<Chicken>().AsSingle();
        } else {
            c.Bind<Egg>().AsCached();
            c.Bind<Chicken>().AsCached();
        }
        Egg* egg = c.Resolve<Egg>();
        ASSERT_NE(egg, nullptr);
        ASSERT_NE(egg->m_chicken, nullptr);
        // Resolving Egg requires a Chicken, whose own m_egg is requested while that Egg is still
        // being set up. The container must hand back the unfinished Egg here; making another would
        // break this equality.
        EXPECT_EQ(egg->m_chicken->m_egg, egg);
        EXPECT_EQ(c.Resolve<Chicken>(), egg->m_chicken);
        EXPECT_EQ(c.Resolve<Egg>(), egg);
    }
    EXPECT_EQ(m_log.Count(log::Level::Error), 0u);
}

// Transient objects that need each other would loop: reported, and the inner request gets nothing.
TEST_F(ContainerBinding, TransientCircleIsReportedAndBreaks) {
    Container c;
    c.Bind<Egg>().AsTransient();
    c.Bind<Chicken>().AsTransient();
    auto egg = c.Resolve<Egg>();
    ASSERT_NE(egg, nullptr);
    ASSERT_NE(egg->m_chicken, nullptr);
    // The chain runs Egg, Chicken, then Egg again, where it stops. The outer objects are still
    // returned, so a caller can receive a non-null result with a null field deeper inside.
    EXPECT_EQ(egg->m_chicken->m_egg, nullptr);
    EXPECT_TRUE(m_log.Contains(log::Level::Error, "circular dependency while creating 'Engine.Tests.DIBinding.Egg'"));
}

TEST_F(ContainerBinding, AnObjectBindsByRegisteredClassUnderItsClassABaseOrAnInterface) {
    LoudGreeter loud;
    Container c;
    const TypeInfo& type = TypeOf<LoudGreeter>();
    // Arguments are the object, its class, the contract and an id. This call, with its trailing
    // true, also makes the interfaces resolvable without an id.
    EXPECT_TRUE(c.BindObjectAs(&loud, type, type, {}, true));
    EXPECT_TRUE(c.BindObjectAs(&loud, type, TypeOf<Greeter>(), "loud"));
    EXPECT_EQ(c.Resolve<LoudGreeter>(), &loud);
    EXPECT_EQ(c.Resolve<IGreeter>(), static_cast<IGreeter*>(&loud));  // interfaces reached through the base
    EXPECT_EQ(c.Resolve<ICounter>(), static_cast<ICounter*>(&loud));
    EXPECT_EQ(c.Resolve<Greeter>("loud"), static_cast<Greeter*>(&loud));
    EXPECT_EQ(c.TryResolve<Greeter>(), nullptr);  // only under its id

    Greeter plain;
    EXPECT_FALSE(c.BindObjectAs(&plain, TypeOf<Greeter>(), TypeOf<LoudGreeter>()));  // a base is not a derived class
    EXPECT_TRUE(m_log.Contains(log::Level::Error, "cannot bind an object of class"));
    // The two are the stack objects loud and plain.
    EXPECT_EQ(Census::s_made, 2);  // not owned: the container made nothing
}

TEST_F(ContainerBinding, DisposedContainerResolvesNothing) {
    Container c;
    c.Bind<Greeter>().AsSingle();
    // Disposal leaves the Container object itself callable. The binding made earlier no longer
    // counts: resolving it returns null and logs an error.
    c.Dispose();
    EXPECT_TRUE(c.IsDisposed());
    EXPECT_EQ(c.Resolve<Greeter>(), nullptr);
    EXPECT_TRUE(m_log.Contains(log::Level::Error, "disposed container"));
}

}  // namespace
}  // namespace engine
