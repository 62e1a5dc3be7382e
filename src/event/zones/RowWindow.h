#pragma once
// The window rule of the zone row and the sub-level row: which numbers N cells show of a span of L levels
// while the current level moves through it. Cells are numbered (Setup), "..." cells standing for the levels
// left out on their side (SetupDots, which still takes a number for its look), or switched off.
//
// With h = (N - 2) / 2 rounded toward zero and c = N - 2 - h, p the current level's place in the span
// (0-based) and f the span's first level number:
//   L <= N:               cells k < L show f + k, the rest are off;
//   p <= c (the start):   cells 0..N-2 show f..f+N-2, cell N-1 is "..." with f+N-1;
//   p >= L - 2 - h (end): cell 0 is "..." with f+L-N, cells 1..N-1 show f+L-N+1..f+L-1;
//   otherwise:            s = f + p - c; cell 0 is "..." with s, cells 1..N-2 show s+1..s+N-2 (the current
//                         level on cell c), cell N-1 is "..." with s+N-1.
// With seven cells and twelve levels: current 1 to 4 give 1 2 3 4 5 6 ...; current 6 gives ... 4 5 6 7 8 ...;
// current 9 to 12 give ... 7 8 9 10 11 12. The rows are meant for three cells or more; fewer still give a
// setup for each cell.
#include <ostream>
#include <vector>

namespace Korvo::Modules::LevelsZone::UI {

struct RowCell {
    enum class Kind { Number, Dots, Off };
    Kind kind = Kind::Off;
    int number = 0;  ///< the level number shown (Number) or standing behind the dots (Dots); 0 when Off

    friend bool operator==(const RowCell&, const RowCell&) = default;
};

class RowWindow {
public:
    /// One entry per cell, left to right; empty for no cells. `span` 0 or less switches every cell off.
    static std::vector<RowCell> Build(int cellCount, int span, int position, int first);
};

/// "5", "...6" or "-" per cell: for messages and test names.
std::ostream& operator<<(std::ostream& os, const RowCell& cell);

}  // namespace Korvo::Modules::LevelsZone::UI
