// Checks of the question banks, with a message per problem naming file, line and field.
#pragma once

#include <string>
#include <vector>

namespace moravel::lint {

struct Message {
    std::string file;
    int line = 0;  // 0: the whole file
    std::string field;
    std::string text;
};

std::string Format(const Message& m);  // "FILE:LINE:FIELD: TEXT"

enum class Grammar { Assessment, Fixing, Aval, Unknown };

// From the file name: assessment_<n>.txt, fixing_<n>.txt, avaliacao.txt.
Grammar GrammarOf(const std::string& path);
// From the folder the file sits in: en 0, pt 1, es 2; -1 otherwise.
int LanguageOf(const std::string& path);

// One file, alone. `ids` receives the question ids in line order.
std::vector<Message> CheckBank(const std::string& path, const std::string& text, std::vector<std::string>* ids);

// Files and folders (searched for *.txt); also checks that the same file name in the
// en, pt and es folders holds the same ids in the same order.
std::vector<Message> CheckPaths(const std::vector<std::string>& paths);

}  // namespace moravel::lint
