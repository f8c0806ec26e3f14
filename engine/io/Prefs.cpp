#include "engine/io/Prefs.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

namespace zb {
namespace {

std::unique_ptr<SettingsStore>& storeSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

void replaceStore(std::unique_ptr<SettingsStore> next) {
    std::unique_ptr<SettingsStore>& store = storeSlot();
    if (store && store->dirty() && !store->Save()) LogError("Prefs: unsaved settings of the closed store are lost");
    store = std::move(next);
}

}  // namespace

SettingsStore& Prefs::Open(const std::filesystem::path& folder) {
    std::filesystem::path where = folder.empty() ? Platform::DataFolder() : folder;
    // Save the old store before the new one reads, in case both are the same folder.
    replaceStore(nullptr);
    replaceStore(std::make_unique<SettingsStore>(where));
    return *storeSlot();
}

SettingsStore& Prefs::OpenInMemory() {
    replaceStore(std::make_unique<SettingsStore>());
    return *storeSlot();
}

void Prefs::Close() {
    replaceStore(nullptr);
}

SettingsStore& Prefs::Store() {
    std::unique_ptr<SettingsStore>& store = storeSlot();
    if (!store) {
        LogWarning("Prefs: settings used before the store was opened; they are kept in memory only");
        store = std::make_unique<SettingsStore>();
    }
    return *store;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::Save() {
    return Store().Save();
}

}  // namespace zb
