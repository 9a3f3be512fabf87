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
OrganelleEntry BuildMitochondrion();
OrganelleEntry BuildGolgi();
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
