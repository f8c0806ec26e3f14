// Edition texts: the hint per edition, the bee and cake messages, the facts' fixed order and exact bytes, and
// which texts follow the player's language.
#include <gtest/gtest.h>

#include <string>

#include "config/TutorialTexts.h"
#include "core/T.h"

namespace zb {
namespace {

// Compares the texts for each edition number with literals, so a changed character or a moved
// entry fails a test. The getters take an optional edition and look up translations through T,
// whose source is shared by all tests in the process. The fixture therefore clears that source
// after each test, and only the last test installs a table. That table also holds rows marked
// "never" for messages that must stay English: a getter that wrongly looked one up would return
// that word.
class TutorialTextsTest : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so the German table cannot leak into the next test.
    void TearDown() override {
        T::SetSource({});
        T::Reset();
    }
    // A German player whose table translates the cake edition's texts and the basket hint.
    static void SpeakGerman() {
        T::SetSource({[] { return 2; },
                      [](int32_t) -> std::optional<T::TextPairs> {
                          // The English text is the key of each pair. The %s stays in the
                          // translation and is filled with the emoji, so the emoji itself is not
                          // part of the lookup.
                          return T::TextPairs{
                              {"Make matches next to the Basket to bring out the pieces.", "Korb-Hinweis"},
                              {"%s Grab a fork, it's cake time!", "%s Gabel her, Kuchenzeit!"},
                              {"%s Ding dong! Got 5 minutes to match some sweets?", "%s Ding dong! Naschzeit?"},
                              {"%s Ding dong! Got 5 minutes to help some bees?", "never"},
                              {"%s Let's get buzzin'!", "never"},
                              {"%s Hey %s, grab a fork. It's cake time!", "never"}};
                      }});
        T::Reset();
    }
};

TEST_F(TutorialTextsTest, BeeEditionIsThisBuild) {
    EXPECT_EQ(TutorialTexts::GetFishbowlText(), "Make matches next to the Basket to bring out the pieces.");
    const auto messages = TutorialTexts::GetNotificationMessages();
    ASSERT_EQ(messages.size(), 2u);
    // The escaped bytes F0 9F 90 9D are the UTF-8 form of the bee emoji written directly in other
    // expectations.
    EXPECT_EQ(messages[0], "\xF0\x9F\x90\x9D Let's get buzzin'!");
    EXPECT_EQ(messages[1], "🍯 Ding dong! Got 5 minutes to help some bees?");
    const auto facts = TutorialTexts::GetRandomFacts();
    ASSERT_EQ(facts.size(), 5u);
    EXPECT_EQ(facts[2], "🐝 A colony of bees consists of 20,000-60,000 honeybees and one queen.");
    EXPECT_EQ(facts[4], "🐣 Queen bee is busiest in the summer months, when she can lay up to 2,500 eggs a day!");
}

TEST_F(TutorialTextsTest, HintPerEdition) {
    EXPECT_EQ(TutorialTexts::GetFishbowlText(1), "Make matches next to the Baking Cup to bake a cake.");
    // Edition 2 gives the same hint as the call without an argument.
    EXPECT_EQ(TutorialTexts::GetFishbowlText(2), "Make matches next to the Basket to bring out the pieces.");
}

TEST_F(TutorialTextsTest, NamedMessages) {
    const auto bee = TutorialTexts::GetNotificationMessagesName(3, "Ana");
    ASSERT_EQ(bee.size(), 3u);
    EXPECT_EQ(bee[0], "🐝 Hey Ana, let's get buzzin'!");
    EXPECT_EQ(bee[1], "Ana, let's match some bees!");
    EXPECT_EQ(bee[2], "🍯 Ding dong, Ana! Got 5 minutes to help some bees?");
    // An empty name is inserted like any other. The spaces and commas around it stay, giving "Hey
    // , grab", and there is no switch to the unnamed messages.
    const auto cake = TutorialTexts::GetNotificationMessagesName(1, "");
    ASSERT_EQ(cake.size(), 3u);
    EXPECT_EQ(cake[0], "🍰 Hey , grab a fork. It's cake time!");
    EXPECT_EQ(cake[1], ", let's match some candies!");
    EXPECT_EQ(cake[2], "🍩 Ding dong, ! Got 5 minutes to match some sweets?");
}

TEST_F(TutorialTextsTest, CakeFactsKeepTheirExactText) {
    const auto facts = TutorialTexts::GetRandomFacts(2);
    ASSERT_EQ(facts.size(), 6u);
    EXPECT_EQ(facts[0], "🍭 July 20th is National Lollipop Day.");
    EXPECT_EQ(facts[2], "🍫 M&Ms were created in 1941 as a means for soldiers to enjoy chocolate without it melting.");
    // The apostrophe here is the curly one, bytes E2 80 99, while the last fact has a straight
    // one. Both texts also end without a full stop, and tidying either would break the match.
    EXPECT_EQ(facts[3], "🍰 The world\xE2\x80\x99s tallest cake stood 108 feet high and weighed 20 tons");
    EXPECT_EQ(facts[4], "💝 More than $7 billion a year are spent on chocolate.");
    EXPECT_EQ(facts[5], "🎂 Birthday cakes are believed to have originated in Germany in the 1400's");
}

TEST_F(TutorialTextsTest, OnlyTheHintAndTheCakeMessagesAreTranslated) {
    // Must come before the getters, since they have to see the table when they build their texts.
    SpeakGerman();
    EXPECT_EQ(TutorialTexts::GetFishbowlText(), "Korb-Hinweis");
    EXPECT_EQ(TutorialTexts::GetNotificationMessages()[0], "🐝 Let's get buzzin'!");
    EXPECT_EQ(TutorialTexts::GetNotificationMessages()[1], "🍯 Ding dong! Got 5 minutes to help some bees?");
    EXPECT_EQ(TutorialTexts::GetNotificationMessages(1)[0], "🍰 Gabel her, Kuchenzeit!");
    EXPECT_EQ(TutorialTexts::GetNotificationMessages(1)[1], "🍩 Ding dong! Naschzeit?");
    // The table has a row for this sentence too, yet the named form stays English.
    EXPECT_EQ(TutorialTexts::GetNotificationMessagesName(1, "Jo")[0], "🍰 Hey Jo, grab a fork. It's cake time!");
}

}  // namespace
}  // namespace zb
