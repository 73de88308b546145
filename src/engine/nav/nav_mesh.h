#pragma once

// The walkable area itself, for the navigation's own files: the polygon mesh and the queries on it.

#include <memory>
#include <span>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/navigation.h"

namespace sashay {

// A point of the walkable area and the polygon that holds it; no polygon means off the area.
struct NavSpot {
  dtPolyRef poly = 0;
  Vec3 point{0};

  explicit operator bool() const { return poly != 0; }
};

class NavMesh {
 public:
  // Throws std::runtime_error when the soup leaves no room for an agent.
  NavMesh(const NavSoup& soup, const NavSettings& settings, std::span<const Bounds> cuts);
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;
  ~NavMesh();

  // The nearest open point within the box of that half size around `point`.
  NavSpot Nearest(Vec3 point, Vec3 halfSize) const;
  // Goes from `from` toward `to` over open polygons, sliding along the edges of the area, and appends the
  // polygons it crossed to `crossed`, starting with that of `from`. None if `from` is no longer valid.
  NavSpot Slide(const NavSpot& from, Vec3 to, std::vector<dtPolyRef>& crossed) const;
  // The polygons from `from` to `to`, or to the open polygon nearest to it; tells whether `to` was reached.
  bool FindPolygons(const NavSpot& from, const NavSpot& to, std::vector<dtPolyRef>& polygons) const;
  // The points where the way through `polygons` turns, after `from` and up to `to`, which lie in the first and
  // the last of them.
  std::vector<Vec3> Corners(Vec3 from, Vec3 to, std::span<const dtPolyRef> polygons) const;
  Vec3 ClosestPoint(dtPolyRef polygon, Vec3 point) const;

  // Closes every polygon under one of the boxes, and opens all others.
  void Block(std::span<const Bounds> boxes);

 private:
  struct Free {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
  };

  NavSettings settings_;
  std::unique_ptr<dtNavMesh, Free> mesh_;
  std::unique_ptr<dtNavMeshQuery, Free> query_;
  dtQueryFilter filter_;
};

}  // namespace sashay
