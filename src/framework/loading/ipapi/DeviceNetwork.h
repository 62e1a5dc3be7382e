#pragma once
// Whether the device has a network at all, as the start-up look-ups ask before they send anything. A
// service of the project container holds the answer; tests and the host bridge can set it.
#include <cstdint>
#include <optional>

namespace Korvo::Core::Platform {

enum class NetworkReachability : std::uint8_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

/// The project's view of the device's network (bound in the project container).
class DeviceNetwork {
public:

    /// The value set with SetReachability; without one, the desktop's own answer: ReachableViaLocalAreaNetwork
    /// when some network interface other than loopback is up with an address, else NotReachable.
    NetworkReachability Reachability() const;
    /// Replaces the answer; nullopt goes back to the desktop's own.
    void SetReachability(std::optional<NetworkReachability> reachability) { m_override = reachability; }

private:
    std::optional<NetworkReachability> m_override;
};

}  // namespace Korvo::Core::Platform
