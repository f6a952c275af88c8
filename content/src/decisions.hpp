// Decisions: every keyed block inside a top-level country_decisions block of
// a file of "decisions", with the paths of its condition and effect blocks
// and the source text of its ai_will_do block. The readers keep nothing;
// the commands answer from their records' memo caches (content_cache).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "layered_scripts.hpp"
#include "script_records.hpp"
#include "trigger_eval.hpp"

namespace rk::content {

// A decision as its folder is read: no localised text, so that the records
// of a large folder stay small and outlive the localisation.
struct Decision {
    std::string key;
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    bool major = false;
    bool has_potential = false;
    bool has_allow = false;
    bool has_effect = false;
    // From its "{" through its "}", as written.
    std::optional<std::string> ai_will_do;
    edits::BlockPath path;
    // The last path element of each of these blocks ("potential", or
    // "potential#N" past case twins), whether or not the block exists.
    std::string potential_element;
    std::string allow_element;
    std::string effect_element;

    edits::BlockPath potential_path() const { return with_element(path, potential_element); }
    edits::BlockPath allow_path() const { return with_element(path, allow_element); }
    edits::BlockPath effect_path() const { return with_element(path, effect_element); }
};

// One decision as the view opens it: the record and its localised texts.
struct DecisionDetail {
    Decision decision;
    TitleTexts texts;
};
void to_json(Json& j, const DecisionDetail& v);

inline constexpr std::string_view kDecisionsFolder = "decisions";

// The decisions of one file's bytes, in file order. Path elements count
// earlier blocks of the same key with A-Z folded, as block paths resolve
// them; the file is tokenised once for all ai_will_do blocks.
std::vector<Decision> read_decisions_file(const ScriptFolderFile& file, std::string bytes);

// The list view's row of each decision, in list order: key, file, origin,
// major, title and path. The rest of a record is asked for when one
// decision is opened (find_decision).
std::string decision_rows_json(const std::vector<Decision>& decisions, const gamefiles::LocMap& loc);

// The decision of that file whose path is `path` (both compared exactly),
// with its texts in `loc`: "Decision not found: {path} in {file}" when there
// is none.
Result<DecisionDetail> find_decision(const std::vector<Decision>& decisions, std::string_view file,
                                     const edits::BlockPath& path, const gamefiles::LocMap& loc);

// Every file of the folder in listing order; unreadable files are left out.
// Never fails.
std::vector<Decision> read_decisions(const gamefiles::GameContext& context);

// The potential block's conditions and then the allow block's, judged as one
// for every country at the date; an empty path adds no conditions.
Result<TriggerEvaluation> evaluate_decision(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                            const gamefiles::GameDate& date, std::string_view file,
                                            const edits::BlockPath& potential_path,
                                            const edits::BlockPath& allow_path);

}  // namespace rk::content
