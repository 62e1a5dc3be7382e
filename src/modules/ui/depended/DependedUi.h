#pragma once
// A module's UI (it loads the module's start panel while the module loads, shows it while the module is
// shown) and a module's view, with the panel data and panel bases that hand the module and its arguments to
// module panels.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelData.h"
#include "modules/base/Module.h"
#include "modules/references/ModuleReferences.h"

namespace Modules::Core::Modules::Scripts::UI {

/// The base of every module UI; registered under DependedUiBase.
class DependedUiBase : public Base::BaseModule {
public:
    const engine::TypeInfo& BaseClass() const override;
    const References::PanelAssetReference& StartPanelRef() const { return m_startPanelRef; }
    /// Answers a load request of the followed module after the UI's first load (the UI loads once per life):
    /// at once when the start panel is loaded, by loading it again when its last load failed; a load still in
    /// progress answers when it ends.
    void AnswerLoadAgain();

    static void Describe(engine::TypeBuilder<DependedUiBase>& t);

protected:
    DependedUiBase() = default;

    virtual void OnUILoaded(bool) {}
    virtual void OnUIShowed() {}
    /// The data the start panel is shown with; an empty record unless the UI makes its own.
    virtual Korvo::Core::UI::UIPanelDataPtr CreatePanelData();

    void OnLoadAssets() override;
    void OnShow() override;
    void OnHide() override;
    void OnBindingInherited(const Base::ModuleBinding&) override {}
    /// Shows or hides this UI when the followed module's show flag moved away from the UI's own.
    void FollowShown(bool shown);

    engine::Handle<Korvo::Core::UI::UIManager> UiManager;

private:
    enum class StartPanelState { NotLoaded, Loading, Loaded, Failed };

    bool StartPanelValid() const { return m_startPanelRef.IsValid(); }

    References::PanelAssetReference m_startPanelRef;
    StartPanelState m_startPanelState = StartPanelState::NotLoaded;
};

/// A UI that follows T (a module or a view) under its framework base TBase.
template <class T, class TBase>
class DependedUi : public DependedUiBase {
public:
    T* DependObject() const { return m_dependObject.Get(); }

    static void Describe(engine::TypeBuilder<DependedUi<T, TBase>>& t) {
        t.Name("Modules.Core.Modules.Scripts.UI.DependedUi<" + engine::TypeOf<T>().FullName() + "," +
               engine::TypeOf<TBase>().FullName() + ">")
            .template Base<DependedUiBase>();
        t.Inject(&DependedUi::m_dependObject);
    }

protected:
    DependedUi() = default;
    void OnAnyBindingBase(const Base::ModuleBinding&) override {}
    void OnBindingInherited(const Base::ModuleBinding&) override {}

private:
    engine::Handle<T> m_dependObject;
};

/// The current arguments of a module with arguments; null without a module.
template <class M>
auto ArgsOf(const M* module) -> std::decay_t<decltype(module->Args())> {
    if (!module) return nullptr;
    return module->Args();
}

/// The panel data of a module's start panel: the module.
class ModuleUiPanelData : public Korvo::Core::UI::UIPanelData {
public:
    explicit ModuleUiPanelData(Base::Module* module) : m_module(module) {}
    Base::Module* ModuleBase() const { return m_module.Get(); }

    static void Describe(engine::TypeBuilder<ModuleUiPanelData>& t) {
        t.Name("Modules.Core.Modules.Scripts.UI.ModuleUiPanelData").Base<Korvo::Core::UI::UIPanelData>();
    }

private:
    engine::Handle<Base::Module> m_module;
};

/// The typed form (ModuleUiPanelData<T>).
template <class T>
class ModuleUiPanelDataOf : public ModuleUiPanelData {
public:
    explicit ModuleUiPanelDataOf(T* module) : ModuleUiPanelData(module), m_typed(module) {}
    /// Null once the module is gone.
    T* Module() const { return m_typed.Get(); }

private:
    engine::Handle<T> m_typed;
};

/// The module and its arguments of the current show (read when asked, not copied).
template <class T, class TArgs>
class ModuleWithArgsUiPanelData : public ModuleUiPanelDataOf<T> {
public:
    using ModuleUiPanelDataOf<T>::ModuleUiPanelDataOf;
    std::shared_ptr<TArgs> Args() const {
        return ArgsOf(this->Module());
    }
};

/// The UI of a module of class T: loads the start panel when the module loads, shows and hides it with the
/// module, and marks the module dependent so the module's load and show end when the panel's do.
template <class T>
class ModuleUi : public DependedUi<T, Base::Module> {
public:
    T* Module() const { return this->DependObject(); }

    static void Describe(engine::TypeBuilder<ModuleUi<T>>& t) {
        t.Name("Modules.Core.Modules.Scripts.UI.ModuleUi<" + engine::TypeOf<T>().FullName() + ">")
            .template Base<DependedUi<T, Base::Module>>();
    }

protected:
    void OnInit() override {
        DependedUi<T, Base::Module>::OnInit();
        T* module = Module();
        if (!module) return;
        this->Subscribe(module->LoadingAssets(), [this](bool loading) { OnLoading(loading); });
        this->Subscribe(module->IsShowed(), [this](bool shown) { this->FollowShown(shown); });
        module->Dependent = true;
    }
    void OnUILoaded(bool result) override {
        DependedUi<T, Base::Module>::OnUILoaded(result);
        if (T* module = Module()) module->OnAssetsLoaded(result);
    }
    void OnUIShowed() override {
        DependedUi<T, Base::Module>::OnUIShowed();
        if (T* module = Module()) module->OnShowed();
    }
    Korvo::Core::UI::UIPanelDataPtr CreatePanelData() override {
        return std::make_shared<ModuleUiPanelDataOf<T>>(Module());
    }

private:
    void OnLoading(bool loading) {
        if (loading && !this->LoadingAssets().Value()) this->LoadAssets(nullptr, nullptr);
    }
};

/// The UI of a module with arguments: its panel data also gives the module's current arguments.
template <class T, class TArgs>
class ModuleUiWithArgs : public ModuleUi<T> {
public:
    std::shared_ptr<TArgs> Args() const {
        return ArgsOf(this->Module());
    }

    static void Describe(engine::TypeBuilder<ModuleUiWithArgs<T, TArgs>>& t) {
        t.Name("Modules.Core.Modules.Scripts.UI.ModuleUiWithArgs<" + engine::TypeOf<T>().FullName() + "," +
               engine::TypeOf<TArgs>().FullName() + ">")
            .template Base<ModuleUi<T>>();
    }

protected:
    Korvo::Core::UI::UIPanelDataPtr CreatePanelData() override {
        return std::make_shared<ModuleWithArgsUiPanelData<T, TArgs>>(this->Module());
    }
};

/// The base of every module view; registered under ModuleViewBase.
class ModuleViewBase : public Base::BaseModule {
public:
    const engine::TypeInfo& BaseClass() const override;
    Base::Module* BaseModuleOfView() const { return m_baseModule.Get(); }

    static void Describe(engine::TypeBuilder<ModuleViewBase>& t);

protected:
    ModuleViewBase() = default;
    void OnAnyBindingBase(const Base::ModuleBinding&) override {}
    void OnBindingInherited(const Base::ModuleBinding&) override {}

private:
    engine::Handle<Base::Module> m_baseModule;
};

template <class T>
class ModuleView : public ModuleViewBase {
public:
    T* Module() const { return m_module.Get(); }

    static void Describe(engine::TypeBuilder<ModuleView<T>>& t) {
        t.Name("Modules.Core.Modules.Scripts.UI.ModuleView<" + engine::TypeOf<T>().FullName() + ">")
            .template Base<ModuleViewBase>();
        t.Inject(&ModuleView::m_module);
    }

protected:
    ModuleView() = default;

private:
    engine::Handle<T> m_module;
};

template <class T, class TArgs>
class ModuleViewWithArgs : public ModuleView<T> {
public:
    std::shared_ptr<TArgs> Args() const {
        return ArgsOf(this->Module());
    }

    static void Describe(engine::TypeBuilder<ModuleViewWithArgs<T, TArgs>>& t) {
        t.Name("Modules.Core.Modules.Scripts.UI.ModuleViewWithArgs<" + engine::TypeOf<T>().FullName() + "," +
               engine::TypeOf<TArgs>().FullName() + ">")
            .template Base<ModuleView<T>>();
    }

protected:
    ModuleViewWithArgs() = default;
};

/// The UI of a view T of module TModule: follows only the module's show flag, so its start panel loads when
/// it is shown.
template <class T, class TModule>
class ViewUi : public DependedUi<T, ModuleViewBase> {
public:
    T* View() const { return this->DependObject(); }
    /// The view's module, injected from the module's container itself (the view may be injected after this).
    TModule* Module() const { return m_module.Get(); }

    static void Describe(engine::TypeBuilder<ViewUi<T, TModule>>& t) {
        t.Name("Modules.Core.Modules.Scripts.UI.ViewUi<" + engine::TypeOf<T>().FullName() + "," +
               engine::TypeOf<TModule>().FullName() + ">")
            .template Base<DependedUi<T, ModuleViewBase>>();
        t.Inject(&ViewUi::m_module);
    }

protected:
    void OnInit() override {
        DependedUi<T, ModuleViewBase>::OnInit();
        TModule* module = Module();
        if (!module) return;
        this->Subscribe(module->IsShowed(), [this](bool shown) { this->FollowShown(shown); });
    }

private:
    engine::Handle<TModule> m_module;
};

template <class T, class TModule, class TArgs>
class ViewUiWithArgs : public ViewUi<T, TModule> {
public:
    std::shared_ptr<TArgs> Args() const {
        return ArgsOf(this->Module());
    }

    static void Describe(engine::TypeBuilder<ViewUiWithArgs<T, TModule, TArgs>>& t) {
        t.Name("Modules.Core.Modules.Scripts.UI.ViewUiWithArgs<" + engine::TypeOf<T>().FullName() + "," +
               engine::TypeOf<TModule>().FullName() + "," + engine::TypeOf<TArgs>().FullName() + ">")
            .template Base<ViewUi<T, TModule>>();
    }
};

/// A panel of a module screen: reads the module from its data.
template <class TData, class TModule>
class ModuleUiPanel : public Korvo::Core::UI::UiPanel<TData> {
public:
    TModule* Module() const {
        const auto& data = this->Data();
        return data ? data->Module() : nullptr;
    }
};

/// A panel over a module's arguments: reads them from its data (the arguments of the show in progress).
template <class TData, class TModule, class TArgs>
class UiPanelWithArgs : public ModuleUiPanel<TData, TModule> {
public:
    std::shared_ptr<TArgs> Args() const {
        const auto& data = this->Data();
        return data ? data->Args() : nullptr;
    }
};

/// The one-argument forms: ModuleUiPanel<TModule> and UiPanelWithArgs<TModule, TArgs>.
template <class TModule>
using ModuleUiPanelOf = ModuleUiPanel<ModuleUiPanelDataOf<TModule>, TModule>;
template <class TModule, class TArgs>
using UiPanelWithArgsOf = UiPanelWithArgs<ModuleWithArgsUiPanelData<TModule, TArgs>, TModule, TArgs>;

}  // namespace Modules::Core::Modules::Scripts::UI
