// A fixed text given in three languages and shown in the stored interface language.
#pragma once

#include "platform/core/object.h"

#include <string>

namespace mv {
class Label;
class TextMesh;
}  // namespace mv

namespace moravel {

class MudaTexto : public mv::Component {
public:
    mv::Ref<mv::Label> txt;
    mv::Ref<mv::TextMesh> spriteText;
    std::string strEN, strPT, strES;

    // Shown again this long after start, in case the language changed meanwhile.
    static constexpr float kRefreshSeconds = 0.5f;

    void Start() override;
    void UpdateText();
};

}  // namespace moravel
