#include "level/LevelArt.h"

#include <utility>

#include "config/Constants.h"
#include "config/PowerupItem.h"
#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/PictureRecipes.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TextMesh.h"
#include "game/GameManager.h"
#include "game/GameUtils.h"

namespace zb {
namespace {

// A function's own static is built on first use, so the hook can be set at any point of start-up.
// The reference lets SetTileNamer assign through it.
LevelArt::TileNamer& namer() {
    static LevelArt::TileNamer n;
    return n;
}

LevelArt::GoalPictureTrim& trimmer() {
    static LevelArt::GoalPictureTrim t;
    return t;
}

FrameRecipe frame(FrameShape shape, int32_t size, Color fill, std::string text = {}) {
    return FrameRecipe::Square(shape, size, fill, std::move(text));
}

// A template that shows one frame of the collection, with a word under it when given.
void pictureTemplate(const std::string& name, const std::string& frameName, const std::string& word = {}) {
    // Captures the names by value, because the builder runs at each instantiation, after the
    // arguments are gone.
    Template::Register(name, [frameName, word](GameObject& root) {
        auto* s = root.AddComponent<Sprite>();
        s->SetSprite(LevelArt::kCollection, frameName);
        if (!word.empty()) {
            GameObject* t = GameObject::Create("Label", &root);
            t->setLocalPosition({0, 0, -1});
            auto* text = t->AddComponent<TextMesh>();
            text->setText(word);
            text->fontSize = 26.0f;
        }
    });
}

}  // namespace

void LevelArt::Register() {
    // Any recipe in the collection counts as "already done". These frames must therefore be
    // registered before the first tile frame, or all of them would be skipped.
    if (ProceduralArt::HasRecipes(kCollection)) return;
    const Color gold{1.0f, 0.82f, 0.2f, 1.0f};
    const Color green{0.3f, 0.8f, 0.35f, 1.0f};
    // Buying more: a white plus on the green disc.
    FrameRecipe buy = frame(FrameShape::Circle, 56, green);
    buy.shine = false;
    buy.layers.push_back({FrameShape::Cross, {0, 0}, {0.55f, 0.55f}, 0.0f, Color::white()});
    FrameRecipe slot = frame(FrameShape::Star, 96, {0.82f, 0.76f, 0.66f, 1.0f});
    slot.shine = false;
    slot.outline = {0.62f, 0.55f, 0.45f, 1.0f};
    std::vector<std::pair<std::string, FrameRecipe>> frames = {
        {"star", frame(FrameShape::Star, 96, gold)},
        {"star_slot", std::move(slot)},
        {"bandaid", frame(FrameShape::Cross, 72, {1.0f, 0.75f, 0.65f, 1.0f})},
        {"booster_active", PictureRecipes::Tick(56, green)},
        {"booster_buy", std::move(buy)},
        {"booster_inactive", frame(FrameShape::Circle, 56, {0.95f, 0.45f, 0.2f, 1.0f})},
        {"booster_cont1", frame(FrameShape::RoundedRect, 180, {0.9f, 0.85f, 0.75f, 1.0f})},
        {"booster_cont2", frame(FrameShape::RoundedRect, 180, {0.6f, 0.9f, 0.55f, 1.0f})},
        // The score gauge: a dark disc that the gold disc fills like a clock's hand sweeps.
        {"meter", frame(FrameShape::Circle, 64, {0.95f, 0.75f, 0.2f, 1.0f})},
        {"meter_bg", frame(FrameShape::Circle, 64, {0.12f, 0.12f, 0.16f, 1.0f})},
        {"tick", PictureRecipes::Tick(48, green)},
        {"loading1", frame(FrameShape::Heart, 110, {0.95f, 0.5f, 0.6f, 1.0f})},
        {"loading2", frame(FrameShape::Star, 110, {1.0f, 0.8f, 0.3f, 1.0f})},
        {"loading3", frame(FrameShape::Drop, 110, {0.45f, 0.7f, 1.0f, 1.0f})},
    };
    for (int32_t i = 1; i <= 7; ++i)
        frames.emplace_back("powerup" + std::to_string(i),
                            frame(ProceduralArt::KindShape(i), 96, ProceduralArt::KindColor(i), std::to_string(i)));
    ProceduralArt::RegisterFrames(kCollection, std::move(frames));
    for (int32_t i = 1; i <= 3; ++i) {
        pictureTemplate("Loading" + std::to_string(i), "loading" + std::to_string(i));
        pictureTemplate("Booster" + std::to_string(i), "powerup" + std::to_string(i));
    }
    // Seven frames serve both families: Booster1 to 3 show "powerup1" to "powerup3", and Powerup1
    // to 4 show "powerup4" to "powerup7". Powerup1 thus carries the digit 4.
    for (int32_t i = 1; i <= 4; ++i) pictureTemplate("Powerup" + std::to_string(i), "powerup" + std::to_string(i + 3));
}

std::string LevelArt::TilePictureName(int32_t tileId, int32_t tileType) {
    if (namer()) return namer()(tileId, tileType);
    // Must come before the tile frame below, which would otherwise make Register believe its work
    // was done.
    Register();
    const std::string name = "StandInTile_" + std::to_string(tileId) + "_" + std::to_string(tileType);
    // Each pair of id and type is registered once: id 12 with type 3 becomes "StandInTile_12_3",
    // and later calls find that template.
    if (Template::Find(name) == nullptr) {
        // A matchable piece shows its colour kind; any other tile a grey plate with its id.
        const int32_t kind = tileType > 0 ? tileType : tileId;
        const std::string frameName = "tile_" + std::to_string(tileId) + "_" + std::to_string(tileType);
        ProceduralArt::RegisterFrame(kCollection, frameName,
                                     frame(ProceduralArt::KindShape(kind), 80, ProceduralArt::KindColor(kind)));
        // Id 12 with type 0 gets "12" as its label; with type 3 it gets none, as the kind already
        // tells the pieces apart.
        pictureTemplate(name, frameName, tileType > 0 ? std::string() : std::to_string(tileId));
    }
    return name;
}

void LevelArt::ShowPowerupButton(int32_t powerupId, GameObject* unlockedCont, GameObject* lockedCont,
                                 GameObject* pictureCont) {
    auto item = GameUtils::GetPowerup(powerupId);
    // An unknown power-up counts as locked. The comparison includes the level itself: unlock level
    // 8 opens as soon as level 8 is unlocked.
    const bool open =
        item && GameManager::Instance()->GetHighestUnlockedLevelId(Constants::MAP_MAIN) >= item->unlockLevel;
    Utils::ObjectActive(unlockedCont, open);
    Utils::ObjectActive(lockedCont, !open);
    if (pictureCont == nullptr) return;
    // Clears the previous picture first, so that repeated calls do not stack pictures. The new one
    // is shown for a locked power-up as well.
    Utils::DestroyChildren(pictureCont, true);
    if (GameObject* picture = Instantiate(GameUtils::GetPowerupObjectName(powerupId), pictureCont)) {
        picture->setLocalPosition(Vector3::zero());
        picture->setLocalScale(Vector3::one());
    }
}

void LevelArt::SetTileNamer(TileNamer n) {
    namer() = std::move(n);
}

void LevelArt::SetGoalPictureTrim(GoalPictureTrim trim) {
    trimmer() = std::move(trim);
}

void LevelArt::TrimGoalPicture(GameObject& picture) {
    if (trimmer()) trimmer()(picture);
}

}  // namespace zb
