/*
 * Turns flat outlines with holes into triangles. FillPolygons puts the points of all loops into
 * one array and from then on passes indices into it, telling outlines from holes by the sign of
 * their area and matching holes to the outlines around them. Bridge then cuts the holes of an
 * outline into it one after another, so that a single closed run of corners is left for EarClip to
 * take apart. The corner tests rely on the winding throughout: counter-clockwise outlines,
 * clockwise holes.
 */
#include "platform/render/polygon_fill.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mv {
namespace {

// Double although the input is float: the tests below go by the sign of a cross product, which
// rounding could turn.
struct P2 {
    double x, y;
};

// Twice the signed area of triangle abc, positive when c lies left of the line from a to b: (0,0),
// (1,0), (0,1) gives 1.
double Cross(const P2& a, const P2& b, const P2& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
bool Same(const P2& a, const P2& b) { return a.x == b.x && a.y == b.y; }

// Shoelace sum: the unit square gives 1 counter-clockwise and -1 clockwise.
double SignedArea(const std::vector<P2>& pts, const std::vector<std::uint32_t>& loop) {
    double a = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const P2& p = pts[loop[i]];
        const P2& q = pts[loop[(i + 1) % loop.size()]];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5;
}

// Even-odd rule: counts the edges that a ray from p towards +x crosses. The strict > on both ends
// counts a corner at p's height once and skips level edges, so the division never meets a.y ==
// b.y.
bool Inside(const std::vector<P2>& pts, const std::vector<std::uint32_t>& loop, const P2& p) {
    bool in = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const P2 &a = pts[loop[i]], &b = pts[loop[j]];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Segments pq and ab cross at a point inside both (touching at an end does not count).
bool Crosses(const P2& p, const P2& q, const P2& a, const P2& b) {
    const double d1 = Cross(p, q, a), d2 = Cross(p, q, b), d3 = Cross(a, b, p), d4 = Cross(a, b, q);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Direction from polygon corner `at` (between prev and next, counter-clockwise) to m runs
// into the polygon's interior.
bool InCone(const P2& prev, const P2& at, const P2& next, const P2& m) {
    // At a convex corner m must lie strictly between both edges. At a reflex or straight one it is
    // enough that m is not in the wedge outside the polygon.
    if (Cross(prev, at, next) > 0) return Cross(at, m, prev) > 0 && Cross(m, at, next) > 0;
    return !(Cross(at, m, next) >= 0 && Cross(m, at, prev) >= 0);
}

// The cut pq may end on a corner of the loop, since Crosses ignores touching ends.
bool EdgesCross(const std::vector<P2>& pts, const std::vector<std::uint32_t>& loop, const P2& p, const P2& q) {
    for (std::size_t i = 0; i < loop.size(); ++i)
        if (Crosses(p, q, pts[loop[i]], pts[loop[(i + 1) % loop.size()]])) return true;
    return false;
}

// Joins `hole` into `outline` through a cut from the hole's rightmost point to the nearest
// outline corner that sees it, giving one weakly simple polygon.
void Bridge(const std::vector<P2>& pts, std::vector<std::uint32_t>& outline, const std::vector<std::uint32_t>& hole,
            const std::vector<std::vector<std::uint32_t>>& otherHoles) {
    std::size_t mi = 0;
    for (std::size_t i = 1; i < hole.size(); ++i)
        if (pts[hole[i]].x > pts[hole[mi]].x) mi = i;
    const P2 m = pts[hole[mi]];
    std::vector<std::size_t> order(outline.size());
    std::iota(order.begin(), order.end(), 0);
    auto dist = [&](std::size_t k) {
        const P2& p = pts[outline[k]];
        return (p.x - m.x) * (p.x - m.x) + (p.y - m.y) * (p.y - m.y);
    };
    // Nearest first, so the first corner that passes the tests below gives the shortest usable
    // cut.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return dist(a) < dist(b); });
    const std::size_t n = outline.size();
    for (std::size_t k : order) {
        const P2& p = pts[outline[k]];
        // An earlier cut leaves two corners at one position; the cone test picks the copy whose
        // side of the cut faces m.
        if (!InCone(pts[outline[(k + n - 1) % n]], p, pts[outline[(k + 1) % n]], m)) continue;
        if (EdgesCross(pts, outline, m, p) || EdgesCross(pts, hole, m, p)) continue;
        if (std::any_of(otherHoles.begin(), otherHoles.end(), [&](const auto& h) { return EdgesCross(pts, h, m, p); }))
            continue;
        // Corner k and the hole's start both appear twice, once for each side of the cut. Outline
        // 0 1 2 3 and hole 4 5 6 7 with k = 2, mi = 1 become 0 1 2 5 6 7 4 5 2 3.
        std::vector<std::uint32_t> joined(outline.begin(), outline.begin() + static_cast<long>(k) + 1);
        for (std::size_t i = 0; i <= hole.size(); ++i) joined.push_back(hole[(mi + i) % hole.size()]);
        joined.insert(joined.end(), outline.begin() + static_cast<long>(k), outline.end());
        outline = std::move(joined);
        return;
    }
}

bool InTriangle(const P2& a, const P2& b, const P2& c, const P2& p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Works on its own copy of the corners. Each pass removes one corner, by clipping or by the
// fallback, so the loop ends.
void EarClip(const std::vector<P2>& pts, std::vector<std::uint32_t> poly, std::vector<std::uint32_t>& out) {
    while (poly.size() > 3) {
        const std::size_t n = poly.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const std::uint32_t ia = poly[(i + n - 1) % n], ib = poly[i], ic = poly[(i + 1) % n];
            const P2 &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (Cross(a, b, c) <= 0) continue;
            bool ear = true;
            for (std::uint32_t v : poly) {
                const P2& p = pts[v];
                // Compared by position, not index: the second copy of a bridged corner would
                // otherwise lie on the triangle's border and block the ear.
                if (Same(p, a) || Same(p, b) || Same(p, c)) continue;
                if (InTriangle(a, b, c, p)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (clipped) continue;
        // No ear (rounding made the outline touch itself): drop the corner that adds the least
        // area, so that the rest still gets filled.
        std::size_t least = 0;
        double leastArea = INFINITY;
        for (std::size_t i = 0; i < n; ++i) {
            double area = std::abs(Cross(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]));
            if (area < leastArea) leastArea = area, least = i;
        }
        poly.erase(poly.begin() + static_cast<long>(least));
    }
    if (poly.size() == 3 && Cross(pts[poly[0]], pts[poly[1]], pts[poly[2]]) > 0)
        out.insert(out.end(), poly.begin(), poly.end());
}

}  // namespace

std::vector<std::uint32_t> FillPolygons(const std::vector<std::vector<glm::vec2>>& loops) {
    std::vector<P2> pts;
    std::vector<std::vector<std::uint32_t>> outlines, holes;
    std::vector<double> outlineArea;
    for (const auto& loop : loops) {
        std::vector<std::uint32_t> idx;
        for (const auto& p : loop) {
            // Numbered before any loop is rejected, so that the indices still match the caller's
            // points when a short or zero-area loop is skipped.
            idx.push_back(static_cast<std::uint32_t>(pts.size()));
            pts.push_back({p.x, p.y});
        }
        if (idx.size() < 3) continue;
        const double area = SignedArea(pts, idx);
        if (area > 0) {
            outlines.push_back(std::move(idx));
            outlineArea.push_back(area);
        } else if (area < 0) {
            holes.push_back(std::move(idx));
        }
    }
    std::vector<std::vector<std::vector<std::uint32_t>>> holesOf(outlines.size());
    for (auto& hole : holes) {
        // outlines.size() stands for "none found"; a hole outside all outlines is dropped. With an
        // island of area 4 inside an outline of area 100, a hole in the island goes to the island.
        std::size_t best = outlines.size();
        for (std::size_t o = 0; o < outlines.size(); ++o)
            if (Inside(pts, outlines[o], pts[hole[0]]) &&
                (best == outlines.size() || outlineArea[o] < outlineArea[best]))
                best = o;
        if (best < outlines.size()) holesOf[best].push_back(std::move(hole));
    }
    std::vector<std::uint32_t> out;
    for (std::size_t o = 0; o < outlines.size(); ++o) {
        auto& hs = holesOf[o];
        auto maxX = [&](const std::vector<std::uint32_t>& h) {
            double x = pts[h[0]].x;
            for (auto v : h) x = std::max(x, pts[v].x);
            return x;
        };
        // Rightmost hole first: its cut can then end on the outline, and holes further left can
        // also end on the holes already joined.
        std::sort(hs.begin(), hs.end(), [&](const auto& a, const auto& b) { return maxX(a) > maxX(b); });
        std::vector<std::uint32_t> poly = outlines[o];
        for (std::size_t h = 0; h < hs.size(); ++h) {
            // Holes still to be joined are not part of poly yet, so Bridge has to test its cut
            // against them separately.
            std::vector<std::vector<std::uint32_t>> rest(hs.begin() + static_cast<long>(h) + 1, hs.end());
            Bridge(pts, poly, hs[h], rest);
        }
        EarClip(pts, std::move(poly), out);
    }
    return out;
}

}  // namespace mv
