/*
 * Runs the questionnaire from the first deal of cards to the result panel. ShowQuestion empties
 * the slots and deals the cards; PickUp and PutInSlot then keep each slot and its card's
 * currentSlot in step, whether the pointer or the keyboard asked. Once all four slots are filled,
 * Next scores them and either deals the next question or works out the style, fills the panel and
 * starts the upload. Scoring has to come before ShowQuestion, which clears the slots it reads.
 */
#include "activities/quiz/quiz.h"

#include "activities/quiz/drag_drop.h"
#include "course/course_client.h"
#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text_mesh.h"
#include "shell/pref_keys.h"

#include <limits>

namespace moravel::activities {

namespace {

// The drop area: left of and below these world coordinates.
constexpr float kDropMaxX = -0.9f;
constexpr float kDropMaxY = 2.0f;
constexpr std::array<int, 4> kPoints{4, 3, 2, 1};                 // by slot
constexpr glm::vec4 kQuestionColour{1.0f, 1.0f, 1.0f, 1.0f};      // on the dark board
constexpr glm::vec4 kResultColour{0.106f, 0.122f, 0.231f, 1.0f};  // on the light result panel

void SetActive(const mv::Ref<mv::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

}  // namespace

// The order is that of Classify's return values, which index this array, the result textures and
// the result texts alike.
const std::array<std::string, 4> Quiz::kResults{"Convergente - Nucleo", "Divergente - Golgi", "Assimilador - Centriolo",
                                                "Acomodador - Mitocondria"};

// Zero falls on the lower side of both axes: (3, -1) gives 2, and (0, 0) gives 0.
int Quiz::Classify(int x, int y) {
    if (x > 0) return y > 0 ? 1 : 2;
    return y > 0 ? 3 : 0;
}

int Quiz::Language() const { return engine().prefs().GetInt(keys::language, 1); }

const std::vector<Question>* Quiz::Questions() const {
    switch (Language()) {
        case 0: return &perguntasEN;
        case 1: return &perguntas;
        case 2: return &perguntasES;
        default: return nullptr;
    }
}

void Quiz::Start() {
    // Saved before the first ShowQuestion, which moves the cards to these positions.
    for (size_t i = 0; i < options.size(); ++i)
        if (auto* card = options[i].get()) optionsInitialPos[i] = card->transform().localPosition;
    sums.fill(0);
    ShowQuestion(0);
}

void Quiz::ShowQuestion(int id) {
    const std::vector<Question>* questions = Questions();
    // Stays null for a language without a question list or an id out of range; the old texts then
    // remain, but the cards are still dealt afresh.
    const Question* q = questions && id >= 0 && id < static_cast<int>(questions->size()) ? &(*questions)[id] : nullptr;
    if (auto* label = perguntaTxt.get()) {
        if (q) label->text = q->question;
        label->color = kQuestionColour;
    }
    for (size_t i = 0; i < options.size(); ++i) {
        slots[i] = nullptr;
        DragDrop* card = options[i].get();
        if (!card) continue;
        card->currentSlot = -1;
        // Ends a drag still under way, or the card's Update would pull it off its dealt place.
        card->mouseDown = false;
        if (q && i < q->options.size()) card->SetText(q->options[i]);
        card->transform().localPosition = optionsInitialPos[i];
    }
    SetActive(btnNext, false);
}

void Quiz::PickUp(DragDrop& card) {
    // The slot is emptied before currentSlot is reset, since that is the only record of which slot
    // the card held.
    if (card.currentSlot >= 0 && card.currentSlot < 4) slots[card.currentSlot] = nullptr;
    card.currentSlot = -1;
    SetActive(btnNext, false);
}

void Quiz::Drop(DragDrop& card) {
    const glm::vec3 at = card.transform().position();
    if (at.x < kDropMaxX && at.y < kDropMaxY) {
        int nearest = -1;
        float best = std::numeric_limits<float>::max();
        for (int s = 0; s < 4; ++s) {
            mv::GameObject* place = slotPlaces[s].get();
            if (!place) continue;
            const float d = glm::distance(at, place->transform.position());
            if (d < best) {  // a tie keeps the lower slot
                best = d;
                nearest = s;
            }
        }
        // The nearest place is chosen among filled slots too, so a card dropped on a taken slot
        // goes home rather than to the next free one.
        if (nearest >= 0 && !slots[nearest]) return PutInSlot(card, nearest);
    }
    card.transform().setPosition(card.initialPos);
}

// The slot must be free and have a place object; both callers check this first.
void Quiz::PutInSlot(DragDrop& card, int slot) {
    glm::vec3 p = slotPlaces[slot]->transform.position();
    card.transform().setPosition({p.x, p.y, 0.0f});
    slots[slot] = card.ref<DragDrop>();
    card.currentSlot = slot;
    bool full = true;
    for (auto& s : slots) full = full && static_cast<bool>(s);
    if (full) SetActive(btnNext, true);
}

void Quiz::PlaceOrTakeBack(DragDrop& card) {
    if (card.currentSlot >= 0) {
        // PickUp also empties the slot and hides the next button, as a drag would.
        PickUp(card);
        card.transform().setPosition(card.initialPos);
        return;
    }
    for (int s = 0; s < 4; ++s)
        if (!slots[s] && slotPlaces[s]) return PutInSlot(card, s);
}

void Quiz::Next() {
    for (auto& s : slots)
        if (!s) return;  // the next button shows only with every slot filled
    // Card ids index sums and so must be 0 to 3. With cards 2, 0, 3, 1 in slots 0 to 3, sums[2]
    // gains 4, sums[0] gains 3, sums[3] gains 2 and sums[1] gains 1.
    for (int s = 0; s < 4; ++s) sums[slots[s]->id] += kPoints[s];
    const int count = static_cast<int>(perguntas.size());
    if (currentQuestion < count - 1) {
        for (int s = 0; s < 4; ++s) answers += std::to_string(slots[s]->id) + (s < 3 ? "," : "#");
        currentQuestion += 1;
        ShowQuestion(currentQuestion);
        return;
    }
    SetActive(btnNext, false);
    // For sums of 8, 12, 9 and 11, x is 11 - 12 = -1 and y is 9 - 8 = 1, which Classify turns into
    // style 3.
    x_ = sums[3] - sums[1];
    y_ = sums[2] - sums[0];
    classif = Classify(x_, y_);
    if (auto* img = resultImg.get()) img->material->texture = resultTextures[classif];
    const int lang = Language();
    const std::array<const std::array<std::string, 4>*, 3>* texts = nullptr;
    static const std::array<const std::array<std::string, 4>*, 3> none{};
    const std::array<const std::array<std::string, 4>*, 3> en{&resultStringsEN1, &resultStringsEN2, &resultStringsEN3},
        pt{&resultStringsPT1, &resultStringsPT2, &resultStringsPT3},
        es{&resultStringsES1, &resultStringsES2, &resultStringsES3};
    // Any other language gets the table of null pointers, so the labels keep their text and only
    // change colour.
    texts = lang == 0 ? &en : lang == 1 ? &pt : lang == 2 ? &es : &none;
    for (int i = 0; i < 3; ++i)
        if (auto* label = resultTxts[i].get()) {
            if ((*texts)[i]) label->text = (*(*texts)[i])[classif];
            label->color = kResultColour;
        }
    mv::log::Info("organelle quiz result: " + kResults[classif]);
    if (auto* panel = resultPanel.get())
        engine().tweens().MoveY(*panel, 0.0f, engine().tweens().Motion(0.8f)).SetEase(mv::Ease::OutBounce);
    StartTask(SendQuiz());
}

// The reply is not read: whatever happens, nothing is shown or stored.
mv::Task Quiz::SendQuiz() {
    auto call = CourseClient(engine()).SendQuizScore({engine().prefs().GetString(keys::useremail), answers,
                                                      "x = " + std::to_string(x_) + " y = " + std::to_string(y_),
                                                      kResults[classif]});
    co_await mv::WaitFor(call);
    if (!call.result().ok()) mv::log::Info("organelle quiz: the score upload did not go through");
}

}  // namespace moravel::activities
