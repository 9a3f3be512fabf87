/*
 * Turns engine state into printable text and screen points for the scenario runner. The functions
 * keep nothing between calls; ScreenPointOf relies on CameraDrawing to choose the view that an
 * object is seen through.
 */
#include "app/scenario_probe.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_mesh.h"

#include <climits>
#include <cmath>

namespace moravel {

// The order of the tests matters when an object has several of these components: a button with a
// label on the same object prints the label's text, not its interactable state.
std::string Describe(const mv::GameObject* object) {
    if (!object) return "missing";
    if (auto* field = object->GetComponent<mv::InputField>()) return field->text();
    if (auto* label = object->GetComponent<mv::Label>()) return label->text;
    if (auto* text = object->GetComponent<mv::TextMesh>()) return text->text;
    if (auto* bar = object->GetComponent<mv::Bar>()) return mv::FormatFloat(bar->size());
    if (auto* button = object->GetComponent<mv::Button>())
        return button->IsInteractable() ? "interactable" : "not interactable";
    return object->activeInHierarchy() ? "active" : "inactive";
}

std::string PrefText(const mv::Prefs& prefs, const std::string& key) {
    if (!prefs.HasKey(key)) return "";
    // A read of another type yields the default, so a default no value can take tells the type.
    if (int i = prefs.GetInt(key, INT_MIN); i != INT_MIN || prefs.GetInt(key, INT_MAX) != INT_MAX)
        return std::to_string(i);
    // Only floats and strings get here: a stored INT_MIN is caught above because the second read
    // returns it instead of INT_MAX. NAN needs isnan, as it never compares equal to itself.
    float f = prefs.GetFloat(key, NAN);
    if (!std::isnan(f)) return mv::FormatFloat(f);
    return prefs.GetString(key);
}

std::string DescribeRequest(const mv::SentRequest& request) {
    std::string line = request.method + " " + request.url;
    if (request.method != "POST") return line;
    line += " ";
    for (size_t i = 0; i < request.fields.size(); ++i) {
        const auto& [name, value] = request.fields[i];
        if (i) line += "&";
        // The mask has a fixed length, so it does not show how long the value is.
        line += name + "=" + (name == "senha" ? std::string("***") : value);
    }
    return line;
}

mv::Camera* CameraDrawing(mv::Engine& engine, int layer) {
    mv::Camera* best = nullptr;
    engine.scenes().ForEachActiveComponent<mv::Camera>([&](mv::Camera& c) {
        // Tests the layer's bit in the mask, so `layer` must not be negative; ScreenPointOf checks
        // that first. On equal depth the camera visited first is kept.
        if ((c.cullingMask & (1 << layer)) && (!best || c.depth > best->depth)) best = &c;
    });
    return best;
}

std::optional<glm::vec2> ScreenPointOf(mv::Engine& engine, const mv::GameObject& object) {
    if (auto* rect = object.GetComponent<mv::RectTransform>()) {
        glm::vec4 r = engine.canvas().ScreenRect(*rect);
        // The rect is x, y, width, height: 100, 50, 40, 20 gives the point 120, 60. Nothing checks
        // that the point is on screen; Reachable does that itself.
        return glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    }
    // A collider or a mesh is seen through the front-most camera that draws its layer (an overlay's
    // own camera for the objects of its layer), else through the main camera.
    auto* camera = mv::Camera::main(engine);
    glm::vec3 world = object.transform.position();
    // -1 marks an object with neither collider nor mesh, which keeps its transform position and
    // the main camera.
    int layer = -1;
    if (auto* collider = object.GetComponent<mv::Collider>()) {
        world = collider->bounds().center();
        layer = collider->layer;
    } else if (auto* renderer = object.GetComponent<mv::MeshRenderer>()) {
        world = renderer->bounds().center();
        layer = renderer->layer;
    }
    if (layer >= 0)
        if (auto* drawing = CameraDrawing(engine, layer)) camera = drawing;
    if (!camera) return std::nullopt;
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    // A point behind the camera still projects to plausible x and y values, so depth has to rule
    // it out.
    if (screen.z <= 0) return std::nullopt;
    return glm::vec2(screen);
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by n is converted; other backslashes, including one at the
        // very end, are copied unchanged. The length test keeps the look-ahead inside the string.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace moravel
