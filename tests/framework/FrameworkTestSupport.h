#pragma once
// The framework's services of a test runtime: bound in its project container on first use, then resolved.
#include <memory>

#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/testing/TestRuntime.h"
#include "framework/FrameworkServices.h"

namespace framework_test {

/// The project container of `rt`, with the framework's services bound.
inline engine::Container& Project(engine::TestRuntime& rt) {
    engine::Container& project = rt.Rt().Get<engine::ProjectContext>().GetContainer();
    Korvo::Core::BindFrameworkServices(project);
    return project;
}

/// A container under the project container of `rt`, through which the engine's and the framework's services
/// resolve; the caller owns it (and drops it before `rt`).
inline std::unique_ptr<engine::Container> ProjectChild(engine::TestRuntime& rt) {
    return Project(rt).CreateSubContainer();
}

/// The project's service T (one of BindFrameworkServices' or an engine service).
template <class T>
T& Service(engine::TestRuntime& rt) {
    return *Project(rt).Resolve<T>();
}

}  // namespace framework_test
