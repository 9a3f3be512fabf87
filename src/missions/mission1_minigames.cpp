/*
 * Runs mission 1's vesicle-naming, enzyme, label-board and quiz games as components that judge the
 * learner's actions and report them to a Mission1Manager, which logs answers, takes lives and
 * moves the mission on. A naming turn loops one vesicle's motion until an answer resets the scene
 * and schedules the next turn. In the enzyme game, timed spawns supply pieces, trigger callbacks
 * record what a dragged token is over, and its release turns that record into a score. Board
 * labels look up their slots in lists held by the manager. Sequences are chained through named
 * Invoke calls, tween completions and the enzyme's own clock.
 */
#include "missions/mission1_minigames.h"

#include "missions/area2d_pointer.h"
#include "missions/mission1_actors.h"
#include "missions/mission1_manager.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"

#include <algorithm>

namespace moravel {

namespace {

// Local depth shared by the vesicle homes, the spawned enzymes and receptors, and the enzyme's
// trip to the trans side.
constexpr float kZ = 8.039978f;
const glm::vec3 kCOP1Home{-2.61f, 1.16f, kZ}, kCOP2Home{0.082f, -3.501f, kZ};
const glm::vec3 kClatrina1Home{1.566f, 2.992f, kZ}, kClatrina2Home{-2.45f, 5.81f, kZ};

// A UI graphic wins over a mesh material when an object has both. The result is a borrowed
// pointer, and null means there is nothing to fade, which SetOpaque and Fade take as a no-op.
mv::AlphaTarget* AlphaOf(mv::GameObject* o) {
    if (!o) return nullptr;
    if (auto* g = o->GetComponent<mv::Graphic>()) return g;
    if (auto* r = o->GetComponent<mv::MeshRenderer>(); r && r->material) return r->material.get();
    return nullptr;
}

// Opacity through the material colour: white, fully opaque or fully clear.
void SetOpaque(const mv::Ref<mv::GameObject>& o, bool opaque) {
    if (auto* target = AlphaOf(o.get())) target->setAlpha(opaque ? 1.0f : 0.0f);
}

void Fade(mv::Engine& engine, const mv::Ref<mv::GameObject>& o, float to, float seconds, float delay) {
    if (auto* target = AlphaOf(o.get()))
        engine.tweens().Fade(*o, *target, to, seconds).SetDelay(delay).SetEase(mv::Ease::Linear);
}

// Switches every collider on the object itself, so a piece that carries several is turned off as a
// whole.
void ColliderOn(mv::GameObject& o, bool on) {
    for (auto* c : o.GetComponents<mv::Collider>()) c->enabled = on;
}

mv::Camera* CamOf(const mv::Ref<Mission1Manager>& m) { return m ? m->cam.get() : nullptr; }

}  // namespace

// [Clathrin minigame] ---------------------------------------------------------------------------

std::string MinigameClatrina::AnswerName(int code) {
    switch (code) {
        case 0: return "COP1";
        case 1: return "COP2";
        case 2: return "Clatrina";
        default: return {};
    }
}

// The two lists are shuffled apart and then joined, so each half of the eight turns shows all four
// items once. With {2,0,3,1} and {1,3,0,2} the turns run 2,0,3,1,1,3,0,2: an item can come twice
// in a row only where the halves meet.
void MinigameClatrina::Start() {
    StartGame();
    for (auto* path : {&COP1path, &COP1path2, &Clatrina1path, &Clatrina2path})
        for (size_t i = 0; i < path->size() && i < 2; ++i) (*path)[i] += glm::vec3(1000.0f);
    Shuffle(random1);
    Shuffle(random2);
    randomAnswers.assign(random1.begin(), random1.end());
    randomAnswers.insert(randomAnswers.end(), random2.begin(), random2.end());
}

void MinigameClatrina::Update() {
    // The marker copies a local position, so it sits on the vesicle only if both have the same
    // parent space. Between turns randomObj is empty and the marker is left where it was.
    if (auto* o = randomObj.get())
        if (auto* marker = HighlightObject.get())
            marker->transform.localPosition = o->transform.localPosition + highlightOffset_;
}

void MinigameClatrina::StartGame() {
    // Shown and started by the mission on the same frame as its own start: one highlight.
    CancelInvoke("HighlightNext");
    Invoke("HighlightNext", 1.0f, [this] { HighlightNext(); });
}

void MinigameClatrina::Shuffle(std::vector<int>& items) {
    int n = static_cast<int>(items.size());
    // Range excludes its upper bound, so each place swaps with itself or a later one. For four
    // items, i = 0 draws from 0 to 3 and i = 3 can only draw itself.
    for (int i = 0; i < n; ++i) std::swap(items[i], items[engine().random().Range(i, n)]);
}

void MinigameClatrina::HighlightNext() {
    // nQuestions indexes randomAnswers, so a call that comes after the last turn does nothing.
    if (nQuestions < 0 || nQuestions >= static_cast<int>(randomAnswers.size())) return;
    switch (randomAnswers[nQuestions]) {
        case 0:
            MoveCOP1_1();
            currentRightAnswer = 0;
            randomObj = COP1_1;
            break;
        case 1:
            MoveCOP2();
            currentRightAnswer = 1;
            randomObj = COP2;
            break;
        case 2:
            MoveClatrina1();
            currentRightAnswer = 2;
            randomObj = Clatrina1;
            break;
        // Item 3 is the second clathrin vesicle. It shares answer code 2 with item 2, which is why
        // four items need only three answers.
        default:
            MoveClatrina2();
            currentRightAnswer = 2;
            randomObj = Clatrina2;
            break;
    }
    if (auto* marker = HighlightObject.get()) {
        // Placed before it is shown, so the marker does not appear for a moment at the previous
        // vesicle.
        if (auto* o = randomObj.get()) marker->transform.localPosition = o->transform.localPosition + highlightOffset_;
        marker->SetActive(true);
    }
    if (auto* panel = panelQuizClatrina.get()) panel->SetActive(true);
}

// Scores one answer. Only a right one advances nQuestions: a wrong answer at turn 3 leaves it at
// 3, and the same vesicle is highlighted again half a second later. The right answer at index 7
// makes it 8 and ends the game.
void MinigameClatrina::AnswerMinigameClatrina(int option) {
    RestartAll();
    auto* m = manager.get();
    if (m)
        m->AppendAnswer("destacado = " + AnswerName(currentRightAnswer) + " respondeu = " + AnswerName(option) + "||");
    if (option == currentRightAnswer) {
        ++nQuestions;
        if (m) m->MinijogoClatrinaCorrect(true);
    } else if (m) {
        m->MinijogoClatrinaCorrect(false);
    }
    if (nQuestions < 8) Invoke("HighlightNext", 0.5f, [this] { HighlightNext(); });
    else Finish();
    // Clearing the target stops Update from moving the marker. The panel stays hidden until
    // HighlightNext opens it for the next turn, so no second answer can be given through it in
    // between.
    randomObj = {};
    if (auto* panel = panelQuizClatrina.get()) panel->SetActive(false);
    if (auto* marker = HighlightObject.get()) marker->SetActive(false);
}

void MinigameClatrina::RestartAll() {
    for (const char* name : {"MoveClatrina1", "MoveClatrina2", "MoveCOP1_1", "MoveCOP2"}) CancelInvoke(name);
    auto& tweens = engine().tweens();
    // The tweens are stopped before the positions are reset, otherwise a running move would carry
    // its vesicle away from home again on the next frame.
    for (auto* v : {&COP1_1, &COP2, &Clatrina1, &Clatrina2})
        if (auto* o = v->get()) tweens.StopAll(*o);
    if (auto* o = COP1_1.get()) o->transform.localPosition = kCOP1Home;
    // COP1 rests with its verde part opaque and its laranja part clear, and COP2 the other way
    // round. The moves fade each pair to the opposite state, so both must be put back before a new
    // run.
    SetOpaque(COP1_verde, true);
    SetOpaque(COP1_laranja, false);
    if (auto* o = COP2.get()) o->transform.localPosition = kCOP2Home;
    SetOpaque(COP2_verde, false);
    SetOpaque(COP2_laranja, true);
    if (auto* o = Clatrina2.get()) o->transform.localPosition = kClatrina2Home;
    if (auto* o = Clatrina1.get()) o->transform.localPosition = kClatrina1Home;
}

void MinigameClatrina::Finish() {
    if (auto* m = manager.get()) m->FinishClatrinaMinigame();
}

// First leg of a loop that repeats until an answer: 1 s wait and 4 s of travel, then COP1Path2
// with 1 s and 6 s, then two pauses of 2 s, which makes 16 s a round.
void MinigameClatrina::MoveCOP1_1() {
    if (auto* o = COP1_1.get())
        engine().tweens().Path(*o, COP1path, 4.0f).SetDelay(1.0f).SetEase(mv::Ease::Linear).OnComplete([this] {
            COP1Path2();
        });
}

void MinigameClatrina::COP1Path2() {
    if (auto* o = COP1_1.get())
        engine().tweens().Path(*o, COP1path2, 6.0f).SetDelay(1.0f).SetEase(mv::Ease::Linear).OnComplete([this] {
            COP1_1Restart();
        });
    // Both fades are timed from the start of this leg, which moves from 1 s to 7 s. They run from
    // 5 s to 6 s, so the change is complete one second before the vesicle arrives.
    Fade(engine(), COP1_laranja, 1.0f, 1.0f, 5.0f);
    Fade(engine(), COP1_verde, 0.0f, 1.0f, 5.0f);
}

void MinigameClatrina::COP1_1Restart() {
    Invoke("COP1_1Restart_delay", 2.0f, [this] { COP1_1Restart_delay(); });
}

void MinigameClatrina::COP1_1Restart_delay() {
    if (auto* o = COP1_1.get()) o->transform.localPosition = kCOP1Home;
    SetOpaque(COP1_verde, true);
    SetOpaque(COP1_laranja, false);
    // RestartAll cancels this call by its name, so the two strings must stay equal, or an answer
    // given during the pause would leave the vesicle setting off again. The same holds for the
    // other Move calls made through Invoke.
    Invoke("MoveCOP1_1", 2.0f, [this] { MoveCOP1_1(); });
}

// The move lasts from 1 s to 6 s and the colour change from 4 s to 5 s, again ending a second
// before arrival.
void MinigameClatrina::MoveCOP2() {
    if (auto* o = COP2.get())
        engine()
            .tweens()
            .MoveLocal(*o, {0.082f, -0.496f, kZ}, 5.0f)
            .SetDelay(1.0f)
            .SetEase(mv::Ease::Linear)
            .OnComplete([this] { COP2Restart(); });
    Fade(engine(), COP2_laranja, 0.0f, 1.0f, 4.0f);
    Fade(engine(), COP2_verde, 1.0f, 1.0f, 4.0f);
}

void MinigameClatrina::COP2Restart() {
    Invoke("COP2Restart_delay", 2.0f, [this] { COP2Restart_delay(); });
}

void MinigameClatrina::COP2Restart_delay() {
    if (auto* o = COP2.get()) o->transform.localPosition = kCOP2Home;
    SetOpaque(COP2_verde, false);
    SetOpaque(COP2_laranja, true);
    Invoke("MoveCOP2", 2.0f, [this] { MoveCOP2(); });
}

// One round takes 8 s: 1 s wait, 4 s of travel, 1 s at the end of the path and 2 s back at home.
void MinigameClatrina::MoveClatrina1() {
    if (auto* o = Clatrina1.get())
        engine().tweens().Path(*o, Clatrina1path, 4.0f).SetDelay(1.0f).SetEase(mv::Ease::Linear).OnComplete([this] {
            Clatrina1Restart();
        });
}

void MinigameClatrina::Clatrina1Restart() {
    Invoke("Clatrina1Restart_delay", 1.0f, [this] { Clatrina1Restart_delay(); });
}

void MinigameClatrina::Clatrina1Restart_delay() {
    if (auto* o = Clatrina1.get()) o->transform.localPosition = kClatrina1Home;
    Invoke("MoveClatrina1", 2.0f, [this] { MoveClatrina1(); });
}

void MinigameClatrina::MoveClatrina2() {
    if (auto* o = Clatrina2.get())
        engine().tweens().Path(*o, Clatrina2path, 5.0f).SetDelay(1.0f).SetEase(mv::Ease::Linear).OnComplete([this] {
            Clatrina2Restart();
        });
}

void MinigameClatrina::Clatrina2Restart() {
    Invoke("Clatrina2Restart_delay", 1.0f, [this] { Clatrina2Restart_delay(); });
}

void MinigameClatrina::Clatrina2Restart_delay() {
    if (auto* o = Clatrina2.get()) o->transform.localPosition = {-2.45f, 4.49f, kZ};
    // Called directly, without the 2 s pause of the other loops, so the only wait at the start is
    // the 1 s delay inside MoveClatrina2.
    MoveClatrina2();
}

// [Enzyme minigame] -----------------------------------------------------------------------------

void MinigameEnzymeP::StartGame() {
    const float stretch = Stretch();
    Invoke("SpawnReceptor", spawnInterval * stretch, [this] { SpawnReceptor(); });
    Invoke("SpawnEnzyme", spawnInterval * stretch, [this] { SpawnEnzyme(); });
    if (auto* first = enzyme.get())
        if (auto* e = first->GetComponent<Enzyme>()) {
            // The stretch has to be set before GoCis, which multiplies its durations by it as it
            // schedules them. This enzyme is already in the scene; the spawned ones follow after
            // the first interval.
            e->stretch = stretch;
            e->CanPhosforilateAfter(2.0f * stretch);
            e->GoCis();
        }
}

float MinigameEnzymeP::Stretch() const { return manager ? manager->TimedStretch() : 1.0f; }

void MinigameEnzymeP::SpawnReceptor() {
    // Leaving step 12 ends the chain, because this return skips the Invoke that would book the
    // next spawn.
    if (!manager || manager->currentStep != 12) return;
    auto* parent = receptor ? receptor->transform.parent() : nullptr;
    if (auto* r = engine().scenes().Instantiate(receptorPrefab, parent)) {
        if (auto* token = r->GetComponent<DragVesiculas>()) token->minigameEnzymeP = ref<MinigameEnzymeP>();
        const Mission1Layout& l = manager->layout2D;
        r->transform.localPosition = {engine().random().Range(l.receptorFromX, l.receptorToX), l.receptorY, kZ};
    }
    // The stretch is asked for again at each spawn, so a changed setting shows from the next
    // interval on. An interval of 7 s with a stretch of 1.5 gives 10.5 s.
    Invoke("SpawnReceptor", spawnInterval * Stretch(), [this] { SpawnReceptor(); });
}

void MinigameEnzymeP::SpawnEnzyme() {
    if (!manager || manager->currentStep != 12) return;
    auto* parent = enzyme ? enzyme->transform.parent() : nullptr;
    if (auto* o = engine().scenes().Instantiate(enzymePrefab, parent)) {
        const Mission1Layout& l = manager->layout2D;
        o->transform.localPosition = {engine().random().Range(l.enzymeFromX, l.enzymeToX), l.enzymeY, kZ};
        if (auto* e = o->GetComponent<Enzyme>()) {
            // An enzyme keeps the stretch it was born with, so its own moves and phosphate windows
            // stay in proportion even if the setting changes later.
            e->stretch = Stretch();
            e->GoCis();
            e->CanPhosforilateAfter(2.0f * e->stretch);
        }
    }
    Invoke("SpawnEnzyme", spawnInterval * Stretch(), [this] { SpawnEnzyme(); });
}

void MinigameEnzymeP::ReceptorCorreto(bool b) {
    auto* m = manager.get();
    if (!m) return;
    if (b) {
        m->AppendAnswer("Reciclou corretamente||");
        ++nCorrectsReceptor;
        CheckEnd();
        m->PlayCorrect();
    } else {
        m->AppendAnswer("Arrastou Receptor p lugar errado||");
        m->LoseLife(true);
    }
}

void MinigameEnzymeP::FosforilacaoCorreta(bool b) {
    auto* m = manager.get();
    if (!m) return;
    if (b) {
        m->AppendAnswer("Fosforilou corretamente||");
        ++nCorrectsFosforos;
        CheckEnd();
        m->PlayCorrect();
    } else {
        m->AppendAnswer("Fosforilou errado||");
        m->LoseLife(true);
    }
}

void MinigameEnzymeP::CheckEnd() {
    // Both counts must reach three: five receptors and two phosphates do not end the game. The
    // step test keeps a drop made after step 12 from finishing it again.
    if (nCorrectsReceptor > 2 && nCorrectsFosforos > 2)
        if (auto* m = manager.get(); m && m->currentStep == 12) m->FinishEnzymeMinigame();
}

void Enzyme::After(float seconds, std::function<void()> call) { pending_.push_back({age_ + seconds, std::move(call)}); }

// Starts from the present position and age, and replaces any trip still under way together with
// its completion call.
void Enzyme::Travel(glm::vec3 to, float seconds, bool yOnly, std::function<void()> done) {
    trip_ = {true, yOnly, transform().localPosition, to, age_, seconds, std::move(done)};
}

void Enzyme::Update() {
    // Returning before age_ grows freezes the trip and all pending calls together, so they resume
    // in step with each other when the focus leaves.
    if (KeyFocused(gameObject())) return;
    age_ += engine().time().deltaTime();
    if (trip_.active) {
        // A trip of zero length counts as finished at once, which avoids dividing by zero.
        const float t = trip_.seconds > 0.0f ? std::min(1.0f, (age_ - trip_.start) / trip_.seconds) : 1.0f;
        glm::vec3 at = glm::mix(trip_.from, trip_.to, t);
        // Only y is taken from the trip, so the x and z of the target are ignored. GoCis relies on
        // this to keep the random x given at the spawn.
        if (trip_.yOnly) at = {transform().localPosition.x, at.y, transform().localPosition.z};
        transform().localPosition = at;
        if (t >= 1.0f) {
            // The trip is closed and its callback moved out before the call, so that callback may
            // start a new Travel without having it switched off or its own function overwritten.
            trip_.active = false;
            if (auto done = std::move(trip_.done)) done();
        }
    }
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].at > age_) {
            ++i;
            continue;
        }
        // The entry is taken out and erased before it runs, because the call may add to pending_
        // and reallocate it. The index stays put, since the next entry has slid into its place.
        auto call = std::move(pending_[i].call);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        call();
    }
}

void Enzyme::CanPhosforilateAfter(float seconds) {
    After(seconds, [this] { CanPhosforilate(); });
}

// At stretch 1 the rise ends at 4 s of life, and the two fades, delayed 2 s and lasting 2 s,
// finish at the same moment.
void Enzyme::GoCis() {
    Travel({0.0f, 0.67f, 0.0f}, 4.0f * stretch, true, [this] { GoTrans(); });
    Fade(engine(), enzima0, 0.0f, 2.0f * stretch, 2.0f * stretch);
    Fade(engine(), enzima1, 1.0f, 2.0f * stretch, 2.0f * stretch);
}

// Reached at 4 s with stretch 1, while the window opened at 2 s is still open. MoveToTrans follows
// at 6 s and closes it at 7 s.
void Enzyme::GoTrans() {
    canPhosforilate = true;
    After(2.0f * stretch, [this] { MoveToTrans(); });
}

// Starting at 6 s, this books the close at 7 s, the reopening at 8 s and the arrival at 10 s.
// GoOut then waits 2 s, so MoveOut begins at 12 s and the last close comes at 13 s.
void Enzyme::MoveToTrans() {
    After(1.0f * stretch, [this] { CantPhosforilate(); });
    Travel({1.594f, 2.874f, kZ}, 4.0f * stretch, false, [this] { GoOut(); });
    CanPhosforilateAfter(2.0f * stretch);
}

void Enzyme::GoOut() {
    canPhosforilate = true;
    After(2.0f * stretch, [this] { MoveOut(); });
}

// The way out, past every window, needs no holding: an ordinary tween.
void Enzyme::MoveOut() {
    After(1.0f * stretch, [this] { CantPhosforilate(); });
    if (auto* o = enzima0.get()) o->SetActive(false);
    if (auto* o = enzima1.get()) o->SetActive(false);
    if (auto* o = enzima2.get()) o->SetActive(true);
    if (!moveOut.empty()) engine().tweens().Path(gameObject(), moveOut, 4.0f * stretch).SetEase(mv::Ease::Linear);
}

// [Enzyme game tokens] --------------------------------------------------------------------------

void DragVesiculas::PutBack() {
    mouseDown = false;
    transform().localPosition = initialPos;
    ContinueMoving();
}

void DragVesiculas::Update() {
    auto* game = minigameEnzymeP.get();
    auto* camera = game ? CamOf(game->manager) : nullptr;
    auto* parent = transform().parent();
    // While the keys hold the token, CarryTo places it, and following the pointer here would pull
    // it away.
    if (keyHeld) return;
    if (mouseDown && camera && parent) {
        transform().localPosition =
            Area2DPointer::PointerIn(engine(), *camera, *parent, transform().localPosition.z) + offset;
        if (engine().input().GetMouseButtonUp(0)) Release();
    } else if (id == "receptor" && state == "falling" && !KeyFocused(gameObject())) {
        // One unit a second, slower with more time; still while the keys' focus is on it.
        transform().localPosition.y -= engine().time().deltaTime() / (game ? game->Stretch() : 1.0f);
    }
}

void DragVesiculas::OnPointerDown() {
    auto* game = minigameEnzymeP.get();
    auto* camera = game ? CamOf(game->manager) : nullptr;
    auto* parent = transform().parent();
    if (!camera || !parent) return;
    if (id == "receptor") {
        // A receptor has been falling, so its way back is the spot where it was caught. A
        // phosphate keeps the position read in Start.
        initialPos = transform().localPosition;
        state = "dragging";
    }
    mouseDown = true;
    mouseDownPos = engine().input().mousePosition();
    // The depth is changed first, because the pointer is projected at the token's z and the offset
    // must belong to that same plane, or the token would jump when the drag begins.
    transform().localPosition.z = initialPos.z - 0.2f;
    offset =
        transform().localPosition - Area2DPointer::PointerIn(engine(), *camera, *parent, transform().localPosition.z);
}

// Only records what the token is over; Release does the scoring. For a phosphate, the enzyme's
// readiness is read at the moment of contact.
void DragVesiculas::OnTriggerEnter(mv::Collider& other) {
    if (id == "receptor") {
        if (other.CompareTag("Trans")) correct = true;
        else if (other.CompareTag("Wrong")) wrong = true;
    } else if (other.CompareTag("Enzyme")) {
        auto* e = other.gameObject().GetComponent<Enzyme>();
        if (e && e->canPhosforilate) {
            correct = true;
            objTarget = mv::Ref<mv::GameObject>(&other.gameObject());
        } else {
            correct = false;
            wrong = true;
        }
    }
}

void DragVesiculas::OnTriggerExit(mv::Collider& other) {
    if (id == "receptor") {
        if (other.CompareTag("Trans")) correct = false;
        else if (other.CompareTag("Wrong")) wrong = false;
    } else if (other.CompareTag("Enzyme")) {
        correct = false;
        wrong = false;
    }
}

void DragVesiculas::Release() {
    // Both the mouse button and LetGo end here, and this test makes a second call for the same
    // drag harmless.
    if (!mouseDown) return;
    mouseDown = false;
    auto* game = minigameEnzymeP.get();
    auto& tweens = engine().tweens();
    // A right zone is tested first, so a receptor touching a right and a wrong zone together
    // counts as right.
    if (correct) {
        ColliderOn(gameObject(), false);
        if (id == "receptor") {
            tweens.Scale(gameObject(), glm::vec3(0.0f), 0.5f).SetEase(mv::Ease::OutQuad);
            if (game) game->ReceptorCorreto(true);
        } else if (auto* target = objTarget.get()) {
            // As a child of the enzyme the phosphate travels along with it, so the position and
            // scale that follow are in the enzyme's space.
            transform().SetParent(target, false);
            transform().localPosition = {0.258f, 0.102f, -0.417f};
            transform().localScale = glm::vec3(0.349456f);
            if (game) game->FosforilacaoCorreta(true);
            // With its colliders off, the enzyme cannot be scored by another phosphate.
            ColliderOn(*target, false);
        }
        return;
    }
    // A receptor falls again only once it is back, because its state stays "dragging" until the
    // tween completes. Dropped over nothing, a token returns at no cost; a life is at stake only
    // when wrong is set.
    tweens.MoveLocal(gameObject(), initialPos, 0.2f).SetEase(mv::Ease::InOutQuad).OnComplete([this] {
        ContinueMoving();
    });
    if (wrong && game) {
        if (id == "receptor") game->ReceptorCorreto(false);
        else game->FosforilacaoCorreta(false);
    }
}

// [Label boards] --------------------------------------------------------------------------------

void DragAndDropMission::OnPointerDown() {
    auto* m = manager.get();
    auto* camera = m ? m->cam.get() : nullptr;
    auto* parent = transform().parent();
    if (!m || !camera || !parent) return;
    auto& slots = currentStep == 3 ? m->slots2 : m->slots;
    if (currentSlot >= 0 && currentSlot < static_cast<int>(slots.size())) slots[currentSlot] = {};
    currentSlot = -1;
    mouseDown = true;
    mouseDownPos = engine().input().mousePosition();
    transform().localPosition.z = 7.9f;
    offset = transform().localPosition - Area2DPointer::PointerIn(engine(), *camera, *parent, 7.9f);
}

void DragAndDropMission::PutBack() {
    mouseDown = false;
    // Here initialPos is a world position, unlike the local one of DragVesiculas, so it must go
    // through setPosition.
    transform().setPosition(initialPos);
}

void DragAndDropMission::Update() {
    if (!mouseDown || keyHeld) return;
    auto* m = manager.get();
    auto* camera = m ? m->cam.get() : nullptr;
    auto* parent = transform().parent();
    if (camera && parent)
        transform().localPosition = Area2DPointer::PointerIn(engine(), *camera, *parent, 7.9f) + offset;
    if (engine().input().GetMouseButtonUp(0)) Release();
}

void DragAndDropMission::Release() {
    mouseDown = false;
    auto* m = manager.get();
    if (!m) return;
    bool board2 = currentStep == 3;
    auto& places = board2 ? m->slotPlaces2 : m->slotPlaces;
    auto& slots = board2 ? m->slots2 : m->slots;
    auto& expected = board2 ? m->correctAnswers2 : m->correctAnswers;
    // Gives every place a slot entry, so the index found below is valid in both lists.
    slots.resize(places.size());
    int best = -1;
    float bestDistance = 0.0f;
    glm::vec3 here = transform().position();
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        if (!places[i]) continue;
        float d = glm::distance(here, places[i]->transform.position());
        if (best < 0 || d < bestDistance) {  // a later slot only when strictly nearer
            best = i;
            bestDistance = d;
        }
    }
    float limit = board2 ? kLimitBoard2 : kLimitBoard1;
    // The test for no place comes first because it guards slots[best]. The nearest place decides
    // even when it is taken: the drop is refused, not passed to the next one. On board 2 a label
    // 0.2 away is judged, while one 0.3 away goes back without a report.
    if (best < 0 || bestDistance >= limit || slots[best] || best >= static_cast<int>(expected.size())) {
        transform().setPosition(initialPos);
        return;
    }
    if (expected[best] == id) {
        ColliderOn(gameObject(), false);
        transform().setPosition(places[best]->transform.position());
        transform().localPosition.z = 8.0f;
        // The slot is filled before the manager is told, so its handler already finds this label
        // in place.
        slots[best] = ref<DragAndDropMission>();
        currentSlot = best;
        if (board2) m->CorrectDropedAnswer2(true, gameObject().name);
        else m->CorrectDropedAnswer(true, gameObject().name);
    } else {
        transform().setPosition(initialPos);
        if (board2) m->CorrectDropedAnswer2(false, gameObject().name);
        else m->CorrectDropedAnswer(false, gameObject().name);
    }
}

// [Quizzes] -------------------------------------------------------------------------------------

namespace missions {

void Quiz::Start() {
    // Each alternative carries its own isCorrect, so shuffling cannot part a text from its result.
    // The letters are added afterwards and therefore always read A, B, C, D from the first button
    // down.
    ShuffleDown(alternatives, static_cast<int>(alternatives.size()) - 1,
                [this](int min, int maxExclusive) { return engine().random().Range(min, maxExclusive); });
    static const char* letters[] = {"A) ", "B) ", "C) ", "D) "};
    for (size_t i = 0; i < btnTxt.size() && i < 4; ++i)
        if (auto* label = btnTxt[i].get())
            label->text = i < alternatives.size() ? letters[i] + alternatives[i].alternativeStr : "";
}

void Quiz::SelectAlternative(int i) {
    auto* m = manager.get();
    // Button i stands for alternatives[i] after the shuffle. With three alternatives and four
    // buttons the fourth is blank, and pressing it is ignored here.
    if (!m || i < 0 || i >= static_cast<int>(alternatives.size())) return;
    m->AppendAnswer(alternatives[i].alternativeStr + "||");
    // A wrong choice is logged and costs a life, but the quiz stays as it is and can be answered
    // again.
    if (!alternatives[i].isCorrect) m->LoseLife(true);
    else if (quizId == 2) m->NextStep();
    else if (quizId == 1) m->Quiz1Answer();
}

void Quiz::ZoomImage(bool b) {
    if (auto* o = zoomedImg.get()) o->SetActive(b);
}

}  // namespace missions

}  // namespace moravel
