/*
 * Clears a camera's rectangle of the framebuffer and renders its meshes and text labels into it
 * with OpenGL. For each of the two mesh passes, a collect step turns the camera's list into runs
 * (one instanced batch each) plus a flat array of instance floats, and DrawRuns uploads that array
 * and issues the calls. Both passes reuse runs_ and instances_, so each collect must be followed
 * by its DrawRuns before the next one starts. Runs hold pointers into the camera's mesh list,
 * which must therefore stay unchanged in between. Init has to come first, because it creates the
 * instance buffer.
 */
#include "platform/backend/gl/world_renderer.h"

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/shaders.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace mv {

using namespace gl;

namespace {

// Splits meshes between the passes: alpha 0.999 and up is opaque, anything between 0 and that is
// blended, 0 or less is not drawn. An 8-bit alpha of 254 (0.996) is already blended. Both collect
// steps test the same constant, so no mesh lands in both.
constexpr float kOpaqueAlpha = 0.999f;

// A negative determinant means the transform flips handedness and so the winding of triangles.
// Scale (-1, 1, 1) gives -1 and is mirrored; (-1, -1, 1) gives +1 and is only a rotation.
bool Mirrored(const glm::mat4& model) { return glm::determinant(glm::mat3(model)) < 0.0f; }

// A shell's inner faces can only be seen from inside its bounds; from outside they are
// behind its outer ones (opaque) or add little but fill cost (translucent).
bool SeenFromInside(const DrawMesh& m, const GpuMesh& gpu, const glm::vec3& eye) {
    if (!m.twoSided) return false;
    // The eye is taken into the mesh's own space, where the bounds are an axis-aligned box. The
    // extent acts as a half size: with 2 on an axis, the eye counts as inside up to 2.02 from the
    // centre, the 1% covering an eye right at the surface.
    const glm::vec3 local = glm::vec3(glm::inverse(m.model) * glm::vec4(eye, 1.0f)) - gpu.centre;
    return glm::all(glm::lessThanEqual(glm::abs(local), gpu.extent * 1.01f));
}

// Meshes drawn in one call share everything but their placement and colour.
bool SameKey(const DrawMesh& a, bool mirroredA, bool insideA, const DrawMesh& b, bool mirroredB, bool insideB) {
    // Mirroring and the inside view are part of the key because they select the winding and
    // culling state, which cannot change within a call. Any new per-draw uniform set in DrawRuns
    // has to be compared here too, or meshes would take the value of their run's first one.
    return a.mesh == b.mesh && mirroredA == mirroredB && insideA == insideB && a.unlit == b.unlit && a.rim == b.rim &&
           a.specular == b.specular && a.texture == b.texture;
}

// The placement, its fourth row (always 0, 0, 0, 1 for an engine transform) carrying the
// bend in its first two entries, then the colour.
void PutInstance(float* at, const DrawMesh& m) {
    // The matrix is stored column by column, so entries 3 and 7 are the fourth row of its first
    // two columns. The copy must come before the bend is written, or it would overwrite it.
    std::memcpy(at, glm::value_ptr(m.model), 16 * sizeof(float));
    at[3] = m.bend.x;
    at[7] = m.bend.y;
    std::memcpy(at + 16, glm::value_ptr(m.color), 4 * sizeof(float));
}

}  // namespace

WorldRenderer::~WorldRenderer() {
    if (instanceBuffer_ && glDeleteBuffers) glDeleteBuffers(1, &instanceBuffer_);
}

void WorldRenderer::Init(GlDialect dialect, ProgramCache* cache) {
    dialect_ = dialect;
    cache_ = cache;
    glGenBuffers(1, &instanceBuffer_);
}

bool WorldRenderer::ProgramsReady() {
    if (programState_ != Programs::Unbuilt) return programState_ == Programs::Built;
    // Marked failed before the first build, so the early return below leaves that state behind and
    // later cameras neither retry nor report again.
    programState_ = Programs::Failed;
    for (int textured = 0; textured < 2; ++textured) {
        MeshProgram& p = programs_[textured];
        const std::string fragment = std::string(textured ? shaders::kTexturedDefine : "") + shaders::kMeshFragment;
        if (!p.program.Build(dialect_, shaders::kMeshVertex, fragment, shaders::MeshAttributes(), cache_)) {
            std::fprintf(stderr, "meshes not drawn: mesh program: %s\n", p.program.error().c_str());
            return false;
        }
        const ShaderProgram& g = p.program;
        // Filled by position: the order must match the fields of MeshProgram::loc exactly, since
        // all of them are plain ints and a swap would compile.
        p.loc = {g.Location("uViewProjection"),
                 g.Location("uTexture"),
                 g.Location("uUnlit"),
                 g.Location("uLightDirection"),
                 g.Location("uLightColor"),
                 g.Location("uFillDirection"),
                 g.Location("uFillColor"),
                 g.Location("uAmbient"),
                 g.Location("uGroundAmbient"),
                 g.Location("uEye"),
                 g.Location("uRim"),
                 g.Location("uSpecular")};
    }
    programState_ = Programs::Built;
    return true;
}

void WorldRenderer::Draw(const DrawCamera& camera, const DrawLight& light, glm::ivec2 fb) {
    // Both edges are rounded and the size is their difference, so neighbouring views meet without
    // a gap or overlap. At 1281 pixels wide, a left half covers 0 to 641 and a right half 641 to
    // 1281, giving widths of 641 and 640.
    const int x = static_cast<int>(std::lround(camera.viewport.x * fb.x));
    const int y = static_cast<int>(std::lround(camera.viewport.y * fb.y));
    const int w = static_cast<int>(std::lround((camera.viewport.x + camera.viewport.z) * fb.x)) - x;
    const int h = static_cast<int>(std::lround((camera.viewport.y + camera.viewport.w) * fb.y)) - y;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box, which keeps this camera from wiping
    // the others' areas. It obeys the depth mask as well, so depth writes must be on here.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (camera.clearColorBuffer) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    const glm::mat4 viewProjection = camera.projection * camera.view;
    const float len = glm::length(light.direction);
    const float fillLen = glm::length(light.fillDirection);
    // The empty test comes first so that a camera without meshes does not trigger the program
    // build. If the build fails, the clear and the texts still happen.
    const bool meshes = !camera.meshes.empty() && ProgramsReady();
    if (meshes) {
        // Uniform values belong to a program, so both get the per-camera ones here, and DrawRuns
        // can switch between them while setting only the material ones.
        for (MeshProgram& p : programs_) {
            p.program.Use();
            ShaderProgram::Set(p.loc.viewProjection, viewProjection);
            ShaderProgram::Set(p.loc.texture, 0);
            // Dividing by a zero length would give NaN, so a light without a direction shines
            // straight down instead.
            ShaderProgram::Set(p.loc.lightDirection, len > 0 ? light.direction / len : glm::vec3(0, -1, 0));
            ShaderProgram::Set(p.loc.lightColor, light.color * light.intensity);
            ShaderProgram::Set(p.loc.fillDirection, fillLen > 0 ? light.fillDirection / fillLen : glm::vec3(0, 0, 1));
            ShaderProgram::Set(p.loc.fillColor, light.fillColor);
            ShaderProgram::Set(p.loc.ambient, light.ambient);
            // A negative x marks the ground ambient as not set; the general ambient then applies
            // from below as well.
            ShaderProgram::Set(p.loc.groundAmbient, light.groundAmbient.x < 0.0f ? light.ambient : light.groundAmbient);
            ShaderProgram::Set(p.loc.eye, camera.eye);
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    if (meshes) {
        CollectOpaque(camera);
        DrawRuns(false);
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up properly: 0.5 over an opaque 1 stays 0.5
    // + 1 × 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but do not write their own, so
    // one cannot hide another drawn after it. This holds for the texts too.
    glDepthMask(GL_FALSE);
    if (meshes) {
        CollectTransparent(camera);
        DrawRuns(true);
    }
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    DrawTexts(camera, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Groups in two passes: the first assigns each mesh a run and counts, the second writes the
// instances. A list A, B, A with equal materials gives order_ 0, 1, 0, runs of 2 and 1 starting at
// 0 and 2, and instances A, A, B.
void WorldRenderer::CollectOpaque(const DrawCamera& camera) {
    // Runs in the order their first mesh appears; each run's instances follow each other.
    runs_.clear();
    order_.clear();
    firstRun_.clear();
    for (const DrawMesh& m : camera.meshes) {
        // Skipped meshes get an entry as well, which keeps order_ index for index with
        // camera.meshes for the second pass.
        order_.push_back(-1);
        if (m.color.a < kOpaqueAlpha || !m.mesh) continue;
        const GpuMesh& gpu = meshes_.Get(m.mesh);
        if (!gpu.indexCount) continue;
        const bool mirrored = Mirrored(m.model);
        const bool inside = SeenFromInside(m, gpu, camera.eye);
        int run = -1;
        int* link = nullptr;  // where a new run of this mesh is chained in
        // Walks the runs of this mesh, which differ in material, winding or inside view, until one
        // matches. If none does, link ends at the -1 closing the chain. With instancing off there
        // is no lookup and each mesh gets its own run.
        if (instancing_) {
            auto [it, fresh] = firstRun_.try_emplace(m.mesh.get(), -1);
            link = &it->second;
            while (*link >= 0 && run < 0) {
                const Run& r = runs_[*link];
                if (SameKey(*r.mesh, r.mirrored, r.inside, m, mirrored, inside)) run = *link;
                else link = &runs_[*link].next;
            }
        }
        if (run < 0) {
            run = static_cast<int>(runs_.size());
            if (link) *link = run;  // before the push: `link` may point into runs_
            runs_.push_back({&m, &gpu, 0, 0, mirrored, inside});
        }
        ++runs_[run].count;
        order_.back() = run;
    }
    // Turns counts into start offsets: counts 2 and 3 give starts 0 and 2 and a total of 5. The
    // count is then zeroed to serve as the write position below, and is back at its old value once
    // the instances are in.
    int next = 0;
    for (Run& r : runs_) {
        r.first = next;
        next += r.count;
        r.count = 0;
    }
    instances_.resize(static_cast<std::size_t>(next) * kInstanceFloats);
    for (std::size_t i = 0; i < camera.meshes.size(); ++i) {
        if (order_[i] < 0) continue;
        const DrawMesh& m = camera.meshes[i];
        Run& r = runs_[order_[i]];
        PutInstance(&instances_[static_cast<std::size_t>(r.first + r.count++) * kInstanceFloats], m);
    }
}

void WorldRenderer::CollectTransparent(const DrawCamera& camera) {
    sorted_.clear();
    for (const DrawMesh& m : camera.meshes) {
        if (m.color.a <= 0.0f || m.color.a >= kOpaqueAlpha || !m.mesh) continue;
        const GpuMesh& gpu = meshes_.Get(m.mesh);
        if (!gpu.indexCount) continue;
        // Measured to the centre of the bounds, not the model's origin, which may lie far from the
        // visible shape. The squared distance sorts the same without a root.
        const glm::vec3 d = glm::vec3(m.model * glm::vec4(gpu.centre, 1.0f)) - camera.eye;
        sorted_.emplace_back(glm::dot(d, d), &m);
    }
    // Stable, so meshes at equal distance keep their list order and do not swap from frame to
    // frame.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](auto& a, auto& b) { return a.first > b.first; });
    runs_.clear();
    instances_.clear();
    for (auto& [distance, m] : sorted_) {
        const bool mirrored = Mirrored(m->model);
        const GpuMesh& gpu = meshes_.Get(m->mesh);
        const bool inside = SeenFromInside(*m, gpu, camera.eye);
        // Only the last run may grow, as joining an earlier one would break the depth order: A, B,
        // A stays three runs here, while the opaque pass makes two.
        if (instancing_ && !runs_.empty() &&
            SameKey(*runs_.back().mesh, runs_.back().mirrored, runs_.back().inside, *m, mirrored, inside))
            ++runs_.back().count;
        else runs_.push_back({m, &gpu, static_cast<int>(instances_.size() / kInstanceFloats), 1, mirrored, inside});
        instances_.resize(instances_.size() + kInstanceFloats);
        PutInstance(&instances_[instances_.size() - kInstanceFloats], *m);
    }
}

void WorldRenderer::DrawRuns(bool transparent) {
    if (runs_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances_.size() * sizeof(float);
    // Storage at least doubles when it is too small, so a slowly growing scene seldom reallocates:
    // from 100 floats, a need for 120 allocates 200. It never shrinks.
    if (instances_.size() > instanceCapacity_) {
        instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(float)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
    // Starts at no program, because the last one used may be either mesh program or one from
    // elsewhere; the first run therefore selects its own.
    int current = -1;
    for (const Run& run : runs_) {
        const bool textured = !run.mesh->texture.empty();
        const MeshProgram& p = programs_[textured ? 1 : 0];
        if (current != (textured ? 1 : 0)) {
            current = textured ? 1 : 0;
            p.program.Use();
        }
        ShaderProgram::Set(p.loc.unlit, run.mesh->unlit ? 1 : 0);
        glUniform1f(p.loc.rim, run.mesh->rim);
        glUniform1f(p.loc.specular, run.mesh->specular);
        if (textured) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(run.mesh->texture).id);
        }
        glFrontFace(run.mirrored ? GL_CCW : GL_CW);
        if (run.inside && transparent) {
            // Inner faces first, so that the near side of the shell blends over the far one.
            glCullFace(GL_FRONT);
            DrawRun(run);
            glCullFace(GL_BACK);
            DrawRun(run);
        } else if (run.inside) {
            // One call without culling is enough for opaque shells, since the depth test sorts out
            // the faces. Culling is switched back on because the next runs rely on it.
            glDisable(GL_CULL_FACE);
            DrawRun(run);
            glEnable(GL_CULL_FACE);
        } else {
            DrawRun(run);
        }
    }
    glBindVertexArray(0);
}

// Points the instance attributes at the run's first instance, since the call itself takes no start
// offset. The pointers capture the buffer bound to GL_ARRAY_BUFFER, so DrawRuns must have bound
// the instance buffer. They are stored in the mesh's vertex array and set anew on each call, as
// the same mesh can appear in several runs.
void WorldRenderer::DrawRun(const Run& run) {
    glBindVertexArray(run.gpu->vertexArray);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    const std::size_t base = static_cast<std::size_t>(run.first) * stride;
    for (unsigned a = 0; a < kInstanceAttributes; ++a) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + a);
        glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, run.gpu->indexCount, GL_UNSIGNED_INT, nullptr, run.count);
    ++drawCalls_;
}

void WorldRenderer::DrawTexts(const DrawCamera& camera, const glm::mat4& viewProjection) {
    for (const DrawText3D& t : camera.texts) {
        if (t.text.empty() || t.color.a <= 0.0f) continue;
        TextRequest request;
        request.text = &t.text;
        request.color = t.color;
        request.style = {t.fontSize, t.anchor, false};
        const TextBlock& block = text_.Layout(request);
        // Block pixels become characterSize world units in the label's own xy plane.
        batch_.Begin(viewProjection * t.model);
        text_.Paint(block, {0.0f, 0.0f}, t.characterSize, batch_);
        // Flushed per label because each has its own matrix, given to the batch in Begin.
        batch_.Flush();
    }
}

}  // namespace mv
