// The ground's height over the world: a regular grid of heights sampled between its points, flat
// (height 0) where no grid is set and outside the grid. Everything that stands on the ground (the
// player, creatures, set-down gear, scenery) and every ray that may meet it asks this one field, so
// what a player sees and what the simulation decides agree.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace fh {

class HeightField {
public:
    // `heights` holds columns × rows values, row by row from `origin` (the grid's smallest x and z),
    // one every `cell` metres along x and z. An empty or mis-sized list, or a cell not above 0, leaves
    // the field flat.
    void set(glm::vec2 origin, float cell, int columns, int rows, std::vector<float> heights);
    void clear();
    bool flat() const { return heights_.empty(); }

    // The ground's height under (x, z), interpolated between the grid's points.
    float heightAt(float x, float z) const;
    // Whether (x, z) lies over the grid (never on a flat field).
    bool covers(float x, float z) const;
    // The point raised by the ground's height under it: content placed "y metres above the floor".
    glm::vec3 raised(const glm::vec3& p) const { return {p.x, p.y + heightAt(p.x, p.z), p.z}; }
    // The ground's upward unit normal at (x, z).
    glm::vec3 normalAt(float x, float z) const;
    // How far along the ray (dir of unit length) it first meets the grid's surface within maxDistance;
    // nothing where it runs outside the grid, and nothing on a flat field (the floor's own collider
    // stands for a flat ground). A ray that starts below the surface meets it at 0.
    std::optional<float> raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance) const;
    float highest() const { return highest_; }

    glm::vec2 origin() const { return origin_; }
    float cell() const { return cell_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const std::vector<float>& heights() const { return heights_; }

private:
    float at(int column, int row) const;
    glm::vec2 origin_{0.f};
    float cell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<float> heights_;
    float highest_ = 0;
};

}  // namespace fh
