#pragma once
// Reorderings and copies of arrays that never touch the runtime's random generator: each shuffle draws
// from a generator object of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Korvo::Core::Utils {

class ArrayExt {
public:
    /// A new array with the elements of `array` in a random order that differs from call to call.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& array) {
        return Shuffle(array, FreshSeed());
    }

    /// A new array with the elements of `array` in an order fixed by `seed`: the same seed and input give
    /// the same order on every call and every run. The input is not changed.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& array, int seed) {
        // Every element gets a non-negative key from the seeded sequence; sorting by key (equal keys keep
        // their input order) gives the new order.
        engine::Random random(seed);
        std::vector<std::int32_t> keys(array.size());
        for (auto& key : keys) key = static_cast<std::int32_t>(random.NextUInt() >> 1);
        std::vector<std::size_t> order(array.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<T> result;
        result.reserve(array.size());
        for (std::size_t i : order) result.push_back(array[i]);
        return result;
    }

    /// A new array of `length` elements of `data` from `index`. A range outside `data` is a programming
    /// error: it is logged and gives an empty array.
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
        if (index < 0 || length < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(length) > data.size()) {
            engine::log::Error("ArrayExt: SubArray(index = " + std::to_string(index) + ", length = " +
                               std::to_string(length) + ") is outside an array of " + std::to_string(data.size()) +
                               " elements.");
            return {};
        }
        return std::vector<T>(data.begin() + index, data.begin() + index + length);
    }

private:
    /// A seed of its own for every unseeded shuffle.
    static int FreshSeed();
};

}  // namespace Korvo::Core::Utils
