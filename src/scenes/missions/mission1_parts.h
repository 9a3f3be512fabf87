// Mission 1's scene pieces: the 3D sets along the camera's path and the 2D area's boards and
// minigames, with the panels of its messages, quizzes and start screen.
#pragma once

#include "scenes/missions/parts.h"

namespace moravel {

class Mission1Manager;

// The 3D sets: TFEB, the nucleus with its pores and the chromosome; the messenger RNA, the
// ribosome with its subunits, carriers and drop zones; the rough ER with the translocon, the
// Golgi apparatus with its faces and the coated vesicles; the wrong-click frames.
void BuildMission1Sets(MissionBuild& b, Mission1Manager& m);
// The 2D area's label boards, signal-recognition layer, enzyme and clathrin minigames.
void BuildMission1Area2D(MissionBuild& b, Mission1Manager& m);
// The vesicles that the board game flies to the final squares.
void BuildMission1BoardVesicles(Mission1Manager& m);
// The numbered message panels, the quizzes and the start panel.
void BuildMission1Panels(MissionBuild& b, Mission1Manager& m);

}  // namespace moravel
