/*
 * Wraps a message in yellow colour tags and hands it to the engine's info log.
 */
#include "publisher/host/GameLog.h"

#include <string>

#include "engine/core/Log.h"

namespace Publisher {

void GameLog::Log(std::string_view msg) {
    if (!LogEnable) return;
    engine::log::Info("<color=yellow>" + std::string(msg) + "</color>");
}

}  // namespace Publisher
