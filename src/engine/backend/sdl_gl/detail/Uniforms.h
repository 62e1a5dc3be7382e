#pragma once
// Uniform locations of one shader program, asked of GL once per name. Keyed by the name's text, so a name
// built at run time (or a buffer reused for another name) finds its own location. Private to the window
// backend; needs the program's GL context current.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::detail {

class Uniforms {
public:
    explicit Uniforms(std::uint32_t program = 0) : m_program(program) {}

    /// The location of uniform `name`; -1 when the program has no such (active) uniform.
    int operator()(std::string_view name);

private:
    std::uint32_t m_program;
    std::unordered_map<std::string, int> m_cache;  // uniform names fit a string's own buffer: no allocation
};

}  // namespace engine::detail
