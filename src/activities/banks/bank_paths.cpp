/*
 * Builds bank file paths from the content folder, a language code and, for the module banks, a
 * module number; content folder "data", language 1 and module 3 give
 * "data/banks/pt/assessment_3.txt".
 */
#include "activities/banks/bank_paths.h"

namespace moravel {

const char* BankLanguageFolder(int language) {
    switch (language) {
        case 1: return "pt";
        case 2: return "es";
        // Code 0 has no case of its own and shares this branch with unknown codes, so a folder
        // name always results.
        default: return "en";
    }
}

namespace {
std::string Folder(const std::string& contentDir, int language) {
    return contentDir + "/banks/" + BankLanguageFolder(language) + "/";
}
}  // namespace

std::string AssessmentBankPath(const std::string& contentDir, int language, int module) {
    return Folder(contentDir, language) + "assessment_" + std::to_string(module) + ".txt";
}

std::string FixingBankPath(const std::string& contentDir, int language, int module) {
    return Folder(contentDir, language) + "fixing_" + std::to_string(module) + ".txt";
}

std::string AvalBankPath(const std::string& contentDir, int language) {
    return Folder(contentDir, language) + "avaliacao.txt";
}

}  // namespace moravel
