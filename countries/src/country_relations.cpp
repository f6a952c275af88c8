// Keeping the relations of one country out of the whole diplomatic history.
#include "country_relations.hpp"

namespace rk::countries {

std::vector<gamedata::DiplomaticRelation> load_country_relations(const gamefiles::GameContext& context,
                                                                 const gamefiles::GameDate& date,
                                                                 std::string_view tag) {
    std::vector<gamedata::DiplomaticRelation> relations = gamedata::load_diplomatic_relations(context, date);
    std::erase_if(relations, [tag](const gamedata::DiplomaticRelation& relation) {
        return !(relation.first && *relation.first == tag) && !(relation.second && *relation.second == tag);
    });
    return relations;
}

}  // namespace rk::countries
