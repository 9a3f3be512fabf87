// One row of the ranking panel: position, name, points, and the highlight shown on the
// learner's own row.
#pragma once

#include "platform/core/object.h"

namespace mv {
class Label;
class Image;
}  // namespace mv

namespace moravel {

class RankingLine : public mv::Component {
public:
    mv::Ref<mv::Label> numero;
    mv::Ref<mv::Label> nome;
    mv::Ref<mv::Label> pontos;
    mv::Ref<mv::Label> instituicao;  // not filled
    mv::Ref<mv::Image> bg;           // enabled on the learner's own row only

    // Heading texts of a language code; other codes leave the template's texts.
    void SetLanguage(int lang);
};

}  // namespace moravel
