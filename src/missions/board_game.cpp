/*
 * Runs a board of three paths whose squares ask multiple-choice questions, with square 3 asking
 * for a typed name. A tapped square calls SelectCasa, which opens the matching panel and stores
 * the path and square that the quiz handler relies on. Wrong answers cost a life through the
 * manager, while right ones close the panel. The third right name ends the step, at once or, in
 * mission 1, after a vesicle's flight and fade.
 */
#include "missions/board_game.h"

#include "missions/board_names.h"
#include "missions/mission_manager.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/io/url_opener.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/text_mesh.h"

namespace moravel {

namespace {

void Shown(const mv::Ref<mv::GameObject>& o, bool shown) {
    if (auto* g = o.get()) g->SetActive(shown);
}

// What a fade acts on: a widget's colour, else a 3D object's material.
mv::AlphaTarget* AlphaOfObject(mv::GameObject& o) {
    if (auto* g = o.GetComponent<mv::Graphic>()) return g;
    if (auto* r = o.GetComponent<mv::MeshRenderer>(); r && r->material) return r->material.get();
    return nullptr;
}

void ColliderOn(mv::GameObject* o, bool on) {
    if (!o) return;
    if (auto* c = o->GetComponent<mv::Collider>()) c->enabled = on;
}

}  // namespace

// [Squares] -------------------------------------------------------------------------------------

void ClickCasaTabuleiro::OnPointerUp() {
    bool began = pressed_;
    // Cleared before the checks, so a release over the UI cannot leave the square armed for a
    // later one.
    pressed_ = false;
    if (began && !engine().input().IsPointerOverUI()) Tapped();
}

void ClickCasaTabuleiro::Tapped() {
    // A square answered correctly offers its tip on hover instead and cannot be chosen again.
    if (canShowTip) return;
    if (auto* board = minigameTabuleiro.get()) board->SelectCasa(casaId, pathId);
}

void ClickCasaTabuleiro::OnPointerEnter() {
    if (!canShowTip) return;
    auto* board = minigameTabuleiro.get();
    if (!board || pathId < 0 || pathId > 2 || casaId >= static_cast<int>(board->paths[pathId].questions.size())) return;
    board->ShowTip(board->paths[pathId].questions[casaId].dica, true);
}

void ClickCasaTabuleiro::OnPointerExit() {
    if (auto* board = minigameTabuleiro.get()) board->ShowTip("", false);
}

// [Board] ---------------------------------------------------------------------------------------

std::vector<mv::Ref<mv::GameObject>>& MinigameTabuleiro::PathObjects(int i) {
    // Every index other than 0 and 1 gives the third list, so callers check the range first.
    return i == 0 ? path0objs : i == 1 ? path1objs : path2objs;
}

std::vector<mv::Ref<mv::Label>>& MinigameTabuleiro::FinalTips(int i) {
    return i == 0 ? finalTipsPath0 : i == 1 ? finalTipsPath1 : finalTipsPath2;
}

void MinigameTabuleiro::ShowTip(const std::string& text, bool shown) {
    // Hiding leaves the old text in place, so the empty string passed on pointer exit never
    // reaches the label.
    if (auto* t = txtTip.get(); t && shown) t->text = text;
    Shown(panelTip, shown);
}

void MinigameTabuleiro::SelectCasa(int casaId, int pathId) {
    if (pathId < 0 || pathId > 2) return;
    Shown(colliderOver, true);
    currentPath = pathId;
    currentCasa = casaId;
    // Starts a log entry: square 1 on path 2 adds "#1&2&", and the answer handlers append the
    // answer's text and "||".
    if (auto* m = manager.get())
        m->strAnswersTabuleiro += "#" + std::to_string(casaId) + "&" + std::to_string(pathId) + "&";
    // Square 3 is the naming square; other values index the path's questions from 0.
    if (casaId != 3) {
        if (casaId < 0 || casaId >= static_cast<int>(paths[pathId].questions.size())) return;
        const auto& q = paths[pathId].questions[casaId];
        Shown(panelQuizVesiculas, true);
        if (auto* t = textQuestion.get()) t->text = q.question;
        static const char* letters[] = {"A) ", "B) ", "C) ", "D) "};
        for (int i = 0; i < 4; ++i) {
            // A question with two answers fills buttons A and B and hides the other two.
            bool has = i < static_cast<int>(q.answers.size());
            if (auto* t = textAnswers[i].get(); t && has) t->text = letters[i] + q.answers[i].answer;
            Shown(buttonAnswers[i], has);
        }
    } else {
        Shown(panelFinalName[pathId], true);
        // The field is reused on each visit, so the last text and the tint of a wrong name are
        // cleared.
        if (auto* input = answersVesiculas[pathId].get()) input->SetText("");
        restoreInputColor(pathId);
    }
}

void MinigameTabuleiro::SelectAnswerQuizTabuleiro(int id) {
    auto* m = manager.get();
    if (!m || currentPath < 0 || currentPath > 2 || currentCasa < 0 ||
        currentCasa >= static_cast<int>(paths[currentPath].questions.size()))
        return;
    auto& q = paths[currentPath].questions[currentCasa];
    if (id < 0 || id >= static_cast<int>(q.answers.size())) return;
    // Logged before the answer is judged, so wrong tries are recorded too.
    m->strAnswersTabuleiro += q.answers[id].answer + "||";
    if (q.answers[id].isCorrect) {
        // Squares count from 0 but are shown from 1, so square 0 becomes "Dica 1".
        std::string n = std::to_string(currentCasa + 1);
        if (auto* t = q.casaTxt.get()) t->text = "Dica " + n;
        m->PlayCorrect();
        // From here on the square shows its tip on hover and Tapped ignores it.
        if (auto* square = q.casaScript.get()) square->canShowTip = true;
        // Indexed by the manager's language number: with 0, square 1 writes "Hint 2: " and its
        // tip. A number outside 0 to 2 leaves the word empty.
        static const char* words[] = {"Hint", "Dica", "Pista"};
        int lang = m->language();
        std::string word = lang >= 0 && lang <= 2 ? words[lang] : "";
        auto& tips = FinalTips(currentPath);
        if (currentCasa < static_cast<int>(tips.size()))
            if (auto* t = tips[currentCasa].get()) t->text = word + " " + n + ": " + q.dica;
        Shown(colliderOver, false);
        Shown(panelQuizVesiculas, false);
        Shown(btnURLDica, false);
        return;
    }
    m->LoseLife(true);
    // Missions 2 and 3 also put the hint's text in the manager's hint label; the others only get
    // the link button.
    bool cycle = missionId == 2 || missionId == 3;
    if (!q.dicaQuestao.empty()) {
        Shown(btnURLDica, true);
        currentURLtoOpen = q.urlDicaQuestao;
        if (cycle) {
            m->ShowHintButton(true);
            if (auto* t = m->txtDica.get()) t->text = q.dicaQuestao;
        }
    } else {
        Shown(btnURLDica, false);
        if (cycle) m->ShowHintButton(false);
    }
    m->PlayAt(m->wrongAudio);
}

void MinigameTabuleiro::OpenURL() {
    if (!currentURLtoOpen.empty()) engine().urls().Open(currentURLtoOpen);
}

void MinigameTabuleiro::AnswerVesicula(int i) {
    auto* m = manager.get();
    auto* input = i >= 0 && i <= 2 ? answersVesiculas[i].get() : nullptr;
    // An empty field is ignored: it costs no life and is not logged.
    if (!m || !input || input->text().empty()) return;
    std::string typed = input->text();
    m->strAnswersTabuleiro += typed + "||";
    if (!missions::BoardNameMatches(missionId, i, typed, paths[i].finalAnswer)) {
        m->LoseLife(true);
        // The reddish tint remains after this call; SelectCasa resets it through restoreInputColor
        // when the naming square is opened again.
        input->colors.normalColor = {1.0f, 0.74f, 0.74f, 1.0f};
        input->ApplyTint();
        return;
    }
    // The board shows the stored spelling of the name, not what was typed.
    if (auto* t = nomesVesiculas[i].get()) t->text = paths[i].finalAnswer;
    m->PlayCorrect();
    auto& objs = PathObjects(i);
    // `nCorrects` counts right names without noting their path. Entry 3 of this path loses its
    // collider here, so pointer casts no longer pick it; a shorter list is skipped.
    if (objs.size() > 3) ColliderOn(objs[3].get(), false);
    BackToBoard(i);
    if (missionId == 1) {
        // The step ends only once the third vesicle has flown and faded.
        int flown = nCorrects;
        // The vesicle follows the order of right names, but its target follows the path: if path 2
        // is named first, vesicle 0 flies to `finalVesicula0Pos[2]`.
        auto* v = flown >= 0 && flown < static_cast<int>(vesicula0.size()) ? vesicula0[flown].get() : nullptr;
        if (v)
            engine()
                .tweens()
                .MoveLocal(*v, finalVesicula0Pos[i], 3.0f)
                .SetEase(mv::Ease::InOutQuad)
                .OnComplete([this, flown] { FadeFlown(flown); });
        // The flight's callback captured `flown` by value, so raising the count here does not
        // change which vesicle it fades.
        ++nCorrects;
        if (!v) FadeFlown(flown);  // a board without its vesicles still ends on the third name
        // The wait equals the three-second flight. ShowNewVesicule reads `nCorrects` when it
        // fires: after a first right name, with no other since, it shows vesicle 1.
        if (nCorrects <= 2) Invoke("ShowNewVesicule", 3.0f, [this] { ShowNewVesicule(); });
        return;
    }
    ++nCorrects;
    // Testing for exactly 3 makes the step advance on the third right name and not on a later
    // count.
    if (nCorrects == 3) m->NextStep();
}

void MinigameTabuleiro::ShowNewVesicule() {
    if (nCorrects >= 0 && nCorrects < static_cast<int>(vesicula0.size())) Shown(vesicula0[nCorrects], true);
}

// Before any right name the index is -1, which FadeFlown accepts: nothing fades and the step does
// not advance.
void MinigameTabuleiro::HideVesicule() { FadeFlown(nCorrects - 1); }

// The vesicle of the third right name ends the board when its fade ends, whatever the
// order in which the earlier flights finish.
void MinigameTabuleiro::FadeFlown(int index) {
    auto* v = index >= 0 && index < static_cast<int>(vesicula0.size()) ? vesicula0[index].get() : nullptr;
    auto* target = v ? AlphaOfObject(*v) : nullptr;
    auto finish = [this, index] {
        if (index == 2)
            if (auto* m = manager.get()) m->NextStep();
    };
    // With no vesicle, or nothing on it to fade, `finish` runs at once, so the step does not wait
    // for an animation that cannot start.
    if (v && target) engine().tweens().Fade(*v, *target, 0.0f, 1.0f).OnComplete(finish);
    else finish();
}

void MinigameTabuleiro::BackToBoard(int i) {
    if (i >= 0 && i <= 2) Shown(panelFinalName[i], false);
    Shown(colliderOver, false);
}

void MinigameTabuleiro::restoreInputColor(int i) {
    if (auto* input = i >= 0 && i <= 2 ? answersVesiculas[i].get() : nullptr) {
        input->colors.normalColor = glm::vec4(1.0f);
        input->ApplyTint();
    }
}

// The first square's collider and the path's objects switch in opposite directions: unlocking
// enables the collider and hides the objects, while SelectPath does the reverse.
void MinigameTabuleiro::UnlockPath(int pathId) {
    if (pathId < 0 || pathId > 2) return;
    ColliderOn(firstPathCase[pathId].get(), true);
    for (auto& o : PathObjects(pathId)) Shown(o, false);
}

void MinigameTabuleiro::SelectPath(int id) {
    // Only id 0 has an effect: it shows the objects of paths 1 and 2 and disables every collider
    // in `firstPathCase`, path 0's included, until UnlockPath enables one again.
    if (id != 0) return;
    for (int p : {1, 2})
        for (auto& o : PathObjects(p)) Shown(o, true);
    for (auto& first : firstPathCase) ColliderOn(first.get(), false);
}

}  // namespace moravel
