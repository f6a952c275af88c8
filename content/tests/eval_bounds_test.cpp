// The evaluator on hostile shapes: nodes built by hand that text cannot
// express, nesting far beyond any real block, scripted triggers calling each
// other without end, and random trees checked against a plain reference.
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "content/src/trigger_eval.hpp"
#include "content/tests/world_fixture.hpp"

namespace rk::content {
namespace {

using edits::NodeType;
using edits::ScriptNode;

// A null key or an empty value leaves the field unset, which is different from an empty string.
// The rows for keyless and valueless leaves depend on that.
ScriptNode leaf(const char* key, std::optional<std::string> value) {
    ScriptNode n;
    if (key) n.key = key;
    if (value) n.value = edits::NodeValue{"string", *value};
    return n;
}

// The kind is given separately and not worked out from the key, so a test can build a group such
// as a calc without a key.
ScriptNode group(const char* key, const char* kind, std::vector<ScriptNode> children = {}) {
    ScriptNode n;
    n.node_type = NodeType::Group;
    if (key) n.key = key;
    n.group_kind = kind;
    n.children = std::move(children);
    return n;
}

// Moves the node into the vector. An initializer list could only copy it, and with it all the
// levels below, which matters for the deep trees made here.
std::vector<ScriptNode> one(ScriptNode node) {
    std::vector<ScriptNode> nodes;
    nodes.push_back(std::move(node));
    return nodes;
}

// `levels` groups of `kind` around the leaf tag = SWE, built without
// recursion.
ScriptNode nested(std::size_t levels, const char* key = "AND", const char* kind = "and") {
    ScriptNode node = leaf("tag", "SWE");
    // The old tree is moved into the new group before the result is assigned back, so the tree
    // grows outwards by one level per round.
    for (std::size_t i = 0; i < levels; ++i) node = group(key, kind, one(std::move(node)));
    return node;
}

// The node is given as a function, so even the deepest tree is built only when its own test runs,
// and not when the list of cases is set up.
struct HandRow {
    const char* name;
    std::function<ScriptNode()> make;
    const char* verdict;
    std::vector<std::string> unevaluated;
};

class HandBuiltNodes : public ::testing::TestWithParam<HandRow> {};

// Judges one node as a whole block for SWE, and compares the undecided keys as well as the
// verdict.
TEST_P(HandBuiltNodes, judged_for_sweden) {
    const EvalWorld world = test::small_world(1444);
    const auto nodes = one(GetParam().make());
    const auto [verdict, keys] = evaluate_for_country(nodes, world.countries.at("SWE"), world);
    EXPECT_EQ(verdict_text(verdict), std::string_view(GetParam().verdict));
    EXPECT_EQ(keys, GetParam().unevaluated);
}

// Keyless nodes are recorded under an empty name, except a calc, which gets "<calc>". A leaf
// without a value is unknown but records nothing. Spaces around a tag are trimmed, while a
// religion inside a quantifier is compared as it stands, so " catholic" is no. With the outermost
// node at level 0, nested(n) puts its leaf at level n, which makes the two bound rows differ by
// exactly one level. An unknown under NOT stays unknown and does not turn into yes.
INSTANTIATE_TEST_SUITE_P(eval_bounds, HandBuiltNodes, ::testing::Values(
    HandRow{"leaf_without_value", [] { return leaf("tag", std::nullopt); }, "unknown", {}},
    HandRow{"keyless_calc", [] { return group(nullptr, "calc"); }, "unknown", {"<calc>"}},
    HandRow{"keyless_scope", [] { return group(nullptr, "scope"); }, "unknown", {""}},
    HandRow{"keyless_quantifier", [] { return group(nullptr, "quantifier"); }, "unknown", {""}},
    HandRow{"keyless_leaf", [] { return leaf(nullptr, "SWE"); }, "unknown", {""}},
    HandRow{"value_with_spaces", [] { return leaf("tag", " SWE\t"); }, "yes", {}},
    HandRow{"quantifier_child_value_untrimmed",
            [] { return group("any_owned_province", "quantifier", one(leaf("religion", " catholic"))); }, "no", {}},
    HandRow{"province_leaf_without_value",
            [] { return group("capital_scope", "scope", one(leaf("area", std::nullopt))); }, "unknown", {}},
    HandRow{"at_the_level_bound", [] { return nested(kMaxEvalLevel); }, "yes", {}},
    HandRow{"past_the_level_bound", [] { return nested(kMaxEvalLevel + 1); }, "unknown", {"<too deep>"}},
    HandRow{"past_the_bound_inverted", [] { return nested(kMaxEvalLevel + 1, "NOT", "not"); }, "unknown",
            {"<too deep>"}},
    HandRow{"hundred_thousand_deep", [] { return nested(100000); }, "unknown", {"<too deep>"}},
    HandRow{"deep_in_province_scope",
            [] {
                ScriptNode node = leaf("area", "uppland_area");
                // 5000 levels of OR inside a province scope, to show that the bound also holds
                // once the walk has gone from the country to a province.
                for (int i = 0; i < 5000; ++i) node = group("OR", "or", one(std::move(node)));
                return group("capital_scope", "scope", one(std::move(node)));
            },
            "unknown", {"<too deep>"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Scripted triggers whose expansion as written would take 3^24 bodies per
// country, cycles, and a deep body called at different levels: the answers
// stay those of the plain expansion.
TEST(eval_bounds, self_calling_and_cyclic_triggers_end_with_the_plain_answer) {
    // Not const, because its scripted triggers are replaced below.
    EvalWorld world = test::small_world(1444);
    // tri calls itself three times per body. a calls b and c, and both call a again, b through an
    // OR that SWE can satisfy without the cycle, c through a NOT.
    std::string text =
        "tri = { tri = yes tri = yes tri = yes }\n"
        "a = { b = yes c = yes }\nb = { OR = { a = yes tag = SWE } }\nc = { NOT = { a = no } }\n";
    // Its leaf lies 991 levels below the call: within the bound for a call at
    // level 1, past it for one at level 21.
    std::string deep = "tag = SWE";
    // 990 groups around the leaf. For a call at level 1 the leaf is at 992, for one at 21 it is at
    // 1012. The level bound must lie between the two, so a change to kMaxEvalLevel means new
    // counts here.
    for (int i = 0; i < 990; ++i) deep = "AND = { " + deep + " }";
    text += "deep = { " + deep + " }\n";
    std::string twenty = "deep = yes";
    // Inside the OR used below, the twenty groups take levels 1 to 20 and put the call at 21.
    for (int i = 0; i < 20; ++i) twenty = "AND = { " + twenty + " }";
    world.scripted_triggers = std::make_shared<const ScriptedTriggerTable>(test::triggers_of(text));
    // Writes the verdicts as "TAG=verdict " and then the undecided keys in brackets. With no such
    // keys the text ends in the space after the last verdict, which the expected strings include.
    const auto run = [&](const std::string& block) {
        const auto nodes = edits::parse_nodes(block, {});
        const TriggerEvaluation result = evaluate_for_all_countries(nodes, world);
        std::string out;
        for (const CountryVerdict& v : result.verdicts) out += v.tag + "=" + std::string(verdict_text(v.verdict)) + " ";
        for (const std::string& key : result.unevaluated) out += "[" + key + "]";
        return out;
    };
    EXPECT_EQ(run("tri = yes"), "DAN=unknown NOR=unknown SWE=unknown [tri]");
    // Asking for no inverts the answer, and the inverse of unknown is unknown again.
    EXPECT_EQ(run("tri = no"), "DAN=unknown NOR=unknown SWE=unknown [tri]");
    // The name met at depth 24 is the one recorded.
    EXPECT_EQ(run("a = yes"), "DAN=unknown NOR=unknown SWE=unknown [a]");
    // SWE is yes by its tag alone, as one yes settles an OR. Calls alternate between a and the
    // pair b, c: starting from b at depth 0, the even depths hold b or c, so both are recorded at
    // 24. Starting from a, depth 24 holds a again.
    EXPECT_EQ(run("b = yes"), "DAN=unknown NOR=unknown SWE=yes [b][c]");
    EXPECT_EQ(run("OR = { deep = yes }"), "DAN=no NOR=no SWE=yes ");
    // Unlike the line above, DAN and NOR are unknown and not no: the leaf that would refuse them
    // is not reached.
    EXPECT_EQ(run("OR = { " + twenty + " }"), "DAN=unknown NOR=unknown SWE=unknown [<too deep>]");
    // The same trigger judged first shallow, then deep, and the other way.
    EXPECT_EQ(run("OR = { deep = yes " + twenty + " }"), "DAN=unknown NOR=unknown SWE=yes [<too deep>]");
    // An answer kept from one level and used again at the other would show here. The shallow call
    // gives SWE its yes in either order, while for DAN the shallow no and the deep unknown make
    // unknown.
    EXPECT_EQ(run("OR = { " + twenty + " deep = yes }"), "DAN=unknown NOR=unknown SWE=yes [<too deep>]");
}

// A worker thread's stack far smaller than the program's threads get still
// holds a walk down to the level bound.
TEST(eval_bounds, deepest_walk_fits_a_small_thread_stack) {
    const EvalWorld world = test::small_world(1444);
    const auto nodes = one(nested(100000));
    // A thread's start routine takes a single pointer, so its inputs and its result travel in one
    // struct.
    struct Job {
        const EvalWorld* world;
        const std::vector<ScriptNode>* nodes;
        // Starts as a verdict the test does not expect, so a thread that did not store its result
        // could not pass.
        TriggerVerdict verdict = TriggerVerdict::Yes;
    } job{&world, &nodes};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 1 << 20 is 1048576 bytes, or 1 MiB. A larger stack frame in the evaluator or a higher level
    // bound may use this up, and the test would then crash, not just fail.
    pthread_attr_setstacksize(&attr, 1 << 20);
    pthread_t thread;
    // Ends the test if no thread was started, since joining one that does not exist is undefined.
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* p) -> void* {
                      auto* j = static_cast<Job*>(p);
                      j->verdict = evaluate_for_country(*j->nodes, j->world->countries.at("SWE"), *j->world).first;
                      return nullptr;
                  },
                  &job),
              0);
    // The join must come before the verdict is read and before job, which lives on this stack,
    // goes out of scope.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(job.verdict, TriggerVerdict::Unknown);
}

// Kleene's three-valued logic with no < unknown < yes: AND is the least
// operand, OR the greatest.
int rank(TriggerVerdict v) { return v == TriggerVerdict::No ? 0 : v == TriggerVerdict::Unknown ? 1 : 2; }
// The inverse of rank for 0, 1 and 2, which is the range that the functions below stay within.
TriggerVerdict of_rank(int r) { return r == 0 ? TriggerVerdict::No : r == 1 ? TriggerVerdict::Unknown : TriggerVerdict::Yes; }
// Starts at the greatest rank, so an empty AND is yes. One no brings the result to 0 whatever else
// is in the list.
TriggerVerdict reference_and(const std::vector<TriggerVerdict>& v) {
    int r = 2;
    for (TriggerVerdict x : v) r = std::min(r, rank(x));
    return of_rank(r);
}
// Starts at the least rank, so an empty OR is no, the mirror image of the AND above.
TriggerVerdict reference_or(const std::vector<TriggerVerdict>& v) {
    int r = 0;
    for (TriggerVerdict x : v) r = std::max(r, rank(x));
    return of_rank(r);
}
// 2 - rank swaps 0 and 2 and leaves 1 where it is, so unknown is its own inverse.
TriggerVerdict reference_not(TriggerVerdict v) { return of_rank(2 - rank(v)); }

// Random trees from the shapes mods write, some of them broken.
class RandomTrees {
public:
    // A fixed seed makes a failure repeat on the same standard library. Distributions may draw
    // differently on another one, so no test may rely on a particular tree.
    explicit RandomTrees(unsigned seed) : random_(seed) {}

    // Makes a leaf at depth 0, and otherwise in one case out of three. The depth falls by one per
    // group, so node(5) nests at most five groups and stays far from the level bound.
    ScriptNode node(int depth) {
        if (depth == 0 || pick(3) == 0) return random_leaf();
        // Pairs of key and group kind as they belong together, except for the last, an anonymous
        // group without a key. Adding a row changes the trees that a seed gives.
        static const char* const groups[][2] = {
            {"AND", "and"}, {"OR", "or"}, {"NOT", "not"}, {"NOR", "nor"}, {"NAND", "nand"},
            {"limit", "limit"}, {"hidden_trigger", "hidden"}, {"custom_trigger_tooltip", "tooltip"},
            {"ROOT", "scope"}, {"SWE", "scope"}, {"capital_scope", "scope"}, {"FROM", "scope"}, {"OWNER", "scope"},
            {"any_owned_province", "quantifier"}, {"all_owned_province", "quantifier"}, {"calc_true_if", "calc"},
            {"if", "control"}, {nullptr, "anonymous"}};
        const auto& g = groups[pick(std::size(groups))];
        std::vector<ScriptNode> children;
        // 0 to 3 children, so empty groups occur and the folds are tested on no operands too.
        const int count = pick(4);
        for (int i = 0; i < count; ++i) children.push_back(node(depth - 1));
        return group(g[0], g[1], std::move(children));
    }

    // The last two rows are broken on purpose, one without a key and one without a value. Others
    // have values that do not fit their key, such as a province_id of x.
    ScriptNode random_leaf() {
        static const char* const leaves[][2] = {
            {"tag", "SWE"}, {"tag", "DAN"}, {"always", "yes"}, {"always", "no"}, {"odd_key", "yes"},
            {"owns", "1"}, {"owns", "-5"}, {"religion", "catholic"}, {"culture_group", "scandinavian"},
            {"My_Trigger", "yes"}, {"self_call", "no"}, {"ping", "yes"}, {"area", "uppland_area"},
            {"is_capital", "no"}, {"province_id", "x"}, {"tooltip", "TT"}, {"is_year", "nan"}, {nullptr, "bare"},
            {"tag", nullptr}};
        const auto& l = leaves[pick(std::size(leaves))];
        return leaf(l[0], l[1] ? std::optional<std::string>(l[1]) : std::nullopt);
    }

    // Draws from 0 to n - 1, both included. n must be at least 1, as 0 - 1 wraps round to the
    // largest std::size_t.
    int pick(std::size_t n) { return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random_)); }

private:
    // Moves on with each draw, so the order of calls to pick is part of what makes a tree.
    std::mt19937 random_;
};

// Compares the evaluator's folds with the rank arithmetic above, which shares no code with them.
TEST(eval_bounds, folds_agree_with_the_reference_logic) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        // 0 to 5 operands, so the empty list is covered as well. Round brackets make this a count,
        // where braces would give one element.
        std::vector<TriggerVerdict> operands(std::uniform_int_distribution<int>(0, 5)(random));
        for (TriggerVerdict& v : operands) v = of_rank(std::uniform_int_distribution<int>(0, 2)(random));
        ASSERT_EQ(fold_and(operands), reference_and(operands));
        ASSERT_EQ(fold_or(operands), reference_or(operands));
        // NOR and NAND are checked as the inverse of OR and AND. For no and unknown, OR is
        // unknown, and so is NOR.
        ASSERT_EQ(fold_nor(operands), reference_not(reference_or(operands)));
        ASSERT_EQ(fold_nand(operands), reference_not(reference_and(operands)));
        for (TriggerVerdict v : operands) ASSERT_EQ(invert(v), reference_not(v));
    }
}

// A logical group's verdict is the fold of its children judged one by one,
// and its undecided keys are theirs; a block's verdict is the AND of its
// nodes'.
TEST(eval_bounds, random_trees_are_judged_as_their_parts_fold) {
    const EvalWorld world = test::small_world(1444);
    // One generator for all rounds, so each round continues the sequence and does not repeat the
    // first trees.
    RandomTrees trees(11);
    for (int round = 0; round < 400; ++round) {
        std::vector<ScriptNode> block;
        // The start value is drawn once and the loop runs down to 0 inclusive, so a block has 1 to
        // 4 nodes.
        for (int i = trees.pick(4); i >= 0; --i) block.push_back(trees.node(5));
        // GHO is looked up in the same world but is not among the tags that the run over all
        // countries lists in the test above. at() throws if the fixture loses one of these.
        for (const char* tag : {"SWE", "DAN", "NOR", "GHO"}) {
            const EvalCountry& country = world.countries.at(tag);
            const auto [verdict, keys] = evaluate_for_country(block, country, world);
            std::vector<TriggerVerdict> parts;
            // Shared by all nodes of the block, so it gathers the union of their undecided keys.
            UnevaluatedKeys part_keys;
            for (const ScriptNode& node : block) {
                parts.push_back(eval_trigger_node(node, country, world, part_keys, 0));
                if (node.node_type != NodeType::Group) continue;
                std::vector<TriggerVerdict> children;
                UnevaluatedKeys child_keys;
                for (const ScriptNode& child : node.children) {
                    // Children are judged as if they stood at level 0, although inside the group
                    // they are one level lower. The results can be compared because these trees
                    // stay well below the bound.
                    children.push_back(eval_trigger_node(child, country, world, child_keys, 0));
                }
                // A set of its own, so the comparison below sees only this group's keys and not
                // those of the nodes before it.
                UnevaluatedKeys own_keys;
                const TriggerVerdict own = eval_trigger_node(node, country, world, own_keys, 0);
                const std::string& kind = node.group_kind;
                // Only kinds that are plain logic have a rule here. Scopes, quantifiers, calcs and
                // the rest judge their children in other ways, and take part only through the
                // check of the whole block.
                if (kind == "and" || kind == "limit" || kind == "hidden") EXPECT_EQ(own, reference_and(children));
                if (kind == "or") EXPECT_EQ(own, reference_or(children));
                // A NOT with several children is a NOR: it is yes only if all of them are no.
                if (kind == "not" || kind == "nor") EXPECT_EQ(own, reference_not(reference_or(children)));
                if (kind == "nand") EXPECT_EQ(own, reference_not(reference_and(children)));
                if (kind == "and" || kind == "or" || kind == "not" || kind == "nor" || kind == "nand") {
                    // Also shows that the keys do not depend on the verdict: a group already
                    // settled by one child still reports the undecided keys of the others.
                    EXPECT_EQ(own_keys, child_keys);
                }
            }
            EXPECT_EQ(verdict, reference_and(parts));
            // The block's keys must come out in the order in which the set is walked, not just be
            // the same ones.
            EXPECT_EQ(keys, std::vector<std::string>(part_keys.begin(), part_keys.end()));
        }
    }
}

}  // namespace
}  // namespace rk::content
