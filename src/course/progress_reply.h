// The course arithmetic of progress: applying a downloaded progress list to the learner
// record, the achieved entries of a module and the course fraction.
#pragma once

#include "course/course_replies.h"
#include "shell/course_model.h"

#include <string>
#include <vector>

namespace moravel {

// Applies "module#kind#value" entries joined by "@", in order, to `modules`. An entry with
// fewer than three fields, a module outside 2..14 or a value that is neither "-1" nor a
// decimal number is skipped (and added to `rejected` when given); a module field that is
// not an integer means module 2; an unknown kind letter writes the content entry.
void ApplyProgressReply(const std::string& body, std::vector<Submodulos>& modules,
                        std::vector<std::string>* rejected = nullptr);
// Writes parsed entries in order; a later entry for the same module and kind wins.
void ApplyProgressItems(const std::vector<ProgressItem>& items, std::vector<Submodulos>& modules);

// Content and challenge count when done, the two grades when done and at least the pass mark.
int AchievedEntries(const Submodulos& module, float limitGrade);

// (achieved entries of modules 2..13 + 2 per mission done + 4 for the peer review + 1 for
// the certification module) out of 59, so that everything done gives exactly 1.
float CourseFraction(int achievedEntries, int missionsDone, int peerReviewDone);

}  // namespace moravel
