/*
 * Switches an optional camera and environment on and off with the shown state. Unless Dependent is
 * set, it also answers loading and showing itself, inside the calls that start them.
 */
#include "modules/base/Module.h"

#include <typeinfo>

#include "engine/core/TypeRegistry.h"

namespace Modules::Core::Modules::Scripts::Base {

Module::Module() = default;
Module::~Module() = default;

void Module::Describe(engine::TypeBuilder<Module>& t) {
    t.Name("Modules.Core.Modules.Scripts.Base.Module").Base<BaseModule>();
    t.Field("_camera", &Module::_camera);
    t.Field("_environment", &Module::_environment);
    t.InjectOptional(&Module::m_context);
}

const engine::TypeInfo& Module::BaseClass() const { return engine::TypeOf<Module>(); }

void Module::ApplyShowState(bool shown) {
    if (auto* camera = _camera.Get()) camera->SetEnabled(shown);
    if (auto* environment = _environment.Get()) environment->SetActive(shown);
}

// IsShowed is false until the first Show, so a camera or environment saved as switched on goes off
// here.
void Module::OnInit() { ApplyShowState(IsShowed().Value()); }

void Module::OnLoadAssets() {
    if (Dependent) return;  // the UI answers when its start panel has loaded
    OnAssetsLoaded(true);
}

void Module::OnShow() {
    ApplyShowState(true);
    // The show callback runs with the camera and environment already on, but before
    // BaseModule::Show sets IsShowed to true.
    if (!Dependent) OnShowed();
}

void Module::OnHide() { ApplyShowState(false); }

namespace detail {
std::string InvalidCastText(const BaseModule::AbstractArgs& args, const engine::TypeInfo& wanted) {
    // typeid on the reference gives the run-time class of the arguments, not AbstractArgs; how its
    // name is spelled depends on the compiler.
    return std::string("Unable to cast object of type '") + typeid(args).name() + "' to type '" + wanted.FullName() +
           "'.";
}
}  // namespace detail

}  // namespace Modules::Core::Modules::Scripts::Base
