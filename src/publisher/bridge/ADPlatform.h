#pragma once
// The platforms of the ads manager: the abstract base with its answers, the Android platform that calls the
// host's bridge class, and the desktop platform (which the frame never chooses).
#include <memory>
#include <string>

#include "publisher/bridge/ADParam.h"
#include "publisher/bridge/Singletons.h"

namespace Zv {

class ADBase {
public:
    virtual ~ADBase() = default;
    virtual void init() {}
    virtual void SetIsShowPcAd(bool isShow) {}
    virtual void OpenAd(const std::string& adName) {}
    /// A native ad in a frame of screen pixels measured from the top-left corner.
    virtual void OpenAd(const std::string& adName, int width, int height, int x, int y) {}
    virtual void OpenYsAd(const std::string& adName, int width, int height, int x, int y) {}
    virtual void CloseAd(const std::string& adName) {}
    virtual bool IsAdReady(const std::string& adName) { return true; }
    virtual bool IsAdBeOpenInLevel(const std::string& adName, int level) { return true; }
    virtual std::string GetAdPositionParam(const std::string& adName, const std::string& param) { return {}; }
    virtual bool IsAdTypeExist(const std::string& adType) { return true; }
    virtual int GetVideoLimitOpenNum() { return 0; }
    virtual std::string GetNativeData(const std::string& posName) { return {}; }
    virtual void ShowMsgAD(const std::string& posName, const std::string& rectInfo) {}
    virtual void CloseMSGAD(const std::string& posName) {}
    virtual void SetHideAdFlag(bool isHide) {}
    virtual bool GetHideAdFlag() { return false; }
};

/// Every operation but SetIsShowPcAd is a static call of the host's bridge class.
class ADAndroid final : public ADBase {
public:
    explicit ADAndroid(engine::Runtime& runtime) : m_runtime(runtime) {}

    void OpenAd(const std::string& adName) override;
    void OpenAd(const std::string& adName, int width, int height, int x, int y) override;
    void OpenYsAd(const std::string& adName, int width, int height, int x, int y) override;
    void CloseAd(const std::string& adName) override;
    bool IsAdReady(const std::string& adName) override;
    bool IsAdBeOpenInLevel(const std::string& adName, int level) override;
    std::string GetAdPositionParam(const std::string& adName, const std::string& param) override;
    bool IsAdTypeExist(const std::string& adType) override;
    int GetVideoLimitOpenNum() override;
    std::string GetNativeData(const std::string& posName) override;
    void ShowMsgAD(const std::string& posName, const std::string& rectInfo) override;
    void CloseMSGAD(const std::string& posName) override;
    void SetHideAdFlag(bool isHide) override;
    bool GetHideAdFlag() override;

private:
    engine::Runtime& m_runtime;
};

/// The desktop platform: answers ready and shows nothing.
class ADPc final : public ADBase {
public:
    /// Per runtime.
    struct Statics {
        explicit Statics(engine::Runtime&) {}
        bool IsSimulated = true;
        BannerDPS BannerDp = BannerDPS::DP_100;
    };
    explicit ADPc(engine::Runtime& runtime) : m_runtime(runtime) {}
    void SetIsShowPcAd(bool isShow) override;
    bool IsAdReady(const std::string&) override { return true; }

private:
    engine::Runtime& m_runtime;
};

}  // namespace Zv

namespace Zv::Extend {
template <>
struct AndroidPlatformOf<ADBase> {
    static constexpr const char* kPrefix = "AD";
    static std::unique_ptr<ADBase> Create(engine::Runtime& runtime) { return std::make_unique<ADAndroid>(runtime); }
};
}  // namespace Zv::Extend
