// The physics world's grid: colliders bucketed by ground cell and layer, and the table that
// finds a cell's run of buckets.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "platform/core/App.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldGrid.h"

namespace fh {

using world_grid::cellIndex;
using world_grid::cellKey;
using world_grid::kLayerBits;
using world_grid::kMaxCellsPerCollider;

void PhysicsWorld::CellTable::build(const Cells& cells) {
    std::size_t runs = 0;
    for (std::size_t k = 0; k < cells.size(); ++k)
        runs += k == 0 || (cells[k].first >> kLayerBits) != (cells[k - 1].first >> kLayerBits);
    // At most half full, so that a probe ends after a slot or two.
    int bits = 4;
    while ((std::size_t{1} << bits) < 2 * runs)
        ++bits;
    shift_ = 64 - bits;
    slots_.assign(std::size_t{1} << bits, Slot{});
    layerEnd_.resize(cells.size());
    for (std::size_t k = cells.size(); k-- > 0;)
        layerEnd_[k] = k + 1 < cells.size() && cells[k + 1].first == cells[k].first
                           ? layerEnd_[k + 1]
                           : static_cast<std::uint32_t>(k + 1);
    for (std::size_t k = 0; k < cells.size();) {
        const std::int64_t cell = cells[k].first >> kLayerBits;
        std::size_t end = k + 1;
        while (end < cells.size() && (cells[end].first >> kLayerBits) == cell)
            ++end;
        Slot& slot = slots_[slotOf(cell)];
        slot = {cell, static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(end)};
        k = end;
    }
}

// The cell's slot, or the free one where it would go.
std::size_t PhysicsWorld::CellTable::slotOf(std::int64_t cell) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i =
        static_cast<std::size_t>((static_cast<std::uint64_t>(cell) * 0x9E3779B97F4A7C15ull) >> shift_);
    while (slots_[i].first != slots_[i].last && slots_[i].cell != cell)
        i = (i + 1) & mask;
    return i;
}

std::pair<std::uint32_t, std::uint32_t> PhysicsWorld::CellTable::find(std::int64_t cell) const {
    if (slots_.empty()) return {0, 0};
    const Slot& slot = slots_[slotOf(cell >> kLayerBits)];
    return {slot.first, slot.last};
}

void PhysicsWorld::addToGrid(std::uint32_t i, Cells& cells, std::vector<std::uint32_t>& oversize) {
    int x0, x1, z0, z1;
    if (!cellRange(entries_[i].box, x0, x1, z0, z1)) {
        entries_[i].oversize = true;
        oversize.push_back(i);
        return;
    }
    entries_[i].x0 = x0;
    entries_[i].x1 = x1;
    entries_[i].z0 = z0;
    entries_[i].z1 = z1;
    const int layer = entries_[i].layer & 31;
    usedLayers_ |= 1u << layer;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            cells.emplace_back(cellKey(x, z) | layer, i);
}

bool PhysicsWorld::cellRange(const Aabb& b, int& x0, int& x1, int& z0, int& z1) const {
    x0 = cellIndex(b.min.x / cellSize);
    x1 = cellIndex(b.max.x / cellSize);
    z0 = cellIndex(b.min.z / cellSize);
    z1 = cellIndex(b.max.z / cellSize);
    return static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) <= kMaxCellsPerCollider;
}

void PhysicsWorld::groupByCell(Cells& cells) {
    const std::size_t n = cells.size();
    // At most half full; kept from step to step with only the used slots cleared.
    std::size_t size = 16;
    while (size < 2 * n)
        size <<= 1;
    if (groups_.size() < size) groups_.assign(size, CellGroup{});
    size = groups_.size();
    const int shift = 64 - std::countr_zero(size);
    groupOrder_.clear();
    groupOf_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::int64_t cell = cells[k].first >> kLayerBits;
        std::size_t slot =
            static_cast<std::size_t>((static_cast<std::uint64_t>(cell) * 0x9E3779B97F4A7C15ull) >> shift);
        while (groups_[slot].used && groups_[slot].cell != cell)
            slot = (slot + 1) & (size - 1);
        CellGroup& g = groups_[slot];
        if (!g.used) {
            g = {cell, 0, 0, 0, true};
            groupOrder_.push_back(static_cast<std::uint32_t>(slot));
        }
        ++g.count;
        g.layers |= 1u << (cells[k].first & 31);
        groupOf_[k] = static_cast<std::uint32_t>(slot);
    }
    std::uint32_t at = 0;
    for (std::uint32_t slot : groupOrder_) {
        groups_[slot].at = at;
        at += groups_[slot].count;
    }
    grouped_.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        grouped_[groups_[groupOf_[k]].at++] = cells[k];
    // A cell of several layers: its items are counted out again by layer, through the old list
    // (no longer needed) and back.
    for (std::uint32_t slot : groupOrder_) {
        const CellGroup& g = groups_[slot];
        if (std::has_single_bit(g.layers)) continue;
        const std::uint32_t begin = g.at - g.count, end = g.at;
        std::array<std::uint32_t, 32> next{};
        for (std::uint32_t k = begin; k < end; ++k)
            ++next[grouped_[k].first & 31];
        for (std::uint32_t layer = 0, to = begin; layer < 32; ++layer)
            to += std::exchange(next[layer], to);
        for (std::uint32_t k = begin; k < end; ++k)
            cells[next[grouped_[k].first & 31]++] = grouped_[k];
        std::copy(cells.begin() + begin, cells.begin() + end, grouped_.begin() + begin);
    }
    for (std::uint32_t slot : groupOrder_)
        groups_[slot].used = false;
    cells.swap(grouped_);
}

void PhysicsWorld::fillGrid() {
    // Broadphase: every body's collider into the grid cells its bounds cover on the ground plane, by
    // layer; one that would cover too many cells is paired with everything instead. The scenery has
    // its own grid, kept from step to step.
    cells_.clear();
    oversize_.clear();
    usedLayers_ = sceneryGridLayers_;
    for (auto i = static_cast<std::uint32_t>(sceneryCount_); i < entries_.size(); ++i)
        addToGrid(i, cells_, oversize_);
    groupByCell(cells_);
    cellTable_.build(cells_);
    stamp_.assign(entries_.size(), 0);
}

}  // namespace fh
