/*
 * Walks an object and its children recursively, counting mesh renderers and text meshes as what
 * draws. One function writes their enabled flags, the other reads them.
 */
#include "explorer/renderer_switch.h"

#include "platform/render/mesh_renderer.h"
#include "platform/ui/text_mesh.h"

namespace moravel {

namespace {

bool Draws(const mv::Component& c) {
    return dynamic_cast<const mv::MeshRenderer*>(&c) || dynamic_cast<const mv::TextMesh*>(&c);
}

}  // namespace

void SetRenderersShown(mv::GameObject& object, bool shown) {
    for (auto& c : object.components())
        if (Draws(*c)) c->enabled = shown;
    for (auto& child : object.transform.children()) SetRenderersShown(*child, shown);
}

// The object's own first renderer decides alone; children are asked only when it has none, and
// nothing that draws counts as hidden.
bool RenderersShown(const mv::GameObject& object) {
    for (auto& c : object.components())
        if (Draws(*c)) return c->enabled;
    for (auto& child : object.transform.children())
        if (RenderersShown(*child)) return true;
    return false;
}

}  // namespace moravel
