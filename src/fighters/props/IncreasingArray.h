#pragma once
// Grows a two-dimensional string table by one empty row (the saved clothes sets of the persons take a row each).
#include <cstddef>
#include <string>
#include <vector>

namespace ProjectAssets::Scripts::Mono {

/// A rows x columns table of strings, row by row.
struct StringDoubleArray {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<std::string> cells;  ///< rows * columns entries

    StringDoubleArray() = default;
    /// A table of empty cells.
    StringDoubleArray(std::size_t rowCount, std::size_t columnCount)
        : rows(rowCount), columns(columnCount), cells(rowCount * columnCount) {}

    std::string& At(std::size_t row, std::size_t column) { return cells[row * columns + column]; }
    const std::string& At(std::size_t row, std::size_t column) const { return cells[row * columns + column]; }
};

class IncreasingArray {
public:
    /// A new table with one row more than `array` and as many columns, every cell of `array` copied to the same
    /// row and column, the new last row empty.
    static StringDoubleArray RewritingStringDoubleArray(const StringDoubleArray& array);
};

}  // namespace ProjectAssets::Scripts::Mono
