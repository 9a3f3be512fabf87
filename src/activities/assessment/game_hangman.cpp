// The hangman question: the board of letter tiles, the letters typed on the keyboard, the
// end of the question and its attempt entry.
#include "activities/assessment/game.h"

#include "activities/assessment/hangman_text.h"
#include "activities/assessment/keyboard_keys.h"
#include "platform/backend/backend.h"
#include "platform/core/scene_manager.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/io/text.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text_mesh.h"

#include <algorithm>

namespace moravel {

namespace {

// Null when the tile has no "Letra" child or the child has no text mesh, so callers must check.
mv::TextMesh* LetraOf(mv::GameObject& tile) {
    auto* child = tile.transform.Find("Letra");
    return child ? child->GetComponent<mv::TextMesh>() : nullptr;
}

}  // namespace

std::string Game::RemoveAcentos(const std::string& letra) {
    // Only the first UTF-16 unit is converted and the rest of the text is dropped; empty text
    // comes back unchanged.
    auto units = mv::Utf8ToUtf16(letra);
    if (units.empty()) return letra;
    return mv::Utf16ToUtf8(moravel::RemoveAcentos(units[0]));
}

void Game::ShowHangman(const AssessmentQuestion& q) {
    nLives = static_cast<int>(lives.size());
    for (auto& life : lives)
        if (life) {
            // A life lost just before may still be shrinking; its tweens must stop before the
            // scale is restored, or they would shrink the icon again.
            engine().tweens().StopAll(*life);
            life->transform.localScale = lifeInitialSize;
        }
    // Must precede MountWord, which starts the count with the positions the learner doesn't have
    // to find.
    nAcertos = 0;
    ShowEndQuestionButtons(false);
    if (auto* fundo = keyboardFundo.get()) fundo->transform.localPosition.y = hangmanLayout.large ? 0.0f : 0.1f;
    ResetKeyboard();
    // The old tiles are destroyed while the list still refers to them; clearing it first would
    // leave them in the scene.
    for (auto& tile : letrasObjs)
        if (tile) engine().scenes().Destroy(*tile);
    letrasObjs.clear();
    UpdateQuestionText(Numbered(q));
    MountWord(q.answer);
}

void Game::MountWord(const std::string& wordStr) {
    for (auto& cell : finalHangmanWord) cell.clear();
    currentWord = wordStr;
    auto* row = engine().scenes().FindIncludingInactive("PalavraQuestao");
    if (!row) return;
    // Tiles are placed at scale 1, and the scale that fits the word is applied to the whole row at
    // the end.
    row->transform.localScale = glm::vec3(1.0f);
    // Positions are UTF-16 units, so "á" as a single character takes one tile although it is two
    // bytes in UTF-8.
    const std::u16string word = mv::Utf8ToUtf16(wordStr);
    const int length = static_cast<int>(word.size());
    auto cell = [this](int p) -> std::string* {
        // Null past the end of the array, so a longer word still gets its tiles but its last
        // positions aren't recorded.
        return p < static_cast<int>(finalHangmanWord.size()) ? &finalHangmanWord[p] : nullptr;
    };
    int spaces = 0;
    for (int p = 0; p < length; ++p)
        if (word[p] == u' ') {
            if (auto* c = cell(p)) *c = " ";
            ++spaces;
        }
    // Spaces get no tile, so the tile for position p sits at p - k, with k the spaces passed so
    // far. In "ab cd" the "c" is at p = 3 with k = 1, hence slot 2 of 4.
    letrasObjs.assign(length - spaces, {});
    int k = 0;
    for (int p = 0; p < length; ++p) {
        const char16_t ch = word[p];
        if (ch == u' ') {
            // Spaces, and symbols below, count as found from the start. CheckChar compares
            // `nAcertos` with the full word length, which letters alone couldn't reach.
            nAcertos += 1;
            k += 1;
            continue;
        }
        const bool symbol = IsHangmanSymbol(ch);
        mv::GameObject* tile = engine().scenes().Instantiate(symbol ? LetraSemFundoPrefab : LetraFundoPrefab);
        if (!tile) continue;
        const float x = 0.3f + 0.78f * static_cast<float>(p);
        tile->transform.setPosition({x, 0.0f, -1.0f});
        tile->transform.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        tile->transform.SetParent(row, true);
        tile->transform.localPosition.z = 0.0f;
        tile->transform.localPosition.x = x;
        letrasObjs[p - k] = tile->ref();
        tile->transform.setEulerAngles({90.0f, 180.0f, 0.0f});
        const std::string text = mv::Utf16ToUtf8(std::u16string(1, ch));
        auto* label = LetraOf(*tile);
        if (symbol) {
            if (auto* c = cell(p)) *c = text;
            // Alpha is drawn by the tile's own "alpha" child, so the text label is hidden.
            // BoardAsShown handles this letter separately for the same reason.
            if (ch == u'α') {
                if (label) label->text = text;
                if (auto* alpha = tile->transform.Find("alpha")) alpha->SetActive(true);
                if (label) label->gameObject().SetActive(false);
            } else if (label) {
                // Only the display changes: the recorded cell keeps the original arrow.
                label->text = ch == u'→' ? "»" : text;
            }
            nAcertos += 1;
        } else if (label) {
            label->text = mv::Utf16ToUtf8(std::u16string(1, UpperChar(ch)));
            // The letter is already in the label but not drawn; CheckChar reveals it by enabling
            // the label.
            label->enabled = false;  // still to be found
        }
    }
    finalHangmanWordLength = length;
    if (hangmanLayout.large) {
        PlaceTiles(*row, word);
        return;
    }
    const float scale = HangmanWordScale(length);
    row->transform.localScale = glm::vec3(scale);
    // The row is centred on the board whatever the word's length.
    const float width = 0.78f * static_cast<float>(length - 1) + 0.6f;
    row->transform.localPosition.x = -0.5f * width * scale;
}

// At a larger text size, down from the board's top: the hint, the tiles in lines (each line
// centred, a word never split across lines), then the keyboard or, once the word is done,
// the next button in its place.
void Game::PlaceTiles(mv::GameObject& row, const std::u16string& word) {
    constexpr float kAuthoredEm = 32 * 0.0135f * 1.7f;  // a tile letter's size at the row's scale 1
    const HangmanLayout& board = hangmanLayout;
    const mv::TextMesh* hint = questionTxt.get();
    // One more than the line breaks, so an empty hint still takes a line; without a hint label no
    // room is kept.
    const auto lines = hint ? 1 + std::count(hint->text.begin(), hint->text.end(), '\n') : 0;
    const HangmanTiles tiles = LayOutHangmanTiles(word, board.textWidth, board.tileEm);
    const float gap = 0.25f * tiles.em;
    // Heights are measured down from the board's top at 0, so positions below it are negative.
    const float top = -static_cast<float>(lines) * board.hintLine - gap;
    const float scale = tiles.em / kAuthoredEm;
    row.transform.localScale = glm::vec3(scale);
    row.transform.localPosition = glm::vec3(0.0f);
    int k = 0;
    for (std::size_t p = 0; p < word.size(); ++p) {
        if (word[p] == u' ') {
            ++k;
            continue;
        }
        mv::GameObject* tile = letrasObjs[p - k].get();
        if (!tile) continue;
        const glm::ivec2 at = tiles.at[p];
        const float n = static_cast<float>(tiles.lineLength[at.x]);
        // `at.x` is the line and `at.y` the place within it. Subtracting (n - 1) / 2 centres the
        // line: 5 tiles sit at -2 to 2 pitches from the centre, 4 tiles at -1.5 to 1.5.
        const glm::vec2 world{board.textCentre + (static_cast<float>(at.y) - (n - 1) / 2) * tiles.Pitch(),
                              top - (static_cast<float>(at.x) + 0.5f) * tiles.LineHeight()};
        // The row's scale multiplies its children's positions, so the wanted distance is divided
        // by it first.
        tile->transform.localPosition = glm::vec3(world / scale, 0.0f);
    }
    const float keysTop = top - tiles.Height() - gap;
    const float centre = keysTop - board.keyboardHeight() / 2 - board.keyGap;
    for (mv::GameObject* below : {keyboard.get(), btnNextQuestion.get()})
        if (below) below->transform.localPosition.y = centre;
    // `centre` is measured from the top and normally negative, so subtracting it adds the distance
    // down to the keyboard's middle; the other terms cover its lower half, the gaps and the
    // margin.
    hangmanHeight = board.keyboardHeight() / 2 + 2 * board.keyGap + board.margin - centre;
}

void Game::CheckChar(BtnTecla& key, const std::string& character) {
    currentKey = key.ref<BtnTecla>();
    if (currentWord.empty()) {
        RemoveLife();
        if (!sounds.empty()) Play(sounds[0]);
    } else {
        const std::u16string upper = UpperText(mv::Utf8ToUtf16(currentWord));
        const std::u16string typed = mv::Utf8ToUtf16(character);
        bool found = false;
        for (int p = 0; p < static_cast<int>(upper.size()); ++p) {
            // The word is compared in upper case without accents, so `character` must come in that
            // form: "A" also finds "á".
            if (moravel::RemoveAcentos(upper[p]) != typed) continue;
            found = true;
            // Counts positions, not keys: "A" in "banana" adds 3.
            nAcertos += 1;
            for (auto& tile : letrasObjs) {
                auto* label = tile ? LetraOf(*tile) : nullptr;
                if (!label) continue;
                const std::u16string shown = UpperText(mv::Utf8ToUtf16(label->text));
                label->text = mv::Utf16ToUtf8(shown);
                // Labels are matched by their own letter rather than by position, so one hit
                // reveals every tile with that letter.
                if (!shown.empty() && moravel::RemoveAcentos(shown[0]) == typed) label->enabled = true;
            }
            // The cell takes the typed character, so the attempt record holds the letter without
            // its accent.
            if (p < static_cast<int>(finalHangmanWord.size())) finalHangmanWord[p] = character;
        }
        if (found) {
            Play(keySound);
        } else {
            RemoveLife();
            if (!sounds.empty()) Play(sounds[0]);
        }
    }
    key.SetColor(keyBlockedColor);
    // The length includes spaces and symbols. "ab c" has length 4 and starts at 1, so its three
    // letters complete it.
    if (nAcertos >= static_cast<int>(mv::Utf8ToUtf16(currentWord).size())) ShowOnlyNextQuestionButtons(true);
}

void Game::CheckAnswerHangman() {
    // A second press while the board slides away stops here and can't add another entry.
    if (!answering_ || Current().type != ASSESSMENT_QUESTION::HANGMAN) return;
    answering_ = false;
    AppendEntryStart();
    for (int p = 0; p < finalHangmanWordLength && p < static_cast<int>(finalHangmanWord.size()); ++p) {
        // Letters not found are recorded as "_": "DNA" without its N is sent as "D_A".
        if (finalHangmanWord[p].empty()) finalHangmanWord[p] = "_";
        infoQuestions += finalHangmanWord[p];
    }
    infoQuestions += "#";
    // Having a life left counts as correct, and the next field holds the lives lost: 2 left give
    // "1#1#", none left give "0#3#". The seconds are taken before the slide starts.
    infoQuestions += nLives > 0 ? "1#" : "0#";
    infoQuestions += std::to_string(3 - nLives) + "#" + std::to_string(SecondsOnQuestion());
    if (auto* board = panelHangManGame.get())
        engine()
            .tweens()
            .MoveX(*board, -19.5f, engine().tweens().Motion(0.3f))
            .SetEase(mv::Ease::InQuad)
            .OnComplete([this] { ShowNextAssessmentQuestion(); });
    else ShowNextAssessmentQuestion();
}

std::string Game::BoardAsShown() const {
    std::string out;
    std::size_t tile = 0;
    for (char16_t c : mv::Utf8ToUtf16(currentWord)) {
        if (c == u' ') {
            // Spaces don't advance `tile`, matching the list MountWord builds.
            out += " ";
            continue;
        }
        auto* t = tile < letrasObjs.size() ? letrasObjs[tile].get() : nullptr;
        ++tile;
        auto* label = t ? LetraOf(*t) : nullptr;
        if (!label) continue;
        const bool shown = label->enabled && label->gameObject().activeSelf();
        // The hidden label of an alpha tile would read as "_", but the learner sees its drawing,
        // so it is reported as "α".
        out += shown ? label->text : (c == u'α' ? "α" : "_");
    }
    return out;
}

float Game::WordScale() const {
    auto* row = engine().scenes().FindIncludingInactive("PalavraQuestao");
    return row ? row->transform.localScale.x : 0.0f;
}

void Game::ResetKeyboard() {
    for (auto& key : keyboardKeys)
        if (auto* k = key.get()) {
            k->SetColor(keyOriginalColor);
            k->UnblockKey();
        }
}

void Game::ShowEndQuestionButtons(bool b) {
    // The keyboard and the next button exclude each other, and at a larger text size they share
    // the same place.
    if (auto* k = keyboard.get()) k->SetActive(!b);
    if (auto* next = btnNextQuestion.get()) next->SetActive(b);
}

void Game::ShowOnlyNextQuestionButtons(bool b) { ShowEndQuestionButtons(b); }

void Game::UpdateQuestionText(const std::string& text) {
    // The hint stands above the board in lines that fit the view.
    if (auto* t = questionTxt.get()) t->text = WrapWords(text, hangmanLayout.large ? hangmanLayout.hintWrap : 60);
}

void Game::ErrouPalavra() {
    if (auto* camera = mv::Camera::main(engine()))
        engine().tweens().PunchRotation(camera->gameObject(), {0.0f, 0.0f, 1.5f}, 1.0f);
    // The fifth sound is played only when the list is long enough to have one.
    if (sounds.size() > 4) Play(sounds[4]);
    ShowEndQuestionButtons(false);
    if (auto* fundo = keyboardFundo.get()) {
        glm::vec3 p = fundo->transform.position();
        fundo->transform.setPosition({p.x, -10.0f, p.z});
    }
}

}  // namespace moravel
