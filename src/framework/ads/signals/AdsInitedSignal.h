#pragma once
// Declared on the signal bus with optional subscribers for an ad network that reports its start; nothing in
// the game fires it yet.
#include <string>
#include <utility>

namespace Korvo::Core::Ads::Signals {

class AdsInitedSignal {
public:
    explicit AdsInitedSignal(std::string adName) : m_adName(std::move(adName)) {}

    /// The name of the network that started.
    const std::string& AdName() const { return m_adName; }

private:
    std::string m_adName;
};

}  // namespace Korvo::Core::Ads::Signals
