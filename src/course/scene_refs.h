// Small helpers the cell scene controller uses on its scene references, each of which may
// be left empty by the scene: an empty reference is skipped.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/label.h"
#include "platform/ui/selectable.h"
#include "shell/language.h"
#include "shell/learner_texts.h"

#include <string>

namespace moravel {

inline void SetShown(const mv::Ref<mv::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

template <class T>
void SetShown(const mv::Ref<T>& component, bool shown) {
    if (auto* c = component.get()) c->gameObject().SetActive(shown);
}

template <class T>
void SetInteractable(const mv::Ref<T>& control, bool on) {
    if (auto* c = control.get()) c->interactable = on;
}

inline void SetText(const mv::Ref<mv::Label>& label, const std::string& text) {
    if (auto* l = label.get()) l->text = text;
}

// The message of the language code between `before` and `after`; a code outside 0..2
// leaves the label's text.
inline void SetTextByLanguage(const mv::Ref<mv::Label>& label, const mv::Engine& engine, int language,
                              std::string LearnerTexts::*message, const std::string& before = "",
                              const std::string& after = "") {
    auto* l = label.get();
    if (!l) return;
    if (const LearnerTexts* texts = LearnerTexts::For(engine, language)) l->text = before + texts->*message + after;
}

// Shows or hides element i of an array of references, when it is there.
template <class Array>
void SetShownAt(const Array& refs, int i, bool shown) {
    if (i >= 0 && i < static_cast<int>(refs.size())) SetShown(refs[i], shown);
}

}  // namespace moravel
