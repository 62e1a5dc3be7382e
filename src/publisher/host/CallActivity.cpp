/*
 * Answers the host's flags and texts through static calls on its current activity, with no state
 * kept between calls. The five host queries each test for the editor first, so in the editor the
 * activity is never called. IsAdDebug and GetDebug build on those queries and add a switch from
 * the preferences store.
 */
#include "publisher/host/CallActivity.h"

#include "engine/data/Preferences.h"
#include "engine/platform/ApplicationState.h"
#include "engine/time/Runtime.h"
#include "publisher/bridge/AndroidBridge.h"

namespace ZORIDE {

namespace {
bool IsEditor(engine::Runtime& runtime) { return runtime.Get<engine::ApplicationState>().IsEditor(); }
// A key that was never stored reads as 0, which counts as off.
bool DebugVideo(engine::Runtime& runtime) {
    return runtime.Get<engine::PreferencesService>().Store().GetInt(CallActivity::kDebugVideoKey, 0) != 0;
}
}  // namespace

bool CallActivity::IsPingCe(engine::Runtime& runtime) {
    return !IsEditor(runtime) && Zv::AndroidBridge::CallActivity<bool>(runtime, "IsPingCe");
}

bool CallActivity::DebugMenu(engine::Runtime& runtime) {
    return IsEditor(runtime) || Zv::AndroidBridge::CallActivity<bool>(runtime, "ISDEBGMENU");
}

std::string CallActivity::DebugVersions(engine::Runtime& runtime) {
    if (IsEditor(runtime)) return kEditorVersions;
    return Zv::AndroidBridge::CallActivity<std::string>(runtime, "DebugVersions");
}

std::string CallActivity::GetEmial(engine::Runtime& runtime) {
    if (IsEditor(runtime)) return kEditorEmail;
    return Zv::AndroidBridge::CallActivity<std::string>(runtime, "GETEMIAL");
}

bool CallActivity::GetDrivingAd(engine::Runtime& runtime) {
    return IsEditor(runtime) || Zv::AndroidBridge::CallActivity<bool>(runtime, "GETDRIVINGAD");
}

bool CallActivity::IsAdDebug(engine::Runtime& runtime) {
    // In the editor IsPingCe is false and DebugMenu true, so there the stored switch alone
    // decides: 1 gives true, 0 gives false.
    return (DebugMenu(runtime) && DebugVideo(runtime)) || IsPingCe(runtime);
}

bool CallActivity::GetDebug(engine::Runtime& runtime) { return DebugMenu(runtime) && DebugVideo(runtime); }

}  // namespace ZORIDE
