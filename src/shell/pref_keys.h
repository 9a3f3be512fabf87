// The one catalogue of preference keys. Per-user keys are a prefix followed directly by
// the stored user id ("missao1" + id); logged out, the bare prefix is the key.
#pragma once

#include <string>

namespace moravel::keys {

// Language and server.
inline constexpr const char* language = "language";    // int, -1 not chosen
inline constexpr const char* serverURL = "serverURL";  // string, ends with "/"

// Account and login state.
inline constexpr const char* idUsuario = "idUsuario";
inline constexpr const char* idType = "idType";
inline constexpr const char* nomeUsuario = "nomeUsuario";
inline constexpr const char* idTurma = "idTurma";
inline constexpr const char* nomeTurma = "nomeTurma";
inline constexpr const char* rememberMe = "rememberMe";  // int
inline constexpr const char* email = "email";
inline constexpr const char* codigoturma = "codigoturma";
inline constexpr const char* useremail = "useremail";

// Progress.
inline constexpr const char* courseProgressPercentage = "courseProgressPercentage";  // float 0..1
inline constexpr const char* restoreProgress = "restoreProgress";                    // int
inline constexpr const char* progressStr = "progressStr";
inline constexpr const char* DoneChallenge = "DoneChallenge";
inline constexpr const char* DoneOrganeleQuiz = "DoneOrganeleQuiz";
inline constexpr const char* missao1 = "missao1";  // per-user int
inline constexpr const char* missao2 = "missao2";
inline constexpr const char* missao3 = "missao3";
inline constexpr const char* FinishedPeerReview = "FinishedPeerReview";  // per-user int

// Peer review (per-user).
inline constexpr const char* completedEssay = "completedEssay";
inline constexpr const char* completedEssayDate = "completedEssayDate";
inline constexpr const char* reviewed = "reviewed";
inline constexpr const char* gotReviews = "gotReviews";
inline constexpr const char* finalGrade = "finalGrade";
inline constexpr const char* essayDraft = "essayDraft";  // string: JSON of the answer fields' texts

// Camera hand-over between the cell scene and the assessment scene.
inline constexpr const char* fromAssessment = "fromAssessment";
inline constexpr const char* selectedIndex = "selectedIndex";
inline constexpr const char* objFocused = "objFocused";
inline constexpr const char* posX = "posX";
inline constexpr const char* posY = "posY";
inline constexpr const char* posZ = "posZ";
inline constexpr const char* angX = "angX";
inline constexpr const char* angY = "angY";
inline constexpr const char* angZ = "angZ";
inline constexpr const char* orbitX = "x";
inline constexpr const char* orbitY = "y";
inline constexpr const char* distance = "distance";
inline constexpr const char* moveCameraSpeed = "moveCameraSpeed";
inline constexpr const char* targetPosX = "targetPosX";
inline constexpr const char* targetPosY = "targetPosY";
inline constexpr const char* targetPosZ = "targetPosZ";

// Access settings.
inline constexpr const char* reduceMotion = "reduceMotion";  // int 1: camera flights and panel slides cut
inline constexpr const char* moreTime = "moreTime";          // int 1: the timed games run slower
inline constexpr const char* textScale = "textScale";        // int, percent of the authored text sizes (100..200)

// Legacy explorer.
inline constexpr const char* LoadLevel = "LoadLevel";

// The remembered password's entry in the credential store (never a preference).
inline constexpr const char* senha = "senha";

inline std::string PerUser(const char* prefix, const std::string& storedUserId) {
    return std::string(prefix) + storedUserId;
}

}  // namespace moravel::keys
