/*
 * Runs the objects that mission 1 lets the learner drag or click, and judges where they end up. A
 * 3D drag follows a tagged trail with its colliders off; letting go turns them on again and
 * schedules a lost life, which a fitting trigger contact cancels before the mission moves on. The
 * mission's currentStep and, during the synthesis, stepSintese tell the amino-acid carriers and
 * the subunits whether a contact counts. The 2D particle works the other way round: its trigger
 * callbacks only keep flags, and its release reads them and decides.
 */
#include "missions/mission1_actors.h"

#include "missions/area2d_pointer.h"
#include "missions/mission1_manager.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

#include <algorithm>

namespace moravel {

namespace {

constexpr float kRayLength = 1000.0f;

mv::TweenHandle MoveTo(mv::Engine& engine, mv::GameObject& o, glm::vec3 world, float seconds) {
    return engine.tweens().Move(o, world, seconds).SetEase(mv::Ease::InOutQuad);
}

}  // namespace

// [Drag with a grace period] --------------------------------------------------------------------

void Drag3D::CollidersOn(bool on) {
    for (auto* c : gameObject().GetComponents<mv::Collider>()) c->enabled = on;
}

void Drag3D::BeginDrag() {
    mouseDown = true;
    correct = false;
    CollidersOn(false);  // the pointer's ray passes through it to the trail
}

mv::Camera* Drag3D::MainCamera() const {
    auto* m = mission1Manager.get();
    auto* cameraObject = m ? m->mainCamera.get() : nullptr;
    return cameraObject ? cameraObject->GetComponent<mv::Camera>() : nullptr;
}

// Puts the object on the first hit tagged as the trail, ignoring whatever else the ray meets. If
// the trail is not under that screen point, the object stays where it was.
void Drag3D::FollowTo(glm::vec2 screen) {
    auto* camera = MainCamera();
    if (!camera) return;
    auto ray = camera->ScreenPointToRay(glm::vec3(screen, 0.0f));
    for (auto& hit : engine().physics().RaycastAll(ray, kRayLength))
        if (hit.collider && hit.collider->CompareTag("tfebTrail")) {
            transform().setPosition(hit.point);
            break;
        }
}

void Drag3D::Update() {
    if (!mouseDown || keyHeld) return;
    auto& input = engine().input();
    FollowTo(input.mousePosition());
    if (input.GetMouseButtonUp(0)) LetGo();
}

void Drag3D::CarryTo(const mv::GameObject& zone) {
    // The zone's place on the screen stands in for the pointer, so a keyboard carry lands on the
    // trail just as a mouse drag aimed at the zone would.
    if (auto* camera = MainCamera()) FollowTo(glm::vec2(camera->WorldToScreenPoint(zone.transform.position())));
}

void Drag3D::PutBack() {
    mouseDown = false;
    // BeginDrag turned the colliders off, so they must come back on or the object could not be
    // picked up again. No life is scheduled here, which keeps the return unjudged.
    CollidersOn(true);
}

void Drag3D::LetGo() {
    // Contacts need enabled colliders, so a zone can report the object only from here on.
    CollidersOn(true);
    glm::vec3 back;
    if (ReturnPosition(back)) {
        // The move back holds for this frame, so that the zone the object was released in
        // reports the contact where it was let go, before the object leaves it.
        engine().tweens().Move(gameObject(), back, 0.2f).SetDelay(engine().time().deltaTime()).SetEase(mv::Ease::OutQuad);
        if (auto* manager = mission1Manager.get()) manager->AppendAnswer(ReleaseFragment());
    }
    // The 0.1 s wait gives the physics time to report a contact. A zone that accepts the object
    // cancels this call by its name, so the string must match the one used there.
    Invoke("LoseLife", 0.1f, [this] { LoseLife(); });
    mouseDown = false;
}

// Undoes what LetGo has pending, the lost life and the flight back. It has to run before new
// tweens are started, because StopAll would end those too.
void Drag3D::Caught() {
    CancelInvoke("LoseLife");
    engine().tweens().StopAll(gameObject());
}

void Drag3D::OnTriggerExit(mv::Collider& other) {
    if (other.CompareTag("DragArea")) correct = false;
}

void Drag3D::LoseLife() {
    if (auto* m = mission1Manager.get()) m->LoseLife(true);
}

// [TFEB] ----------------------------------------------------------------------------------------

bool TFEB::ReturnPosition(glm::vec3& to) const {
    int step = mission1Manager ? mission1Manager->currentStep : -1;
    // Step 0 returns to the start. Step 1 returns to the point where the move after the first
    // catch ended, so a missed second drop does not undo the first.
    if (step == 0) to = initialPos;
    else if (step == 1) to = {21.15f, 13.69f, -8.99f};
    else return false;
    return true;
}

std::string TFEB::ReleaseFragment() const { return "arrastou TFEB||"; }

void TFEB::OnTriggerEnter(mv::Collider& other) {
    auto* m = mission1Manager.get();
    if (!m || !other.CompareTag("DragArea")) return;
    correct = true;
    Caught();
    if (m->currentStep == 0) m->AppendAnswer(" dentro nucleo||");
    else if (m->currentStep == 1) m->AppendAnswer(" no cromossomo||");
    // The tests above read the step in which the object was dropped; those below read it again
    // after this call, to choose the flight that belongs to the new step.
    m->NextStep();
    auto& tweens = engine().tweens();
    if (m->currentStep == 1) {
        MoveTo(engine(), gameObject(), {21.15f, 13.69f, -8.99f}, 2.0f);
        if (auto* camera = m->mainCamera.get()) MoveTo(engine(), *camera, {20.55f, 12.39f, -1.68f}, 2.0f);
    } else if (m->currentStep == 2) {
        tweens.Scale(gameObject(), glm::vec3(0.01935664f), 2.0f).SetEase(mv::Ease::InOutQuad);
        MoveTo(engine(), gameObject(), {4.9f, 2.43f, -28.77f}, 2.0f);
        if (auto* camera = m->mainCamera.get())
            tweens.MoveLocal(*camera, {25.79f, -14.83f, 26.679f}, 2.0f).SetEase(mv::Ease::InOutQuad).OnComplete([m] {
                // The 2D view waits until the camera has arrived; without a camera object it opens
                // at once.
                m->Show2Dcam();
            });
        else m->Show2Dcam();
    }
}

// [Messenger RNA] -------------------------------------------------------------------------------

void RNA::OnTriggerEnter(mv::Collider& other) {
    auto* m = mission1Manager.get();
    if (!m || !other.CompareTag("DragArea")) return;
    correct = true;
    Caught();
    m->AppendAnswer("para poro||");
    m->NextStep();
    MoveTo(engine(), gameObject(), {13.681f, 12.732f, -32.54f}, 2.0f);
    // Once caught, the object takes part in no further contacts or drags.
    CollidersOn(false);
}

// [Amino-acid carriers] -------------------------------------------------------------------------

int Aminoacidos::SubStep() const {
    // Gives the value of stepSintese at which this carrier is due. Values 0 and 2 are missing
    // because ClickOrganele uses them for the two subunits. A carrier coded LYS is therefore
    // accepted only at 3, after MET at 1 and the second subunit at 2.
    if (code == "MET") return 1;
    if (code == "LYS") return 3;
    if (code == "PRO") return 4;
    if (code == "SER") return 5;
    return -1;
}

// The places run in the order MET, LYS, PRO, SER, each about 0.07 lower in x than the one before.
// The last line serves SER and whatever code is not listed.
glm::vec3 Aminoacidos::Site() const {
    if (code == "MET") return {12.2899f, 11.7438f, -33.6858f};
    if (code == "LYS") return {12.2178f, 11.7423f, -33.6442f};
    if (code == "PRO") return {12.1505f, 11.741f, -33.605f};
    return {12.0759f, 11.7385f, -33.564f};
}

void Aminoacidos::OnPointerDown() {
    if (mission1Manager && mission1Manager->currentStep == 6) BeginDrag();
}

void Aminoacidos::OnTriggerEnter(mv::Collider& other) {
    auto* m = mission1Manager.get();
    // The zone must carry the carrier's own code as its tag, and the carrier must be due.
    // Otherwise nothing is cancelled, and the life scheduled by LetGo is lost.
    if (!m || !other.CompareTag(code) || m->currentStep != 6 || m->stepSintese != SubStep()) return;
    correct = true;
    Caught();
    m->AppendAnswer("No lugar correto||");
    m->NextStepSintese();
    MoveTo(engine(), gameObject(), Site(), 0.2f);
    CollidersOn(false);
}

// [Organelles and ribosomal subunits] -----------------------------------------------------------

void ClickOrganele::OnPointerDown() {
    auto* m = mission1Manager.get();
    if (!m) return;
    int step = m->currentStep;
    // At steps 5 and 11 the press itself is the answer. At step 6, and at step 7 for id 2, it only
    // starts a drag, which OnTriggerEnter judges after the release.
    if (step == 5 || step == 11) {
        m->AppendAnswer("Clicou na organela correta||");
        NextStep();
    } else if (step == 6 || (step == 7 && id == 2)) {
        BeginDrag();
    }
}

void ClickOrganele::NextStep() {
    if (auto* m = mission1Manager.get()) m->NextStep();
}

void ClickOrganele::OnTriggerEnter(mv::Collider& other) {
    auto* m = mission1Manager.get();
    if (!m || !other.CompareTag("DragArea")) return;
    auto& tweens = engine().tweens();
    if (m->currentStep == 6 && m->stepSintese == 0 && id == 1) {
        correct = true;
        m->AppendAnswer("No lugar correto||");
        m->NextStepSintese();
        // Ends the flight back before the new move starts, or two tweens would pull at the object.
        // The move has two legs: first to height 11.612, then sideways at that height to the
        // codon.
        tweens.StopAll(gameObject());
        tweens.MoveY(gameObject(), 11.612f, 1.0f).SetEase(mv::Ease::InOutQuad).OnComplete([this] {
            MoveToInitialCodon();
        });
        CancelInvoke("LoseLife");
        CollidersOn(false);
    } else if (m->currentStep == 6 && m->stepSintese == 2 && id == 2) {
        m->AppendAnswer("No lugar correto||");
        correct = true;
        m->NextStepSintese();
        tweens.StopAll(gameObject());
        // The smaller subunit is attached when this move completes, so the two are joined at their
        // final distance from each other.
        MoveTo(engine(), gameObject(), {12.295f, 11.705f, -33.689f}, 1.0f).OnComplete([this] { UniteRibossom(); });
        CancelInvoke("LoseLife");
        CollidersOn(false);
        returnPos_ = {12.063f, 11.705f, -33.5731f};
    } else if (id == 2 && m->currentStep == 7) {
        // This branch advances no step itself; the message panel opens once the object has reached
        // its place.
        correct = true;
        m->AppendAnswer("No lugar correto||");
        tweens.StopAll(gameObject());
        MoveTo(engine(), gameObject(), {9.884f, 9.71f, -51.069f}, 2.0f).OnComplete([this] { OpenPanel3(); });
        tweens.Rotate(gameObject(), {0.0f, 347.065f, 0.0f}, 2.0f).SetEase(mv::Ease::InOutQuad);
        if (auto* camera = m->mainCamera.get()) {
            tweens.MoveLocal(*camera, {21.15f, -7.58f, 48.05f}, 2.0f).SetEase(mv::Ease::InOutQuad);
            tweens.RotateLocal(*camera, {0.0f, 348.46f, 0.0f}, 2.0f).SetEase(mv::Ease::InOutQuad);
        }
        CancelInvoke("LoseLife");
        CollidersOn(false);
    }
}

void ClickOrganele::MoveToInitialCodon() { MoveTo(engine(), gameObject(), {12.329f, 11.612f, -33.70691f}, 1.0f); }

void ClickOrganele::UniteRibossom() {
    // From here on the smaller subunit follows whatever moves this object. Passing true keeps its
    // world position, so it does not jump when attached.
    if (auto* m = mission1Manager.get())
        if (auto* small = m->subunidadeMenor.get()) small->transform.SetParent(&gameObject(), true);
}

void ClickOrganele::OpenPanel3() {
    if (auto* m = mission1Manager.get()) m->OpenMessage3Panel(true);
}

// [Signal-recognition particle] -----------------------------------------------------------------

bool KeyFocused(const mv::GameObject& o) {
    mv::Selectable* s = o.engine().canvas().keyboardSelection();
    return s && &s->gameObject() == &o;
}

// Adds the component on first use, so callers need not attach it beforehand and repeated calls
// share one instance.
Fall2D& Fall2D::Of(mv::GameObject& o) {
    auto* fall = o.GetComponent<Fall2D>();
    return fall ? *fall : *o.AddComponent<Fall2D>();
}

// Starts from the present height and angle, so calling it during a fall begins a new one from
// there.
void Fall2D::Begin(float toY, float seconds) {
    fromY_ = transform().localPosition.y;
    toY_ = toY;
    seconds_ = seconds;
    elapsed_ = 0.0f;
    angle_ = transform().localEulerAngles().z;
    running_ = true;
}

void Fall2D::Update() {
    // A fall pauses while its object has the keyboard focus, so the target holds still for the
    // learner. The elapsed time stops as well, so the fall resumes without a jump.
    if (!running_ || KeyFocused(gameObject())) return;
    // Capping the time makes the last t exactly 1, so the object ends on toY_ after one full turn.
    // Falling from 10 to 2 in 4 s, it is at height 8 and turned by 90 degrees after 1 s.
    elapsed_ = std::min(seconds_, elapsed_ + engine().time().deltaTime());
    // A duration of zero would divide by zero, so it counts as finished and the first Update goes
    // straight to the end.
    const float t = seconds_ > 0.0f ? elapsed_ / seconds_ : 1.0f;
    transform().localPosition.y = fromY_ + (toY_ - fromY_) * t;
    transform().setLocalEulerAngles({0.0f, 0.0f, angle_ + 360.0f * t});
    if (elapsed_ >= seconds_) running_ = false;
}

void DragPRS::OnPointerDown() {
    auto* m = manager.get();
    auto* camera = m ? m->cam.get() : nullptr;
    auto* parent = transform().parent();
    if (!camera || !parent) return;
    mouseDown = true;
    mouseDownPos = engine().input().mousePosition();
    transform().localPosition.z = 7.9f;
    // Measured after the depth is set, so the particle keeps the spot where it was grabbed under
    // the pointer.
    offset = transform().localPosition - Area2DPointer::PointerIn(engine(), *camera, *parent, 7.9f);
}

void DragPRS::PutBack() {
    mouseDown = false;
    // Jumps back at once and bypasses Release, so nothing is logged or judged.
    transform().localPosition = initialPos;
}

void DragPRS::Update() {
    if (!mouseDown || keyHeld) return;
    auto* m = manager.get();
    auto* camera = m ? m->cam.get() : nullptr;
    auto* parent = transform().parent();
    if (camera && parent)
        transform().localPosition = Area2DPointer::PointerIn(engine(), *camera, *parent, 7.9f) + offset;
    if (engine().input().GetMouseButtonUp(0)) Release();
}

void DragPRS::OnTriggerEnter(mv::Collider& other) {
    if (other.CompareTag("Ribossomo")) {
        correct = true;
        // Remembered for Release, which attaches the particle to it. Leaving clears only the flag,
        // so the target counts only together with correct.
        ribTarget = mv::Ref<mv::GameObject>(&other.gameObject());
    } else if (other.CompareTag("RibossomoSemFita")) {
        wrong = true;
    }
}

void DragPRS::OnTriggerExit(mv::Collider& other) {
    if (other.CompareTag("Ribossomo")) correct = false;
    else if (other.CompareTag("RibossomoSemFita")) wrong = false;
}

void DragPRS::Release() {
    // The flag is cleared on the first call, so a repeated one cannot judge the same drop twice.
    if (!mouseDown) return;
    mouseDown = false;
    auto* m = manager.get();
    auto& tweens = engine().tweens();
    auto* ribosome = ribTarget.get();
    if (correct && ribosome) {  // a ribosome with its strand wins over one without
        if (m) m->AppendAnswer("Soltou PRS no ribossomo COM fita||");
        // Takes the ribosome out of play, so it cannot be caught a second time.
        for (auto* c : ribosome->GetComponents<mv::Collider>()) c->enabled = false;
        // Passing false does not preserve the world placement; the local position, angle and scale
        // set next define how the particle sits, and it then travels with the ribosome.
        transform().SetParent(ribosome, false);
        transform().localPosition = {-0.397f, -0.223f, -0.06001791f};
        transform().setLocalEulerAngles({0.0f, 0.0f, -251.81f});
        transform().localScale = glm::vec3(0.2621388f);
        for (auto* c : gameObject().GetComponents<mv::Collider>()) c->enabled = false;
        tweens.StopAll(*ribosome);
        // Fall2D writes the position itself in Update, so stopping the tweens does not stop it;
        // left running, it would fight the move below.
        if (auto* fall = ribosome->GetComponent<Fall2D>()) fall->Stop();
        const Mission1Layout row = m ? m->layout2D : Mission1Layout{};
        // Lines the caught ribosomes up in a row: with a count of 2 this one goes two steps beyond
        // caughtX. The count is read before MinijogoPRSCorrect hears of this catch.
        float x = (m ? static_cast<float>(m->nRibossomos) : 0.0f) * row.caughtStep + row.caughtX;
        tweens.MoveLocal(*ribosome, {x, row.caughtY, 8.039978f}, 2.0f).SetDelay(0.2f).SetEase(mv::Ease::InOutQuad);
        tweens.RotateLocal(*ribosome, glm::vec3(0.0f), 2.0f).SetDelay(0.2f).SetEase(mv::Ease::InOutQuad);
        tweens.Scale(*ribosome, glm::vec3(0.4266828f), 2.0f).SetDelay(0.2f).SetEase(mv::Ease::InOutQuad);
        if (m) m->MinijogoPRSCorrect(true);
        return;
    }
    if (m) {
        m->AppendAnswer("Soltou PRS no ribossomo SEM fita||");
        // Only a drop on a ribosome without its strand is reported as wrong; a release over
        // neither kind just sends the particle back.
        if (wrong) m->MinijogoPRSCorrect(false);
    }
    tweens.MoveLocal(gameObject(), initialPos, 0.2f);
}

}  // namespace moravel
