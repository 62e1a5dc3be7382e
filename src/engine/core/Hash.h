#pragma once
// A 64-bit FNV-1a hash built up from values of any trivially copyable type, byte by byte. Cheap and good
// enough to tell two states apart, not for anything an attacker chooses.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace engine {

class Hasher {
public:
    static constexpr std::uint64_t kSeed = 14695981039346656037ull;

    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_value = (m_value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    Hasher& Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof(T));
        return *this;
    }
    template <class T>
    Hasher& Add(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(values.size());
        Bytes(values.data(), values.size_bytes());
        return *this;
    }
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = kSeed;
};

}  // namespace engine
