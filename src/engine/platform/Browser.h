#pragma once
// The system browser, reached through the host application: a page the game links to (a help or policy
// page set in content) is opened by the host, which on the desktop stand-in only writes it to the log.
#include <string>

namespace engine {

class HostBridge;

/// True for an absolute http or https address with a host part and no spaces or control characters.
bool IsBrowsableUrl(const std::string& url);

/// Asks the host to open `url` in the system browser (the call "openURL" on the activity route). Anything but
/// an http or https address is refused with an error in the log and nothing is opened. True when handed over.
bool OpenURL(HostBridge& host, const std::string& url);

}  // namespace engine
