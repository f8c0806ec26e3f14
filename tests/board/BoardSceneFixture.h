// The scene a test board lives in: the shipped tile catalogue and the board's templates, a "Board" root with the
// containers the board puts its layers and effects in, and the board itself, dropped before the engine goes.
#pragma once

#include <memory>

#include "board/BoardConts.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "level/BoardRegistration.h"
#include "tests/support/EngineFixture.h"

namespace zb::test {

template <class BoardT>
class BoardSceneTest : public EngineTest {
  protected:
    static void SetUpTestSuite() { Resources::SetFolder(ZB_RESOURCE_DIR); }
    static void TearDownTestSuite() { Resources::SetFolder({}); }

    void SetUp() override {
        EngineTest::SetUp();
        RegisterBoardTemplates();
        MakeScene();
    }
    // A fresh "Board" root with its containers (after a test destroyed the last one).
    void MakeScene() {
        root = GameObject::Create("Board");
        for (auto* c : {&conts.boardCont, &conts.bg2TileCont, &conts.bgTileCont, &conts.mainTileCont, &conts.fgTileCont,
                        &conts.effectsCont})
            *c = GameObject::Create("Cont", root);
    }
    void TearDown() override {
        board.reset();
        EngineTest::TearDown();
    }

    GameObject* root = nullptr;
    BoardConts conts;
    std::unique_ptr<BoardT> board;
};

}  // namespace zb::test
