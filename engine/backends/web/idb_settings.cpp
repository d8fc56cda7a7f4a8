// The settings in IndexedDB (see idb_settings.hpp).
#include "web/idb_settings.hpp"

#include <emscripten.h>

// One sync at a time, another after it when a set changed meanwhile;
// Module.quazzimoSettingsSaved settles when the last change is in IndexedDB.
EM_JS(void, quazzimo_sync_data_folder, (), {
    if (!Module.quazzimoSyncSettings) {
        var busy = false;
        // A flag, not a count: three changes during one sync lead to a single further sync, which
        // covers the whole folder.
        var again = false;
        Module.quazzimoSettingsSaved = Promise.resolve();
        var sync = function() {
            if (busy) {
                again = true;
                return;
            }
            busy = true;
            Module.quazzimoSettingsSaved = new Promise(function(done) {
                FS.syncfs(
                    false, function(err) {
                        // Cleared before the nested sync() below, which would otherwise only set
                        // the flag again and return.
                        busy = false;
                        if (err) console.warn('quazzimo: settings not saved', err);
                        if (!again) return done();
                        again = false;
                        sync();
                        // The nested sync() has put a new promise in Module, so whoever holds the
                        // earlier one is settled through it, after the follow-up sync.
                        Module.quazzimoSettingsSaved.then(done);
                    });
            });
        };
        Module.quazzimoSyncSettings = sync;
    }
    Module.quazzimoSyncSettings();
});

namespace webbackend {

void syncDataFolder() {
    quazzimo_sync_data_folder();
}

IdbSettings::IdbSettings(std::unique_ptr<files::SettingsFile> file) : file_(std::move(file)) {}

IdbSettings::Loaded IdbSettings::load() {
    return file_->load();
}

void IdbSettings::setAside(const std::string& why) {
    // The folder changes first, so that the sync has the change to pick up.
    file_->setAside(why);
    syncDataFolder();
}

bool IdbSettings::replace(const std::string& bytes) {
    if (!file_->replace(bytes)) return false;
    syncDataFolder();
    // True means the folder holds the new bytes; the IndexedDB write finishes later,
    // asynchronously.
    return true;
}

}  // namespace webbackend
