#pragma once
// The base of every component of a feature module (the module itself, its view, its UI): one lifecycle
// (init, load assets, show, hide, de-init), subscriptions grouped by stage, and the rule that binds the
// component into its module's container.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "framework/ui/SubscriptionStage.h"
#include "framework/utils/SubscribersContainer.h"

namespace engine {
class Container;
class SignalBus;
}  // namespace engine

namespace Modules::Core::Modules::Scripts::Base {

/// One binding made by InstallBindings, as the binding hooks see it.
struct ModuleBinding {
    const engine::TypeInfo* contract = nullptr;
    std::string id;
};

class BaseModule : public engine::Component {
public:
    /// The base of every module argument record.
    class AbstractArgs {
    public:
        virtual ~AbstractArgs() = default;
        static void Describe(engine::TypeBuilder<AbstractArgs>& t) {
            t.Name("Modules.Core.Modules.Scripts.Base.BaseModule.AbstractArgs");
        }
    };
    using ArgsPtr = std::shared_ptr<AbstractArgs>;
    using LoadCallback = std::function<void(bool result, BaseModule& module)>;

    ~BaseModule() override;

    /// None before init and after destruction, Inactive after init and after each hide, Show while shown.
    Korvo::Core::SubscriptionStage CurrentSubscriptionStage() const { return m_stage; }
    /// The arguments of the current load and show; null before the first load and after each hide.
    const ArgsPtr& BaseArgs() const { return m_baseArgs; }
    /// True from the first load request on, for the life of the component.
    engine::ReactiveProperty<bool>& LoadingAssets() { return m_loadingAssets; }
    /// True exactly while the component is shown.
    engine::ReactiveProperty<bool>& IsShowed() { return m_isShowed; }
    Korvo::Core::Utils::SubscribersContainer& SubscribersContainer() { return m_subscribers; }
    /// The module container the component was installed into; null before InstallBindings.
    engine::Container* Container() const { return m_container; }
    /// The simple name of the run-time class ("CustomGameCoreModule"); for a module its module name.
    std::string TypeName() const;
    /// Expires when the component's memory is freed (later than its death, which happens at Destroy): lets a
    /// registry tell a destroyed component it may still read from one that is gone.
    std::weak_ptr<const void> MemoryToken() const { return m_memoryToken; }

    /// Run by the container once the injected members are set: stage Inactive, then OnInit.
    void Init();
    /// Stores the callback and the arguments (the class's defaults when null), sets LoadingAssets, OnLoadAssets.
    /// The callback of an earlier request that is still unanswered is kept and answered with this one.
    void LoadAssets(ArgsPtr args, LoadCallback callback);
    /// Stage Show, OnShow, then IsShowed true (subscribers see the change after the component's own hook).
    void Show(std::function<void()> callback);
    /// IsShowed false, the Show subscriptions freed, OnHide, stage Inactive, arguments cleared.
    void Hide();
    /// Answers the pending load requests, the earliest first (a null callback is skipped).
    void OnAssetsLoaded(bool result);
    /// Runs the show callback when there is one.
    void OnShowed();

    /// Subscribes under the key of the current stage; a reactive property delivers its value at once.
    template <class S, class F>
    void Subscribe(const S& source, F&& callback) {
        m_subscribers.Subscribe(source, std::forward<F>(callback), Korvo::Core::Utils::SubscriberKey(m_stage));
    }
    template <class S, class F>
    void Subscribe(const S& source, F&& callback, Korvo::Core::SubscriptionStage key) {
        m_subscribers.Subscribe(source, std::forward<F>(callback), Korvo::Core::Utils::SubscriberKey(key));
    }
    void FreeSubscribers() { FreeSubscribers(m_stage); }
    void FreeSubscribers(Korvo::Core::SubscriptionStage key);

    /// Binds the component into `container`: as its framework class, as that class under TypeName, and as
    /// its own class with its interfaces and each concrete class between it and the framework class.
    void InstallBindings(engine::Container& container);

    /// The framework class the component is registered under (Module, ModuleViewBase, DependedUiBase).
    virtual const engine::TypeInfo& BaseClass() const = 0;

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<BaseModule>& t);

protected:
    BaseModule();

    virtual void OnInit() {}
    virtual void OnDeInit() {}
    virtual ArgsPtr CreateDefaultArgs() { return nullptr; }
    virtual void OnLoadAssets() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnBindingBase(const ModuleBinding& binding) { OnAnyBindingBase(binding); }
    virtual void OnBindingBaseInterfaces(const ModuleBinding& binding) { OnAnyBindingBase(binding); }
    virtual void OnBindingBaseWithId(const ModuleBinding& binding) { OnAnyBindingBase(binding); }
    virtual void OnAnyBindingBase(const ModuleBinding&) {}
    virtual void OnBindingInherited(const ModuleBinding& binding) = 0;

    LoadCallback m_loadCallback;
    std::function<void()> m_showCallback;
    engine::SignalBus* m_signalBus = nullptr;

public:
    /// The simple class name of a registered class.
    static std::string SimpleName(const engine::TypeInfo& type);

private:
    Korvo::Core::SubscriptionStage m_stage = Korvo::Core::SubscriptionStage::None;
    ArgsPtr m_baseArgs;
    engine::ReactiveProperty<bool> m_loadingAssets{false};
    engine::ReactiveProperty<bool> m_isShowed{false};
    // Requests made before m_loadCallback's and not answered yet (a second show while the first still loads).
    std::vector<LoadCallback> m_waitingLoadCallbacks;
    bool m_loadAnswered = true;
    Korvo::Core::Utils::SubscribersContainer m_subscribers;
    engine::Container* m_container = nullptr;
    bool m_deInitDone = false;
    std::shared_ptr<const void> m_memoryToken = std::make_shared<int>(0);
};

}  // namespace Modules::Core::Modules::Scripts::Base
