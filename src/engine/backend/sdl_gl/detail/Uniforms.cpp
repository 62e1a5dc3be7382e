#include "engine/backend/sdl_gl/detail/Uniforms.h"

#include <epoxy/gl.h>

namespace engine::detail {

int Uniforms::operator()(std::string_view name) {
    if (auto it = m_cache.find(name); it != m_cache.end()) return it->second;
    std::string key(name);  // GL wants the name NUL-terminated
    const int location = glGetUniformLocation(m_program, key.c_str());
    m_cache.emplace(std::move(key), location);
    return location;
}

}  // namespace engine::detail
