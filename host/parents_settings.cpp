// The parents' corner's settings: their keys in the store and their ranges.
#include "host/parents_settings.hpp"

#include <algorithm>

namespace host {

namespace {

// Copies six settings between a ParentSettings value and an engine::Store. load and save share
// these key strings, so changing one here makes load miss a value stored under the old spelling.
// Ranges are enforced on reading only; save writes the members as they stand.
constexpr const char* kCaptions = "CaptionsAlwaysOn";
constexpr const char* kSwitchScan = "SwitchScan";
constexpr const char* kScanTenths = "ScanTenths";
constexpr const char* kVoiceVolume = "VoiceVolume";
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kPretendAdsOff = "PretendAdsOff";

}  // namespace

ParentSettings ParentSettings::load(const engine::Store& store) {
    // A default-constructed instance supplies the fallbacks, so the defaults stay in one place,
    // the struct's member initialisers.
    const ParentSettings d;
    ParentSettings s;
    s.captions = store.getBool(kCaptions, d.captions);
    s.switchScan = store.getBool(kSwitchScan, d.switchScan);
    // Clamped because the stored number may be anything: 2 becomes 5 and 90 becomes 50.
    s.scanTenths =
        std::clamp(store.getInt(kScanTenths, d.scanTenths), kScanTenthsMin, kScanTenthsMax);
    s.voiceVolume = std::clamp(store.getInt(kVoiceVolume, d.voiceVolume), 0, 100);
    s.musicVolume = std::clamp(store.getInt(kMusicVolume, d.musicVolume), 0, 100);
    s.pretendAdsOff = store.getBool(kPretendAdsOff, d.pretendAdsOff);
    return s;
}

void ParentSettings::save(engine::Store& store) const {
    store.setBool(kCaptions, captions);
    store.setBool(kSwitchScan, switchScan);
    store.setInt(kScanTenths, scanTenths);
    store.setInt(kVoiceVolume, voiceVolume);
    store.setInt(kMusicVolume, musicVolume);
    store.setBool(kPretendAdsOff, pretendAdsOff);
}

}  // namespace host
