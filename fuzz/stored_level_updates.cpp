// The stored list of level updates (the settings value "updatedLevels") on arbitrary text, as a damaged or edited
// settings file may hold it: reading it never fails, and the list it gives is stored and read back unchanged.
#include <cstdint>
#include <string>

#include "core/Json.h"
#include "engine/io/Prefs.h"
#include "fuzz/LevelUpdateCheck.h"
#include "game/MobilePrefs.h"

namespace {

std::string ReadStored(const std::string& text) {
    zb::Prefs::SetString("updatedLevels", text);
    zb::MobilePrefs::ForgetInstance();
    return zb::Json::Serialize(zb::MobilePrefs::Instance().UpdatedLevels());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zb::fuzz::QuietLog();
    zb::Prefs::OpenInMemory();
    const std::string once = ReadStored(std::string(zb::fuzz::Text(data, size)));
    for (const auto& update : zb::MobilePrefs::Instance().UpdatedLevels()) zb::fuzz::CheckLevelUpdate(update);
    // What the game stores back is what it read.
    zb::MobilePrefs::Instance().SetUpdatedLevels(zb::MobilePrefs::Instance().UpdatedLevels());
    if (zb::Prefs::GetString("updatedLevels") != once) zb::fuzz::Fail("the stored list differs from the read one");
    const std::string twice = ReadStored(once);
    if (twice != once) zb::fuzz::Fail("the stored list does not read back", once + " -> " + twice);
    zb::MobilePrefs::ForgetInstance();
    return 0;
}
