/*
 * Turns each ad request into one named call through AndroidBridge, with the arguments packed in
 * the order the host receives them. Requests without a result are dropped when no bridge could be
 * made; queries then answer false, 0 or an empty string. The desktop class makes no host call and
 * only writes a flag kept per runtime.
 */
#include "publisher/bridge/ADPlatform.h"

#include "publisher/bridge/AndroidBridge.h"

namespace Zv {

void ADAndroid::OpenAd(const std::string& adName) { AndroidBridge::Call(m_runtime, "openAd", {adName}); }

void ADAndroid::OpenAd(const std::string& adName, int width, int height, int x, int y) {
    AndroidBridge::Call(m_runtime, "openYsAd", {adName, width, height, x, y});
}

// Uses the same host method as the framed OpenAd, told apart by a sixth argument of 1; size comes
// before position in both.
void ADAndroid::OpenYsAd(const std::string& adName, int width, int height, int x, int y) {
    AndroidBridge::Call(m_runtime, "openYsAd", {adName, width, height, x, y, 1});
}

void ADAndroid::CloseAd(const std::string& adName) { AndroidBridge::Call(m_runtime, "closeAd", {adName}); }

// False without a bridge, although ADBase answers true by default.
bool ADAndroid::IsAdReady(const std::string& adName) {
    return AndroidBridge::Call<bool>(m_runtime, "isAdReady", {adName});
}

bool ADAndroid::IsAdBeOpenInLevel(const std::string& adName, int level) {
    return AndroidBridge::Call<bool>(m_runtime, "isAdBeOpenInLevel", {adName, level});
}

std::string ADAndroid::GetAdPositionParam(const std::string& adName, const std::string& param) {
    return AndroidBridge::Call<std::string>(m_runtime, "getAdPositionParam", {adName, param});
}

bool ADAndroid::IsAdTypeExist(const std::string& adType) {
    return AndroidBridge::Call<bool>(m_runtime, "isAdTypeExist", {adType});
}

int ADAndroid::GetVideoLimitOpenNum() { return AndroidBridge::Call<int>(m_runtime, "getVideoLimitOpenNum"); }

std::string ADAndroid::GetNativeData(const std::string& posName) {
    return AndroidBridge::Call<std::string>(m_runtime, "getNativeData", {posName});
}

void ADAndroid::ShowMsgAD(const std::string& posName, const std::string& rectInfo) {
    AndroidBridge::Call(m_runtime, "showMsgAD", {posName, rectInfo});
}

void ADAndroid::CloseMSGAD(const std::string& posName) { AndroidBridge::Call(m_runtime, "closeMSGAD", {posName}); }

void ADAndroid::SetHideAdFlag(bool isHide) { AndroidBridge::Call(m_runtime, "setHideAdFlag", {isHide ? 1 : 0}); }

// The flag crosses as an int, as SetHideAdFlag sends it. Only 1 counts as hidden, so the default 0
// reads as false.
bool ADAndroid::GetHideAdFlag() { return AndroidBridge::Call<int>(m_runtime, "getHideAdFlag") == 1; }

// Stored in the runtime's Statics, so the ADPc objects of one runtime share it.
void ADPc::SetIsShowPcAd(bool isShow) { m_runtime.Get<Statics>().IsSimulated = isShow; }

}  // namespace Zv
