// Single- or multi-line text entry. A click focuses it; typed text is inserted at the caret,
// backspace and delete remove a character, left/right/home/end move the caret, and return
// (single line) or a click elsewhere ends editing. The text shown by textComponent is the
// text itself, or one "*" per character for passwords; the placeholder shows while empty.
#pragma once

#include "platform/ui/label.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

#include <string>

namespace mv {

class Input;

enum class ContentType { Standard, Password, Email };

class InputField : public Selectable {
public:
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    bool multiLine = false;
    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to characterLimit; for Email, spaces and control characters
    // dropped), moves the caret to the end and notifies onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }  // in characters
    std::string displayText() const;              // what textComponent shows

    // Called by the canvas on the focused field once per frame.
    void ProcessTyping(const Input& input);
    // Puts the display text and placeholder in step (the canvas calls it every frame, so a
    // change of contentType, as by a show-password control, shows at once).
    void RefreshDisplay() const;

    void Awake() override;

protected:
    friend class Canvas;
    void OnClick(Canvas& canvas) override;
    void BeginEdit();
    void EndEdit();

private:
    bool Accepts(char32_t c) const;
    std::u32string Filter(const std::u32string& text) const;
    void Store(std::u32string text, bool notify);

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace mv
