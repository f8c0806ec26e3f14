// The edition record: id, display name, client version and release-candidate number, level set, game type.
#pragma once

#include "config/Constants.h"
#include "config/TableRecord.h"

namespace zb {

struct Constants::Game final : TableRecord<Constants::Game> {
    int32_t id = 0;        // the edition's id
    TableText name;        // the edition's display name
    TableText version;     // the client version, digits at the positions 0, 2 and 4 ("1.0.2")
    TableText rc;          // the release-candidate number, two digits ("01")
    int32_t levelSet = 0;  // the id of the edition's level set
    int32_t gameType = 0;  // a GAME_TYPE_* code

    Game() = default;
    Game(int32_t id, TableText name, TableText version, TableText rc, int32_t levelSet, int32_t gameType) {
        AssignFields(id, name, version, rc, levelSet, gameType);
    }

    static constexpr auto Fields() {
        return std::tuple{
            Field("id", &Game::id), Field("name", &Game::name),         Field("version", &Game::version),
            Field("rc", &Game::rc), Field("levelSet", &Game::levelSet), Field("gameType", &Game::gameType)};
    }
};

extern template class TableRecord<Constants::Game>;

}  // namespace zb
