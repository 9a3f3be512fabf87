// Showing and hiding what an object draws (its mesh renderers and 3D labels, children
// included) without deactivating it, so its components keep running.
#pragma once

namespace mv {
class GameObject;
}

namespace moravel {

void SetRenderersShown(mv::GameObject& object, bool shown);
// Whether the first renderer found (the object first, then its children) is enabled.
bool RenderersShown(const mv::GameObject& object);

}  // namespace moravel
