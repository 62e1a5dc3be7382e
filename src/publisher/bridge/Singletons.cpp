/*
 * Keeps one heap-held state per type, made on first request, so returned references survive the
 * table growing.
 */
#include "publisher/bridge/Singletons.h"

namespace Zv::Extend {

Singletons::~Singletons() = default;

Singletons::PlainState& Singletons::Plain(std::type_index type) {
    std::unique_ptr<PlainState>& state = m_plain[type];
    if (!state) state = std::make_unique<PlainState>();
    return *state;
}

}  // namespace Zv::Extend
