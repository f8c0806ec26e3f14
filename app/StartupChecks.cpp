/*
 * Checks the resource folder in steps from cheap to thorough, the folder itself, then the presence
 * of its tables, then their contents, and stops with a message at the first step that fails. The
 * data folder check asks the settings store, and a handler passes later save problems to a dialog.
 */
#include "app/StartupChecks.h"

#include <system_error>
#include <vector>

#include "config/Constants.h"
#include "config/TableManifest.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "gui/GUIUtils.h"

namespace zb {

std::string CheckResourceFolder() {
    const std::filesystem::path folder = Resources::Folder();
    std::error_code error;
    // With an error_code this reports a failure instead of throwing, so a folder that cannot be
    // queried ends in a message too.
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) return "the resource folder " + folder.string() + " does not exist";
    if (!std::filesystem::is_directory(status)) return "the resource folder " + folder.string() + " is not a folder";

    std::vector<std::string> missing;
    for (std::string_view table : Constants::ResourceTableNames()) {
        std::string resource = Constants::ResourceName(table);
        if (Resources::Find(resource).empty()) missing.push_back(std::move(resource));
    }
    // Every table there: each is checked against the build's manifest and read whole before anything runs.
    if (missing.empty()) return CheckResourceTables();
    // With all tables gone the folder itself is probably the wrong one, so the message points to
    // --resources instead of listing each name.
    if (missing.size() == Constants::ResourceTableNames().size()) {
        return "the resource folder " + folder.string() +
               " holds none of the game's tables (Constants_*.bytes); point --resources at the build's resources "
               "folder";
    }
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    return "the resource folder " + folder.string() + " lacks the game's tables " + names;
}

std::string CheckDataFolder(const SettingsStore& store) {
    std::string problem;
    if (store.CanSave(problem)) return {};
    return "cannot save in the data folder (" + problem +
           "): every save would be lost; choose a writable folder with --data-dir";
}

void InstallSaveProblemDialog() {
    Prefs::SetSaveProblemHandler([](const std::string& message) { GUIUtils::NativeOKDialog("", message); });
}

}  // namespace zb
