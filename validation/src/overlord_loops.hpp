// The loops of a subject-to-overlord chain: every country lying on a loop,
// found in one linear pass with an explicit path stack, because a mod can
// chain a hundred thousand subjects and a walk per subject would recurse
// or turn quadratic.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace rk::validation {

// Subject tag to its one overlord tag.
using OverlordOf = std::unordered_map<std::string, std::string>;

// What walking up from each subject finds, the subjects taken in ascending
// tag order: a walk that returns to a tag it passed stops there, and that
// tag is answered unless an earlier walk answered it. A walk starting on a
// loop meets its own start; one entering a loop from outside meets the tag
// where it entered. So every tag on a loop is answered exactly once.
std::vector<std::string> overlord_loop_tags(const OverlordOf& overlord_of);

}  // namespace rk::validation
