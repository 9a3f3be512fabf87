// Scenes shared by the engine benchmarks: a headless engine in a temporary data folder, a
// busy 3D scene, a course-like canvas and a field of mesh renderers.
#pragma once

#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"

#include <functional>
#include <memory>
#include <string>

namespace mv::bench {

// A headless engine whose data folder is removed with it. The scene is built by a scene
// load, as the app does, and one frame has run when the constructor returns.
class BenchEngine {
public:
    explicit BenchEngine(const std::function<void(Engine&)>& build);
    ~BenchEngine();
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

    bool ok() const { return engine_ != nullptr; }
    Engine& engine() { return *engine_; }
    HeadlessBackend& backend() { return *backend_; }

private:
    std::string dir_;
    HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

// `objects` objects with an Update hook, in groups of ten under a parent, and `tweens`
// objects moved by looping tweens.
void BuildBusyScene(Engine& engine, int objects, int tweens);

// About 300 widgets as the course's screens have them: a HUD bar with buttons and labels,
// a login panel with input fields, and hidden panels of text, pictures and buttons. About
// 45 objects are active. Returns the centre of a HUD button in screen pixels, for pointers.
glm::vec2 BuildCourseCanvas(Engine& engine);

// A camera tagged "MainCamera" at z = −30, looking along +z: with one, the pointer events
// on colliders ask the canvas whether the pointer is over the UI, as in the course's scenes.
void BuildMainCamera(Engine& engine);

// A main camera and `count` mesh renderers on a grid in front of it, some out of view.
void BuildMeshField(Engine& engine, int count);

}  // namespace mv::bench
