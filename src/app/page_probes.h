// What a hosting page's scripts (and the browser tests) may read back of the running app,
// answered as the scenario runner reads it: where a named object is on the screen, its
// printable state, and a stored preference.
#pragma once

namespace mv {
class Engine;
}

namespace moravel {

// Registers the queries "locate" (NAME → "X Y", drawable pixels from the bottom-left where
// a tap reaches the object, or "" when nothing does), "describe" (NAME or NAME.FIELD → as
// the runner's print), "where" (NAME → "X Y Z", its world position) and "pref" (KEY → the
// stored value, "" when absent).
void RegisterPageProbes(mv::Engine& engine);

}  // namespace moravel
