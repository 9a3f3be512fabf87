#pragma once
// Name order as people expect it in Portuguese, Spanish and English: letters with accents
// sort with their base letter and case does not matter ("Érica" before "Zoë", "ana" beside
// "Ana"); ties fall back to the bytes so the order is stable.
#include <string>
#include <string_view>

namespace moravel::server {

std::string CollationKey(std::string_view utf8);
bool CollateLess(std::string_view a, std::string_view b);

}  // namespace moravel::server
