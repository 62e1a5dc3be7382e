#pragma once
// The publisher's ad overlay (template "UI/YQHTYSPanel", kept across scene loads) with two frames the host
// draws into: the native ad (placement "load_msg") and the cross-promotion ad ("mini_video"). Screens switch
// the native ad on and off; the cross-promotion ad has a hide counter, so several screens can hide it at once.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/ListenerList.h"
#include "publisher/ads/ADNAME.h"

namespace engine {
class Button;
class PreferencesService;
class RectTransform;
}  // namespace engine
namespace Zv::Extend {
class Singletons;
}
namespace Publisher {
class StaticInstances;
}
namespace ZORIDE {
class AdManager;
}

namespace ZORIDE {

class YuansHTPanel final : public engine::Component {
public:
    static constexpr const char* kNativePlacement = "load_msg";
    static constexpr const char* kCrossPromotionPlacement = "mini_video";

    static void Describe(engine::TypeBuilder<YuansHTPanel>& t);
    /// The overlay set on creation; nullptr before.
    static YuansHTPanel* Instance(const Publisher::StaticInstances& instances);

    /// The native ad on (once, until switched off) or off.
    void SetYuans(bool state);
    /// True while the hide counter is 0.
    bool HTState() const { return htNumber == 0; }
    /// true releases one hide (a release at 0 opens the ad again), false adds one; the ad is opened when the
    /// counter is 0 and closed otherwise.
    void SetHTState(bool value);
    /// The cross-promotion ad on now (once the host reports it ready) or off; `htState` is not used.
    void SetHT(bool state, bool htState = false);

    bool YuansState() const { return yuansState; }
    int HtNumber() const { return htNumber; }

    void Awake() override;

private:
    engine::Handle<engine::RectTransform> Yuans;
    engine::Handle<engine::RectTransform> Ht;
    bool yuansState = false;
    int htNumber = 1;
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected
    engine::Handle<Zv::Extend::Singletons> m_singletons;     // injected: the bridge's ads manager
};

}  // namespace ZORIDE

namespace Publisher {

/// Switches the native ad on when it starts and off when it is destroyed.
class MonoYuans final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<MonoYuans>& t);
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<StaticInstances> m_instances;  // injected
};

/// Opens the cross-promotion ad in its own rectangle 1.5 s after it is enabled; closes it when disabled.
class OpenIsHT final : public engine::Component {
public:
    static constexpr float kDelay = 1.5f;  ///< seconds of game time
    static void Describe(engine::TypeBuilder<OpenIsHT>& t);
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TimerHandle m_open;
    engine::Handle<Zv::Extend::Singletons> m_singletons;  // injected
};

/// A rewarded-video button that stays invisible (scale 0: not clickable either) until its placement is
/// ready, polling every 2 s. A skin_mfzs button never used before is visible from the first poll and grants
/// its first click without a video.
class IsReadyVideo final : public engine::Component {
public:
    static constexpr float kPollSeconds = 2.0f;

    static void Describe(engine::TypeBuilder<IsReadyVideo>& t);

    /// Starts the video of the button's placement: `callBack` gets the result, `handler` runs on success. Does
    /// nothing while a video it opened waits for its answer.
    void OpenAD();

    /// Optional result listener set by code.
    std::function<void(bool)> callBack;
    /// Runs when the video was granted.
    engine::ListenerList<>& Handler() { return handler; }
    bool IsAdReadyNow() const { return isAdReady; }

    void Start() override;

private:
    engine::Routine Poll();
    void OnClick();
    void SetScaleFor(bool visible);
    bool FirstUseFree() const;

    ZORIDE::ADNAME adName = ZORIDE::ADNAME::NONE;
    engine::Handle<engine::Button> openVideo;
    engine::ListenerList<> handler;
    engine::Vec3 localState{1.0f};
    bool isAdReady = false;
    bool m_videoOpen = false;  // from OpenAD until the host answers
    ZORIDE::AdManager* m_ads = nullptr;                   // injected
    engine::PreferencesService* m_preferences = nullptr;  // injected
};

}  // namespace Publisher
