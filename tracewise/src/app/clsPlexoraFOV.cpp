// Field-of-view default tables per machine series and model.

#include <array>

#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"

namespace {

// The order here is the order of getAppLevelFOVKeys, of the rebuilt collections and of the tables
// in the settings file. Crag and CragW have no M810 entry.
constexpr std::array<const char*, 13> kMachineKeys = {
    "Tarn|M840", "TarnL|M840", "Fell|M840", "Crag|M840", "CragW|M840", "Tarn|M830", "TarnL|M830",
    "Fell|M830", "Crag|M830",  "CragW|M830", "Tarn|M810", "TarnL|M810", "Fell|M810"};

struct Band {
    // Variants, because a bound may be a whole number, a fraction or the text "Max".
    compat::Variant from, to;
    int16_t fov, snap, resolution;
};

std::shared_ptr<compat::Dictionary> bandDictionary(const Band& b) {
    auto band = std::make_shared<compat::Dictionary>();
    band->Add("From", b.from);
    band->Add("To", b.to);
    band->Add("FOV", b.fov);
    band->Add("Snap", b.snap);
    band->Add("Resolution", b.resolution);
    return band;
}

// The built-in table of a machine key: the M810 bands for model M810, the others for the rest.
std::shared_ptr<compat::Dictionary> builtInTable(std::string_view key) {
    // The bar belongs to the test, so that only a complete model name after it matches.
    const bool m810 = key.ends_with("|M810");
    // A band starts 0.1 above the end of the one before: 0 to 16, 16.1 to 22, then 22.1 to "Max".
    const std::array<Band, 3> bands =
        m810 ? std::array<Band, 3>{Band{int16_t{0}, int16_t{1}, 650, 10, 512}, Band{1.1, int16_t{22}, 650, 10, 1024},
                                   Band{22.1, "Max", 800, 10, 1024}}
             : std::array<Band, 3>{Band{int16_t{0}, int16_t{16}, 400, 10, 1024},
                                   Band{16.1, int16_t{22}, 650, 10, 1024}, Band{22.1, "Max", 800, 10, 1024}};
    auto groups = std::make_shared<compat::Collection>();
    // The bands are added without a key, so their position alone tells them apart; the settings
    // writer counts on the open-ended band being third.
    for (const Band& b : bands) groups->Add(bandDictionary(b));
    auto table = std::make_shared<compat::Dictionary>();
    table->Add("FOV_Groups", groups);
    table->Add("UseAdd", int16_t{1});
    return table;
}

}  // namespace

void clsPlexora::getAppLevelFOVKeys(std::vector<std::string>& keys) const {
    compat::trap("clsPlexora:getAppLevelFOVKeys ", 566, [&] { keys.assign(kMachineKeys.begin(), kMachineKeys.end()); });
}

void clsPlexora::resetAppLevelFOVDefaults() {
    compat::trap("clsPlexora:resetAppLevelFOVDefaults ", 567, [&] {
        colDefaults(std::make_shared<compat::Collection>());
        // Each key gets a table built for it alone, so a change to one machine's table does not
        // show in another's.
        for (const char* key : kMachineKeys) colDefaults_->Add(builtInTable(key), key);
    });
}

void clsPlexora::repairAppLevelFOVDefaults() {
    compat::trap("clsPlexora:repairAppLevelFOVDefaults ", 568, [&] {
        // A copy of the pointer, not a reference: the setter on the next line replaces the field,
        // and the old tables must stay alive until they are carried over.
        const std::shared_ptr<compat::Collection> old = colDefaults_;
        colDefaults(std::make_shared<compat::Collection>());
        for (const char* key : kMachineKeys) {
            // A table held under a key outside the list is dropped here. Without an old collection
            // all the tables are the built-in ones.
            if (old && old->Exists(key))
                colDefaults_->Add(old->Item(key), key);
            else
                colDefaults_->Add(builtInTable(key), key);
        }
    });
}

std::string clsPlexora::getDefaultThresholdFile() const {
    return compat::trap("clsPlexora:getDefaultThresholdFile ", 569, [&] {
        const std::string& home = mdlMain::g_strHomeDir;
        const size_t slash = home.rfind('/');
        if (slash == std::string::npos) return std::string();
        // The last part of the home path is replaced: "/data/home" gives
        // "/data/thresholds/BRISK.thresholds". The + 1 keeps the slash.
        return home.substr(0, slash + 1) + "thresholds/BRISK.thresholds";
    });
}
