#pragma once
// The bridge library's ads manager (scene object "ADManager"): opens, closes and probes ad placements by
// name through its platform, keeps the callbacks of open ads by placement until the host answers with the
// message "VideoCallBack", pauses the audio listener while such an ad runs, and lays native ads into the
// screen-pixel frame of a UI rectangle.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "publisher/bridge/ADParam.h"
#include "publisher/bridge/ADPlatform.h"
#include "publisher/bridge/Singletons.h"

namespace engine {
class RectTransform;
}

namespace Zv {

class ADManager final : public Extend::MonoSingleton<ADManager, ADBase> {
public:
    static constexpr const char* kObjectName = "ADManager";

    /// A UI rectangle in screen terms: its size and its distance from the canvas's left and top edges in the
    /// rectangle's own units, and the root canvas's size in the same units.
    struct NativeRect {
        float width = 0.0f;
        float height = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        float winSizeW = 0.0f;
        float winSizeH = 0.0f;
    };

    ADManager();
    ~ADManager() override;
    static void Describe(engine::TypeBuilder<ADManager>& t);

    /// Makes the Android platform when there is none yet.
    void init() override;

    /// Opens a full-screen ad. Not ready on the device (the banner excepted): `callBackFun` gets NotReady with
    /// no record at once and nothing is stored. Otherwise a given callback pauses the audio listener and waits
    /// under the name (with any callback waiting there already) for the host's "VideoCallBack"; a given start
    /// callback waits for "AdStart".
    void OpenAd(const std::string& adName, ADCallback callBackFun = {}, AdStartCallback adStartFun = {});
    /// True without asking the host in the development environment.
    bool IsAdReady(const std::string& adName);
    bool IsAdBeOpenInLevel(const std::string& adName, int level);
    /// Stops a native ad waiting for readiness under the name; a waiting result callback stays.
    void CloseAd(const std::string& adName);
    /// A native ad inside the screen area of `rect`.
    void OpenYsAd(engine::RectTransform* rect, const std::string& adName);
    /// The same once the host reports the placement ready (asked at once, then once a second); one waiting
    /// request per name, a second one only warns.
    void OpenYsAdWhenReady(engine::RectTransform* rect, const std::string& positionName);
    /// True while a native ad waits for readiness under the name.
    bool IsWaitingForReady(const std::string& positionName) const { return ysEnumDics.count(positionName) != 0; }

    // Further operations of the library, which the game does not call.
    void OpenNativeAd(engine::RectTransform* rect, const std::string& adName);
    void OpenAd(const std::string& adName, float width, float height, float x, float y, float winSizeW, float winSizeH);
    void OpenYsAd(const std::string& adName, float width, float height, float x, float y, float winSizeW,
                  float winSizeH);
    void OpenAd(const std::string& adName, int width, int height, int x, int y);
    void OpenYsAd(const std::string& adName, int width, int height, int x, int y);
    void OpenYsAdWhenReady(const std::string& positionName, float width, float height, float x, float y,
                           float winSizeW, float winSizeH);
    std::string GetAdPositionParam(const std::string& adName, const std::string& param);
    bool IsAdTypeExist(const std::string& adType);
    int GetVideoLimitOpenNum();
    /// The platform's answer when the placement is ready, else empty.
    std::string GetNativeData(const std::string& adName);
    void RegisterAdClickedCallFun(std::function<void(const std::string&)> action) { adClickFun = std::move(action); }
    void UnRegisterAdClickedCallFun() { adClickFun = nullptr; }
    /// Forwards to the platform when the manager exists.
    static void SetIsShowPcAd(engine::Runtime& runtime, bool isShow);
    void SetWakeAdFlag(bool isHide);
    bool GetWakeAdFlag();
    /// A message ad: `callBackFun1` waits for "MsgCallBack", `callBackFun2` (when given) for "VideoCallBack".
    void ShowMsgAD(const std::string& adName, engine::RectTransform* showRect,
                   const std::vector<engine::RectTransform*>& clickRect, ADCallback callBackFun1,
                   ADCallback callBackFun2 = {});
    void CloseMSGAD(const std::string& adName);

    // Host messages.
    /// Runs, once, every callback waiting under the answer's "adName", after putting the listener back. The
    /// entry is taken out first, so a callback that opens the same placement again keeps its new callback.
    void VideoCallBack(const std::string& param);
    void AdStart(const std::string& param);
    void AdClicked(const std::string& positionName);
    void MsgCallBack(const std::string& param);

    /// The rectangle in screen terms (all 0 without a canvas above it), logged.
    NativeRect ConvertNativeParam(engine::RectTransform* rect) const;
    /// Result callbacks waiting under a name.
    std::size_t WaitingCallbacks(const std::string& adName) const;

private:
    struct Waiting {
        ADCallback callback;
        bool muted = false;  // this open paused the listener
    };
    struct PixelRect {
        int width, height, x, y;
    };
    ADBase* P();
    PixelRect ToPixels(const std::string& what, float width, float height, float x, float y, float winSizeW,
                       float winSizeH) const;
    std::string RectJson(engine::RectTransform* rect) const;
    engine::Routine WhenReady(engine::Handle<engine::RectTransform> rect, std::string positionName, NativeRect fixed,
                              bool useRect);
    void StartWhenReady(const std::string& positionName, engine::Handle<engine::RectTransform> rect, NativeRect fixed,
                        bool useRect);
    bool IsEditor() const;
    // Runs the callbacks of one answer, listener first.
    void Answer(std::vector<Waiting> waiting, ADResult result, const ADParam& record);

    std::map<std::string, std::vector<Waiting>> callFunDt;
    std::function<void(const std::string&)> adClickFun;
    std::map<std::string, std::vector<AdStartCallback>> callOnShowFunDt;
    std::map<std::string, std::vector<Waiting>> msgCallFunDt;
    std::map<std::string, engine::RoutineHandle> ysEnumDics;
};

}  // namespace Zv
