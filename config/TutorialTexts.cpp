/*
 * Supplies the player-facing texts that vary by edition: a hint, notification messages and a list
 * of facts. The overloads without an edition number pass Config::GAME_ID to the ones that take it,
 * where the wording is chosen. Nothing is stored, so each call builds its strings afresh.
 */
#include "config/TutorialTexts.h"

#include "config/Config.h"
#include "core/Sprintf.h"
#include "core/T.h"

namespace zb {

namespace {

// The edition with bees; every other edition has cakes.
constexpr int32_t kBeeEdition = 3;

}  // namespace

std::string TutorialTexts::GetFishbowlText() {
    return GetFishbowlText(Config::GAME_ID);
}
std::vector<std::string> TutorialTexts::GetNotificationMessages() {
    return GetNotificationMessages(Config::GAME_ID);
}
std::vector<std::string> TutorialTexts::GetNotificationMessagesName(std::string_view name) {
    return GetNotificationMessagesName(Config::GAME_ID, name);
}
std::vector<std::string> TutorialTexts::GetRandomFacts() {
    return GetRandomFacts(Config::GAME_ID);
}

std::string TutorialTexts::GetFishbowlText(int32_t gameId) {
    // This tests for edition 1, not kBeeEdition, so edition 3 gets the Basket hint along with
    // every other number.
    if (gameId == 1) return T::_("Make matches next to the Baking Cup to bake a cake.");
    return T::_("Make matches next to the Basket to bring out the pieces.");
}

std::vector<std::string> TutorialTexts::GetNotificationMessages(int32_t gameId) {
    if (gameId == kBeeEdition) {
        return {Sprintf::s("%s Let's get buzzin'!", "🐝"),
                Sprintf::s("%s Ding dong! Got 5 minutes to help some bees?", "🍯")};
    }
    // The translation lookup comes before formatting, so its key is the text with %s still in it;
    // a translation has to keep that %s for the emoji.
    return {Sprintf::s(T::_("%s Grab a fork, it's cake time!"), "🍰"),
            Sprintf::s(T::_("%s Ding dong! Got 5 minutes to match some sweets?"), "🍩")};
}

std::vector<std::string> TutorialTexts::GetNotificationMessagesName(int32_t gameId, std::string_view name) {
    if (gameId == kBeeEdition) {
        // Arguments fill the %s marks from left to right: with the name Ann, the first message
        // reads "🐝 Hey Ann, let's get buzzin'!". The second message has no emoji, so the name is
        // its only argument.
        return {Sprintf::s("%s Hey %s, let's get buzzin'!", "🐝", name), Sprintf::s("%s, let's match some bees!", name),
                Sprintf::s("%s Ding dong, %s! Got 5 minutes to help some bees?", "🍯", name)};
    }
    return {Sprintf::s("%s Hey %s, grab a fork. It's cake time!", "🍰", name),
            Sprintf::s("%s, let's match some candies!", name),
            Sprintf::s("%s Ding dong, %s! Got 5 minutes to match some sweets?", "🍩", name)};
}

// Returns the whole list in a fixed order and leaves any random pick to the caller. The length
// depends on the edition, five facts for bees and six otherwise, so an index must be bounded by
// the returned size.
std::vector<std::string> TutorialTexts::GetRandomFacts(int32_t gameId) {
    if (gameId == kBeeEdition) {
        return {Sprintf::s("🍯 It takes one ounce of honey to fuel a bee's flight around the world."),
                Sprintf::s("🌼 A honey bee visits 50 to 100 flowers during a collection trip."),
                Sprintf::s("🐝 A colony of bees consists of 20,000-60,000 honeybees and one queen."),
                Sprintf::s("🌺 Each bee has 170 odorant receptors, which means they have one serious sense of smell!"),
                Sprintf::s("🐣 Queen bee is busiest in the summer months, when she can lay up to 2,500 eggs a day!")};
    }
    // Each fact is itself the format string, with no arguments after it, so a percent sign in a
    // new fact would be read as formatting.
    return {Sprintf::s("🍭 July 20th is National Lollipop Day."),
            Sprintf::s("🍬 At Christmas, almost 2 billion candy canes will be made for sale."),
            Sprintf::s("🍫 M&Ms were created in 1941 as a means for soldiers to enjoy chocolate without it melting."),
            Sprintf::s("🍰 The world’s tallest cake stood 108 feet high and weighed 20 tons"),
            Sprintf::s("💝 More than $7 billion a year are spent on chocolate."),
            Sprintf::s("🎂 Birthday cakes are believed to have originated in Germany in the 1400's")};
}

}  // namespace zb
