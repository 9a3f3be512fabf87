// Language resolution and scene choice shared by the start-up components.
#pragma once

namespace mv {
class Engine;
}

namespace moravel {

// Reads "language" (default 0), resolves -1 by the device language, and loads the cell
// scene of that language by name; a value outside 0..2 loads nothing. The resolved
// value is not written back.
void LoadCellSceneOfStoredLanguage(mv::Engine& engine);

}  // namespace moravel
