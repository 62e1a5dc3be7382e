#pragma once
// Holds the host's configuration value "hthd": the level from which the timed game event is offered. On
// start it asks the host for its configuration ("initGameConfig" 1) and, when the host answers
// "GetGameConfigCallBack" with "0", takes "hthd" if it is a decimal number.
#include "engine/scene/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Publisher {

class HttpConfig final : public engine::Component {
public:
    static constexpr int kDefaultHthd = 5;

    static void Describe(engine::TypeBuilder<HttpConfig>& t);
    /// The one set on creation; nullptr before.
    static HttpConfig* Instance(engine::Runtime& runtime);

    /// Default 5 until a successful answer with a number.
    int Hthd() const { return m_hthd; }

    void Awake() override;
    void Start() override;

private:
    void OnGameConfig(bool ok);

    int m_hthd = kDefaultHthd;
};

}  // namespace Publisher
