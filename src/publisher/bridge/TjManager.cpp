/*
 * Reports game events, level progress, payments and page visits to the host. A call on TjManager
 * checks that a platform object exists and hands the arguments on; TjAndroid packs them, in a
 * fixed order, into a named AndroidBridge call. Nothing is returned, so a report is lost without
 * notice to the caller when either the platform object or the bridge is absent.
 */
#include "publisher/bridge/TjManager.h"

#include "publisher/bridge/AndroidBridge.h"

namespace Zv {

// A null pointer becomes a monostate argument, while an empty table becomes an empty HostMap, so
// the two stay distinct in the argument list.
engine::HostArg TjAndroid::DicToMap(const TjAttributes* attributes) {
    if (!attributes) return std::monostate{};
    return engine::HostMap(attributes->begin(), attributes->end());
}

// The three overloads share one host name, and only the argument list tells them apart: the id
// alone, the id with a text, or the id with a map.
void TjAndroid::TJCustomEvent(const std::string& eventId) { AndroidBridge::Call(m_runtime, "TJCustomEvent", {eventId}); }

void TjAndroid::TJCustomEvent(const std::string& eventId, const std::string& label) {
    AndroidBridge::Call(m_runtime, "TJCustomEvent", {eventId, label});
}

void TjAndroid::TJCustomEvent(const std::string& eventId, const TjAttributes* attributes) {
    AndroidBridge::Call(m_runtime, "TJCustomEvent", {eventId, DicToMap(attributes)});
}

void TjAndroid::TJEventValue(const std::string& eventId, const TjAttributes* attributes, int duration) {
    AndroidBridge::Call(m_runtime, "TJEventValue", {eventId, DicToMap(attributes), duration});
}

void TjAndroid::StartLevel(const std::string& level) { AndroidBridge::Call(m_runtime, "startLevel", {level}); }

void TjAndroid::FinishLevel(const std::string& level, const std::string& score) {
    AndroidBridge::Call(m_runtime, "finishLevel", {level, score});
}

void TjAndroid::FailLevel(const std::string& level, const std::string& score) {
    AndroidBridge::Call(m_runtime, "failLevel", {level, score});
}

// Position alone separates money from coin: both are doubles, so swapping them would compile
// without complaint.
void TjAndroid::TJPay(double money, double coin, int source) {
    AndroidBridge::Call(m_runtime, "TJPay", {money, coin, source});
}

void TjAndroid::TJPayAndBuy(double money, const std::string& item, int number, double price, int source) {
    AndroidBridge::Call(m_runtime, "TJPayAndBuy", {money, item, number, price, source});
}

void TjAndroid::onPageStart(const std::string& sid) { AndroidBridge::Call(m_runtime, "onPageStart", {sid}); }

void TjAndroid::onPageEnd(const std::string& sid) { AndroidBridge::Call(m_runtime, "onPageEnd", {sid}); }

// The host name matches the manager's TJChargeResult, not this method's own name.
void TjAndroid::ChargeResult(const std::string& tradeId) { AndroidBridge::Call(m_runtime, "TJChargeResult", {tradeId}); }

void TjManager::Describe(engine::TypeBuilder<TjManager>& t) { t.Name("Zv.TjManager").Base<engine::Component>(); }

// Fills in the platform object only when there is none. Without the guard, a repeated init would
// replace the existing object and run its init again.
void TjManager::init() {
    if (mInterface) return;
    mInterface = std::make_unique<TjAndroid>(Rt());
    mInterface->init();
}

void TjManager::TJCustomEvent(const std::string& eventId) {
    if (mInterface) mInterface->TJCustomEvent(eventId);
}

void TjManager::TJCustomEvent(const std::string& eventId, const std::string& label) {
    if (mInterface) mInterface->TJCustomEvent(eventId, label);
}

// Attributes come by reference, so the null case of DicToMap does not arise from here. The pointer
// serves only for building the HostMap during the call, and the caller keeps the table.
void TjManager::TJCustomEvent(const std::string& eventId, const TjAttributes& attributes) {
    if (mInterface) mInterface->TJCustomEvent(eventId, &attributes);
}

void TjManager::TJEventValue(const std::string& eventId, const TjAttributes& attributes, int duration) {
    if (mInterface) mInterface->TJEventValue(eventId, &attributes, duration);
}

void TjManager::StartLevel(const std::string& level) {
    if (mInterface) mInterface->StartLevel(level);
}

// No record of the started level is kept, so a finish or a failure is forwarded even when no
// StartLevel came before it.
void TjManager::FinishLevel(const std::string& level, const std::string& score) {
    if (mInterface) mInterface->FinishLevel(level, score);
}

void TjManager::FailLevel(const std::string& level, const std::string& score) {
    if (mInterface) mInterface->FailLevel(level, score);
}

void TjManager::TJPay(double money, double coin, int source) {
    if (mInterface) mInterface->TJPay(money, coin, source);
}

void TjManager::TJPayAndBuy(double money, const std::string& item, int number, double price, int source) {
    if (mInterface) mInterface->TJPayAndBuy(money, item, number, price, source);
}

// Starts and ends are forwarded independently; pairing them with the same sid is left to the
// caller.
void TjManager::onPageStart(const std::string& sid) {
    if (mInterface) mInterface->onPageStart(sid);
}

void TjManager::onPageEnd(const std::string& sid) {
    if (mInterface) mInterface->onPageEnd(sid);
}

void TjManager::TJChargeResult(const std::string& tradeId) {
    if (mInterface) mInterface->ChargeResult(tradeId);
}

}  // namespace Zv
