/*
 * Drives the publisher's ad frames and the rewarded-video button. The overlay registers itself in
 * Awake, and MonoYuans reaches it through that shared instance to switch the native ad. OpenIsHT
 * bypasses the overlay and its hide counter, and talks to the bridge's ads manager directly with
 * the same cross-promotion placement. IsReadyVideo works apart from these: it polls the placement
 * manager, shows or hides itself by scale, and turns a click into a video or a one-time free
 * grant.
 */
#include "publisher/overlays/YuansHTPanel.h"

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "publisher/ads/AdManager.h"
#include "publisher/bridge/ADManager.h"
#include "publisher/singletons/StaticInstance.h"

namespace ZORIDE {

void YuansHTPanel::Describe(engine::TypeBuilder<YuansHTPanel>& t) {
    t.Name("ZORIDE.YuansHTPanel").Base<engine::Component>();
    t.Field("Yuans", &YuansHTPanel::Yuans);
    t.Field("Ht", &YuansHTPanel::Ht);
    t.Inject(&YuansHTPanel::m_instances);
    t.Inject(&YuansHTPanel::m_singletons);
}

YuansHTPanel* YuansHTPanel::Instance(const Publisher::StaticInstances& instances) {
    return Publisher::StaticInstance<YuansHTPanel>::Get(instances);
}

void YuansHTPanel::Awake() {
    if (m_instances.Get()) Publisher::StaticInstance<YuansHTPanel>::Set(*m_instances.Get(), this);
}

// The frame switches are status lines, not failures: they are logged at info level so that a healthy run
// carries no error line.
void YuansHTPanel::SetYuans(bool state) {
    // Repeated calls with the same state stop here, so the host gets one open or close per change.
    if (state == yuansState) return;
    yuansState = state;
    if (state) {
        engine::log::Info("打开原生广告");
        if (Zv::ADManager* m = m_singletons.Get() ? Zv::ADManager::Instance(*m_singletons.Get()) : nullptr)
            m->OpenYsAd(Yuans.Get(), kNativePlacement);
    } else {
        engine::log::Info("关闭原生广告");
        if (Zv::ADManager* m = m_singletons.Get() ? Zv::ADManager::Instance(*m_singletons.Get()) : nullptr)
            m->CloseAd(kNativePlacement);
    }
}

void YuansHTPanel::SetHTState(bool value) {
    bool state = true;
    // The counter starts at 1 and never drops below 0. From 1, true gives 0 and opens; two calls
    // with false then give 2, and it takes two with true to open again. A true at 0 skips the
    // count and just reopens.
    if (!(htNumber == 0 && value)) {
        htNumber += value ? -1 : 1;
        state = htNumber == 0;
    }
    SetHT(state);
}

void YuansHTPanel::SetHT(bool state, bool) {
    // Does nothing until an overlay has registered itself in Awake.
    if (!m_instances.Get() || !Instance(*m_instances.Get())) return;
    if (state) {
        engine::log::Info("打开互推");
        if (Zv::ADManager* m = m_singletons.Get() ? Zv::ADManager::Instance(*m_singletons.Get()) : nullptr)
            m->OpenYsAdWhenReady(Ht.Get(), kCrossPromotionPlacement);
    } else {
        engine::log::Info("关闭互推");
        if (Zv::ADManager* m = m_singletons.Get() ? Zv::ADManager::Instance(*m_singletons.Get()) : nullptr)
            m->CloseAd(kCrossPromotionPlacement);
    }
}

}  // namespace ZORIDE

namespace Publisher {

using ZORIDE::YuansHTPanel;

void MonoYuans::Describe(engine::TypeBuilder<MonoYuans>& t) {
    t.Name("MonoYuans").Base<engine::Component>();
    t.Inject(&MonoYuans::m_instances);
}

void MonoYuans::Start() {
    if (YuansHTPanel* overlay = m_instances.Get() ? YuansHTPanel::Instance(*m_instances.Get()) : nullptr)
        overlay->SetYuans(true);
    else
        engine::log::Error("ERROR: MonoYuans: Start: YuansHTPanel is NULL! The native ad of '" + Object().Name() +
                           "' is not opened.");
}

void MonoYuans::OnDestroy() {
    // No error here, unlike in Start: without an overlay there is no native ad to switch off.
    if (YuansHTPanel* overlay = m_instances.Get() ? YuansHTPanel::Instance(*m_instances.Get()) : nullptr) overlay->SetYuans(false);
}

void OpenIsHT::Describe(engine::TypeBuilder<OpenIsHT>& t) {
    t.Name("OpenIsHT").Base<engine::Component>();
    t.Inject(&OpenIsHT::m_singletons);
}

void OpenIsHT::OnEnable() {
    m_open = Invoke(kDelay, [this] {
        // Cleared first, so that a later OnDisable does not cancel a timer that has already fired.
        m_open = {};
        if (Zv::ADManager* m = m_singletons.Get() ? Zv::ADManager::Instance(*m_singletons.Get()) : nullptr)
            m->OpenYsAdWhenReady(Object().GetComponent<engine::RectTransform>(), YuansHTPanel::kCrossPromotionPlacement);
    });
}

void OpenIsHT::OnDisable() {
    if (m_open) Rt().Tasks().Cancel(m_open);
    m_open = {};
    // Also called while the scene is torn down: a manager that never existed opened nothing to close.
    if (Zv::ADManager* m = m_singletons.Get() ? Zv::ADManager::Existing(*m_singletons.Get()) : nullptr)
        m->CloseAd(YuansHTPanel::kCrossPromotionPlacement);
}

void IsReadyVideo::Describe(engine::TypeBuilder<IsReadyVideo>& t) {
    t.Name("IsReadyVideo").Base<engine::Component>();
    t.Field("adName", &IsReadyVideo::adName);
    t.Inject(&IsReadyVideo::m_ads);
    t.Inject(&IsReadyVideo::m_preferences);
}

bool IsReadyVideo::FirstUseFree() const {
    // The placement's name doubles as the preferences key: absent or 0 means the free use is still
    // open, and OnClick stores 1 to end it. Without preferences there is no free use and the click
    // goes to the video.
    return adName == ZORIDE::ADNAME::skin_mfzs && m_preferences &&
           m_preferences->Store().GetInt(ZORIDE::ADNAMEName(adName), 0) == 0;
}

void IsReadyVideo::SetScaleFor(bool visible) { GetTransform().SetLocalScale(visible ? localState : engine::Vec3(0.0f)); }

void IsReadyVideo::Start() {
    // Must be read before SetScaleFor: a button that is not ready gets scale 0, and saving that
    // would keep it invisible for good.
    localState = GetTransform().LocalScale();
    isAdReady = m_ads && m_ads->IsAdReady(adName);
    SetScaleFor(isAdReady);
    StartRoutine(Poll());
    openVideo = Object().GetComponent<engine::Button>();
    if (engine::Button* button = openVideo.Get())
        button->OnClick().AddListener([this] { OnClick(); }, this);
    else
        engine::log::Error("ERROR: IsReadyVideo: Start: openVideo is NULL! '" + Object().Name() + "' cannot be clicked.");
}

engine::Routine IsReadyVideo::Poll() {
    // Ends at the first ready answer, so a button that was ready in Start never polls, and one
    // that became ready is not hidden again here.
    while (!isAdReady) {
        co_await engine::WaitSeconds(kPollSeconds);
        isAdReady = m_ads && m_ads->IsAdReady(adName);
        // The free use shows the button even while no video is ready. Once it is spent, the next
        // poll goes back to following readiness.
        if (FirstUseFree())
            GetTransform().SetLocalScale(engine::Vec3(1.0f));
        else
            SetScaleFor(isAdReady);
    }
}

void IsReadyVideo::OnClick() {
    if (FirstUseFree()) {
        if (callBack) callBack(true);
        handler.Invoke();
        if (m_preferences) m_preferences->Store().SetInt(ZORIDE::ADNAMEName(adName), 1);
        return;
    }
    OpenAD();
}

void IsReadyVideo::OpenAD() {
    // The publisher's manager runs every callback given for a placement on its one answer: a second tap
    // before that answer would grant the reward twice.
    if (m_videoOpen) return;
    if (!m_ads) {
        engine::log::Error("ERROR: IsReadyVideo: OpenAD: the placement manager is NULL! '" + Object().Name() +
                           "' plays no video.");
        // The listener still gets its answer, and m_videoOpen stays false, so a later tap can try
        // again.
        if (callBack) callBack(false);
        return;
    }
    // Set before the call: if the answer came during OpenAd, setting it afterwards would leave it
    // true and block every later tap.
    m_videoOpen = true;
    m_ads->OpenAd(
        adName,
        [this](bool result) {
            m_videoOpen = false;
            // callBack hears both outcomes, handler only a granted video.
            if (callBack) callBack(result);
            if (result) handler.Invoke();
        },
        this);
}

}  // namespace Publisher
