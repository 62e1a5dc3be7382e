/*
 * Drives a component through init, load, show, hide and de-init, and calls the derived class's
 * hook at each step. The stage set before a hook decides under which key Subscribe files its
 * subscriptions, and so which later step frees them. A load is split in two: LoadAssets stores the
 * request and starts it, OnAssetsLoaded answers it, at once or frames later. InstallBindings
 * derives the component's container bindings from its registered class chain.
 */
#include "modules/base/BaseModule.h"

#include <vector>

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"

namespace Modules::Core::Modules::Scripts::Base {

using Korvo::Core::SubscriptionStage;

BaseModule::BaseModule() = default;
BaseModule::~BaseModule() = default;

void BaseModule::Describe(engine::TypeBuilder<BaseModule>& t) {
    t.Name("Modules.Core.Modules.Scripts.Base.BaseModule").Base<engine::Component>();
    t.InjectOptional(&BaseModule::m_signalBus);
    t.Init(&BaseModule::Init);
}

std::string BaseModule::SimpleName(const engine::TypeInfo& type) {
    std::string name = type.FullName();
    // Generic classes are named "Namespace.Class<Argument.Names>": the simple name stops before the arguments.
    const std::size_t open = name.find('<');
    // The cut has to come before the search for the dot: "A.Box<B.Item>" becomes "A.Box" and then
    // "Box", while the last dot of the full text would give "Item>".
    if (open != std::string::npos) name.resize(open);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string BaseModule::TypeName() const { return Type() ? SimpleName(*Type()) : std::string(); }

void BaseModule::Init() {
    m_stage = SubscriptionStage::Inactive;
    OnInit();
}

void BaseModule::LoadAssets(ArgsPtr args, LoadCallback callback) {
    // Two shows of one module in a frame both wait on its load; the later one must not drop the earlier's answer.
    if (!m_loadAnswered && m_loadCallback) m_waitingLoadCallbacks.push_back(std::move(m_loadCallback));
    m_loadCallback = std::move(callback);
    m_loadAnswered = false;
    if (!args) args = CreateDefaultArgs();
    m_baseArgs = std::move(args);
    m_loadingAssets.SetValue(true);
    // Comes last because the hook may answer at once, as Module does; OnAssetsLoaded then needs
    // the new callback, arguments and flag in place.
    OnLoadAssets();
}

void BaseModule::Show(std::function<void()> callback) {
    // Set before OnShow, so that what the hook subscribes without a key is freed by the next Hide.
    m_stage = SubscriptionStage::Show;
    m_showCallback = std::move(callback);
    OnShow();
    m_isShowed.SetValue(true);
}

void BaseModule::Hide() {
    m_isShowed.SetValue(false);
    // Show subscribers still receive the false set above, but nothing that OnHide changes
    // afterwards. The arguments go last, so OnHide can still read them.
    FreeSubscribers(SubscriptionStage::Show);
    OnHide();
    m_stage = SubscriptionStage::Inactive;
    m_baseArgs.reset();
}

void BaseModule::OnAssetsLoaded(bool result) {
    // Set before any callback runs: m_loadCallback keeps its value after the answer, and a
    // callback that calls LoadAssets would otherwise queue the answered request again.
    m_loadAnswered = true;
    // Copies: a callback may start another load on this component.
    std::vector<LoadCallback> waiting = std::move(m_waitingLoadCallbacks);
    m_waitingLoadCallbacks.clear();
    auto callback = m_loadCallback;
    for (auto& earlier : waiting)
        if (earlier) earlier(result, *this);
    if (callback) callback(result, *this);
}

void BaseModule::OnShowed() {
    if (m_showCallback) {
        // Runs a copy, because a callback that calls Show again replaces m_showCallback while it
        // is running.
        auto callback = m_showCallback;
        callback();
    }
}

void BaseModule::FreeSubscribers(SubscriptionStage key) {
    m_subscribers.FreeSubscribers(Korvo::Core::Utils::SubscriberKey(key));
}

void BaseModule::OnDestroy() {
    if (m_deInitDone) return;
    m_deInitDone = true;
    OnDeInit();
    FreeSubscribers(SubscriptionStage::Inactive);
    m_stage = SubscriptionStage::None;
}

void BaseModule::InstallBindings(engine::Container& container) {
    m_container = &container;
    const engine::TypeInfo& baseClass = BaseClass();
    const engine::TypeInfo* runtime = Type();
    if (!runtime) return;

    container.BindComponentAs(*this, baseClass);
    OnBindingBase({&baseClass, {}});
    // A component of the framework class itself has no classes in between to walk, so it gets its
    // interfaces here and no binding under a name.
    if (runtime == &baseClass) {
        for (const engine::TypeInfo* iface : baseClass.Interfaces()) {
            container.BindComponentAs(*this, *iface);
            OnBindingBaseInterfaces({iface, {}});
        }
        return;
    }
    const std::string id = TypeName();
    container.BindComponentAs(*this, baseClass, id);
    OnBindingBaseWithId({&baseClass, id});

    // The registered base of a class: the first Base<>() entry that is a component class.
    auto baseOf = [](const engine::TypeInfo* type) -> const engine::TypeInfo* {
        for (const engine::TypeInfo* b : type->Bases())
            if (b->IsA(engine::TypeOf<engine::Component>())) return b;
        return nullptr;
    };
    const engine::TypeInfo* t = runtime;
    // Walks from the run-time class up to the framework class, which is bound already. For Leaf :
    // Middle : AbstractPart : Module it binds Leaf with `own` true, then Middle with `own` false,
    // skips AbstractPart and stops at Module.
    while (t && t != &baseClass) {
        const bool own = t == runtime;
        container.BindComponentAs(*this, *t, {}, own);
        OnBindingInherited({t, {}});
        t = baseOf(t);
        // Abstract classes between the run-time class and the framework class get no binding.
        while (t && t != &baseClass && !t->CanCreate()) t = baseOf(t);
    }
}

}  // namespace Modules::Core::Modules::Scripts::Base
