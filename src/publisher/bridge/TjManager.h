#pragma once
// The bridge library's analytics manager (scene object "TjManager"): custom events, event values, level
// reports and payment reports, each a static call of the host's bridge class without a result.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "publisher/bridge/Singletons.h"

namespace Zv {

/// Event attributes, in the order added.
using TjAttributes = std::vector<std::pair<std::string, std::string>>;

class TjBase {
public:
    virtual ~TjBase() = default;
    virtual void init() {}
    virtual void TJCustomEvent(const std::string& eventId) {}
    virtual void TJCustomEvent(const std::string& eventId, const std::string& label) {}
    virtual void TJCustomEvent(const std::string& eventId, const TjAttributes* attributes) {}
    virtual void TJEventValue(const std::string& eventId, const TjAttributes* attributes, int duration) {}
    virtual void StartLevel(const std::string& level) {}
    virtual void FinishLevel(const std::string& level, const std::string& score) {}
    virtual void FailLevel(const std::string& level, const std::string& score) {}
    virtual void TJPay(double money, double coin, int source) {}
    virtual void TJPayAndBuy(double money, const std::string& item, int number, double price, int source) {}
    virtual void onPageStart(const std::string& sid) {}
    virtual void onPageEnd(const std::string& sid) {}
    virtual void ChargeResult(const std::string& tradeId) {}
};

class TjAndroid final : public TjBase {
public:
    explicit TjAndroid(engine::Runtime& runtime) : m_runtime(runtime) {}

    void TJCustomEvent(const std::string& eventId) override;
    void TJCustomEvent(const std::string& eventId, const std::string& label) override;
    void TJCustomEvent(const std::string& eventId, const TjAttributes* attributes) override;
    void TJEventValue(const std::string& eventId, const TjAttributes* attributes, int duration) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level, const std::string& score) override;
    void FailLevel(const std::string& level, const std::string& score) override;
    void TJPay(double money, double coin, int source) override;
    void TJPayAndBuy(double money, const std::string& item, int number, double price, int source) override;
    void onPageStart(const std::string& sid) override;
    void onPageEnd(const std::string& sid) override;
    void ChargeResult(const std::string& tradeId) override;

    /// The host's hash map of the attributes ("put" once per pair, in order); a null object for no map.
    static engine::HostArg DicToMap(const TjAttributes* attributes);

private:
    engine::Runtime& m_runtime;
};

/// The desktop platform: does nothing.
class TjPc final : public TjBase {};

class TjManager final : public Extend::MonoSingleton<TjManager, TjBase> {
public:
    static constexpr const char* kObjectName = "TjManager";

    static void Describe(engine::TypeBuilder<TjManager>& t);

    /// Makes the Android platform when there is none yet.
    void init() override;

    // The three custom-event forms drop the event silently without a platform.
    void TJCustomEvent(const std::string& eventId);
    void TJCustomEvent(const std::string& eventId, const std::string& label);
    void TJCustomEvent(const std::string& eventId, const TjAttributes& attributes);
    void TJEventValue(const std::string& eventId, const TjAttributes& attributes, int duration);
    void StartLevel(const std::string& level);
    void FinishLevel(const std::string& level, const std::string& score);
    void FailLevel(const std::string& level, const std::string& score);
    void TJPay(double money, double coin, int source);
    void TJPayAndBuy(double money, const std::string& item, int number, double price, int source);
    void onPageStart(const std::string& sid);
    void onPageEnd(const std::string& sid);
    void TJChargeResult(const std::string& tradeId);
};

}  // namespace Zv

namespace Zv::Extend {
template <>
struct AndroidPlatformOf<TjBase> {
    static constexpr const char* kPrefix = "Tj";
    static std::unique_ptr<TjBase> Create(engine::Runtime& runtime) { return std::make_unique<TjAndroid>(runtime); }
};
}  // namespace Zv::Extend
