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

uint64_t& generationSlot() {
    static uint64_t generation = 0;
    return generation;
}

Prefs::SaveProblemHandler& handlerSlot() {
    static Prefs::SaveProblemHandler handler;
    return handler;
}

void replaceStore(std::unique_ptr<SettingsStore> next) {
    std::unique_ptr<SettingsStore>& store = storeSlot();
    if (store && store->source() == SettingsStore::Source::NotOpened) {
        if (store->dirty()) LogWarning("Prefs: settings set before the store was opened are dropped, never saved");
    } else if (store) {
        // A write that failed is tried once more: the values are still here.
        store->WaitForSaves();
        // Save is reached both after a failed write and when values were set but never handed
        // over.
        if (store->dirty() && !store->Save()) LogError("Prefs: unsaved settings of the closed store are lost");
    }
    // Destroying the old store here ends its writer thread, and references handed out by Open or
    // Store become invalid.
    store = std::move(next);
    ++generationSlot();
}

}  // namespace

SettingsStore& Prefs::Open(const std::filesystem::path& folder, FileOps& ops) {
    std::filesystem::path where = folder.empty() ? Platform::DataFolder() : folder;
    // Save the old store before the new one reads, in case both are the same folder.
    replaceStore(nullptr);
    // This is the second replaceStore of one Open, so the generation rises by two: callers may
    // rely on a change, not on a step of one.
    replaceStore(std::make_unique<SettingsStore>(where, ops));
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
        LogWarning("Prefs: settings used before the store was opened; they read as empty and are not saved");
        store = std::make_unique<SettingsStore>(SettingsStore::NotOpenedYet{});
    }
    return *store;
}

uint64_t Prefs::Generation() {
    return generationSlot();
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
    return Store().QueueSave();
}
bool Prefs::WaitForSaves() {
    std::unique_ptr<SettingsStore>& store = storeSlot();
    return !store || store->WaitForSaves();
}

void Prefs::SetSaveProblemHandler(SaveProblemHandler handler) {
    handlerSlot() = std::move(handler);
}

void Prefs::DeliverSaveProblems() {
    std::unique_ptr<SettingsStore>& store = storeSlot();
    if (!store) return;
    // Taking the message also clears it in the store, so the next frame does not report it again.
    const std::string problem = store->TakeSaveProblem();
    if (problem.empty()) return;
    if (handlerSlot()) {
        handlerSlot()(problem);
    } else {
        LogWarning("Prefs: " + problem);
    }
}

}  // namespace zb
