// A rectangle that grows at its foot as its content grows (a field taking more lines): its
// top stays, what lies under it in the same parent moves down with its foot, and the parent
// grows as much, and so on up to the content of the scroll list around it, which then
// scrolls further. A parent stretched over its own parent ends the chain.
#pragma once

namespace mv {

class RectTransform;

// `dy` canvas units taller (shorter when negative).
void GrowDown(RectTransform& rect, float dy);

}  // namespace mv
