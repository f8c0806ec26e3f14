// The game's tile factory: tile id -> scene object name, tint and behaviour, by the edition's game id. It lives in
// its own library above the board and the tile kinds (see docs/architecture.md), so that neither depends on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/BoardTileInitializer.h"

namespace zb {

class PetTileInitializer : public BoardTileInitializer {
  public:
    explicit PetTileInitializer(int32_t gameId);
    PetTileInitializer();

    // Every scene object name this factory can give, for the templates the board registers.
    static std::vector<std::string> AllSceneObjectNames(int32_t gameId);
    std::string SceneObjectName(const BoardTile& tile) { return getBoardSceneObjectName(tile); }
    Color SceneObjectColor(const BoardTile& tile) { return getBoardSceneObjectColor(tile); }

  protected:
    GameObject* instantiateObject(const BoardTile& tile, const std::string& name, bool& pooled) override;
    std::string getBoardSceneObjectName(const BoardTile& tile) override;
    Color getBoardSceneObjectColor(const BoardTile& tile) override;
    std::unique_ptr<BoardTileBehavior> getTileBehavior(int32_t id, int32_t param) override;

  private:
    std::unique_ptr<BoardTileBehavior> tileKindBehavior(int32_t id) const;
    int32_t gameId_;
};

}  // namespace zb
