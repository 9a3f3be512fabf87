/*
 * Holds the text as UTF-8 and decodes it to characters for each edit, so the caret and the limit
 * count characters, not bytes. Text set by code passes through Filter and typed text through
 * ProcessTyping; both end in Store, which updates the display and notifies listeners only on a
 * real change. The canvas is asked for the focus on a click, and BeginEdit and EndEdit switch the
 * editing state.
 */
#include "platform/ui/input_field.h"

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/utf8.h"

#include <algorithm>

namespace mv {

void InputField::Awake() {
    Selectable::Awake();
    RefreshDisplay();
}

bool InputField::Accepts(char32_t c) const {
    if (c == U'\n') return multiLine && contentType == ContentType::Standard;
    if (c < 0x20 || c == 0x7F) return false;
    if (contentType == ContentType::Email) return c != U' ' && c != 0xA0;  // addresses hold no spaces
    return true;
}

std::u32string InputField::Filter(const std::u32string& text) const {
    std::u32string out;
    for (char32_t c : text)
        if (Accepts(c)) out.push_back(c);
    // Cut after filtering, so refused characters do not use up the limit.
    if (characterLimit > 0 && static_cast<int>(out.size()) > characterLimit) out.resize(characterLimit);
    return out;
}

void InputField::SetText(const std::string& text) {
    Store(Filter(DecodeUtf8(text)), true);
    // Set after Store, so a listener called from there still sees the old caret.
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
    RefreshDisplay();
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Store(Filter(DecodeUtf8(text)), false);
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
    RefreshDisplay();
}

void InputField::Store(std::u32string text, bool notify) {
    std::string encoded = EncodeUtf8(text);
    if (encoded == text_) return;
    text_ = std::move(encoded);
    RefreshDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

std::string InputField::displayText() const {
    // Counted in characters: a two-byte "é" shows one star, which keeps caret positions valid in
    // the masked text.
    if (contentType == ContentType::Password) return std::string(DecodeUtf8(text_).size(), '*');
    return text_;
}

void InputField::RefreshDisplay() const {
    if (Label* label = textComponent.get()) {
        std::string shown = displayText();
        if (focused_) {
            // The caret, drawn as a bar at its character position.
            std::u32string chars = DecodeUtf8(shown);
            // Only the shown copy gets the bar; text_ never holds it.
            chars.insert(chars.begin() + std::clamp(caret_, 0, static_cast<int>(chars.size())), U'|');
            shown = EncodeUtf8(chars);
        }
        label->text = shown;
    }
    if (Graphic* p = placeholder.get()) p->enabled = text_.empty() && !focused_;
}

void InputField::OnClick(Canvas& canvas) { canvas.Focus(this); }

void InputField::BeginEdit() {
    focused_ = true;
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
    RefreshDisplay();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again returns at the check above.
    focused_ = false;
    RefreshDisplay();
    onEndEdit.Invoke(text_);
}

void InputField::ProcessTyping(const Input& input) {
    std::u32string chars = DecodeUtf8(text_);
    int caret = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    bool endEdit = false;
    for (char32_t c : DecodeUtf8(input.inputString())) {
        if (c == U'\r') c = U'\n';
        if (c == U'\n' && !multiLine) {
            endEdit = true;
            // Whatever was typed after the line break in the same frame is dropped.
            break;
        }
        if (!Accepts(c) || (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit)) continue;
        chars.insert(chars.begin() + caret, c);
        ++caret;
    }
    // With "abc" and the caret at 2, the caret steps to 1 and "b" goes.
    if (input.GetKeyDown("backspace") && caret > 0) chars.erase(chars.begin() + --caret);
    if (input.GetKeyDown("delete") && caret < static_cast<int>(chars.size())) chars.erase(chars.begin() + caret);
    if (input.GetKeyDown("left")) caret = std::max(0, caret - 1);
    if (input.GetKeyDown("right")) caret = std::min(static_cast<int>(chars.size()), caret + 1);
    if (input.GetKeyDown("home")) caret = 0;
    if (input.GetKeyDown("end")) caret = static_cast<int>(chars.size());
    if (input.GetKeyDown("return") && !multiLine) endEdit = true;
    if (input.GetKeyDown("return") && multiLine && input.inputString().find('\n') == std::string::npos &&
        (characterLimit <= 0 || static_cast<int>(chars.size()) < characterLimit))
        chars.insert(chars.begin() + caret++, U'\n');

    // Set before Store, so the display and the listeners see the new caret.
    caret_ = caret;
    Store(std::move(chars), true);
    // Store returns early when the text is unchanged, so a caret that merely moved is shown by
    // this call.
    RefreshDisplay();
    // Comes last, so onEndEdit receives the text with this frame's typing in it.
    if (endEdit) EndEdit();
}

}  // namespace mv
