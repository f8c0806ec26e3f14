// The checks the game makes on its own inputs before it runs a frame: each gives an empty text when the input is
// usable, else the message that tells the player what is wrong. The game cannot run without its tables and would
// lose every save without a writable data folder, so either failing ends the start with a non-zero exit.
#pragma once

#include <filesystem>
#include <string>

namespace zb {

class SettingsStore;

// The resource folder (Resources::Folder()) exists, is a folder and holds every table the game reads, each whole
// as the build's manifest lists it and readable (CheckResourceTables).
std::string CheckResourceFolder();
// The settings can be saved in the store's folder.
std::string CheckDataFolder(const SettingsStore& store);
// A save that fails later (a full disk, say) is told to the player in the message dialog, once per run of failed
// saves; the values stay in memory and every later save tries again.
void InstallSaveProblemDialog();

}  // namespace zb
