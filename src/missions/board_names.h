// How the board game judges a typed final name.
#pragma once

#include <string>

namespace moravel::missions {

// Upper case with the accents of Latin letters removed ("citosól" gives "CITOSOL").
std::string FoldName(const std::string& utf8);
// Upper case only, accents kept ("metáfase" gives "METÁFASE").
std::string UpperName(const std::string& utf8);

// Missions 1 and 3: the typed text equals the expected name, ignoring case and accents.
// Mission 2: the upper-cased text holds one of the path's keys (an ordinal, or the two
// phases that meet at that point of the cycle).
bool BoardNameMatches(int missionId, int pathId, const std::string& typed, const std::string& expected);

}  // namespace moravel::missions
