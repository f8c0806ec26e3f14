// The pets' art over the game's tables: every pet id has its window model and every accessory row its model and
// window icon; every state name the game plays has its own clip on every pet; the pets differ from each other; the
// props, the hat-change effect and the need sprites are there and drawn.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/Constants.h"
#include "config/PetInfo.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/ParticleSystem.h"
#include "engine/toolkit/ProceduralArt.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteCollection.h"
#include "game/GameUtils.h"
#include "meta/PetAnimator.h"
#include "meta/PetAnimatorGUI.h"
#include "meta/PetModels.h"
#include "tests/meta/PetFixture.h"

namespace zb {
namespace {

// Every short state name the game's pet code plays: the animator's list, and the three the cafe and the cutscenes
// play beyond it.
const char* const kPlayedStates[] = {"LayIdle",
                                     "Idle",
                                     "IdleBarking",
                                     "IdleDig",
                                     "IdleSniff",
                                     "SitIdle",
                                     "SitScratch",
                                     "ConfusedHeadSide",
                                     "Sleeping",
                                     "Hanging",
                                     "Trot",
                                     "Jump",
                                     "BeggingForAttantion",
                                     "Drink",
                                     "BallPlay",
                                     "Eat",
                                     "Caress",
                                     "LayRest",
                                     "HungryGround",
                                     "ShakingOff"};

// Adds up the triangles of every mesh under the root. The true argument takes in inactive children
// too, a filter without a mesh counts as nothing, and three indices make one triangle, so a mesh
// with 36 indices adds 12.
size_t triangleCount(GameObject* root) {
    size_t n = 0;
    for (MeshFilter* f : root->GetComponentsInChildren<MeshFilter>(true))
        if (f->mesh) n += f->mesh->triangles.size() / 3;
    return n;
}

class PetArtTest : public test::PetFixture {
  protected:
    // Returns the non-null rows of the pet table in table order. A list that could not be loaded
    // gives an empty vector, not a failure, and the loops over it then run zero times; only the
    // first test asserts that there are rows at all.
    std::vector<std::shared_ptr<Constants::PetInfo>> pets() const {
        const auto list = Constants::getPETSList();
        std::vector<std::shared_ptr<Constants::PetInfo>> out;
        if (list)
            for (const auto& p : *list)
                if (p) out.push_back(p);
        return out;
    }
};

TEST_F(PetArtTest, EveryPetAndAccessoryOfTheTablesHasItsModelAndIcon) {
    const auto table = pets();
    ASSERT_FALSE(table.empty());
    // Failures are collected and not asserted one by one, so a single run names every absent model
    // and icon.
    std::vector<std::string> missing;
    for (const auto& pet : table) {
        const std::string name = "Pet" + std::to_string(pet->id);
        const Template* t = Template::Find(name);
        if (!t) {
            missing.push_back(name);
        } else {
            GameObject* g = t->Instantiate();
            auto* pa = g->GetComponentInChildren<PetAnimator>();
            // The order matters: the animator pointer is tested before its head bone is read. The
            // 200 triangles are a lower limit that keeps a placeholder shape from passing as a
            // pet.
            if (!pa || !pa->headBone || !g->GetComponentInChildren<ModelRenderer>() ||
                !g->GetComponentInChildren<PetAnimatorGUI>() || triangleCount(g) < 200)
                missing.push_back(name + " (a window model with its animator, head bone and drawing)");
        }
        // An assertion that ends the test, because the list is dereferenced by the loop that
        // follows.
        ASSERT_TRUE(pet->accessories) << name;
        for (const auto& acc : *pet->accessories) {
            // The last argument picks which of the accessory's two names comes back: false for the
            // model on the head, true further down for the window icon.
            const std::string accName = GameUtils::GetPetAccessoryName(pet->id, acc->id, false);
            const Template* at = Template::Find(accName);
            if (!at || triangleCount(at->Instantiate()) < 8) missing.push_back(accName);
            const std::string iconName = GameUtils::GetPetAccessoryName(pet->id, acc->id, true);
            const Template* it = Template::Find(iconName);
            // A missing template turns into a null icon, which the next check reports like a
            // template without a sprite. The sprite shown must also carry the icon's own name, so
            // an icon that borrows another accessory's picture is reported as missing.
            Sprite* icon = it ? it->Instantiate()->GetComponent<Sprite>() : nullptr;
            if (!icon || !icon->CurrentSprite() || icon->spriteName() != iconName) missing.push_back(iconName);
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(PetArtTest, EveryStateTheGamePlaysHasAClipOfItsOwnOnEveryPet) {
    for (const auto& pet : pets()) {
        SCOPED_TRACE("pet " + std::to_string(pet->id));
        // The object's name is the prefix of its animator states, so with "Model" the short name
        // "Trot" is played as "ModelTrot".
        GameObject* model = PetModels::Build(pet->id, "Model");
        auto* anim = model->GetComponent<Animator>();
        GameObject* head = model->GetComponent<PetAnimator>()->headBone.get();
        GameObject* body = model->Find("Body");
        // One set per pet: poses must differ between the states of the same pet, while two pets
        // may share a pose.
        std::set<std::string> poses;
        for (const char* state : kPlayedStates) {
            ASSERT_TRUE(anim->HasState(std::string("Model") + state)) << state;
            anim->Play(std::string("Model") + state);
            // The pose a little into the state, read as the head's and the body's place and turn.
            Frames(20);
            const Vector3 h = head->position(), b = body->position();
            const Vector3 e = head->rotation().eulerAngles();
            char key[160];
            // Rounding makes the comparison tolerant: places to two decimals, angles to one.
            // Heights of 1.231 and 1.234 both print as 1.23, so states that differ by no more than
            // that usually count as the same pose.
            std::snprintf(key, sizeof key, "%.2f %.2f %.2f %.2f %.2f %.1f %.1f %.1f", h.x, h.y, h.z, b.y, b.z, e.x, e.y,
                          e.z);
            EXPECT_TRUE(poses.insert(key).second) << state << " looks like another state";
        }
        EXPECT_FALSE(Logged("lacks"));
        Destroy(model);
        // A frame passes so that the destroyed model is gone before the next pet is built under
        // the same name.
        Frames(1);
    }
}

TEST_F(PetArtTest, EveryPetLooksDifferentByColourAndShape) {
    struct Look {
        Color32 body;
        Vector3 size;
    };
    std::vector<Look> looks;
    for (const auto& pet : pets()) {
        GameObject* model = PetModels::Build(pet->id, "Model");
        // A plain pointer into the model's mesh, good only while the model lives; the colour and
        // the extents are copied into the list before the model is destroyed.
        auto* mesh = model->Find("Body")->GetComponent<MeshFilter>()->mesh.get();
        // The colour of the back (the first face's) and the whole model's bounds as the camera sees it.
        const auto world = model->GetComponent<ModelRenderer>()->BuildWorldMesh(camera->view());
        looks.push_back({mesh->colors32.front(), world->bounds.extents});
        Destroy(model);
    }
    // Each pair is compared once. The numbers in the messages are positions in the pet list,
    // counted from 0, not pet ids.
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j) {
            const Color32 a = looks[i].body, b = looks[j].body;
            // The sum of the three channel differences, from 0 to 765. Coats of (200, 150, 100)
            // and (180, 140, 70) give 20 + 10 + 30 = 60, which is still too close, as the sum must
            // exceed 60.
            const int colour = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            EXPECT_GT(colour, 60) << "pets " << i << " and " << j << " share a coat";
            // Extents are half sizes, so this is the length of the difference between two
            // half-size vectors.
            EXPECT_GT((looks[i].size - looks[j].size).magnitude(), 0.05f) << "pets " << i << " and " << j;
        }
}

TEST_F(PetArtTest, ThePropsTheEffectAndTheNeedSpritesAreThere) {
    for (const char* prop : {"Frisbee", "BallSmall", "BallBig1", "BallBig2", "BallBig3", "BallBig4", "BallBig5", "Bone",
                             "PetFoam", "PetBrushing", "PetBubbles"}) {
        GameObject* g = Instantiate(prop);
        ASSERT_NE(g, nullptr) << prop;
        auto* r = g->GetComponent<ModelRenderer>();
        ASSERT_NE(r, nullptr) << prop;
        // The size counts indices, three to a triangle, so more than 12 means at least five
        // triangles.
        EXPECT_GT(r->BuildWorldMesh(camera->view())->triangles.size(), 12u) << prop;
    }
    // The five big balls differ.
    std::set<uint32_t> colourings;
    for (int i = 1; i <= 5; ++i) {
        GameObject* g = Instantiate("BallBig" + std::to_string(i));
        const auto& colours = g->GetComponentInChildren<MeshFilter>()->mesh->colors32;
        uint32_t sum = 0;
        // A running hash that depends on vertex order and wraps harmlessly in unsigned arithmetic.
        // Colours (1,0,0) then (0,1,0) give 7 * 31 + 3 = 220; the other way round they give 3 * 31
        // + 7 = 100.
        for (const Color32& c : colours) sum = sum * 31u + c.r * 7u + c.g * 3u + c.b;
        colourings.insert(sum);
    }
    EXPECT_EQ(colourings.size(), 5u);

    GameObject* effect = Instantiate(PetAnimator::kHatChangeEffect);
    ASSERT_NE(effect, nullptr);
    const auto systems = effect->GetComponentsInChildren<ParticleSystem>();
    ASSERT_GE(systems.size(), 1u);
    Frames(10);
    int live = 0;
    // Summed over all systems, so one that has emitted by the tenth frame is enough.
    for (ParticleSystem* ps : systems) live += ps->particleCount();
    EXPECT_GT(live, 0);
    // The handle turns empty once the object is destroyed, where the plain pointer would dangle.
    // With the ten frames before, the effect has 65 frames, a little over a second, to remove
    // itself.
    Handle<GameObject> gone(effect);
    Frames(55);
    EXPECT_FALSE(gone);

    auto collection = SpriteCollection::Find(PetArt::kCollection);
    // Built here only when no collection of that name is registered yet.
    if (!collection) collection = ProceduralArt::Build(PetArt::kCollection);
    ASSERT_TRUE(collection);
    // Zero is a valid sprite id; a negative one means the name is not in the collection.
    for (const std::string& need : PetArt::NeedSpriteNames()) EXPECT_GE(collection->GetSpriteIdByName(need), 0) << need;
}

TEST_F(PetArtTest, AnAccessorysKindComesFromItsNameOrItsId) {
    struct Case {
        int accId;
        const char* name;
        const char* kind;
    };
    // The first nine rows reuse ids 1 to 3 with different names and expect different kinds, so a
    // recognised name outweighs the id. The later rows include empty and unknown names and ids
    // such as 0, 12 and -1, which must still yield a kind.
    for (const Case& c :
         {Case{1, "Top Hat", "top hat"}, Case{2, "Straw Hat", "straw hat"}, Case{3, "Bow Tie", "bow tie"},
          Case{1, "Bandana", "bandana"}, Case{2, "Sunglasses", "sunglasses"}, Case{3, "Crown", "crown"},
          Case{1, "Bell Collar", "bell collar"}, Case{2, "Beret", "beret"}, Case{3, "Cape", "cape"},
          Case{4, "Funny Hat", "party hat"}, Case{0, "", "top hat"}, Case{12, "Gizmo", "bow tie"},
          Case{-1, "", "party hat"}}) {
        EXPECT_EQ(PetArt::AccessoryKind(c.accId, c.name), c.kind) << c.name << " " << c.accId;
    }
}

}  // namespace
}  // namespace zb
