#include "course/ranking_line.h"

#include "course/scene_refs.h"

namespace moravel {

void RankingLine::SetLanguage(int lang) {
    SetTextByLanguage(nome, lang, "Name", "Nome", "Nombre");
    SetTextByLanguage(pontos, lang, "Points", "Pontos", "Puntos");
}

}  // namespace moravel
