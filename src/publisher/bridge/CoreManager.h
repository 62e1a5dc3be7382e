#pragma once
// The bridge library's core, pay and tool managers (scene objects "CoreManager", "PayManager",
// "ToolManager"): the host's configuration value and pages, its exit dialog and more-games page, and the
// ending of the app. Each forwards to its Android platform, a static call of the host's bridge class.
#include <functional>
#include <memory>
#include <string>

#include "publisher/bridge/Singletons.h"

namespace Zv {

class CoreBase {
public:
    virtual ~CoreBase() = default;
    virtual void init() {}
    virtual void InitGameConfig(int value) {}
    virtual std::string GetConfigValue(const std::string& key) { return {}; }
    virtual void OpenPrivacyPolicy() {}
    virtual void OpenUserAgreementByWeb() {}
};

class CoreAndroid final : public CoreBase {
public:
    explicit CoreAndroid(engine::Runtime& runtime) : m_runtime(runtime) {}
    void InitGameConfig(int value) override;
    std::string GetConfigValue(const std::string& key) override;
    void OpenPrivacyPolicy() override;
    void OpenUserAgreementByWeb() override;

private:
    engine::Runtime& m_runtime;
};

class CoreManager final : public Extend::MonoSingleton<CoreManager, CoreBase> {
public:
    static constexpr const char* kObjectName = "CoreManager";
    /// Gets whether the host's configuration arrived.
    using GameConfigCallback = std::function<void(bool ok)>;

    static void Describe(engine::TypeBuilder<CoreManager>& t);
    void init() override {}

    void InitGameConfig(int value);
    std::string GetConfigValue(const std::string& key);
    void OpenPrivacyPolicy();
    void OpenUserAgreementByWeb();
    void SetOnNewConfigFectched(GameConfigCallback callback) { getGameConfigCallFun = std::move(callback); }

    /// Host message: ok = (payload is "0"); runs the stored callback once and clears it.
    void GetGameConfigCallBack(const std::string& param);

    GameConfigCallback getGameConfigCallFun;
};

class PayBase {
public:
    virtual ~PayBase() = default;
    virtual void init() {}
    virtual bool IsSupportExit() { return false; }
    virtual void OpenExitGame() {}
    virtual bool IsMoreGameBtn() { return false; }
    virtual void OpenMoreGame() {}
};

class PayAndroid final : public PayBase {
public:
    explicit PayAndroid(engine::Runtime& runtime) : m_runtime(runtime) {}
    bool IsSupportExit() override;
    void OpenExitGame() override;
    bool IsMoreGameBtn() override;
    void OpenMoreGame() override;

private:
    engine::Runtime& m_runtime;
};

class PayManager final : public Extend::MonoSingleton<PayManager, PayBase> {
public:
    static constexpr const char* kObjectName = "PayManager";
    static void Describe(engine::TypeBuilder<PayManager>& t);
    void init() override {}

    bool IsSupportExit();
    void OpenExitGame();
    /// The settings panel shows its more-games button only when true.
    bool IsMoreGameBtn();
    void OpenMoreGame();
};

class ToolBase {
public:
    virtual ~ToolBase() = default;
    virtual void init() {}
    virtual void ApplicationExit() {}
};

class ToolAndroid final : public ToolBase {
public:
    explicit ToolAndroid(engine::Runtime& runtime) : m_runtime(runtime) {}
    void ApplicationExit() override;

private:
    engine::Runtime& m_runtime;
};

class ToolManager final : public Extend::MonoSingleton<ToolManager, ToolBase> {
public:
    static constexpr const char* kObjectName = "ToolManager";
    static void Describe(engine::TypeBuilder<ToolManager>& t);
    void init() override {}

    void ApplicationExit();
};

}  // namespace Zv

namespace Zv::Extend {
template <>
struct AndroidPlatformOf<CoreBase> {
    static constexpr const char* kPrefix = "Core";
    static std::unique_ptr<CoreBase> Create(engine::Runtime& runtime) { return std::make_unique<CoreAndroid>(runtime); }
};
template <>
struct AndroidPlatformOf<PayBase> {
    static constexpr const char* kPrefix = "Pay";
    static std::unique_ptr<PayBase> Create(engine::Runtime& runtime) { return std::make_unique<PayAndroid>(runtime); }
};
template <>
struct AndroidPlatformOf<ToolBase> {
    static constexpr const char* kPrefix = "Tool";
    static std::unique_ptr<ToolBase> Create(engine::Runtime& runtime) { return std::make_unique<ToolAndroid>(runtime); }
};
}  // namespace Zv::Extend
