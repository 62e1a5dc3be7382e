/*
 * Answers with the override if one is set, otherwise by scanning the system's interface addresses
 * until one qualifies.
 */
#include "framework/loading/ipapi/DeviceNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Korvo::Core::Platform {

NetworkReachability DeviceNetwork::Reachability() const {
    if (m_override) return *m_override;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        // Entries of other families, such as link-level ones, do not show that the interface has
        // an IP address.
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    // The list belongs to the caller once getifaddrs succeeds; the loop ends through its
    // condition, so this line is still reached.
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace Korvo::Core::Platform
