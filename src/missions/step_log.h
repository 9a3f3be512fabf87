// The texts a mission writes for the course server and for its head-up panel: step
// entries, the progress figures and the language field.
#pragma once

#include <string>

namespace moravel::missions {

// One entry of the step log: [prefix]step#seconds#answers#hints@. The duration is whole
// seconds of game time, rounded to the nearest integer with halves to even.
std::string StepEntry(const std::string& prefix, const std::string& step, double seconds, const std::string& answers,
                      int hints);

// "progressoMissao": the fraction with two decimals and a point ("0.30", "1.00").
std::string ProgressField(float fraction);

// The head-up progress text: the language's prefix, the percentage with one decimal, "%".
// Empty for a language code outside 0..2 (only the bar changes then).
std::string ProgressLabel(int language, float fraction);

// The label at the start of a mission: the prefix and "0%".
std::string ProgressStartLabel(int language);

}  // namespace moravel::missions
