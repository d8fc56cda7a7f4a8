// The parents' corner's settings, kept by the host in a store file of its own beside the
// game's ("parents.store", with the same atomic, private writes): captions always on,
// switch scanning and its pace, the voice and music volumes (host mixer gains), and the
// pretend ads off. The game's own settings and its sound and music switches are not here.
#pragma once

#include <filesystem>

#include "engine/store.hpp"

namespace host {

inline constexpr const char* kParentSettings = "parents.store";

struct ParentSettings {
    bool captions = false;       // captions of the spoken prompts always on
    bool switchScan = false;     // one-key play: the focus ring moves by itself
    int scanTenths = 15;         // its pace, tenths of a second a step (5–50)
    int voiceVolume = 100;       // percent of the game's own voice loudness (0–100)
    int musicVolume = 100;       // percent of the game's own music loudness (0–100)
    bool pretendAdsOff = false;  // the simulated ads absent from the next launch on

    // Reads the values (out-of-range ones are brought into range).
    static ParentSettings load(const engine::Store& store);
    // Writes them into the store (flush to save).
    void save(engine::Store& store) const;
    bool operator==(const ParentSettings&) const = default;
};

inline constexpr int kScanTenthsMin = 5;
inline constexpr int kScanTenthsMax = 50;

}  // namespace host
