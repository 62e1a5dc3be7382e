/*
 * Works out page counts, scroll positions and swipes for the paged shop, and the path of the
 * highlight over a page. The page functions are pure arithmetic on their arguments; only the
 * highlight draws from a random source.
 */
#include "meta/shop/random/ShopPages.h"

#include <algorithm>
#include <cmath>

#include "meta/shop/random/RandomPicks.h"
#include "meta/shop/random/RandomSource.h"

namespace Korvo::Modules::Shop::Random {

int PagesCount(int items, int pageSize) {
    if (items <= 0) return 0;
    const int size = std::max(pageSize, 1);
    // Rounds up: 7 items on pages of 3 give (7 + 2) / 3 = 3 pages.
    return (items + size - 1) / size;
}

int PageOfCell(int index, int pageSize) { return std::max(index, 0) / std::max(pageSize, 1); }

float PagePosition(int page, int pages) {
    if (pages < 2) return 0.0f;
    return static_cast<float>(std::clamp(page, 0, pages - 1)) / static_cast<float>(pages - 1);
}

int SwipePage(float position, int current, int pages, float threshold) {
    if (pages < 2 || position < 0.0f || position > 1.0f) return current;
    // With 3 pages the width is 0.5, so from page 1 (position 0.5) and a threshold of 0.1 the page
    // turns above 0.55 or below 0.45.
    const float width = 1.0f / static_cast<float>(pages - 1);
    const float offset = position - PagePosition(current, pages);
    if (offset > width * threshold && current + 1 < pages) return current + 1;
    if (offset < -width * threshold && current > 0) return current - 1;
    return current;
}

std::vector<int> HighlightHops(IRandomSource& random, int candidates, int target, int loops) {
    if (candidates < 2) return {target};
    std::vector<int> hops;
    int previous = 0;
    // Negative loops count as 0, which leaves only the hop onto the target.
    const int count = std::max(loops, 0) + 1;
    for (int hop = 0; hop < count; ++hop) {
        int index = target;
        if (hop + 1 < count) {
            index = DrawOtherIndex(random, candidates, previous);
            if (hop + 2 == count && index == target) {
                // Two candidates leave one cell that is not the target; more leave a draw among the others.
                if (candidates == 2) {
                    index = 1 - target;
                } else {
                    // At most two cells are barred here, the target and the previous one, so with
                    // three or more candidates the stepping loop below must end. With 3
                    // candidates, target 2 and previous 0, only cell 1 can come out.
                    for (int tries = 0; (index == target || index == previous) && tries < 64; ++tries)
                        index = random.Range(0, candidates);
                    while (index == target || index == previous) index = (index + 1) % candidates;
                }
            }
        }
        hops.push_back(index);
        previous = index;
    }
    return hops;
}

}  // namespace Korvo::Modules::Shop::Random
