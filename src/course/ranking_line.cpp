/*
 * Puts the translated name and points captions into a row, which makes it the heading.
 */
#include "course/ranking_line.h"

#include "course/scene_refs.h"

namespace moravel {

void RankingLine::SetLanguage(int lang) {
    SetTextByLanguage(nome, engine(), lang, &LearnerTexts::rankingName);
    SetTextByLanguage(pontos, engine(), lang, &LearnerTexts::rankingPoints);
}

}  // namespace moravel
