#pragma once
// The module component (one per feature module), its typed-arguments form, and the show validators that a
// module's config may name.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Handle.h"
#include "engine/di/TemplateContext.h"
#include "engine/scene/SceneObject.h"
#include "modules/base/BaseModule.h"

namespace Modules::Core::Modules::Scripts::Base {

class Module : public BaseModule {
public:
    Module();
    ~Module() override;

    /// Set by the module's UI: the end of loading and of showing is then left to the UI.
    bool Dependent = false;

    /// The template context that owns the module's container (a template module); null for a scene module.
    engine::TemplateContext* Context() const { return m_context.Get(); }

    const engine::TypeInfo& BaseClass() const override;

    static void Describe(engine::TypeBuilder<Module>& t);

protected:
    void OnInit() override;
    void OnLoadAssets() override;
    void OnShow() override;
    void OnHide() override;
    void OnBindingInherited(const ModuleBinding&) override {}

private:
    void ApplyShowState(bool shown);

    engine::Handle<engine::TemplateContext> m_context;  // injected (optional)
    engine::Handle<engine::Component> _camera;         ///< optional; enabled exactly while shown
    engine::Handle<engine::SceneObject> _environment;  ///< optional; active exactly while shown
};

/// Thrown when a module or a validator is handed arguments of another class.
class InvalidArgsCast : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
std::string InvalidCastText(const BaseModule::AbstractArgs& args, const engine::TypeInfo& wanted);

/// `args` as a T; null stays null, arguments of another class throw InvalidArgsCast.
template <class T>
std::shared_ptr<T> CastArgs(const BaseModule::ArgsPtr& args) {
    if (!args) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(args);
    if (!typed) throw InvalidArgsCast(InvalidCastText(*args, engine::TypeOf<T>()));
    return typed;
}
}  // namespace detail

/// A module with arguments of class T (derived from BaseModule::AbstractArgs).
template <class T>
class ModuleWithArgs : public Module {
public:
    /// The typed arguments while shown; null when hidden.
    const std::shared_ptr<T>& Args() const { return m_args; }

    static void Describe(engine::TypeBuilder<ModuleWithArgs<T>>& t) {
        t.Name("Modules.Core.Modules.Scripts.Base.ModuleWithArgs<" + engine::TypeOf<T>().FullName() + ">")
            .template Base<Module>();
    }

protected:
    /// The arguments of a show without arguments; null unless the class makes some.
    virtual std::shared_ptr<T> CreateDefaultModuleArgs() { return nullptr; }

    ArgsPtr CreateDefaultArgs() override { return CreateDefaultModuleArgs(); }
    void OnShow() override {
        Module::OnShow();
        m_args = detail::CastArgs<T>(BaseArgs());
    }
    void OnHide() override {
        m_args.reset();
        Module::OnHide();
    }

private:
    std::shared_ptr<T> m_args;
};

/// Decides whether a module may be shown with given arguments (a configuration asset).
class ModuleShowValidator {
public:
    virtual ~ModuleShowValidator() = default;
    virtual bool CanShow(const BaseModule::ArgsPtr& args) = 0;

    static void Describe(engine::TypeBuilder<ModuleShowValidator>& t) {
        t.Name("Modules.Core.Modules.Scripts.Base.ModuleShowValidator");
    }
};

/// A validator over arguments of class T; null arguments reach CanShowArgs as null.
template <class T>
class ModuleShowValidatorArgs : public ModuleShowValidator {
public:
    bool CanShow(const BaseModule::ArgsPtr& args) override { return CanShowArgs(detail::CastArgs<T>(args)); }
    virtual bool CanShowArgs(const std::shared_ptr<T>& args) = 0;

    static void Describe(engine::TypeBuilder<ModuleShowValidatorArgs<T>>& t) {
        t.Name("Modules.Core.Modules.Scripts.Base.ModuleShowValidatorArgs<" + engine::TypeOf<T>().FullName() + ">")
            .template Base<ModuleShowValidator>();
    }
};

}  // namespace Modules::Core::Modules::Scripts::Base
