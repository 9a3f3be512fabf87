/*
 * Creates the tagged objects that several scene builders start from and hands back their main
 * component for further setup.
 */
#include "scenes/scene_parts.h"

#include "course/manager.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"

namespace moravel {

Manager& AddLearnerRecord(mv::Engine& engine) {
    auto& object = engine.scenes().CreateObject("Manager");
    object.tag = "Manager";
    return *object.AddComponent<Manager>();
}

// Sets no projection: a builder that wants an orthographic view sets it on the returned camera, as
// the quiz does.
mv::Camera& AddMainCamera(mv::Engine& engine, glm::vec3 position, glm::vec4 background) {
    auto& object = engine.scenes().CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform.localPosition = position;
    auto* camera = object.AddComponent<mv::Camera>();
    camera->clearFlags = mv::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    return *camera;
}

}  // namespace moravel
