// Sorting the ground cover's clumps into cells.
#include "platform/visual/GroundCover.h"

#include <algorithm>
#include <cmath>

namespace fh {

// Buckets the clumps into a flat grid that `near` can walk by cell: it sizes the grid, drops what
// falls outside, sorts by cell number and records where each cell starts.
void GroundCover::lay(std::vector<CoverClump> clumps, float side, float cell) {
    cell_ = std::max(cell, 0.5f);
    cells_ = std::max(1, static_cast<int>(std::ceil(side / cell_)));
    // The cell count is rounded up: side 10 with cell 4 gives 3 cells and an origin of -6.
    origin_ = -0.5f * static_cast<float>(cells_) * cell_;
    const auto cellOf = [&](const CoverClump& c) {
        const int x = static_cast<int>(std::floor((c.position.x - origin_) / cell_));
        const int z = static_cast<int>(std::floor((c.position.z - origin_) / cell_));
        return x < 0 || z < 0 || x >= cells_ || z >= cells_ ? -1 : z * cells_ + x;
    };
    std::erase_if(clumps, [&](const CoverClump& c) { return cellOf(c) < 0; });
    std::stable_sort(clumps.begin(), clumps.end(),
                     [&](const CoverClump& a, const CoverClump& b) { return cellOf(a) < cellOf(b); });
    start_.assign(static_cast<std::size_t>(cells_ * cells_) + 1, 0);
    for (const CoverClump& c : clumps)
        ++start_[static_cast<std::size_t>(cellOf(c)) + 1];
    for (std::size_t i = 1; i < start_.size(); ++i)
        start_[i] += start_[i - 1];
    clumps_ = std::move(clumps);
}

}  // namespace fh
