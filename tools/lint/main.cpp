// moravel-lint: checks question banks. Usage: moravel-lint FILE_OR_FOLDER...
// Prints one "file:line:field: message" line per problem; exit status 1 when there is any.
#include "bank_lint.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: moravel-lint FILE_OR_FOLDER...\n");
        return 2;
    }
    std::vector<std::string> paths(argv + 1, argv + argc);
    auto messages = moravel::lint::CheckPaths(paths);
    for (const auto& m : messages) std::printf("%s\n", moravel::lint::Format(m).c_str());
    return messages.empty() ? 0 : 1;
}
