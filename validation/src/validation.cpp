/*
 * Holds the table of named checks and runs either one row of it or all of them. Both ways call
 * through the same function pointer type, and adapters bring the checks' differing parameters to
 * that type. The table's order is the order of the reports, and the name in a row is also what its
 * check receives as the domain.
 */
#include "validation.hpp"

#include "areas_check.hpp"
#include "climate_check.hpp"
#include "colonial_check.hpp"
#include "continents_check.hpp"
#include "diplomacy_check.hpp"
#include "trade_node_check.hpp"
#include "units_check.hpp"
#include "wars_check.hpp"

namespace rk::validation {

namespace {

// The check is a template argument, so each one gets a plain function of its own whose address
// fits ValidationCheck. A lambda capturing the check would not convert to that pointer type.
template <std::vector<Issue> (*check)(const gamefiles::GameContext&, const gamefiles::LocMap&,
                                      const gamefiles::GameDate&)>
std::vector<Issue> at_date(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                           const gamefiles::GameDate& date, std::string_view) {
    return check(context, loc, date);
}

// The colonial rows pass their own name as the kind, and no date.
std::vector<Issue> colonial(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                            const gamefiles::GameDate&, std::string_view domain) {
    return validate_colonial_membership(context, loc, domain);
}

}  // namespace

// The two colonial rows share one function and differ by name alone, so renaming either also
// changes the kind it passes on. The count is part of the type: removing a row without lowering it
// still compiles and leaves a last row with a null check.
const std::array<ValidationDomain, 9> VALIDATION_DOMAINS = {{
    {"areas", at_date<validate_areas>},
    {"continents", at_date<validate_continents>},
    {"climate", at_date<validate_climate>},
    {"diplomacy", at_date<validate_diplomacy>},
    {"trade_nodes", at_date<validate_trade_nodes>},
    {"wars", at_date<validate_wars>},
    {"colonial_regions", colonial},
    {"trade_companies", colonial},
    {"units", at_date<validate_units>},
}};

std::vector<DomainReport> run_domain_checks(std::span<const ValidationDomain> rows, const gamefiles::GameContext& context,
                                            const gamefiles::LocMap& loc, const gamefiles::GameDate& date) {
    std::vector<DomainReport> reports;
    reports.reserve(rows.size());
    for (const ValidationDomain& row : rows) {
        reports.push_back({std::string(row.name), row.check(context, loc, date, row.name)});
    }
    return reports;
}

Result<std::vector<Issue>> validate_domain(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                           const gamefiles::GameDate& date, std::string_view domain) {
    // Only the matching row's check runs. A known domain without findings gives an empty list,
    // while an unknown name gives a failure, so callers can tell the two apart.
    for (const ValidationDomain& row : VALIDATION_DOMAINS) {
        if (row.name == domain) return row.check(context, loc, date, row.name);
    }
    return fail("Unknown validation domain: " + std::string(domain));
}

std::vector<DomainReport> validate_all_domains(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                               const gamefiles::GameDate& date) {
    return run_domain_checks(VALIDATION_DOMAINS, context, loc, date);
}

}  // namespace rk::validation
