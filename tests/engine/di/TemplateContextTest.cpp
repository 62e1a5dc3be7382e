/*
 * Tests how a container copies a scene object template, injects the copy and wakes it, and how a
 * TemplateContext gives each copy a child container of its own. Probes and installers write what
 * happens to them into one shared event list, whose order is the main thing compared: installers
 * first, then injection of the whole hierarchy, then waking. The list reaches them by injection,
 * so a component that was not injected records nothing. The last tests bind a component to a
 * factory and check laziness, reuse and failure.
 */
#include "engine/di/TemplateContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// What a TemplateContext's installer binds and the probes receive. The text from Where tells the
// instances of different containers apart.
class ILocal {
public:
    virtual ~ILocal() = default;
    virtual const std::string& Where() const = 0;
    static void Describe(TypeBuilder<ILocal>& t) { t.Name("Engine.Tests.DITemplate.ILocal"); }
};

// Disposable so that the end of the container that made it shows up in the event list. It does not
// own the list, which must outlive it.
class Local final : public ILocal, public di::IDisposable {
public:
    explicit Local(std::string where, Events* events) : m_where(std::move(where)), m_events(events) {}
    const std::string& Where() const override { return m_where; }
    void Dispose() override { m_events->push_back("dispose " + m_where); }

private:
    std::string m_where;
    Events* m_events;
};

// Notes when it is injected (init method) and when it wakes, and whether injection came first.
class Probe final : public Component {
public:
    std::string m_label;
    // Doubles as the sign of injection: it stays null until a container fills it.
    Events* m_events = nullptr;
    // Stays null when the container has no ILocal binding, as in the tests without a
    // TemplateContext.
    ILocal* m_local = nullptr;
    bool m_injectedBeforeAwake = false;

    // Relies on the injected fields being set before the init method runs; otherwise the "inject"
    // entries would be missing from the list.
    void Init() {
        if (m_events) m_events->push_back("inject " + m_label);
    }
    void Awake() override {
        m_injectedBeforeAwake = m_events != nullptr;
        if (m_events) m_events->push_back("awake " + m_label);
    }

    static void Describe(TypeBuilder<Probe>& t) {
        t.Name("Engine.Tests.DITemplate.Probe").Base<Component>();
        // Set on the template and expected on its copies, whose events are told apart by this
        // label.
        t.Field("m_label", &Probe::m_label);
        t.InjectOptional(&Probe::m_events);
        t.InjectOptional(&Probe::m_local);
        t.Init(&Probe::Init);
    }
};

// The label is set after the component is added, so an Awake that runs during AddComponent does
// not see it yet. That does no harm: without an injected list such a wake records nothing.
void AddProbe(SceneObject& object, std::string label) { object.AddComponent<Probe>()->m_label = std::move(label); }

// Records when it is installed. The one named "locals" also binds an ILocal, so one class serves
// both for checking the order and for checking where bindings end up.
class LocalInstaller final : public InstallerComponent {
public:
    std::string m_name;
    // Lower values install earlier.
    int m_order = 0;
    Events* m_events = nullptr;

    int Order() const override { return m_order; }
    void InstallBindings(Container& c) override {
        m_events->push_back("install " + m_name);
        if (m_name == "locals") {
            // The factory captures copies of the list pointer and the text rather than this, so it
            // does not need the installer to be alive when it runs.
            Events* events = m_events;
            const std::string where = Object().Name() + "#" + std::to_string(++s_instances);
            c.Bind<ILocal>().FromMethod([events, where](Container&) { return std::make_unique<Local>(where, events); })
                .AsSingle()
                .NonLazy();
        }
    }

    // Keeps counting across containers and tests in the same process, so the number in a Where
    // text depends on what ran before. Tests should read the text from the instance, not spell it
    // out.
    static inline int s_instances = 0;
    static void Describe(TypeBuilder<LocalInstaller>& t) {
        t.Name("Engine.Tests.DITemplate.LocalInstaller").Base<InstallerComponent>();
        t.Field("m_name", &LocalInstaller::m_name);
        t.Field("m_order", &LocalInstaller::m_order);
        // Required, unlike in the probe: InstallBindings uses the pointer without a null check, so
        // the installer itself must be injected before it installs.
        t.Inject(&LocalInstaller::m_events);
    }
};

class TemplateInjection : public ::testing::Test {
protected:
    // Root(Probe "root") -> [Child(Probe "child") -> Grand(Probe "grand"), Hidden(Probe "hidden", inactive)]
    SceneObject* MakeSource() {
        SceneObject* root = m_rt.Create("Template");
        AddProbe(*root, "root");
        SceneObject* child = m_rt.Create("Child", &root->GetTransform());
        AddProbe(*child, "child");
        AddProbe(*m_rt.Create("Grand", &child->GetTransform()), "grand");
        SceneObject* hidden = m_rt.Create("Hidden", &root->GetTransform());
        AddProbe(*hidden, "hidden");
        // Deactivated after its probe was added. Copies of this object test that injection reaches
        // inactive children, although they do not wake.
        hidden->SetActive(false);
        return root;
    }

    Events m_events;  // outlives the runtime: components write to it while it is torn down
    TestRuntime m_rt;
    Container m_container;
};

TEST_F(TemplateInjection, InjectedCopyIsInjectedThroughoutBeforeAnythingWakes) {
    SceneObject* source = MakeSource();
    m_container.BindInstance(&m_events);
    // The false leaves the copy asleep, so that it can be injected first; InstantiateInjected then
    // wakes it.
    SceneObject* copy = m_rt.World().Instantiate(*source, nullptr, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(m_events.empty());
    m_container.InstantiateInjected(*copy);
    // Parents come before their children, and the last injection precedes the first wake. The
    // hidden probe is injected but has no "awake" entry.
    EXPECT_EQ(m_events, (Events{"inject root", "inject child", "inject grand", "inject hidden", "awake root",
                                "awake child", "awake grand"}));
    // The true includes inactive objects, so the hidden probe is checked for injection as well.
    for (Probe* probe : copy->GetComponentsInChildren<Probe>(true)) {
        EXPECT_EQ(probe->m_events, &m_events) << probe->m_label;
        // The flag is set in Awake, which has not run on the hidden probe, so it would still be
        // false there.
        if (probe->Object().ActiveInHierarchy()) {
            EXPECT_TRUE(probe->m_injectedBeforeAwake) << probe->m_label;
        }
    }
    EXPECT_EQ(m_rt.Log().Count(log::Level::Warning), 0u);
}

TEST_F(TemplateInjection, InstantiateTemplateCopiesInjectsAndKeepsAnInactiveRootInactive) {
    SceneObject* source = MakeSource();
    m_container.BindInstance(&m_events);
    SceneObject* active = m_container.InstantiateTemplate(*source);
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->ActiveInHierarchy());
    source->SetActive(false);
    // Drops the first copy's events, so the list compared below belongs to the inactive copy: four
    // injections and no wake.
    m_events.clear();
    SceneObject* inactive = m_container.InstantiateTemplate(*source);
    ASSERT_NE(inactive, nullptr);
    EXPECT_FALSE(inactive->ActiveSelf());
    EXPECT_EQ(m_events, (Events{"inject root", "inject child", "inject grand", "inject hidden"}));
}

TEST_F(TemplateInjection, TemplateContextBuildsAChildContainerRunsItsInstallersInOrderAndInjectsFromIt) {
    SceneObject* source = MakeSource();
    source->SetActive(false);  // the template itself never wakes, so its context never complains
    source->AddComponent<TemplateContext>();
    // Added first but given the higher order, so only sorting by Order can put "locals" ahead of
    // it.
    auto* late = source->AddComponent<LocalInstaller>();
    late->m_name = "late";
    late->m_order = 5;
    auto* locals = source->AddComponent<LocalInstaller>();
    locals->m_name = "locals";
    locals->m_order = -1;
    m_container.BindInstance(&m_events);

    SceneObject* first = m_container.InstantiateInjected(*m_rt.World().Instantiate(*source, nullptr, false));
    SceneObject* second = m_container.InstantiateInjected(*m_rt.World().Instantiate(*source, nullptr, false));
    ASSERT_TRUE(first && second);
    // InstantiateInjected activates the copy although the template is inactive, while
    // InstantiateTemplate in the test above keeps the inactive state.
    EXPECT_TRUE(first->ActiveInHierarchy());

    auto* context = first->GetComponent<TemplateContext>();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->GetContainer(), nullptr);
    EXPECT_EQ(context->GetContainer()->Parent(), &m_container);
    EXPECT_EQ(m_container.TryResolve<ILocal>(), nullptr);  // the installers bound into the child only

    const Events expectedStart{"install locals", "install late", "inject root", "inject child", "inject grand",
                               "inject hidden"};
    // Guards the iterator arithmetic below. Only the first six events are compared, because wakes
    // and the second copy's events follow them.
    ASSERT_GE(m_events.size(), expectedStart.size());
    EXPECT_EQ(Events(m_events.begin(), m_events.begin() + expectedStart.size()), expectedStart);

    auto localsOf = [](SceneObject* root) {
        std::vector<const ILocal*> out;
        for (Probe* p : root->GetComponentsInChildren<Probe>(true)) out.push_back(p->m_local);
        return out;
    };
    auto firstLocals = localsOf(first);
    // One each for root, child, grand and hidden. All four share the single ILocal of their copy's
    // container.
    ASSERT_EQ(firstLocals.size(), 4u);
    for (const ILocal* local : firstLocals) EXPECT_EQ(local, context->GetContainer()->Resolve<ILocal>());
    EXPECT_NE(localsOf(second)[0], firstLocals[0]);  // each copy has its own container
    EXPECT_EQ(m_rt.Log().Count(log::Level::Error), 0u);

    // Taken as a string copy before the destruction: Where returns a reference into the Local,
    // which is gone once its container is.
    const std::string firstWhere = firstLocals[0]->Where();
    m_events.clear();
    m_rt.World().Destroy(first);
    m_rt.Step();
    // One entry, not two: the second copy and its container are untouched.
    EXPECT_EQ(m_events, (Events{"dispose " + firstWhere}));
}

TEST_F(TemplateInjection, TemplateContextThatWakesWithoutAContainerIsAnError) {
    m_rt.ExpectError("TemplateContext: 'Template' woke without being injected through a container; its");
    SceneObject* source = MakeSource();
    // Put to sleep before the context is added, so the error can only come from the copy that is
    // woken below.
    source->SetActive(false);
    source->AddComponent<TemplateContext>();
    // Wakes the copy directly, skipping InstantiateInjected, so its context has no container to
    // build on.
    m_rt.World().Instantiate(*source, nullptr, false)->SetActive(true);
    EXPECT_TRUE(m_rt.Log().Contains(log::Level::Error, "woke without being injected through a container"));
}

// The parameter says whether the binding is NonLazy.
class ComponentFactoryBinding : public TemplateInjection, public ::testing::WithParamInterface<bool> {};

TEST_P(ComponentFactoryBinding, CreatesOneInjectedCopyWhenFirstNeeded) {
    m_rt.ExpectError("object of a binding was destroyed; resolving it gives nothing");
    const bool nonLazy = GetParam();
    SceneObject* source = MakeSource();
    m_container.BindInstance(&m_events);
    int copies = 0;
    auto builder = m_container.Bind<Probe>()
                       .FromComponentFactory([&](Container& from) -> Component* {
                           ++copies;
                           // Injects the copy before it wakes, which the check of
                           // m_injectedBeforeAwake below depends on. The component returned is the
                           // one on the copy's root.
                           SceneObject* copy = from.InstantiateTemplate(*source);
                           return copy ? copy->GetComponent<Probe>() : nullptr;
                       })
                       .AsSingle();
    if (nonLazy) builder.NonLazy();
    m_container.Start();
    // Start creates the object of a NonLazy binding; a lazy one waits for the first Resolve.
    // Either way the count is 1 after two calls to Resolve.
    EXPECT_EQ(copies, nonLazy ? 1 : 0);
    Probe* probe = m_container.Resolve<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(m_container.Resolve<Probe>(), probe);
    EXPECT_EQ(copies, 1);
    EXPECT_NE(&probe->Object(), source);
    EXPECT_TRUE(probe->m_injectedBeforeAwake);

    m_rt.World().Destroy(&probe->Object());
    // The binding notices that its object is gone and gives null with an error, not a dangling
    // pointer or a fresh copy.
    EXPECT_EQ(m_container.Resolve<Probe>(), nullptr);
    EXPECT_TRUE(m_rt.Log().Contains(log::Level::Error, "was destroyed"));
}

INSTANTIATE_TEST_SUITE_P(Laziness, ComponentFactoryBinding, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("NonLazy") : std::string("Lazy"); });

TEST_F(TemplateInjection, ComponentFactoryReturningTheWrongClassIsAnError) {
    m_rt.ExpectError("DI: the component factory bound for 'Engine.Tests.DITemplate.Probe' returned a component");
    SceneObject* holder = m_rt.Create("Holder");
    auto* installer = holder->AddComponent<LocalInstaller>();
    // The factory returns a plain Component pointer, so the compiler accepts an installer where a
    // Probe is bound, and the mismatch has to be caught when resolving.
    m_container.Bind<Probe>().FromComponentFactory([&](Container&) -> Component* { return installer; });
    EXPECT_EQ(m_container.Resolve<Probe>(), nullptr);
    EXPECT_TRUE(m_rt.Log().Contains(log::Level::Error, "returned a component of another class"));
}

}  // namespace
}  // namespace engine
