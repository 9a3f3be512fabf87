// The draft of the essay answers: the text of every answer field, by question and part,
// kept per user in the preference store as one JSON string.
#pragma once

#include <string>
#include <vector>

namespace moravel {

using EssayDraft = std::vector<std::vector<std::string>>;  // [question][part]

std::string EncodeEssayDraft(const EssayDraft& draft);
// An empty or unreadable draft (another version's, a damaged value) is an empty draft.
EssayDraft DecodeEssayDraft(const std::string& text);

}  // namespace moravel
