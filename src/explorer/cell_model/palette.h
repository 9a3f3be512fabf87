// Colours of the cell's parts: distinct hues of middle saturation that stay readable on the
// scene's dark-blue background. Alpha below 1 marks translucent membranes.
#pragma once

#include <glm/glm.hpp>

namespace moravel::palette {

inline constexpr glm::vec4 kPlasmaMembrane{0.55f, 0.80f, 1.00f, 0.22f};
inline constexpr glm::vec4 kNuclearOuter{0.66f, 0.50f, 0.92f, 0.45f};
inline constexpr glm::vec4 kNuclearInner{0.55f, 0.40f, 0.85f, 0.55f};
inline constexpr glm::vec4 kNuclearInnerWall{0.55f, 0.40f, 0.85f, 1.00f};
inline constexpr glm::vec4 kNuclearWall{0.62f, 0.46f, 0.90f, 1.00f};  // the cut envelope
inline constexpr glm::vec4 kNucleoplasm{0.86f, 0.82f, 0.97f, 1.00f};  // lamina and nucleoplasm behind the cut
inline constexpr glm::vec4 kChromatin{0.40f, 0.20f, 0.66f, 1.00f};
inline constexpr glm::vec4 kPoreRing{0.98f, 0.84f, 0.52f, 1.00f};
inline constexpr glm::vec4 kPoreChannel{0.20f, 0.12f, 0.32f, 1.00f};
inline constexpr glm::vec4 kNucleolus{0.86f, 0.32f, 0.56f, 1.00f};
inline constexpr glm::vec4 kNucleolusGranule{0.96f, 0.56f, 0.72f, 1.00f};
inline constexpr glm::vec4 kChromatid{0.98f, 0.62f, 0.28f, 1.00f};
inline constexpr glm::vec4 kCentromere{0.86f, 0.36f, 0.20f, 1.00f};
inline constexpr glm::vec4 kMitoOuter{0.96f, 0.46f, 0.30f, 0.50f};
inline constexpr glm::vec4 kMitoOuterCut{0.96f, 0.46f, 0.30f, 1.00f};
inline constexpr glm::vec4 kMitoInner{1.00f, 0.70f, 0.40f, 1.00f};
inline constexpr glm::vec4 kMitoMatrix{0.80f, 0.40f, 0.72f, 1.00f};  // the matrix in section
inline constexpr glm::vec4 kMitoDna{0.45f, 0.92f, 0.98f, 1.00f};
inline constexpr glm::vec4 kMitoGranule{0.95f, 0.55f, 0.78f, 1.00f};
inline constexpr glm::vec4 kGolgi{0.98f, 0.80f, 0.30f, 1.00f};
// The stack changes from its cis face (towards the ER) to its trans face.
inline constexpr glm::vec4 kGolgiCis{0.72f, 0.88f, 0.42f, 1.00f};
inline constexpr glm::vec4 kGolgiTrans{0.98f, 0.56f, 0.22f, 1.00f};
inline constexpr glm::vec4 kGolgiVesicle{1.00f, 0.90f, 0.55f, 1.00f};
inline constexpr glm::vec4 kRoughEr{0.42f, 0.60f, 0.96f, 1.00f};
inline constexpr glm::vec4 kBoundRibosome{0.92f, 0.32f, 0.45f, 1.00f};
inline constexpr glm::vec4 kSmoothEr{0.30f, 0.80f, 0.78f, 1.00f};
inline constexpr glm::vec4 kRibosomeLarge{0.92f, 0.32f, 0.45f, 1.00f};
inline constexpr glm::vec4 kRibosomeSmall{1.00f, 0.58f, 0.64f, 1.00f};
inline constexpr glm::vec4 kMessengerRna{0.96f, 0.95f, 0.62f, 1.00f};
inline constexpr glm::vec4 kLysosome{0.68f, 0.86f, 0.30f, 0.60f};
inline constexpr glm::vec4 kLysosomeContent{0.50f, 0.66f, 0.18f, 1.00f};
inline constexpr glm::vec4 kPeroxisome{0.98f, 0.62f, 0.80f, 0.60f};
inline constexpr glm::vec4 kPeroxisomeCore{0.66f, 0.24f, 0.50f, 1.00f};
inline constexpr glm::vec4 kCentriole{0.92f, 0.92f, 0.98f, 1.00f};
inline constexpr glm::vec4 kPericentriolar{0.80f, 0.85f, 1.00f, 0.16f};
inline constexpr glm::vec4 kMotor{0.95f, 0.95f, 0.80f, 1.00f};
inline constexpr glm::vec4 kCytoplasmParticle{0.42f, 0.52f, 0.66f, 1.00f};  // faint on the background
inline constexpr glm::vec4 kMicrotubule{0.56f, 0.92f, 0.80f, 1.00f};
inline constexpr glm::vec4 kActin{0.96f, 0.46f, 0.56f, 1.00f};

}  // namespace moravel::palette
