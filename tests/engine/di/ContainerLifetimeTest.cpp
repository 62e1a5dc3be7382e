/*
 * Pins down the order in which a Container creates, injects, initializes, disposes and destroys
 * its objects. The recorders append each stage of their life to one Events vector, which they
 * receive by injection, and the tests compare the whole sequence. The vector is declared before
 * the container because destructors still write to it. Teardown tests hold the container in an
 * inner block or dispose it directly, and most clear the events first so that only the teardown is
 * compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Writes its life into the Events bound in the container: "<name>.init" once injected (init method),
// "<name>.Initialize", "<name>.Dispose", "<name>.destroyed".
class Recorder : public di::IInitializable, public di::IDisposable {
public:
    explicit Recorder(std::string label) : m_label(std::move(label)) {}
    ~Recorder() override {
        // Null when the object was never injected or when a test detached it. The other callbacks
        // have no such check, so m_events must be set before they run.
        if (m_events) m_events->push_back(Label() + ".destroyed");
    }
    void Initialize() override { m_events->push_back(Label() + ".Initialize"); }
    void Dispose() override { m_events->push_back(Label() + ".Dispose"); }
    void Init() { m_events->push_back(Label() + ".init"); }
    const std::string& Label() const { return m_label; }

    Events* m_events = nullptr;

    static void Describe(TypeBuilder<Recorder>& t) {
        t.Name("Engine.Tests.DILifetime.Recorder").Interface<di::IInitializable>().Interface<di::IDisposable>();
        t.Inject(&Recorder::m_events).Init(&Recorder::Init);
    }

private:
    std::string m_label;
};

// One distinct type per letter, so each can have its own binding while sharing the Recorder
// behaviour. Named<'A'> is labelled "A" and registered under a name ending in "NamedA".
template <char Name>
class Named final : public Recorder {
public:
    Named() : Recorder(std::string(1, Name)) {}
    static void Describe(TypeBuilder<Named>& t) {
        t.Name(std::string("Engine.Tests.DILifetime.Named") + Name).template Base<Recorder>();
    }
};
using A = Named<'A'>;
using B = Named<'B'>;
using C = Named<'C'>;
using D = Named<'D'>;

// Depends on A, so A must be created (and destroyed) around it.
class Dependent final : public Recorder {
public:
    Dependent() : Recorder("Dep") {}
    A* m_a = nullptr;
    static void Describe(TypeBuilder<Dependent>& t) {
        t.Name("Engine.Tests.DILifetime.Dependent").Base<Recorder>().Inject(&Dependent::m_a);
    }
};

TEST(ContainerLifetime, NonLazyBindingsAreCreatedAtStartInBindingOrderThenInitialized) {
    Events events;
    Container c;
    c.BindInstance(&events);
    c.Bind<B>().AsSingle().NonLazy();
    c.Bind<A>().AsSingle();  // lazy, but initializable: Start creates it for Initialize
    c.Bind<C>().AsCached().NonLazy();
    EXPECT_TRUE(events.empty());
    c.Start();
    // Start first creates the non-lazy B and C, then goes through the initializables in binding
    // order: B, A, C. A does not exist until its turn, so "A.init" falls between "B.Initialize"
    // and "A.Initialize".
    EXPECT_EQ(events, (Events{"B.init", "C.init", "B.Initialize", "A.init", "A.Initialize", "C.Initialize"}));
}

// Counts constructions in a static, which a test must reset before use. It is not initializable,
// so Start has no reason to create it.
struct Plain {
    static inline int s_made = 0;
    Plain() { ++s_made; }
};

TEST(ContainerLifetime, LazyBindingsWaitForTheirFirstResolve) {
    Plain::s_made = 0;
    Container c;
    c.Bind<Plain>().AsSingle();
    c.Start();
    EXPECT_EQ(Plain::s_made, 0);
    c.Resolve<Plain>();
    EXPECT_EQ(Plain::s_made, 1);
}

// A transient binding has no single object to initialize, so Start does not even create one:
// "A.init" is absent too.
TEST(ContainerLifetime, TransientBindingsAreNotInitialized) {
    Events events;
    Container c;
    c.BindInstance(&events);
    c.Bind<A>().AsTransient();
    c.Start();
    EXPECT_TRUE(events.empty());
}

TEST(ContainerLifetime, OneObjectBehindSeveralBindingsIsInitializedAndDisposedOnce) {
    Events events;
    {
        Container c;
        c.BindInstance(&events);
        c.BindInterfacesAndSelfTo<A>().AsSingle();
        // Both bindings lead to the same A because both are AsSingle. The container must recognise
        // the shared object, or the stages below would appear twice.
        c.Bind<Recorder>().To<A>().AsSingle();
        c.Start();
        EXPECT_EQ(c.Resolve<Recorder>(), static_cast<Recorder*>(c.Resolve<A>()));
    }
    EXPECT_EQ(events, (Events{"A.init", "A.Initialize", "A.Dispose", "A.destroyed"}));
}

TEST(ContainerLifetime, QueuedObjectsAreInjectedAtStartBeforeInitializables) {
    Events events;
    Container c;
    c.BindInstance(&events);
    c.Bind<A>().AsSingle();
    B queued;  // not bound: injected only because it is queued
    c.QueueForInject(queued);
    // Queueing only registers the object; its members stay null until Start.
    EXPECT_EQ(queued.m_events, nullptr);
    c.Start();
    EXPECT_EQ(queued.m_events, &events);
    EXPECT_EQ(events, (Events{"B.init", "A.init", "A.Initialize"}));
    queued.m_events = nullptr;  // it outlives nothing it writes to
}

TEST(ContainerLifetime, StartAgainCoversOnlyWhatIsNew) {
    Events events;
    Container c;
    c.BindInstance(&events);
    c.Bind<A>().AsSingle().NonLazy();
    c.Start();
    c.Bind<B>().AsSingle().NonLazy();
    // The second Start creates and initializes B but leaves A alone, so "A.Initialize" appears
    // once.
    c.Start();
    EXPECT_EQ(events, (Events{"A.init", "A.Initialize", "B.init", "B.Initialize"}));
}

// Asks to be disposed before the others.
class Early final : public Recorder {
public:
    Early() : Recorder("Early") {}
    // Sorts ahead of the recorders that keep the inherited order.
    int DisposeOrder() const override { return -1; }
    static void Describe(TypeBuilder<Early>& t) { t.Name("Engine.Tests.DILifetime.Early").Base<Recorder>(); }
};

TEST(ContainerLifetime, ALowerDisposeOrderIsDisposedFirstWhateverItsAge) {
    Events events;
    {
        Container c;
        c.BindInstance(&events);
        c.Bind<A>().AsSingle().NonLazy();
        c.Bind<Early>().AsSingle().NonLazy();
        c.Bind<B>().AsSingle().NonLazy();
        c.Start();
        events.clear();
    }
    // The order value affects only the Dispose calls. Destruction still goes newest first, so
    // Early is destroyed between B and A, matching its place in creation.
    EXPECT_EQ(events, (Events{"Early.Dispose", "B.Dispose", "A.Dispose", "B.destroyed", "Early.destroyed",
                              "A.destroyed"}));
}

TEST(ContainerLifetime, DisposeCallsDisposablesNewestFirstThenDestroysNewestFirst) {
    Events events;
    {
        Container c;
        c.BindInstance(&events);
        c.Bind<A>().AsSingle();
        c.Bind<Dependent>().AsSingle().NonLazy();  // creating it creates A first
        c.Bind<B>().AsSingle().NonLazy();
        c.Start();
        events.clear();
    }
    // Creation order was A, Dep, B, and both phases reverse it. Every Dispose comes before the
    // first destructor, and Dep goes before the A it points to.
    EXPECT_EQ(events, (Events{"B.Dispose", "Dep.Dispose", "A.Dispose", "B.destroyed", "Dep.destroyed", "A.destroyed"}));
}

TEST(ContainerLifetime, TransientObjectsBelongToTheContainer) {
    Events events;
    {
        Container c;
        c.BindInstance(&events);
        c.Bind<A>();
        EXPECT_NE(c.Resolve<A>(), c.Resolve<A>());
        events.clear();
    }
    // Two resolves made two objects. The container keeps both until it goes away, so a transient
    // resolved repeatedly adds up over the container's life.
    EXPECT_EQ(events, (Events{"A.Dispose", "A.Dispose", "A.destroyed", "A.destroyed"}));
}

TEST(ContainerLifetime, GivenInstancesAreDisposedButNotDestroyed) {
    Events events;
    A outside;
    // Set by hand, as this container has no Events binding to inject.
    outside.m_events = &events;
    {
        Container c;
        c.BindInstance(&outside);
    }
    EXPECT_EQ(events, (Events{"A.Dispose"}));
    outside.m_events = nullptr;
}

TEST(ContainerLifetime, SubContainersAreDisposedBeforeTheirParentNewestFirst) {
    Events events;
    Container parent;
    parent.BindInstance(&events);
    parent.Bind<A>().AsSingle().NonLazy();
    auto first = parent.CreateSubContainer();
    first->Bind<B>().AsSingle().NonLazy();
    auto second = parent.CreateSubContainer();
    second->Bind<C>().AsSingle().NonLazy();
    auto grandChild = first->CreateSubContainer();
    grandChild->Bind<D>().AsSingle().NonLazy();
    parent.Start();
    first->Start();
    second->Start();
    grandChild->Start();
    events.clear();

    parent.Dispose();
    // The newest child, with C, goes first and is finished completely before the next. The older
    // child then disposes its own child, with D, before its B, and the parent's A comes last.
    EXPECT_EQ(events, (Events{"C.Dispose", "C.destroyed", "D.Dispose", "D.destroyed", "B.Dispose", "B.destroyed",
                              "A.Dispose", "A.destroyed"}));
    EXPECT_TRUE(first->IsDisposed());
    // Disposal also detaches a child from its parent, so a child kept by its owner does not point
    // at a container that may be gone.
    EXPECT_EQ(first->Parent(), nullptr);
    // The children are still owned by the test; freeing them now is safe and does nothing more.
    grandChild.reset();
    first.reset();
    second.reset();
    EXPECT_EQ(events.size(), 8u);
}

TEST(ContainerLifetime, ASubContainerCanBeDisposedAloneAndTheParentGoesOn) {
    Events events;
    Container parent;
    parent.BindInstance(&events);
    parent.Bind<A>().AsSingle();
    auto scene = parent.CreateSubContainer();
    scene->Bind<B>().AsSingle().NonLazy();
    scene->Start();
    // Resolved through the scene but created and kept by the parent, which is why no A event
    // appears when the scene is disposed.
    EXPECT_NE(scene->Resolve<A>(), nullptr);
    events.clear();
    scene.reset();
    EXPECT_EQ(events, (Events{"B.Dispose", "B.destroyed"}));
    EXPECT_NE(parent.Resolve<A>(), nullptr);
    auto next = parent.CreateSubContainer();
    EXPECT_EQ(next->Resolve<A>(), parent.Resolve<A>());
}

}  // namespace
}  // namespace engine
