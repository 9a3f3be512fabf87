// The practice activities' captions in one language (content/text/<lang>/practice.json):
// the fixing games, the challenges and the true/false-and-text assessment.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace moravel {

struct PracticeTexts {
    nlohmann::json doc;

    // The caption at "section.key"; a missing one is logged and shows its key.
    std::string operator()(const std::string& section, const std::string& key) const;

    static PracticeTexts Load(const std::string& contentDir, int language);
};

}  // namespace moravel
