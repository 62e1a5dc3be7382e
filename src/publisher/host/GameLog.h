#pragma once
// The publisher tool's log: info lines wrapped in "<color=yellow>" and "</color>".
#include <string_view>

namespace Publisher {

class GameLog {
public:
    static constexpr bool LogEnable = true;
    static void Log(std::string_view msg);
};

}  // namespace Publisher
