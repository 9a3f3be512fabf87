// Single- or multi-line text entry. A click focuses it; typed text is inserted at the caret,
// backspace and delete remove a character, left/right/home/end move the caret, and return
// (single line) or a click elsewhere ends editing. The text shown by textComponent is the
// text itself, or one "*" per character for passwords; the placeholder shows while empty.
//
// A multi-line field shows its text at its label's size, never shrunk to fit: it grows at
// its foot with the text (what lies under it moving down, grow_down.h), from its height as
// laid out up to maxHeight, and beyond that its text scrolls inside it (by the wheel, a drag
// or as the caret moves), the caret's line kept in view in the field and in the scroll list
// around it. The label then hangs from the field's top, keeping its insets.
#pragma once

#include "platform/ui/label.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

#include <string>

namespace mv {

class Input;
class ScrollList;

enum class ContentType { Standard, Password, Email };

class InputField : public Selectable {
public:
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    bool multiLine = false;
    // Canvas units a multi-line field grows to; 0: the height of the view of the scroll list
    // around it, and outside one its height as laid out.
    float maxHeight = 0.0f;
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
    // Sizes a multi-line field to its text, in the canvas's layout pass.
    void FitText(Canvas& canvas);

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

    // Fitting a multi-line field: its height as laid out and as last set, per orientation
    // (each has its own placement); the label's insets (left, bottom, right, top); the text
    // last measured and what it took, in canvas units.
    struct Heights {
        float laidOut = -1.0f, set = -1.0f;
    };
    Heights heights_[2];
    Ref<ScrollList> clip_;
    glm::vec4 insets_{0.0f};
    std::string measured_;
    int measuredSize_ = 0;
    float measuredWidth_ = 0.0f;
    float textHeight_ = 0.0f, lineHeight_ = 0.0f, caretBottom_ = 0.0f;
};

}  // namespace mv
