/*
 * Builds a walkable polygon mesh from a level's triangles with Recast, then answers nearest-point,
 * sliding and path queries on it with Detour. The constructor does the whole build and throws if a
 * step fails, so a finished NavMesh has polygons and a working query. An agent gets a spot from
 * Nearest, polygons from FindPolygons, and turning points from Corners. Block only changes polygon
 * flags, which the shared filter tests in later queries, so polygon references held by agents stay
 * valid.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace sashay {
namespace {

// Polygon flags: every polygon is open, and the closed ones are left out of every query.
constexpr unsigned short kOpen = 1, kClosed = 2;
// The area of the polygons that lay under an obstacle when the mesh was built.
constexpr unsigned char kCutArea = 1;
constexpr int kMaxPolygons = 4096;
constexpr int kMaxCorners = 256;
// Detour slides over a few dozen polygons at most, so long moves go in steps of this length.
constexpr float kLongestSlide = 1.0f;
// Beyond this many cells, a level is too large for its cell size.
constexpr long kMaxCells = 4096L * 4096L;

// Detour and Recast read three floats in a row from here, so the point must outlive the call.
const float* Raw(const Vec3& point) { return &point.x; }

// Lets unique_ptr release Recast's objects with their own functions, also when a later step
// throws.
template <class T, void (*Release)(T*)>
struct Freed {
  void operator()(T* pointer) const { Release(pointer); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freed<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freed<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freed<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freed<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freed<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

void Require(bool isDone, const char* step) {
  if (!isDone) throw std::runtime_error(fmt::format("the walkable area could not be built: {} failed", step));
}

// Where an agent's centre may not go because of the box: within a radius of it, at any height that would bring
// the box within an agent's height above its feet.
Bounds Reach(const Bounds& box, const NavSettings& settings) {
  // Sideways the box grows by the radius, downwards by the climb, upwards not at all. With radius
  // 0.3 and climb 0.4, a box from (0, 0, 0) to (1, 2, 1) reaches from (-0.3, -0.4, -0.3) to (1.3,
  // 2, 1.3).
  const Vec3 margin{settings.agentRadius, settings.maxClimb, settings.agentRadius};
  return {box.min - margin, box.max + Vec3(margin.x, 0, margin.z)};
}

// Whether a convex polygon and a rectangle share more than an edge, on the ground plane.
bool Overlaps(std::span<const Vec2> polygon, const Area& rectangle) {
  const std::array<Vec2, 4> corners{rectangle.min, Vec2(rectangle.max.x, rectangle.min.y), rectangle.max,
                                    Vec2(rectangle.min.x, rectangle.max.y)};
  // Projects both shapes onto the axis; a gap between the two ranges proves them apart. Only
  // comparisons follow, so the axis needs no unit length.
  const auto separates = [&](Vec2 axis) {
    float polygonMin = kInfinity, polygonMax = -kInfinity, cornerMin = kInfinity, cornerMax = -kInfinity;
    for (Vec2 point : polygon) {
      polygonMin = std::min(polygonMin, glm::dot(axis, point));
      polygonMax = std::max(polygonMax, glm::dot(axis, point));
    }
    for (Vec2 point : corners) {
      cornerMin = std::min(cornerMin, glm::dot(axis, point));
      cornerMax = std::max(cornerMax, glm::dot(axis, point));
    }
    // Equality counts as apart: ranges 0 to 1 and 1 to 2 only touch.
    return polygonMax <= cornerMin || cornerMax <= polygonMin;
  };
  // The rectangle's own directions come first, then the normal of each polygon edge. For convex
  // shapes, no gap on any of these means that they overlap.
  if (separates({1, 0}) || separates({0, 1})) return false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 edge = polygon[(i + 1) % polygon.size()] - polygon[i];
    if (separates({-edge.y, edge.x})) return false;
  }
  return true;
}

}  // namespace

NavMesh::NavMesh(const NavSoup& soup, const NavSettings& settings, std::span<const Bounds> cuts) : settings_(settings) {
  if (!soup.HasFloor()) throw std::runtime_error("the walkable area could not be built: the level has no floor");

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.maxSlope;
  // Height and radius round up and climb rounds down, so that whole cells don't let an agent
  // through where it wouldn't fit or climb. In cells of 0.2, a radius of 0.3 takes 2 cells and a
  // climb of 0.5 also takes 2.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  // Twelve units, counted in cells: 48 of them at a cell size of 0.25.
  config.maxEdgeLen = static_cast<int>(12 / config.cs);
  config.maxSimplificationError = 1.3f;
  // Both areas are counts of cells, so their size in the level changes with the cell size.
  config.minRegionArea = 4;
  config.mergeRegionArea = 400;
  // Detour refuses polygons with more corners than this.
  config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  config.detailSampleDist = config.cs * 6;
  config.detailSampleMaxError = config.ch;

  const std::vector<float>& coordinates = soup.coordinates_;
  const int vertexCount = static_cast<int>(coordinates.size() / 3);
  rcCalcBounds(coordinates.data(), vertexCount, config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  // Tested before the grid is allocated. 4096 by 4096 cells still pass, 4097 by 4096 do not.
  if (static_cast<long>(config.width) * config.height > kMaxCells) {
    throw std::runtime_error(
        fmt::format("the walkable area could not be built: {} by {} cells are too many", config.width, config.height));
  }

  // Recast's own log and timers are off; a failure shows only through Require.
  rcContext context(false);
  const Heightfield solid(rcAllocHeightfield());
  Require(solid && rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                       config.cs, config.ch),
          "making the height field");

  // Floors go first: a solid that stands on a floor must then cover it, and its top must stay unwalkable.
  const float walkableUp = std::cos(glm::radians(settings.maxSlope));
  for (const bool isFloor : {true, false}) {
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    for (std::size_t t = 0; t < soup.isFloor_.size(); ++t) {
      if (soup.isFloor_[t] != isFloor) continue;
      const int* corner = &soup.triangles_[3 * t];
      const auto at = [&](int i) { return Vec3(coordinates[3 * i], coordinates[3 * i + 1], coordinates[3 * i + 2]); };
      const Vec3 normal = NormalizeOrZero(glm::cross(at(corner[1]) - at(corner[0]), at(corner[2]) - at(corner[0])));
      triangles.insert(triangles.end(), corner, corner + 3);
      // The absolute value makes a floor's winding irrelevant. With a limit of 45 degrees
      // walkableUp is about 0.71, so a floor at 60 degrees, whose normal has a y of 0.5, is not
      // walkable. Triangles of solids are never marked walkable here.
      areas.push_back(isFloor && std::abs(normal.y) >= walkableUp ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
    Require(rcRasterizeTriangles(&context, coordinates.data(), vertexCount, triangles.data(), areas.data(),
                                 static_cast<int>(areas.size()), *solid, config.walkableClimb),
            "rasterising the level");
  }
  // This filter can make spans walkable, where a low kerb rises from walkable ground by no more
  // than the climb. The next two only take spans away, at ledges and under low ceilings, so they
  // must come after it.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  const CompactHeightfield open(rcAllocCompactHeightfield());
  Require(open && rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *open),
          "compacting the height field");
  // Moves the edge of the area inwards by the radius, so that later queries can treat the agent as
  // a point.
  Require(rcErodeWalkableArea(&context, config.walkableRadius, *open), "keeping clear of walls");
  for (const Bounds& cut : cuts) {
    const Bounds reach = Reach(cut, settings);
    // The cells stay walkable under another area number. Regions don't cross from one area to
    // another, so the polygons get borders along the obstacle, and Block can close and reopen them
    // without a rebuild.
    rcMarkBoxArea(&context, Raw(reach.min), Raw(reach.max), kCutArea, *open);
  }
  // The regions are grown from these distances, so this step can't be moved below the next.
  Require(rcBuildDistanceField(&context, *open), "measuring distances");
  Require(rcBuildRegions(&context, *open, 0, config.minRegionArea, config.mergeRegionArea), "finding regions");

  const ContourSet contours(rcAllocContourSet());
  Require(contours && rcBuildContours(&context, *open, config.maxSimplificationError, config.maxEdgeLen, *contours),
          "tracing contours");
  const PolyMesh polygons(rcAllocPolyMesh());
  Require(polygons && rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons), "making polygons");
  const PolyMeshDetail detail(rcAllocPolyMeshDetail());
  Require(detail && rcBuildPolyMeshDetail(&context, *polygons, *open, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail),
          "sampling heights");
  // Caught here for a message that tells the cause; packing an empty mesh would fail too, but say
  // less.
  if (polygons->npolys == 0) {
    throw std::runtime_error("the walkable area could not be built: no floor is wide and high enough for an agent");
  }
  // The filter passes only polygons that share a flag with its include set; one left at 0 would
  // not be found by any query.
  for (int i = 0; i < polygons->npolys; ++i) polygons->flags[i] = kOpen;

  dtNavMeshCreateParams parameters{};
  parameters.verts = polygons->verts;
  parameters.vertCount = polygons->nverts;
  parameters.polys = polygons->polys;
  parameters.polyAreas = polygons->areas;
  parameters.polyFlags = polygons->flags;
  parameters.polyCount = polygons->npolys;
  parameters.nvp = polygons->nvp;
  parameters.detailMeshes = detail->meshes;
  parameters.detailVerts = detail->verts;
  parameters.detailVertsCount = detail->nverts;
  parameters.detailTris = detail->tris;
  parameters.detailTriCount = detail->ntris;
  // These three are in world units, unlike the cell counts in `config`.
  parameters.walkableHeight = settings.agentHeight;
  parameters.walkableRadius = settings.agentRadius;
  parameters.walkableClimb = settings.maxClimb;
  rcVcopy(parameters.bmin, polygons->bmin);
  rcVcopy(parameters.bmax, polygons->bmax);
  parameters.cs = config.cs;
  parameters.ch = config.ch;
  parameters.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  Require(dtCreateNavMeshData(&parameters, &data, &size), "packing the polygons");
  mesh_.reset(dtAllocNavMesh());
  if (!mesh_ || dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    // The mesh owns the data only once init has succeeded, so on failure it is freed here, before
    // Require throws.
    dtFree(data);
    Require(false, "loading the polygons");
  }
  query_.reset(dtAllocNavMeshQuery());
  // The query keeps a pointer to the mesh, which must therefore outlive it. The number limits the
  // nodes of one search; a search that runs out of them ends in a partial path.
  Require(query_ && dtStatusSucceed(query_->init(mesh_.get(), 4096)), "preparing queries");
  filter_.setIncludeFlags(kOpen);
  // A closed polygon carries both flags, and exclusion wins over inclusion.
  filter_.setExcludeFlags(kClosed);
}

NavMesh::~NavMesh() = default;

NavSpot NavMesh::Nearest(Vec3 point, Vec3 halfSize) const {
  NavSpot spot;
  // With no open polygon in the box, `poly` is 0 and the point means nothing. The box reaches
  // `halfSize` to each side of the point.
  query_->findNearestPoly(Raw(point), Raw(halfSize), &filter_, &spot.poly, &spot.point.x);
  return spot;
}

NavSpot NavMesh::Slide(const NavSpot& from, Vec3 to, std::vector<dtPolyRef>& crossed) const {
  // An empty spot tells the caller that the starting polygon no longer exists and that it must
  // find a new one.
  if (!from || !mesh_->isValidPolyRef(from.poly)) return {};
  // The list starts with the polygon the move leaves from and goes on in the order of crossing. It
  // is also what makes `crossed.back()` below valid.
  crossed.push_back(from.poly);
  NavSpot at = from;
  // A bound on the loop, since sliding along walls may bring the target no nearer. A move of 2.5
  // gets 4 steps, one more than the straight way needs.
  for (int steps = static_cast<int>(glm::distance(from.point, to) / kLongestSlide) + 2; steps > 0; --steps) {
    const Vec3 offset = to - at.point;
    const float length = glm::length(offset);
    if (length < 1e-5f) break;
    // Aimed anew from wherever the last step ended. At 2.5 from the target it goes 0.4 of the way,
    // which is one unit; at 0.5 it goes all the way.
    const Vec3 aim = at.point + offset * std::min(1.f, kLongestSlide / length);
    std::array<dtPolyRef, 64> visited;
    int visitedCount = 0;
    Vec3 reached;
    if (dtStatusFailed(query_->moveAlongSurface(at.poly, Raw(at.point), Raw(aim), &filter_, &reached.x, visited.data(),
                                                &visitedCount, visited.size())) ||
        visitedCount == 0) {
      // Keeps what earlier steps reached, or the start if this was the first.
      break;
    }
    for (int i = 0; i < visitedCount; ++i) {
      if (crossed.back() != visited[i]) crossed.push_back(visited[i]);
    }
    // The last polygon visited is the one that holds the point reached.
    const NavSpot next{visited[visitedCount - 1], reached};
    // A step that gains nothing is held by an edge, and another would start from the same place
    // with the same aim.
    const bool isStuck = glm::distance(next.point, at.point) < 1e-5f;
    at = next;
    if (isStuck) break;
  }
  // The move keeps to the polygons in plan, but not to their heights.
  float height = at.point.y;
  if (dtStatusSucceed(query_->getPolyHeight(at.poly, Raw(at.point), &height))) {
    at.point.y = height;
  } else {
    // Without a height at this point, the nearest point on the polygon stands in, which may also
    // shift it a little in plan.
    at.point = ClosestPoint(at.poly, at.point);
  }
  return at;
}

bool NavMesh::FindPolygons(const NavSpot& from, const NavSpot& to, std::vector<dtPolyRef>& polygons) const {
  // Detour writes into a buffer of full size, which is then cut down to what it found.
  polygons.resize(kMaxPolygons);
  int count = 0;
  const dtStatus status = query_->findPath(from.poly, to.poly, Raw(from.point), Raw(to.point), &filter_,
                                           polygons.data(), &count, kMaxPolygons);
  polygons.resize(dtStatusSucceed(status) ? count : 0);
  // False doesn't mean an empty list: when the goal can't be reached, the polygons lead as near to
  // it as the search got, and NavAgent walks that way.
  return !polygons.empty() && polygons.back() == to.poly && !dtStatusDetail(status, DT_PARTIAL_RESULT);
}

std::vector<Vec3> NavMesh::Corners(Vec3 from, Vec3 to, std::span<const dtPolyRef> polygons) const {
  // Agents ask every frame: the query fills a buffer on the stack, and only the corners it found are kept.
  std::array<float, 3 * kMaxCorners> buffer;
  // Stays 0 if Detour refuses the input, such as an empty corridor; the result is then `to` alone.
  int count = 0;
  query_->findStraightPath(Raw(from), Raw(to), polygons.data(), static_cast<int>(polygons.size()), buffer.data(),
                           nullptr, nullptr, &count, kMaxCorners);
  std::vector<Vec3> corners;
  corners.reserve(static_cast<std::size_t>(count) + 1);
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    corners.emplace_back(buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]);
  }
  // Detour gives the start as the first corner. Callers measure from their own position, so it is
  // dropped.
  std::erase_if(corners, [&](Vec3 corner) { return glm::distance(corner, from) < 1e-4f; });
  // A corridor longer than the corners can hold ends in a straight line.
  if (corners.empty() || glm::distance(corners.back(), to) > 1e-4f) corners.push_back(to);
  // Never empty, and its last corner is `to` or within 1e-4 of it, even when `from` and `to` are
  // the same.
  return corners;
}

Vec3 NavMesh::ClosestPoint(dtPolyRef polygon, Vec3 point) const {
  // If the query fails, the point comes back unchanged.
  Vec3 closest = point;
  query_->closestPointOnPoly(polygon, Raw(point), &closest.x, nullptr);
  return closest;
}

void NavMesh::Block(std::span<const Bounds> boxes) {
  const dtNavMesh& mesh = *mesh_;
  // The mesh was loaded from a single block of data, so tile 0 holds all its polygons.
  const dtMeshTile& tile = *mesh.getTile(0);
  const dtPolyRef base = mesh.getPolyRefBase(&tile);
  std::vector<Vec2> outline;
  // Every polygon is judged afresh against the whole list: a box left out since the last call
  // opens its polygons again, and an empty list opens them all.
  for (int p = 0; p < tile.header->polyCount; ++p) {
    const dtPoly& polygon = tile.polys[p];
    outline.clear();
    float low = kInfinity, high = -kInfinity;
    for (int v = 0; v < polygon.vertCount; ++v) {
      const float* vertex = &tile.verts[3 * polygon.verts[v]];
      // Vertices are x, y, z with y up, so the outline on the ground takes the first and the
      // third.
      outline.emplace_back(vertex[0], vertex[2]);
      low = std::min(low, vertex[1]);
      high = std::max(high, vertex[1]);
    }
    Vec2 centre{0};
    // The mean of the corners lies inside the polygon, because it is convex.
    for (Vec2 point : outline) centre += point / static_cast<float>(outline.size());

    const bool isCut = polygon.getArea() == kCutArea;
    const bool isClosed = std::ranges::any_of(boxes, [&](const Bounds& box) {
      const Bounds reach = Reach(box, settings_);
      // For a flat polygon at height 0 and an agent 2 high, a reach that starts at 2 passes
      // overhead, and one that ends at 0 lies below. Neither closes it.
      if (reach.min.y >= high + settings_.agentHeight || reach.max.y <= low) return false;
      // The polygons cut for an obstacle belong to it where they lie within its reach; any other polygon only
      // where the box itself stands on it, since the cut keeps its neighbours a radius away.
      const Area ground{{reach.min.x, reach.min.z}, {reach.max.x, reach.max.z}};
      return isCut ? ground.Contains(centre) : Overlaps(outline, {{box.min.x, box.min.z}, {box.max.x, box.max.z}});
    });
    // A polygon's reference is the tile's base with its index in the low bits.
    mesh_->setPolyFlags(base | static_cast<dtPolyRef>(p), isClosed ? kOpen | kClosed : kOpen);
  }
}

}  // namespace sashay
