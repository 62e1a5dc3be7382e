/*
 * Answers a name from the cache and asks GL only on a miss.
 */
#include "engine/backend/sdl_gl/detail/Uniforms.h"

#include <epoxy/gl.h>

namespace engine::detail {

int Uniforms::operator()(std::string_view name) {
    std::string key(name);  // NUL-terminated, as GL wants it
    if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
    const int location = glGetUniformLocation(m_program, key.c_str());
    // A -1 is stored too, so an absent name is not asked for again.
    m_cache.emplace(std::move(key), location);
    return location;
}

}  // namespace engine::detail
