// Answer keys of the challenges: accepted answers separated by "#", the first one being
// the answer shown when the learner asks for the answers. A typed answer is right when its
// upper-case form contains an accepted answer's upper-case form; extra words around it are
// accepted and an empty accepted answer accepts anything.
#pragma once

#include <string>
#include <string_view>

namespace moravel::activities {

bool AnswerMatchesKey(std::string_view typed, std::string_view key);
std::string FirstAcceptedAnswer(std::string_view key);
// Upper case of ASCII and Latin-1 letters (enough for English, Portuguese and Spanish).
std::string UpperCase(std::string_view text);

}  // namespace moravel::activities
