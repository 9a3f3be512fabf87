// Transform maths: Euler convention, local/world conversions, re-parenting and look-at.
#include "platform/core/object.h"

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace mv {

namespace {

constexpr glm::vec3 kRight{1, 0, 0}, kUp{0, 1, 0}, kForward{0, 0, 1};

// One angle in degrees into [0, 360), with values a hair below 360 read as 0 so that a
// round trip through a quaternion gives back the angles that went in.
float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 in the next step.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

}  // namespace

glm::quat Euler(float x, float y, float z) {
    // z first, then x, then y: applied right to left.
    return glm::angleAxis(glm::radians(y), kUp) * glm::angleAxis(glm::radians(x), kRight) *
           glm::angleAxis(glm::radians(z), kForward);
}

glm::quat Euler(const glm::vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

glm::vec3 EulerAngles(const glm::quat& q) {
    // R = Ry·Rx·Rz gives m(1,2) = −sin x, m(0,2) = sin y cos x, m(2,2) = cos y cos x,
    // m(1,0) = sin z cos x, m(1,1) = cos z cos x. glm stores columns: m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the matrix entry slightly past 1, where asin would return NaN.
    float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: only y ± z is defined; keep z at 0.
        z = 0.0f;
        // At sx = 1 the two entries are sin(y - z) and cos(y - z); at sx = -1 they hold y + z,
        // with the sine negated, which the factor sx undoes. Angles (90, 50, 20) therefore come
        // back as (90, 30, 0), the same orientation.
        y = std::atan2(at(0, 1) * sx, at(0, 0));
    }
    // asin yields only -90 to 90 degrees, so an x of 120 is returned as 60 with y and z each
    // turned by 180: the same rotation, but not the same numbers.
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Scales, then rotates, then moves, and recurses up to the root. Nothing is cached, so each call
// costs one matrix product per ancestor and sees changes made to a parent at once.
glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    return parent_ ? parent_->transform.localToWorld() * local : local;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
    // localPosition is already expressed in the parent's space, so this object's own rotation and
    // scale play no part.
    return parent_ ? glm::vec3(parent_->transform.localToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
    localPosition = parent_ ? glm::vec3(parent_->transform.worldToLocal() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->transform.rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    // Solves world = parent * local for local; normalizing keeps rounding errors from building up
    // over repeated calls.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->transform.rotation()) * world) : world;
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated, unevenly scaled chain
// it only approximates the real shape, which may be sheared.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->transform.lossyScale() * localScale : localScale; }

glm::vec3 Transform::forward() const { return rotation() * kForward; }
glm::vec3 Transform::right() const { return rotation() * kRight; }
glm::vec3 Transform::up() const { return rotation() * kUp; }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.0f)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

// Uses rotation alone: unlike TransformPoint, neither position nor scale affects the result, and
// the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

void Transform::Translate(const glm::vec3& delta) { setPosition(position() + delta); }

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not those of its parent.
    localRotation = glm::normalize(localRotation * Euler(eulerDegrees));
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-12f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the pivot is turned, then the orientation by the same q. Turning (0, 0, 1)
    // by 90 degrees about the y axis through the origin gives (1, 0, 0), and a forward of +z
    // becomes +x.
    setPosition(point + q * (position() - point));
    setRotation(glm::normalize(q * rotation()));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = glm::length(worldUp) < 1e-6f ? kUp : glm::normalize(worldUp);
    // Looking straight along the up vector leaves the roll undefined: take another up.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = std::abs(dir.z) < 0.9f ? kForward : kRight;
    glm::vec3 right = glm::normalize(glm::cross(up, dir));  // left-handed: x = up × z
    glm::vec3 trueUp = glm::cross(dir, right);
    // The columns are where the x, y and z axes end up. trueUp needs no normalizing, as dir and
    // right are perpendicular unit vectors.
    setRotation(glm::quat_cast(glm::mat3(right, trueUp, dir)));
}

void Transform::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so it also refuses making an object its own
    // parent. A cycle would make the recursive world lookups endless.
    for (GameObject* p = parent; p; p = p->transform.parent_) {
        if (p == &owner_) {
            log::Error("SetParent: '" + owner_.name + "' cannot become a child of its own descendant");
            return;
        }
    }
    // World values are computed through parent_, so they have to be read before the link changes.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();

    // Holds a reference across the move, since the old parent's list gives up its own before the
    // new place takes one.
    std::shared_ptr<GameObject> self = owner_.shared_from_this();
    SceneManager& scenes = owner_.engine().scenes();
    if (parent_) std::erase(parent_->transform.children_, self);
    else scenes.DetachRoot(owner_);
    parent_ = parent;
    if (parent_) {
        parent_->transform.children_.push_back(self);
        owner_.persistent_ = false;  // only root objects survive loads on their own
    } else {
        scenes.AttachRoot(self);
    }
    owner_.RefreshActive();

    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. On an axis where the
        // parent's scale is 0 no local value can restore it, so the world value is stored and the
        // division avoided.
        glm::vec3 parentScale = parent_ ? parent_->transform.lossyScale() : glm::vec3(1.0f);
        localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
}

// Follows the path one direct child per segment, taking the first child with a matching name. It
// doesn't backtrack: if two children are called "a" and only the second has a "b", "a/b" finds
// nothing. An empty segment, as after a trailing slash, matches only a child with an empty name.
GameObject* Transform::Find(const std::string& childPath) const {
    const Transform* at = this;
    size_t begin = 0;
    while (begin <= childPath.size()) {
        size_t end = childPath.find('/', begin);
        if (end == std::string::npos) end = childPath.size();
        std::string_view part(childPath.data() + begin, end - begin);
        GameObject* found = nullptr;
        for (auto& child : at->children_)
            if (child->name == part) {
                found = child.get();
                break;
            }
        if (!found) return nullptr;
        if (end == childPath.size()) return found;
        at = &found->transform;
        begin = end + 1;
    }
    return nullptr;
}

}  // namespace mv
