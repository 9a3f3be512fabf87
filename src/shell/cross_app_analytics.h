// Records for the analytics service shared by the maker's apps: one per start of the
// legacy explorer and one per sibling-app banner click there. Fire-and-forget.
#pragma once

#include "platform/core/task.h"

#include <string>
#include <vector>

namespace mv {
class Engine;
}

namespace moravel {

// Posts the fields to the analytics base address followed by `php`. Skipped unless the
// device is on a local-area network; skipped when the two lists differ in length.
mv::Task SendDataToDB(mv::Engine& engine, std::string analyticsBase, std::string php, std::vector<std::string> fields,
                      std::vector<std::string> values);

// The seven device fields of every record, in order, with their values.
std::vector<std::string> DeviceFieldNames();
std::vector<std::string> DeviceFieldValues(mv::Engine& engine);

// "insertTalvexBannerClick.php" with the device fields and "fromLink".
mv::Task SendTalvexBannerClick(mv::Engine& engine, std::string analyticsBase, std::string fromLink);

}  // namespace moravel
