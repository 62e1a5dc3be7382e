#pragma once
// Screenshots asked for while the game runs (a script's "screenshot FILE"): the frame loop saves each one
// after the frame in which it was asked for has been drawn.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Runtime;

/// A runtime service (`rt.Get<ScreenshotRequests>()`).
class ScreenshotRequests {
public:
    explicit ScreenshotRequests(Runtime&) {}

    /// A PNG of the current frame goes to `path` once the frame is drawn.
    void Request(std::string path) { m_paths.push_back(std::move(path)); }
    /// The paths asked for since the last call, in order.
    std::vector<std::string> Take() { return std::exchange(m_paths, {}); }

private:
    std::vector<std::string> m_paths;
};

}  // namespace engine
