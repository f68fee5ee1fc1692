/*
 * Forwards static calls to a single Prefs object, which Store creates in memory when none is open.
 * Values set before Open are not carried into the opened store.
 */
#include "engine/prefs/PlayerPrefs.hpp"

Prefs& PlayerPrefs::Store() {
    if (!store_) {
        store_ = std::make_unique<Prefs>(std::string());
        inMemory_ = true;
    }
    return *store_;
}

void PlayerPrefs::Open(const std::string& path) {
    Save();
    // The new store is built before the old one is released, so reopening the same path shares the
    // lock already held.
    store_ = std::make_unique<Prefs>(path);
    inMemory_ = path.empty();
}

void PlayerPrefs::Close() {
    Save();
    store_.reset();
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

bool PlayerPrefs::Save() {
    if (!store_ || inMemory_ || !store_->Dirty()) return true;
    return store_->Save();
}
