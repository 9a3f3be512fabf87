// What the scenario runner reads off the app: an object's printable state, a preference,
// a request line, and where an object is on the screen.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace mv {
class Camera;
class Engine;
class GameObject;
class Prefs;
struct SentRequest;
}  // namespace mv

namespace moravel {

// A label's or field's text; else a bar's size, a button's interactable flag, or
// active/inactive; "missing" for no object.
std::string Describe(const mv::GameObject* object);

// The stored value as text, or empty when the key is absent.
std::string PrefText(const mv::Prefs& prefs, const std::string& key);

// "GET URL" or "POST URL field=value&..." with every "senha" value shown as "***".
std::string DescribeRequest(const mv::SentRequest& request);

// Screen pixels of a collider's or mesh's centre (through the front-most camera that draws
// its layer, normally the main camera), of a widget's centre, or of the object's position; nothing when it is behind the camera or there is none.
std::optional<glm::vec2> ScreenPointOf(mv::Engine& engine, const mv::GameObject& object);

// The front-most active camera that draws `layer`; nullptr when none does.
mv::Camera* CameraDrawing(mv::Engine& engine, int layer);

// Line breaks as "\n" so every printed value stays on one line, and back.
std::string Escape(const std::string& text);
std::string Unescape(const std::string& text);

}  // namespace moravel
