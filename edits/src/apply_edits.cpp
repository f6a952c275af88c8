// Saving and previewing pending edits: the plan, the in-memory computation of
// every file (the override writers' files too), and the commit.
#include "apply_edits.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "gamefiles/src/country_history_index.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/start_date.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "journaled_commit.hpp"

namespace rk::edits {

namespace fs = std::filesystem;

namespace {

// Rows appended to the province table go through the definition table check.
constexpr std::string_view kDefinitionTable = "map/definition.csv";

bool is_definition_table(std::string_view path) { return normal_relative_path(path) == kDefinitionTable; }

struct PathOp {
    std::string_view path;
    FileOp op;
};

// The per-file operations of an edit of a file kind, in the order they
// apply; none for the other kinds (renameRuler included: its file is looked
// up by tag).
std::vector<PathOp> file_ops_of(const TypedEdit& edit) {
    struct Visitor {
        std::vector<PathOp> operator()(const SetScalar& e) {
            return {{e.file, file_op::SetScalar{e.path, e.value, e.quoted}}};
        }
        std::vector<PathOp> operator()(const SetBlock& e) { return {{e.file, file_op::SetBlock{e.path, e.value}}}; }
        std::vector<PathOp> operator()(const RemoveStatement& e) {
            return {{e.file, file_op::RemoveStatement{e.block_path, e.key, e.value}}};
        }
        std::vector<PathOp> operator()(const InsertStatement& e) {
            return {{e.file, file_op::InsertStatement{e.block_path, e.statement}}};
        }
        std::vector<PathOp> operator()(const InsertDatedBlock& e) {
            return {{e.file, file_op::InsertDatedBlock{e.date, e.statement}}};
        }
        std::vector<PathOp> operator()(const AddId& e) { return {{e.file, file_op::AddId{e.list_path, e.id}}}; }
        std::vector<PathOp> operator()(const RemoveId& e) { return {{e.file, file_op::RemoveId{e.list_path, e.id}}}; }
        std::vector<PathOp> operator()(const ListMove& e) {
            return {{e.from_file, file_op::RemoveId{e.from_path, e.id}}, {e.to_file, file_op::AddId{e.to_path, e.id}}};
        }
        std::vector<PathOp> operator()(const AppendText& e) { return {{e.file, file_op::AppendText{e.text}}}; }
        std::vector<PathOp> operator()(const CreateFile& e) { return {{e.file, file_op::CreateFile{e.text}}}; }
        std::vector<PathOp> operator()(const CsvRewrite& e) { return {{e.file, file_op::CsvRewrite{e.rows}}}; }
        std::vector<PathOp> operator()(const BinaryAsset& e) { return {{e.file, file_op::BinaryAsset{e.bytes}}}; }
        std::vector<PathOp> operator()(const ProvinceBmp& e) { return {{e.file, file_op::ProvinceBmp{e.ops}}}; }
        std::vector<PathOp> operator()(const SetDefine&) { return {}; }
        std::vector<PathOp> operator()(const DeleteFile&) { return {}; }
        std::vector<PathOp> operator()(const LocOverride&) { return {}; }
        std::vector<PathOp> operator()(const LocRemove&) { return {}; }
        std::vector<PathOp> operator()(const RenameRuler&) { return {}; }
    };
    return std::visit(Visitor{}, edit.edit);
}

// The sentence for an edit whose writer the save was not given, or none.
std::optional<std::string> missing_writer(const TypedEdit& edit, const SaveWriters& writers) {
    const char* what = nullptr;
    if (std::holds_alternative<LocOverride>(edit.edit) && !writers.write_loc_overrides)
        what = "the localisation replace-file writer";
    if (std::holds_alternative<LocRemove>(edit.edit) && !writers.remove_loc_overrides)
        what = "the localisation replace-file writer";
    if (std::holds_alternative<SetDefine>(edit.edit) && !writers.write_defines_override)
        what = "the defines override writer";
    if (std::holds_alternative<CsvRewrite>(edit.edit) && !writers.apply_csv_rewrite)
        what = "the adjacency table rewriter";
    if (std::holds_alternative<ProvinceBmp>(edit.edit) && !writers.apply_bmp_ops)
        what = "the province bitmap rewriter";
    if (const auto* e = std::get_if<AppendText>(&edit.edit);
        e && is_definition_table(e->file) && !writers.check_definition_rows)
        what = "the definition table check";
    if (!what) return std::nullopt;
    return std::string("Cannot apply ") + kind_name(edit) + " edits: " + what + " is not available yet";
}

bool replaces_whole_content(const FileOp& op) {
    return std::holds_alternative<file_op::CreateFile>(op) || std::holds_alternative<file_op::BinaryAsset>(op) ||
           std::holds_alternative<file_op::CsvRewrite>(op);
}

// One file's content while its operations run: its bytes, the encoding text
// is written in (the file's own, found when it is read and again after an
// operation that replaced the whole content) and the index of its top level.
struct FileState {
    std::string bytes;
    gamefiles::TextEncoding encoding = gamefiles::TextEncoding::Latin1;
    TopLevelIndex index{std::string_view()};
    // The operations of consecutive "provinceBmp" edits, run in one call of
    // the rewriter when another kind of step or the end comes: one decode and
    // one encode of the whole bitmap instead of one per edit. Its output
    // decodes to exactly the pixels it wrote, so the bytes are those of one
    // call per edit.
    std::optional<std::vector<BmpOp>> pending_bmp_ops;
    // The file was read or written by an earlier step: bitmap operations
    // need a picture to work on.
    bool exists = false;
};

Result<FileState> read_current(const gamefiles::GameContext& context, std::string_view path) {
    FileState state;
    auto full = gamefiles::resolve_layered_file(context, path);
    if (!full) return state;
    std::error_code ec;
    auto bytes = gamefiles::read_whole_file(*full, ec);
    if (!bytes) return fail("Failed to read " + std::string(path) + ": " + ec.message());
    state.bytes = std::move(*bytes);
    state.exists = true;
    state.encoding = gamefiles::detect_text_encoding(state.bytes);
    state.index = TopLevelIndex(state.bytes);
    return state;
}

Result<void> run_pending_bmp_ops(FileState& state, const SaveWriters& writers) {
    if (!state.pending_bmp_ops) return {};
    if (!state.exists) return fail("not found in the mod or the game");
    auto rewritten = writers.apply_bmp_ops(state.bytes, *state.pending_bmp_ops);
    state.pending_bmp_ops.reset();
    if (!rewritten) return rewritten.failure();
    state.bytes = std::move(rewritten).value();
    state.index = TopLevelIndex(state.bytes);
    state.encoding = gamefiles::detect_text_encoding(state.bytes);
    return {};
}

Result<void> apply_op(FileState& state, std::string_view path, const FileOp& op, const SaveWriters& writers) {
    if (const auto* bmp = std::get_if<file_op::ProvinceBmp>(&op)) {
        if (!state.pending_bmp_ops) state.pending_bmp_ops.emplace();
        state.pending_bmp_ops->insert(state.pending_bmp_ops->end(), bmp->ops.begin(), bmp->ops.end());
        return {};
    }
    if (auto ran = run_pending_bmp_ops(state, writers); !ran) return ran;
    if (const auto* append = std::get_if<file_op::AppendText>(&op); append && is_definition_table(path))
        if (auto checked = writers.check_definition_rows(state.bytes, append->text); !checked) return checked;
    if (const auto* csv = std::get_if<file_op::CsvRewrite>(&op)) {
        auto rewritten = writers.apply_csv_rewrite(state.bytes, csv->rows);
        if (!rewritten) return rewritten.failure();
        state.bytes = std::move(rewritten).value();
        state.index = TopLevelIndex(state.bytes);
    } else {
        auto applied = apply_file_op_in_place(state.bytes, op, state.encoding, &state.index);
        if (!applied) return applied.failure();
    }
    if (replaces_whole_content(op)) state.encoding = gamefiles::detect_text_encoding(state.bytes);
    state.exists = true;
    return {};
}

// Nothing but blanks and line ends, after a UTF-8 byte order mark.
bool is_blank_text(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Whether the installation's copy of the file would show once the mod's is
// gone: then deleting the mod's would bring that copy back into the game.
bool base_copy_shows(const gamefiles::GameContext& context, std::string_view rel) {
    if (gamefiles::is_replaced_path(context.replace_paths, rel)) return false;
    const gamefiles::GameContext base{context.install_root, std::nullopt, {}};
    return gamefiles::resolve_layered_file(base, rel).has_value();
}

// The new content of a planned file, or none when it goes: its last step
// deletes it, or its edits emptied a file of the mod's own (one the game
// would read as nothing, and which shadows no file of the installation).
Result<std::optional<std::string>> compute_file(const gamefiles::GameContext& context, const PlannedFile& file,
                                                const SaveWriters& writers) {
    std::optional<FileState> state;
    bool writes = false;
    // The content came from disk, held something, and no step since set it whole.
    bool read_with_content = false;
    for (const PlanStep& step : file.steps) {
        if (std::holds_alternative<DeleteStep>(step)) {
            // A failing rewrite fails the save even when the file goes.
            if (state)
                if (auto ran = run_pending_bmp_ops(*state, writers); !ran) return fail(file.path + ": " + ran.error());
            // What follows a deletion starts from no file at all.
            state = FileState{};
            writes = false;
            read_with_content = false;
            continue;
        }
        if (!state) {
            auto current = read_current(context, file.path);
            if (!current) return current.failure();
            state = std::move(current).value();
            read_with_content = state->exists && !is_blank_text(state->bytes);
        }
        const FileOp& op = std::get<FileOp>(step);
        if (auto applied = apply_op(*state, file.path, op, writers); !applied)
            return fail(file.path + ": " + applied.error());
        if (replaces_whole_content(op)) read_with_content = false;
        writes = true;
    }
    if (state)
        if (auto ran = run_pending_bmp_ops(*state, writers); !ran) return fail(file.path + ": " + ran.error());
    if (!writes) return std::optional<std::string>{};
    if (read_with_content && is_blank_text(state->bytes) && !base_copy_shows(context, file.path))
        return std::optional<std::string>{};
    return std::optional<std::string>{std::move(state->bytes)};
}

FileChange* find_change(std::vector<FileChange>& changes, std::string_view rel) {
    const std::string key = normal_relative_path(rel);
    for (FileChange& change : changes) {
        if (normal_relative_path(change.rel) == key) return &change;
    }
    return nullptr;
}

// A file of the project as the save will have left it: the plan's content
// when the plan changes or deletes it, else the project's own regular file;
// nothing when there is none.
Result<std::optional<std::string>> planned_bytes(const fs::path& project, std::string_view rel,
                                                 std::vector<FileChange>& changes) {
    if (FileChange* planned = find_change(changes, rel)) return planned->bytes;
    const fs::path full = project / rel;
    struct stat st;
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::optional<std::string>{};
    std::error_code ec;
    auto bytes = gamefiles::read_whole_file(full, ec);
    if (!bytes) return fail("Failed to read " + std::string(rel) + ": " + ec.message());
    return bytes;
}

// Puts a writer's new bytes into the save's changes.
Result<void> take_written(const fs::path& canonical_root, std::string_view rel, std::string bytes,
                          std::vector<FileChange>& changes) {
    if (!is_safe_project_path(canonical_root, rel)) return fail("Refusing to write unsafe path: " + std::string(rel));
    if (FileChange* planned = find_change(changes, rel)) planned->bytes = std::move(bytes);
    else changes.push_back(FileChange{std::string(rel), std::move(bytes)});
    return {};
}

// Runs the localisation and defines writers on their files as the save's
// earlier edits leave them, so their results are committed with the rest.
Result<void> run_override_writers(const SavePlan& plan, const fs::path& project, const fs::path& canonical_root,
                                  const SaveWriters& writers, std::vector<FileChange>& changes) {
    const std::string_view loc_rel = gamefiles::kLocReplaceFile;
    if (!plan.loc_overrides.empty()) {
        auto current = planned_bytes(project, loc_rel, changes);
        if (!current) return current.failure();
        auto bytes = writers.write_loc_overrides(*current, plan.loc_overrides);
        if (!bytes) return bytes.failure();
        if (auto taken = take_written(canonical_root, loc_rel, std::move(*bytes), changes); !taken) return taken;
    }
    if (!plan.loc_removals.empty()) {
        auto current = planned_bytes(project, loc_rel, changes);
        if (!current) return current.failure();
        if (std::optional<std::string> bytes = writers.remove_loc_overrides(*current, plan.loc_removals)) {
            if (auto taken = take_written(canonical_root, loc_rel, std::move(*bytes), changes); !taken) return taken;
        }
    }
    if (!plan.defines.empty()) {
        auto own = planned_bytes(project, gamefiles::kDefinesFile, changes);
        if (!own) return own.failure();
        const std::string_view rel = gamefiles::defines_target_file(own->has_value());
        auto current = rel == gamefiles::kDefinesFile ? std::move(own) : planned_bytes(project, rel, changes);
        if (!current) return current.failure();
        auto bytes = writers.write_defines_override(*current, plan.defines);
        if (!bytes) return bytes.failure();
        if (auto taken = take_written(canonical_root, rel, std::move(*bytes), changes); !taken) return taken;
    }
    return {};
}

}  // namespace

SaveWriters game_file_writers() {
    SaveWriters w;
    w.write_loc_overrides = gamefiles::upsert_loc_override_bytes;
    w.remove_loc_overrides = gamefiles::remove_loc_override_bytes;
    w.write_defines_override = gamefiles::apply_define_settings;
    return w;
}

void group_file_op(SavePlan& plan, std::string_view path, PlanStep step) {
    auto [it, added] = plan.index.try_emplace(normal_relative_path(path), plan.files.size());
    if (added) plan.files.push_back(PlannedFile{std::string(path), {}});
    plan.files[it->second].steps.push_back(std::move(step));
}

Result<SavePlan> plan_save(const gamefiles::GameContext& context, const std::vector<TypedEdit>& edits,
                           const SaveWriters& writers) {
    SavePlan plan;
    for (const TypedEdit& edit : edits) {
        if (auto missing = missing_writer(edit, writers)) return fail(*missing);
        if (const auto* e = std::get_if<SetDefine>(&edit.edit)) {
            plan.defines.push_back(
                gamefiles::DefineSetting{e->define_namespace.value_or("NGame"), e->key, e->value, e->value_type});
        } else if (const auto* e = std::get_if<LocOverride>(&edit.edit)) {
            plan.loc_overrides.emplace_back(e->key, e->value);
        } else if (const auto* e = std::get_if<LocRemove>(&edit.edit)) {
            plan.loc_removals.push_back(e->key);
        } else if (const auto* e = std::get_if<DeleteFile>(&edit.edit)) {
            group_file_op(plan, e->file, DeleteStep{});
        } else if (const auto* e = std::get_if<RenameRuler>(&edit.edit)) {
            auto found = gamefiles::find_country_history_file(context, e->tag);
            if (!found) return fail("No country history file found for " + e->tag);
            group_file_op(plan, "history/countries/" + found->file_name,
                          FileOp{file_op::RenameRuler{e->name, gamefiles::resolve_start_date(context)}});
        } else {
            for (PathOp& op : file_ops_of(edit)) group_file_op(plan, op.path, std::move(op.op));
        }
    }
    return plan;
}

Result<std::vector<std::string>> apply_edits_to_project(const gamefiles::GameContext& context,
                                                        const fs::path& project,
                                                        const std::vector<TypedEdit>& edits,
                                                        const SaveWriters& writers,
                                                        const std::vector<FileChange>& unlisted) {
    // Held from the first read to the end of the commit, so that a save from
    // another thread or process never reads what this one is replacing.
    ProjectLock lock(project);
    if (auto held = lock.hold_folder(); !held) return held.failure();
    auto plan = plan_save(context, edits, writers);
    if (!plan) return plan.failure();

    std::error_code ec;
    const fs::path canonical_root = fs::weakly_canonical(fs::absolute(project, ec), ec);
    if (ec) return fail("Failed to open " + project.string() + ": " + ec.message());
    for (const PlannedFile& file : plan->files) {
        if (is_safe_project_path(canonical_root, file.path)) continue;
        const bool writes = std::any_of(file.steps.begin(), file.steps.end(),
                                        [](const PlanStep& s) { return std::holds_alternative<FileOp>(s); });
        return fail((writes ? "Refusing to write unsafe path: " : "Refusing to delete unsafe path: ") + file.path);
    }

    std::vector<FileChange> writes;
    std::vector<FileChange> deletions;
    for (const PlannedFile& file : plan->files) {
        auto content = compute_file(context, file, writers);
        if (!content) return content.failure();
        if (*content) writes.push_back(FileChange{file.path, std::move(**content)});
        else deletions.push_back(FileChange{file.path, std::nullopt});
    }
    std::vector<FileChange> changes = std::move(writes);
    for (FileChange& deletion : deletions) changes.push_back(std::move(deletion));
    if (auto written = run_override_writers(*plan, project, canonical_root, writers, changes); !written)
        return written.failure();

    std::vector<std::string> unlisted_rels;
    for (const FileChange& change : unlisted) {
        if (find_change(changes, change.rel)) continue;
        if (!is_safe_project_path(canonical_root, change.rel))
            return fail("Refusing to write unsafe path: " + change.rel);
        changes.push_back(change);
        unlisted_rels.push_back(normal_relative_path(change.rel));
    }

    // A path written as a file and as a folder above another file cannot be
    // committed whole; refused before anything is made.
    std::set<std::string> written;
    for (const FileChange& change : changes)
        if (change.bytes) written.insert(normal_relative_path(change.rel));
    for (const std::string& rel : written) {
        for (std::size_t slash = rel.find('/'); slash != std::string::npos; slash = rel.find('/', slash + 1)) {
            if (written.contains(rel.substr(0, slash)))
                return fail(rel.substr(0, slash) + " is both a file and a folder in this save");
        }
    }

    // Everything is known to work out; only now may the folder be made.
    bool disk_changed = false;
    auto committed = commit_into_project(lock, project, changes, disk_changed);
    if (committed || disk_changed) gamefiles::clear_all_caches();
    if (!committed) return committed;
    std::erase_if(*committed, [&](const std::string& rel) {
        return std::find(unlisted_rels.begin(), unlisted_rels.end(), normal_relative_path(rel)) != unlisted_rels.end();
    });
    return committed;
}

Result<std::string> apply_edits_in_memory(const gamefiles::GameContext& context, std::string_view file,
                                          const std::vector<TypedEdit>& edits, const SaveWriters& writers) {
    auto state = read_current(context, file);
    if (!state) return state.failure();
    const std::string wanted = normal_relative_path(file);
    auto concerns = [&](std::string_view path) { return normal_relative_path(path) == wanted; };
    for (const TypedEdit& edit : edits) {
        if (const auto* e = std::get_if<RenameRuler>(&edit.edit)) {
            // A tag without a history file has nothing to preview.
            auto found = gamefiles::find_country_history_file(context, e->tag);
            if (!found || !concerns("history/countries/" + found->file_name)) continue;
            const file_op::RenameRuler rename{e->name, gamefiles::resolve_start_date(context)};
            if (auto applied = apply_op(*state, file, rename, writers); !applied)
                return fail(std::string(file) + ": " + applied.error());
            continue;
        }
        const std::vector<PathOp> ops = file_ops_of(edit);
        for (const PathOp& op : ops) {
            if (!concerns(op.path)) continue;
            if (auto missing = missing_writer(edit, writers)) return fail(std::string(file) + ": " + *missing);
            if (auto applied = apply_op(*state, file, op.op, writers); !applied)
                return fail(std::string(file) + ": " + applied.error());
        }
    }
    if (auto ran = run_pending_bmp_ops(*state, writers); !ran) return fail(std::string(file) + ": " + ran.error());
    return std::move(state->bytes);
}

}  // namespace rk::edits
