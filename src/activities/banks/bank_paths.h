// Where the bank files live under the content folder:
//   banks/<en|pt|es>/assessment_<module>.txt   assessment game of a study module
//   banks/<en|pt|es>/fixing_<module>.txt       fixing games of a study module
//   banks/<en|pt|es>/avaliacao.txt             the true/false-and-text assessment
#pragma once

#include <string>

namespace moravel {

// "en", "pt" or "es" for language codes 0, 1, 2; "en" for any other code.
const char* BankLanguageFolder(int language);

std::string AssessmentBankPath(const std::string& contentDir, int language, int module);
std::string FixingBankPath(const std::string& contentDir, int language, int module);
std::string AvalBankPath(const std::string& contentDir, int language);

}  // namespace moravel
