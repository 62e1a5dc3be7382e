/*
 * Computes what each cell of a level row shows, choosing one of four layouts from the cell count,
 * the span and the current position, and prints a cell as text.
 */
#include "event/zones/RowWindow.h"

namespace Korvo::Modules::LevelsZone::UI {

std::vector<RowCell> RowWindow::Build(int cellCount, int span, int position, int first) {
    if (cellCount <= 0) return {};
    // New cells start as Off, so a span shorter than the row leaves its tail switched off without
    // further work.
    std::vector<RowCell> cells(static_cast<std::size_t>(cellCount));
    auto number = [&](int k, int n) { cells[static_cast<std::size_t>(k)] = {RowCell::Kind::Number, n}; };
    auto dots = [&](int k, int n) { cells[static_cast<std::size_t>(k)] = {RowCell::Kind::Dots, n}; };
    const int n = cellCount;
    const int l = span;
    if (l <= n) {
        for (int k = 0; k < l; ++k) number(k, first + k);
        return cells;
    }
    const int h = (n - 2) / 2;
    const int c = n - 2 - h;
    if (position <= c) {
        for (int k = 0; k <= n - 2; ++k) number(k, first + k);
        dots(n - 1, first + n - 1);
    } else if (position >= l - 2 - h) {
        for (int k = 1; k <= n - 1; ++k) number(k, first + l - n + k);
        dots(0, first + l - n);
    } else {
        // At the seams this agrees with the outer branches: position c gives s = first, and
        // position l - 2 - h gives s = first + l - n.
        const int s = first + position - c;
        for (int k = 1; k <= n - 2; ++k) number(k, s + k);
        dots(0, s);
        dots(n - 1, s + n - 1);
    }
    return cells;
}

std::ostream& operator<<(std::ostream& os, const RowCell& cell) {
    switch (cell.kind) {
        case RowCell::Kind::Number: return os << cell.number;
        case RowCell::Kind::Dots: return os << "..." << cell.number;
        case RowCell::Kind::Off: return os << "-";
    }
    return os;
}

}  // namespace Korvo::Modules::LevelsZone::UI
