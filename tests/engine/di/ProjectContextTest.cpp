/*
 * Checks how a ProjectContext installs bindings into its container and starts it. The installers
 * here do little more than write their name to a shared Events vector, so one comparison shows the
 * whole sequence: hooks, code, config and template installers, then Initialize. Hooks receive the
 * context and may change the installer lists before these are run. The remaining tests cover the
 * engine services, the scene containers and disposal with the runtime.
 */
#include "engine/di/ProjectContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineServices.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class CodeStep final : public Installer {
public:
    // Keeps a pointer to the test's vector, which must outlive the installer. The tests declare it
    // first for that reason.
    CodeStep(Events& events, std::string name) : m_events(&events), m_name(std::move(name)) {}
    void InstallBindings(Container&) override { m_events->push_back("code " + m_name); }

private:
    Events* m_events;
    std::string m_name;
};

class ConfigStep final : public ConfigInstaller {
public:
    ConfigStep(Events& events, std::string name, int order) : m_events(&events), m_name(std::move(name)), m_order(order) {}
    void InstallBindings(Container&) override { m_events->push_back("config " + m_name); }
    // Read only by the sorting hook in the test below.
    int Order() const override { return m_order; }

private:
    Events* m_events;
    std::string m_name;
    int m_order;
};

// A template installer component; its injected member proves it was injected before it installs.
class TemplateStep final : public InstallerComponent {
public:
    Events* m_events = nullptr;
    std::string m_name;
    void InstallBindings(Container&) override {
        // An installer that was not injected leaves no entry, so the sequence check fails instead
        // of the test crashing.
        if (m_events) m_events->push_back("template " + m_name);
    }
    static void Describe(TypeBuilder<TemplateStep>& t) {
        t.Name("Engine.Tests.DIProject.TemplateStep").Base<InstallerComponent>().Inject(&TemplateStep::m_events);
    }
};

// Bound by a code installer; Initialize shows the container started after every installer.
class Starter final : public di::IInitializable, public di::IDisposable {
public:
    Events* m_events = nullptr;
    void Initialize() override { m_events->push_back("Initialize"); }
    void Dispose() override { m_events->push_back("Dispose"); }
    static void Describe(TypeBuilder<Starter>& t) {
        t.Name("Engine.Tests.DIProject.Starter").Interface<di::IInitializable>().Interface<di::IDisposable>();
        t.Inject(&Starter::m_events);
    }
};

class BindStarter final : public Installer {
public:
    explicit BindStarter(Events& events) : m_events(&events) {}
    void InstallBindings(Container& c) override {
        m_events->push_back("code starter");
        // Binds only the interfaces, and not as NonLazy. Start still creates the object, because
        // it has to call Initialize on it.
        c.BindInterfacesTo<Starter>().AsSingle();
    }

private:
    Events* m_events;
};

TEST(ProjectContext, BindsTheRuntimeAndTheWorld) {
    TestRuntime rt;
    auto& project = rt.Rt().Get<ProjectContext>();
    EXPECT_EQ(project.GetContainer().Resolve<Runtime>(), &rt.Rt());
    EXPECT_EQ(project.GetContainer().Resolve<SceneWorld>(), &rt.World());
}

TEST(ProjectContext, TheEngineServicesResolveAsTheRuntimesOwnMadeOnTheFirstResolve) {
    TestRuntime rt;  // binds them
    Container& c = rt.Rt().Get<ProjectContext>().GetContainer();
    EXPECT_EQ(c.Resolve<ProjectContext>(), &rt.Rt().Get<ProjectContext>());
    // Has to come before the Resolve below, which creates the service. TryGet only looks and gives
    // null while there is none.
    EXPECT_EQ(rt.Rt().TryGet<Localization>(), nullptr);
    Localization* localization = c.Resolve<Localization>();
    EXPECT_EQ(localization, rt.Rt().TryGet<Localization>());
    EXPECT_EQ(c.Resolve<SceneManager>(), &rt.Rt().Get<SceneManager>());
    EXPECT_EQ(c.Resolve<AssetCatalogue>(), &rt.Rt().Get<AssetCatalogue>());

    BindEngineServices(rt.Rt());  // again: nothing is bound twice
    // ResolveAll would return two entries if the second call had added another binding.
    EXPECT_EQ(c.ResolveAll<SceneManager>().size(), 1u);
    EXPECT_EQ(c.Resolve<Localization>(), localization);
}

TEST(ProjectContext, HooksEditTheListsThenCodeConfigAndTemplateInstallersRunThenStart) {
    Events events;
    TestRuntime rt;
    auto& project = rt.Rt().Get<ProjectContext>();
    // Bound before Install so that the template installers can have their m_events injected.
    project.GetContainer().BindInstance(&events);

    ConfigStep configLate(events, "late", 0), configEarly(events, "early", -50);
    auto* templateA = rt.Create("TemplateA")->AddComponent<TemplateStep>();
    templateA->m_name = "A";
    auto* templateB = rt.Create("TemplateB")->AddComponent<TemplateStep>();
    templateB->m_name = "B";

    project.CodeInstallers().push_back(std::make_shared<CodeStep>(events, "listed"));
    // Only the late one is listed here. A hook adds the early one after it, so the expected order
    // depends on the sort in the second hook.
    project.ConfigInstallers().push_back(&configLate);
    project.TemplateInstallers().push_back(templateA);

    project.AddPreInstallHook([&](ProjectContext& p) {
        events.push_back("hook 1");
        // Edits a copy and assigns it back, showing that a hook may replace a whole list and not
        // just append to it. Both inserts go to the front, so the later one leads: first, starter,
        // listed.
        auto code = p.CodeInstallers();
        code.insert(code.begin(), std::make_shared<BindStarter>(events));
        code.insert(code.begin(), std::make_shared<CodeStep>(events, "first"));
        p.CodeInstallers() = code;
        p.ConfigInstallers().push_back(&configEarly);
    });
    project.AddPreInstallHook([&](ProjectContext& p) {
        events.push_back("hook 2");
        // Sorting is the hooks' business: earlier order first.
        auto& configs = p.ConfigInstallers();
        // The list arrives as late (0), early (-50) and leaves as early, late. A stable sort keeps
        // installers with equal order in the sequence they were added.
        std::stable_sort(configs.begin(), configs.end(),
                         [](const ConfigInstaller* a, const ConfigInstaller* b) { return a->Order() < b->Order(); });
        p.TemplateInstallers().push_back(templateB);
    });

    EXPECT_FALSE(project.IsInstalled());
    project.Install();
    EXPECT_TRUE(project.IsInstalled());
    // "Initialize" comes last although its binding was made by the second code installer: the
    // container starts only after the template installers have run.
    EXPECT_EQ(events, (Events{"hook 1", "hook 2", "code first", "code starter", "code listed", "config early",
                              "config late", "template A", "template B", "Initialize"}));
    EXPECT_TRUE(project.GetContainer().IsStarted());
}

TEST(ProjectContext, InstallRunsOnce) {
    log::Capture log;
    Events events;
    TestRuntime rt;
    rt.ExpectError("ProjectContext: code installer 1 is null; skipped");
    auto& project = rt.Rt().Get<ProjectContext>();
    project.CodeInstallers().push_back(std::make_shared<CodeStep>(events, "only"));
    // Position 1 counting from zero, which is the index the error names. The null entry is skipped
    // and the installation carries on.
    project.CodeInstallers().push_back(nullptr);
    project.Install();
    // The second call logs a warning and runs nothing, so "code only" is recorded once.
    project.Install();
    EXPECT_EQ(events, (Events{"code only"}));
    EXPECT_TRUE(log.Contains(log::Level::Error, "code installer 1 is null"));
    EXPECT_TRUE(log.Contains(log::Level::Warning, "Install() was called again"));
}

TEST(ProjectContext, SceneContainersAreChildrenOfTheProjectContainer) {
    TestRuntime rt;
    auto& project = rt.Rt().Get<ProjectContext>();
    project.GetContainer().BindInstance<int>(3).WithId("Lives");
    // The scene container has no bindings of its own here, so both lookups below are answered by
    // its parent, including the one by id.
    auto scene = project.CreateSceneContainer();
    EXPECT_EQ(scene->Parent(), &project.GetContainer());
    EXPECT_EQ(*scene->Resolve<int>("Lives"), 3);
    EXPECT_EQ(scene->Resolve<Runtime>(), &rt.Rt());
}

TEST(ProjectContext, TheProjectContainerIsDisposedWhenTheRuntimeShutsDown) {
    Events events;
    {
        TestRuntime rt;
        auto& project = rt.Rt().Get<ProjectContext>();
        project.GetContainer().BindInstance(&events);
        project.CodeInstallers().push_back(std::make_shared<BindStarter>(events));
        project.Install();
        // Drops "code starter" and "Initialize". What remains is written when the runtime is
        // destroyed at the end of the block, while the vector outside still exists.
        events.clear();
    }
    EXPECT_EQ(events, (Events{"Dispose"}));
}

}  // namespace
}  // namespace engine
