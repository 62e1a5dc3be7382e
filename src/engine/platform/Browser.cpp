/*
 * Checks an address by its scheme, the start of its host and its characters, then hands it to the
 * host unchanged; one that fails is logged and never reaches the host.
 */
#include "engine/platform/Browser.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"

namespace engine {

bool IsBrowsableUrl(const std::string& url) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::string head(url.substr(0, 8));
    std::transform(head.begin(), head.end(), head.begin(), lower);
    std::size_t rest = 0;
    if (head.rfind("https://", 0) == 0) rest = 8;
    else if (head.rfind("http://", 0) == 0) rest = 7;
    else return false;
    if (url.size() == rest || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool OpenURL(HostBridge& host, const std::string& url) {
    if (!IsBrowsableUrl(url)) {
        log::Error("OpenURL: '" + url + "' is not an http or https address; nothing is opened.");
        return false;
    }
    host.CallVoid(HostRoute::Activity, "openURL", {url});
    return true;
}

}  // namespace engine
