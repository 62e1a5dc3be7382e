#pragma once
// The arithmetic of the paged shop screen: cells laid out in horizontal pages of a fixed size, a scroll position
// in [0, 1] (0 = first page, 1 = last), the page a swipe lands on, and the hops of the highlight that runs across
// a page after an album grant.
#include <vector>

namespace Korvo::Modules::Shop::Random {

class IRandomSource;

/// Pages needed for `items` cells of `pageSize` each (0 for no items; a page size below 1 counts as 1).
int PagesCount(int items, int pageSize);
/// The page of the cell at `index`.
int PageOfCell(int index, int pageSize);
/// The scroll position of `page`: page / (pages - 1); 0 with a single page (or none).
float PagePosition(int page, int pages);

/// What a held finger does to the current page: the page after (or before) `current` once `position` has passed
/// the current page's position by more than `threshold` page widths (page width = 1 / (pages - 1)), else
/// `current`. Nothing moves with fewer than two pages or with the position outside [0, 1].
int SwipePage(float position, int current, int pages, float threshold = 0.1f);

/// The cells the highlight lands on, one a hop, `loops` + 1 hops: each drawn uniformly among `candidates`
/// cells, drawn again while it equals the one before (the one before starts at 0), the last hop on `target`.
/// The hop before the last also avoids the target, so the highlight never rests twice in a row on one cell.
/// Fewer than two candidates: nothing to hop across, the single hop is the target.
std::vector<int> HighlightHops(IRandomSource& random, int candidates, int target, int loops);

}  // namespace Korvo::Modules::Shop::Random
