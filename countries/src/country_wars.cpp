// Keeping the wars of one country out of the war histories.
#include "country_wars.hpp"

#include <algorithm>

namespace rk::countries {

std::vector<gamedata::War> list_wars(const gamefiles::GameContext& context, const gamefiles::GameDate& date,
                                     const std::optional<std::string>& tag) {
    std::vector<gamedata::War> wars = gamedata::load_wars(context, date);
    if (!tag) return wars;
    std::erase_if(wars, [&tag](const gamedata::War& war) {
        return std::none_of(war.participants.begin(), war.participants.end(),
                            [&tag](const gamedata::WarParticipant& participant) { return participant.tag == *tag; });
    });
    return wars;
}

}  // namespace rk::countries
