// The device language: its ISO 639-1 code from the POSIX locale variables, and the
// language's English name as the cross-app analytics report it ("Portuguese").
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mv {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// The language of messages as gettext chooses it: the first of LC_ALL, LC_MESSAGES and LANG
// that is set names the locale; "C" and "POSIX" are English; otherwise the first entry of
// LANGUAGE, when set, wins. Returns the lowercase code ("pt" for "pt_BR.UTF-8"), or "" when
// nothing readable is set.
std::string LanguageCodeFromEnvironment(const EnvironmentLookup& getenv);

// "pt" gives "Portuguese", "es" "Spanish"; a code not in the table gives "Unknown".
std::string LanguageName(std::string_view code);

}  // namespace mv
