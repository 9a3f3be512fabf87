#include "platform/render/mesh_clip.h"

#include "platform/render/polygon_fill.h"
#include "platform/render/position_key.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

namespace mv {
namespace {

bool LexLess(const glm::vec3& a, const glm::vec3& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

struct Segment {
    glm::vec3 from, to;
};

class Cutter {
public:
    Cutter(const Mesh& in, const glm::vec3& point, const glm::vec3& normal)
        : in_(in), uvs_(!in.uvs.empty()), point_(point), normal_(normal) {
        // A vertex on the plane counts as kept, a hair inside, so that no cut passes exactly
        // through a vertex and every loop is made of proper segments.
        constexpr float kOnPlane = 1e-4f;
        side_.reserve(in.positions.size());
        moved_ = in.positions;
        for (auto& p : moved_) {
            float d = glm::dot(p - point, normal);
            if (d > -kOnPlane && d < kOnPlane) {
                p -= normal * d;  // onto the plane, so nothing kept lies behind it
                d = kOnPlane;
            }
            side_.push_back(d);
        }
        kept_.assign(in.positions.size(), kNone);
    }

    void Run() {
        for (std::size_t t = 0; t + 2 < in_.indices.size(); t += 3) ClipTriangle(&in_.indices[t]);
    }
    Mesh& out() { return out_; }
    const std::vector<Segment>& segments() const { return segments_; }

private:
    static constexpr std::uint32_t kNone = ~0u;

    std::uint32_t Kept(std::uint32_t v) {
        if (kept_[v] == kNone) kept_[v] = Emit(moved_[v], in_.normals[v], uvs_ ? in_.uvs[v] : glm::vec2(0));
        return kept_[v];
    }

    std::uint32_t Emit(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        out_.positions.push_back(p);
        out_.normals.push_back(n);
        if (uvs_) out_.uvs.push_back(uv);
        return static_cast<std::uint32_t>(out_.positions.size() - 1);
    }

    // The point where edge a-b meets the plane. Worked out from the endpoint that comes first
    // in position order, so that repeated vertices along a seam give the same point exactly.
    std::uint32_t CutPoint(std::uint32_t a, std::uint32_t b) {
        auto key = std::minmax(a, b);
        if (auto it = cuts_.find(key); it != cuts_.end()) return it->second;
        if (LexLess(moved_[b], moved_[a])) std::swap(a, b);
        const float t = side_[a] / (side_[a] - side_[b]);
        glm::vec3 p = moved_[a] + (moved_[b] - moved_[a]) * t;
        p -= normal_ * glm::dot(p - point_, normal_);  // the nudge above left it a hair off
        glm::vec3 n = in_.normals[a] + (in_.normals[b] - in_.normals[a]) * t;
        n = glm::length(n) > 1e-12f ? glm::normalize(n) : in_.normals[a];
        const glm::vec2 uv = uvs_ ? in_.uvs[a] + (in_.uvs[b] - in_.uvs[a]) * t : glm::vec2(0);
        return cuts_[key] = Emit(p, n, uv);
    }

    void ClipTriangle(const std::uint32_t* tri) {
        int keptCount = 0;
        for (int k = 0; k < 3; ++k) keptCount += side_[tri[k]] > 0.0f;
        if (keptCount == 0) return;
        if (keptCount == 3) {
            for (int k = 0; k < 3; ++k) out_.indices.push_back(Kept(tri[k]));
            return;
        }
        // Walk the corners in order: the cut point where the walk leaves the kept side and
        // the one where it comes back are neighbours in the clipped polygon.
        std::uint32_t poly[4];
        int count = 0, leave = -1, enter = -1;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = tri[k], b = tri[(k + 1) % 3];
            const bool ka = side_[a] > 0.0f, kb = side_[b] > 0.0f;
            if (ka) poly[count++] = Kept(a);
            if (ka != kb) {
                (ka ? leave : enter) = count;
                poly[count++] = CutPoint(a, b);
            }
        }
        for (int k = 1; k + 1 < count; ++k) out_.indices.insert(out_.indices.end(), {poly[0], poly[k], poly[k + 1]});
        // The surface runs leave -> enter along the plane; the cap runs the other way.
        segments_.push_back({out_.positions[poly[enter]], out_.positions[poly[leave]]});
    }

    const Mesh& in_;
    const bool uvs_;
    const glm::vec3 point_, normal_;
    std::vector<glm::vec3> moved_;  // the input's positions, those near the plane moved onto it
    std::vector<float> side_;
    std::vector<std::uint32_t> kept_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> cuts_;
    std::vector<Segment> segments_;
    Mesh out_;
};

// Chains segments end to start into closed loops; chains that do not close are dropped.
std::vector<std::vector<glm::vec3>> Loops(const std::vector<Segment>& segments) {
    std::unordered_multimap<PositionKey, std::size_t, PositionKeyHash> byStart;
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (!(PositionKey::Of(segments[i].from) == PositionKey::Of(segments[i].to)))
            byStart.emplace(PositionKey::Of(segments[i].from), i);
    std::vector<bool> used(segments.size(), false);
    std::vector<std::vector<glm::vec3>> loops;
    for (std::size_t first = 0; first < segments.size(); ++first) {
        const PositionKey start = PositionKey::Of(segments[first].from);
        if (used[first] || start == PositionKey::Of(segments[first].to)) continue;
        std::vector<glm::vec3> loop;
        std::size_t s = first;
        bool closed = false;
        while (true) {
            used[s] = true;
            loop.push_back(segments[s].from);
            const PositionKey end = PositionKey::Of(segments[s].to);
            if (end == start) {
                closed = true;
                break;
            }
            auto [lo, hi] = byStart.equal_range(end);
            auto next = std::find_if(lo, hi, [&](const auto& e) { return !used[e.second]; });
            if (next == hi) break;
            s = next->second;
        }
        if (closed && loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace

Mesh HalfCut(const Mesh& mesh, const glm::vec3& point, const glm::vec3& normal) {
    const glm::vec3 n = glm::normalize(normal);
    Cutter cutter(mesh, point, n);
    cutter.Run();
    Mesh out = std::move(cutter.out());

    // The cap faces the removed side. With u x v = cap normal, loops that turn
    // counter-clockwise in (u, v) are outlines and clockwise ones are holes.
    const glm::vec3 capNormal = -n;
    const glm::vec3 u = glm::normalize(glm::abs(n.x) < 0.9f ? glm::cross(glm::vec3(1, 0, 0), capNormal)
                                                            : glm::cross(glm::vec3(0, 1, 0), capNormal));
    const glm::vec3 v = glm::cross(capNormal, u);
    const auto loops = Loops(cutter.segments());
    std::vector<std::vector<glm::vec2>> flat;
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    const bool uvs = !out.uvs.empty();
    for (const auto& loop : loops) {
        flat.emplace_back();
        for (const auto& p : loop) {
            const glm::vec2 q(glm::dot(p - point, u), glm::dot(p - point, v));
            flat.back().push_back(q);
            out.positions.push_back(p);
            out.normals.push_back(capNormal);
            if (uvs) out.uvs.push_back(q);
        }
    }
    for (auto i : FillPolygons(flat)) out.indices.push_back(base + i);
    return out;
}

}  // namespace mv
