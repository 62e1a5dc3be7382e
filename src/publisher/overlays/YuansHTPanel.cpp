#include "publisher/overlays/YuansHTPanel.h"

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "publisher/ads/AdManager.h"
#include "publisher/bridge/ADManager.h"
#include "publisher/tool/StaticInstance.h"

namespace ZORIDE {

void YuansHTPanel::Describe(engine::TypeBuilder<YuansHTPanel>& t) {
    t.Name("ZORIDE.YuansHTPanel").Base<engine::Component>();
    t.Field("Yuans", &YuansHTPanel::Yuans);
    t.Field("Ht", &YuansHTPanel::Ht);
}

YuansHTPanel* YuansHTPanel::Instance(engine::Runtime& runtime) {
    return Publisher::StaticInstance<YuansHTPanel>::Get(runtime);
}

void YuansHTPanel::Awake() { Publisher::StaticInstance<YuansHTPanel>::Set(Rt(), this); }

// The frame switches are status lines, not failures: they are logged at info level so that a healthy run
// carries no error line.
void YuansHTPanel::SetYuans(bool state) {
    if (state == yuansState) return;
    yuansState = state;
    if (state) {
        engine::log::Info("打开原生广告");
        if (Zv::ADManager* m = Zv::ADManager::Instance(Rt())) m->OpenYsAd(Yuans.Get(), kNativePlacement);
    } else {
        engine::log::Info("关闭原生广告");
        if (Zv::ADManager* m = Zv::ADManager::Instance(Rt())) m->CloseAd(kNativePlacement);
    }
}

void YuansHTPanel::SetHTState(bool value) {
    bool state = true;
    if (!(htNumber == 0 && value)) {
        htNumber += value ? -1 : 1;
        state = htNumber == 0;
    }
    SetHT(state);
}

void YuansHTPanel::SetHT(bool state, bool) {
    if (!Instance(Rt())) return;
    if (state) {
        engine::log::Info("打开互推");
        if (Zv::ADManager* m = Zv::ADManager::Instance(Rt())) m->OpenYsAdWhenReady(Ht.Get(), kCrossPromotionPlacement);
    } else {
        engine::log::Info("关闭互推");
        if (Zv::ADManager* m = Zv::ADManager::Instance(Rt())) m->CloseAd(kCrossPromotionPlacement);
    }
}

}  // namespace ZORIDE

namespace Publisher {

using ZORIDE::YuansHTPanel;

void MonoYuans::Describe(engine::TypeBuilder<MonoYuans>& t) { t.Name("MonoYuans").Base<engine::Component>(); }

void MonoYuans::Start() {
    if (YuansHTPanel* overlay = YuansHTPanel::Instance(Rt()))
        overlay->SetYuans(true);
    else
        engine::log::Error("ERROR: MonoYuans: Start: YuansHTPanel is NULL! The native ad of '" + Object().Name() +
                           "' is not opened.");
}

void MonoYuans::OnDestroy() {
    if (YuansHTPanel* overlay = YuansHTPanel::Instance(Rt())) overlay->SetYuans(false);
}

void OpenIsHT::Describe(engine::TypeBuilder<OpenIsHT>& t) { t.Name("OpenIsHT").Base<engine::Component>(); }

void OpenIsHT::OnEnable() {
    m_open = Invoke(kDelay, [this] {
        m_open = {};
        if (Zv::ADManager* m = Zv::ADManager::Instance(Rt()))
            m->OpenYsAdWhenReady(Object().GetComponent<engine::RectTransform>(), YuansHTPanel::kCrossPromotionPlacement);
    });
}

void OpenIsHT::OnDisable() {
    if (m_open) Rt().Tasks().Cancel(m_open);
    m_open = {};
    // Also called while the scene is torn down: a manager that never existed opened nothing to close.
    if (Zv::ADManager* m = Zv::ADManager::Existing(Rt())) m->CloseAd(YuansHTPanel::kCrossPromotionPlacement);
}

void IsReadyVideo::Describe(engine::TypeBuilder<IsReadyVideo>& t) {
    t.Name("IsReadyVideo").Base<engine::Component>();
    t.Field("adName", &IsReadyVideo::adName);
}

bool IsReadyVideo::FirstUseFree() const {
    return adName == ZORIDE::ADNAME::skin_mfzs &&
           Rt().Get<engine::PreferencesService>().Store().GetInt(ZORIDE::ADNAMEName(adName), 0) == 0;
}

void IsReadyVideo::SetScaleFor(bool visible) { GetTransform().SetLocalScale(visible ? localState : engine::Vec3(0.0f)); }

void IsReadyVideo::Start() {
    localState = GetTransform().LocalScale();
    isAdReady = ZORIDE::AdManager::Instance(Rt()).IsAdReady(adName);
    SetScaleFor(isAdReady);
    StartRoutine(Poll());
    openVideo = Object().GetComponent<engine::Button>();
    if (engine::Button* button = openVideo.Get())
        button->OnClick().AddListener([this] { OnClick(); }, this);
    else
        engine::log::Error("ERROR: IsReadyVideo: Start: openVideo is NULL! '" + Object().Name() + "' cannot be clicked.");
}

engine::Routine IsReadyVideo::Poll() {
    while (!isAdReady) {
        co_await engine::WaitSeconds(kPollSeconds);
        isAdReady = ZORIDE::AdManager::Instance(Rt()).IsAdReady(adName);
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
        Rt().Get<engine::PreferencesService>().Store().SetInt(ZORIDE::ADNAMEName(adName), 1);
        return;
    }
    OpenAD();
}

void IsReadyVideo::OpenAD() {
    ZORIDE::AdManager::Instance(Rt()).OpenAd(
        adName,
        [this](bool result) {
            if (callBack) callBack(result);
            if (result) handler.Invoke();
        },
        this);
}

}  // namespace Publisher
