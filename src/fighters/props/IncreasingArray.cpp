/*
 * Copies a string table into a larger one and leaves the argument unchanged.
 */
#include "fighters/props/IncreasingArray.h"

namespace ProjectAssets::Scripts::Mono {

// A 2 x 3 table becomes 3 x 3, with cells 6 to 8 empty.
StringDoubleArray IncreasingArray::RewritingStringDoubleArray(const StringDoubleArray& array) {
    StringDoubleArray grown(array.rows + 1, array.columns);
    for (std::size_t r = 0; r < array.rows; ++r)
        for (std::size_t c = 0; c < array.columns; ++c) grown.At(r, c) = array.At(r, c);
    return grown;
}

}  // namespace ProjectAssets::Scripts::Mono
