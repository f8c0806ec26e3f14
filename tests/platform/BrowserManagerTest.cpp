// The web host bridge against a fake page: the start-parameter request on first use, "SetParams" with and without
// its second text and the delay before the parameters count, and answers the game must not trust.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "platform/BrowserManager.h"
#include "tests/support/EngineFixture.h"

namespace zb {
namespace {

// Drives BrowserManager from both sides: what it asks of its host is recorded in a list, and
// answers go in as JSON text through ExternalCallCallback. The tests get their manager from the
// fixture's Make, which hands it the shared recorder before Instance() is first asked, because
// that first use sends the start-parameter request. Frames then moves time on, so that effects due
// after the delay can show. BrowserManager::Forget runs before and after each test.
class FakePage : public HostPage {
  public:
    // A call without a parameter is kept as nullopt, apart from a call with an empty text.
    std::vector<std::pair<std::string, std::optional<std::string>>> calls;
    void Call(const std::string& name, const std::optional<std::string>& param) override {
        calls.emplace_back(name, param);
    }
};

class BrowserManagerTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        BrowserManager::Forget();
    }
    void TearDown() override {
        BrowserManager::Forget();
        EngineTest::TearDown();
    }
    BrowserManager* Make() {
        GameObject* obj = GameObject::Create(BrowserManager::kName);
        auto* mgr = obj->AddComponent<BrowserManager>();
        mgr->page = page;
        return mgr;
    }
    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
};

TEST_F(BrowserManagerTest, WithoutItsObjectInstanceIsNoneAndCallsNothing) {
    EXPECT_EQ(BrowserManager::Instance(), nullptr);
    EXPECT_TRUE(page->calls.empty());
}

TEST_F(BrowserManagerTest, FirstUseAsksThePageForTheStartParametersOnce) {
    BrowserManager* mgr = Make();
    EXPECT_EQ(BrowserManager::Instance(), mgr);
    // The second Instance() must give the same manager without asking again: the list below has
    // one start-parameter entry, and it comes first.
    EXPECT_EQ(BrowserManager::Instance(), mgr);
    mgr->LoadingDone();
    mgr->ExternalCall("Share", std::string("level 5"));
    using Call = std::pair<std::string, std::optional<std::string>>;
    EXPECT_EQ(page->calls, (std::vector<Call>{{BrowserManager::kStartParamsFunction, std::nullopt},
                                              {"LoadingDone", std::nullopt},
                                              {"Share", std::string("level 5")}}));
}

TEST_F(BrowserManagerTest, SetParamsKeepsBothTextsAndCountsThemAHundredthOfASecondLater) {
    struct Case {
        const char* name;
        const char* answer;
        std::optional<std::string> gameData, language;
    };
    for (const Case& c :
         {Case{"both", R"({"name":"SetParams","param":"{\"coins\":5}","param2":"de"})", "{\"coins\":5}", "de"},
          Case{"no param2", R"({"name":"SetParams","param":"data"})", "data", std::nullopt},
          Case{"neither", R"({"name":"SetParams"})", std::nullopt, std::nullopt}}) {
        BrowserManager* mgr = Make();
        // Set beforehand so that the cases without "param2" show that a missing text clears the
        // old language instead of leaving "en".
        mgr->LANGUAGE = "en";
        mgr->ExternalCallCallback(c.answer);
        EXPECT_EQ(mgr->GAME_DATA, c.gameData) << c.name;
        EXPECT_EQ(mgr->LANGUAGE, c.language) << c.name;
        // The two texts are there as soon as the callback returns, but the flag must stay down
        // until frames have run.
        EXPECT_FALSE(mgr->paramsInitialized) << c.name;
        Frames(2);
        EXPECT_TRUE(mgr->paramsInitialized) << c.name;
    }
}

TEST_F(BrowserManagerTest, AnswersThatCannotBeTrustedAreLoggedAndIgnored) {
    struct Case {
        const char* name;
        std::string answer;
        const char* logged;
    };
    std::string huge = R"({"name":"SetParams","param":")";
    // The filler alone reaches the limit and the JSON around it adds 31 bytes. The answer is
    // otherwise well formed, so only its length can get it refused.
    huge.append(BrowserManager::kMaxAnswerBytes, 'x');
    huge += "\"}";
    for (const Case& c : {Case{"no name", R"({"param":"data","param2":"de"})", "no name"},
                          Case{"a number for the name", R"({"name":7,"param":"data"})", "not a text"},
                          Case{"a number for param", R"({"name":"SetParams","param":12})", "not a text"},
                          Case{"an object for param2", R"({"name":"SetParams","param":"d","param2":{}})", "not a text"},
                          Case{"not an object", R"(["SetParams"])", "not a JSON object"},
                          Case{"not JSON", "SetParams", "not a JSON object"},
                          Case{"a repeated key", R"({"name":"SetParams","name":"SetParams"})", "ignored"},
                          Case{"oversized", huge, "too long"}}) {
        BrowserManager* mgr = Make();
        // No answer carries this text. In the param2 case the first text "d" is good, yet it must
        // not be stored either: an answer is taken whole or not at all.
        mgr->GAME_DATA = "kept";
        // Several cases expect the same words, so a line left by an earlier case must not count
        // for this one.
        logLines.clear();
        mgr->ExternalCallCallback(c.answer);
        // Lets the delay pass, so that a flag raised late would be caught too.
        Frames(2);
        EXPECT_EQ(mgr->GAME_DATA, std::optional<std::string>("kept")) << c.name;
        EXPECT_FALSE(mgr->paramsInitialized) << c.name;
        EXPECT_TRUE(Logged(c.logged)) << c.name;
    }
    // Another name is no error and changes nothing.
    BrowserManager* mgr = Make();
    mgr->ExternalCallCallback(R"({"name":"Paused","param":"1"})");
    EXPECT_FALSE(mgr->GAME_DATA.has_value());
}

TEST_F(BrowserManagerTest, AManagerDestroyedBeforeTheDelayIsNeverTouched) {
    BrowserManager* mgr = Make();
    mgr->ExternalCallCallback(R"({"name":"SetParams","param":"d"})");
    // Comes after the answer that starts the delay and before the frames that would end it.
    Destroy(mgr->gameObject());
    Frames(3);  // the timer's call goes dead with its target (ASan would see a use after free)
    SUCCEED();
}

}  // namespace
}  // namespace zb
