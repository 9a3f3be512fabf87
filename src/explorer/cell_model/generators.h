// One builder per organelle, each in its own file. A builder returns the organelle's parts in
// its own space with colliders, measures and framing distance; builders that follow the
// cell's frame (membrane, nucleus contents, endoplasmic reticulum, cytoskeleton) also set
// their placement. The layout (cell_layout.cpp) sets identities and the other placements.
#pragma once

#include "explorer/cell_model/cell_frame.h"
#include "explorer/cell_model/cell_model.h"

#include <vector>

namespace moravel {

OrganelleEntry BuildPlasmaMembrane(const CellFrame& frame);
OrganelleEntry BuildNucleus(const CellFrame& frame);
OrganelleEntry BuildNucleolus(const CellFrame& frame);
OrganelleEntry BuildChromosomes(const CellFrame& frame);
// `viewFrom`: where the camera is after a focus flight, in the organelle's own space
// (ViewFromIn of its placement's rotation); the half model opens towards it.
OrganelleEntry BuildMitochondrion(const glm::vec3& viewFrom);
OrganelleEntry BuildGolgi(const glm::vec3& viewFrom);
std::vector<OrganellePart> GolgiVesicleParts();
OrganelleEntry BuildRoughEr(const CellFrame& frame);
OrganelleEntry BuildSmoothEr(const CellFrame& frame);
OrganelleEntry BuildPolysome();
std::vector<OrganellePart> FreeRibosomeParts();
OrganelleEntry BuildLysosome();
OrganelleEntry BuildPeroxisome();
OrganelleEntry BuildCentrioles(const CellFrame& frame);
OrganelleEntry BuildCytoskeleton(const CellFrame& frame);

}  // namespace moravel
