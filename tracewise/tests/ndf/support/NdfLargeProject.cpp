/*
 * Builds a large project in memory from a fixed list of part kinds, and holds file contents for
 * plain write runs. The kinds drive everything: addKinds makes a package and a land pattern for
 * each, addComponents places parts that refer to them by name and geometry number, and addSetup
 * adds slices and thresholds under the same family and subtype names. Nothing is random, so the
 * same componentCount gives the same project. A change to a name, a count or the order of the
 * kinds has to be followed through all three steps.
 */
#include "NdfLargeProject.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/mdlTestStatusVocabulary.h"
#include "compat/Variant.h"
#include "model/clsProject.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colAttributes.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlMainNewProject.h"

namespace NdfLargeProject {
namespace {

// One package with its matching land pattern. The family also selects the pin naming, the pad
// shape, the reference prefix and the subtype letter further down.
struct Kind {
    std::string package, landPattern, family;
    // Keys the land pattern on the board and is repeated in each component, so it must be unique
    // among the kinds; the bases 1000, 2000 and 3000 keep the three groups apart.
    int32_t geometry;
    int32_t rows, cols;  // pins on a grid (chips 1 by 2)
    double pitch;
    float padRotation;
};

// The order matters, since addComponents picks kinds by position: 0-19 are the BGAs, 20-59 the
// QFPs and 60-299 the chips. CHIP7 alone has its pads at 45 degrees.
std::vector<Kind> kinds() {
    std::vector<Kind> k;
    for (int i = 0; i < 20; ++i)
        k.push_back({"BGA256_" + std::to_string(i), "BGA_LP" + std::to_string(i), "ORB2", 1000 + i, 16, 16, 0.04, 0});
    for (int i = 0; i < 40; ++i)
        k.push_back(
            {"QFP100_" + std::to_string(i), "QFP_LP" + std::to_string(i), "GULLWING", 2000 + i, 4, 25, 0.02, 0});
    for (int i = 0; i < 240; ++i)
        k.push_back({"CHIP" + std::to_string(i), "CHIP_LP" + std::to_string(i), "CHIP", 3000 + i, 1, 2, 0.04,
                     i == 7 ? 45.0f : 0.0f});
    return k;
}

// ORB2 pins get a row letter and a column number, from A1 to P16 on the 16 by 16 grid; more than
// 26 rows would run past Z. Other pins count along the rows: on a QFP, row 1, column 0 is pin 26.
// Packages, pads and subtype pins all take their names from here, which is what makes them match.
std::string pinName(const Kind& k, int32_t r, int32_t c) {
    if (k.family == "ORB2") return std::string(1, static_cast<char>('A' + r)) + std::to_string(c + 1);
    return std::to_string(r * k.cols + c + 1);
}

// Makes one slice for each pair of height and algorithm list. The keywords count from SLICE1 again
// in every call, so they are unique within one collection only.
std::shared_ptr<colAlgSliceSlices> slices(
    std::initializer_list<std::pair<const char*, std::vector<const char*>>> list) {
    auto c = std::make_shared<colAlgSliceSlices>();
    int n = 0;
    for (const auto& [height, algs] : list) {
        auto names = std::make_shared<colAlgSliceAlgNames>();
        for (const char* a : algs) names->Add(a, a, "1", a);
        const std::string keyword = "SLICE" + std::to_string(++n);
        c->Add(height, keyword, names, keyword);
    }
    return c;
}

void addKinds(clsProject& p, clsBoard& board, const std::vector<Kind>& ks) {
    for (const Kind& k : ks) {
        auto pkg = p.colPackages()->Add(k.package, k.geometry, true, k.family, 0, 0, 0, "Library", "Imported", 0, 0,
                                        k.package);
        auto lp = board.colLandPatterns()->Add(k.geometry, k.landPattern, true, std::to_string(k.geometry));
        for (int32_t r = 0; r < k.rows; ++r)
            for (int32_t c = 0; c < k.cols; ++c) {
                const std::string name = pinName(k, r, c);
                // Rows run downwards from pin 1 at the origin: on a BGA, B3 (r 1, c 2) lies at
                // 0.08, -0.04. The pin and its pad share these values, so the two grids coincide.
                const double x = c * k.pitch, y = -r * k.pitch;
                pkg->colPins()->Add(name, r * k.cols + c + 1, k.family == "ORB2" ? "Circle" : "Rectangle", k.pitch / 2,
                                    k.pitch / 4, 0, x, y, 0, k.padRotation, k.pitch, k.family, "", true, x, y,
                                    "Rectangle", k.pitch / 2, k.pitch / 4, 0, 0, name);
                lp->colPads()->Add(name, 0, k.padRotation, static_cast<float>(x), static_cast<float>(y),
                                   k.family == "ORB2" ? "Circle" : "Rectangle", static_cast<float>(k.pitch / 2),
                                   static_cast<float>(k.pitch / 4), 0, name);
            }
        if (k.family == "ORB2") {
            // The first and the last ball, A1 and P16, get different field-of-view settings, so
            // the pins of a BGA are not all alike.
            pkg->colPins()->Item(1)->blnFOVException = true;
            pkg->colPins()->Item(pkg->colPins()->Count())->intFOV = 400;
        }
    }
}

// Places ten of each BGA and QFP kind, then fills up with chips. `n` runs on through all kinds and
// gives the reference, the position, the rotation and the test status, so references stay unique:
// U1 to U200, IC201 to IC600, then C601 onwards.
void addComponents(clsBoard& board, const std::vector<Kind>& ks) {
    auto& comps = *board.colComponents();
    int32_t n = 0;
    const auto place = [&](const Kind& k, int32_t index, int32_t kindNumber) {
        ++n;
        const std::string ref = (k.family == "ORB2" ? "U" : k.family == "GULLWING" ? "IC" : "C") + std::to_string(n);
        // A chip kind's components take turns on the two sides.
        const bool bottom = k.family == "CHIP" && index % 2 == 1;
        // Sixty places to a row: component 61 lands in column 1 of row 1, at 0.35, 0.28, turned by
        // 90 degrees.
        auto c = comps.Add(ref, k.geometry, n, k.landPattern, 0.1f + 0.25f * static_cast<float>(n % 60),
                           0.1f + 0.18f * static_cast<float>(n / 60), static_cast<float>((n % 4) * 90),
                           bottom ? "B" : "T", true, ref);
        c->strPackageName = k.package;
        c->strFamily = k.family;
        c->colAttributes()->Add("k7r_test_status", n % 7 == 0 ? "Sampled" : "Tested", "k7r_test_status");
        auto& pins = *c->colSubtypePins();
        for (int32_t r = 0; r < k.rows; ++r)
            for (int32_t col = 0; col < k.cols; ++col) {
                const int32_t number = r * k.cols + col + 1;
                const std::string name = pinName(k, r, col);
                std::string family = k.family, subtype;
                if (k.family == "ORB2") subtype = "B" + std::to_string(kindNumber % 10);
                // Every fourth QFP of a kind has two subtypes. For kind 23 and index 4, pins 1-50
                // get Q3 and pins 51-100 get Q8; with index 5 all 100 get Q3.
                if (k.family == "GULLWING")
                    subtype = "Q" + std::to_string((kindNumber + (index % 4 == 0 && number > 50 ? 5 : 0)) % 10);
                if (k.family == "CHIP") subtype = "C" + std::to_string(kindNumber % 20);
                if (k.family == "CHIP" && number == 2 && n % 50 == 0) {
                    // Must come before the family is overwritten, as the new subtype is formed
                    // from the pin's real family and subtype. C650 is the first part this applies
                    // to.
                    subtype = mdlTestStatus::notInspectedSubtype(mdlTestStatus::TestStatus::NoTest, family, subtype,
                                                                 ref, name);
                    family = "No Test";
                }
                auto pin = pins.Add(name, number, family, subtype, -1, 0, 0, 0, bottom ? "B" : "T", name);
                pin->blnTop = !bottom;
                pin->blnBottom = bottom;
            }
    };
    for (size_t i = 0; i < 60; ++i)
        for (int32_t j = 0; j < 10; ++j) place(ks[i], j, static_cast<int32_t>(i));
    // Goes round the 240 chip kinds until componentCount is reached; the round number is the
    // index, so whole rounds alternate between top and bottom. j = 247 gives kind 67 in round 1,
    // on the bottom. With a componentCount of 600 or less no chip is placed.
    for (int32_t j = 0; n < componentCount; ++j) place(ks[60 + static_cast<size_t>(j) % 240], j / 240, j % 240);
}

// Adds what refers to the parts by name: zones, fiducials, board instances, alignment groups,
// slice families, field-of-view rules and thresholds. U1, A1, B-1 and PF1 in the alignment points
// must stay names that exist in this project.
void addSetup(clsProject& p, clsBoard& board, clsPanel& panel) {
    auto zones = board.colInspectionFamilies()
                     ->Add("ORB2", "ORB2")
                     ->colInspectionPackages()
                     ->Add("ZBALL", 0, 0, "Circle", 0, 0, 0.02, 0, "ZBALL");
    for (int i = 1; i <= 20; ++i)
        zones->colInspectionZones()->Add("Z" + std::to_string(i), 0, i % 2 ? "Top" : "Bottom", i * 0.5, 1, 0, "B0", 1,
                                         1, "Z" + std::to_string(i));
    board.colFiducials()->Add("FID1", 0, 0.1f, 0.1f, 0, 0, 0.04, "FID1");

    panel.colFiducials()->Add("PF1", 0, 0.2f, 0.2f, 0, 0, 0.04, "PF1");
    panel.colBoardInstances()->Add("B-1", 1, 1, 0.5f, 0.5f, 0, 0, "B-1");
    panel.colBoardInstances()->Add("B-2", 2, 1, 19.5f, 15.5f, 180, 0, "B-2");
    auto pts = std::make_shared<colAlignmentPoints>();
    pts->Add("1", 1, 0, 0.7, 0.7, "A1", "U1", 0.04, 0.69, 0.71, 0.71, 0.69, 0, false, 1, "B-1", 0, "");
    panel.colAlignmentGroups()->Add(pts, 0.7, 0.7, 200, 0, 100, "");
    auto fid = std::make_shared<colAlignmentPoints>();
    fid->Add("", 100, 0, 0.2, 0.2, "", "PF1", 0.05, 0.18, 0.22, 0.22, 0.18, 0, true, 0, "", 0, "");
    panel.colAlignmentGroups()->Add(fid, 0.2, 0.2, 200, 0, 100, "");

    auto& families = *panel.colAlgSliceFamilies();
    for (const char* f : {"ORB2", "GULLWING", "CHIP"}) {
        // ORB2's tests read SPC's measurements of every slice.
        const bool orb2 = std::string(f) == "ORB2";
        // Puts SPC second: LOCATOR, SHORT, OPEN becomes LOCATOR, SPC, SHORT, OPEN. The list must
        // not be empty, because the insert position is one past its first element.
        const auto measured = [&](std::vector<const char*> algorithms) {
            if (orb2) algorithms.insert(algorithms.begin() + 1, "SPC");
            return algorithms;
        };
        auto subtypes = std::make_shared<colAlgSliceSubtypes>();
        subtypes->Add("ALL", "ALL", 0, false, false,
                      slices({{"Top+0", measured({"LOCATOR", "SHORT", "OPEN"})},
                              {"Top+10", measured({"VOIDING", "MISSING"})},
                              {"Bottom-5", measured({"EXCESS"})}}),
                      "ALL");
        // These counts and the letters below mirror the modulus and prefix in addComponents
        // (B0-B9, Q0-Q9, C0-C19); a subtype used there but not made here would have no entry of
        // its own.
        const int count = std::string(f) == "CHIP" ? 20 : 10;
        const char letter = f[0] == 'O' ? 'B' : f[0] == 'G' ? 'Q' : 'C';
        for (int i = 0; i < count; ++i) {
            const std::string name = std::string(1, letter) + std::to_string(i);
            // Even subtypes carry two slices of their own, odd ones an empty collection. The two
            // flags follow 3 and 5, so they occur singly, together (0 and 15) and not at all.
            subtypes->Add(name, name, 0, i % 3 == 0, i % 5 == 0,
                          i % 2 ? std::make_shared<colAlgSliceSlices>()
                                : slices({{"Top+0", measured({"LOCATOR"})}, {"Barrel+50", measured({"OPEN"})}}),
                          name);
        }
        families.Add(f, f, 5, subtypes, f);
    }

    auto rules = std::make_shared<compat::Dictionary>();
    auto groups = std::make_shared<compat::Collection>();
    for (auto [from, fov] :
         {std::pair{compat::Variant("Min"), 200}, {compat::Variant(0.016), 300}, {compat::Variant(0.03), 400}}) {
        auto g = std::make_shared<compat::Dictionary>();
        g->Add("From", from);
        g->Add("To", "Max");
        g->Add("FOV", int16_t(fov));
        g->Add("Resolution", int16_t(512));
        g->Add("Snap", int16_t(2));
        groups->Add(compat::Variant(g));
    }
    rules->Add("FOV_Groups", compat::Variant(groups));
    rules->Add("UseAdd", int16_t(1));
    p.colFOVRules()->Add(compat::Variant(rules), "FOVRULES");

    for (const char* f : {"ORB2", "GULLWING", "CHIP"}) {
        auto algs = p.colThresholdsInitial()->Add(f, f)->colThreshInitialAlgs();
        for (const char* a : {"LOCATOR", "SHORT", "OPEN", "VOIDING", "MISSING"}) algs->Add(a, a);
        for (const auto& alg : *algs)
            for (int t = 1; t <= 4; ++t)
                alg->colThresholds()->Add("T" + std::to_string(t), std::to_string(t * 10),
                                          "threshold " + std::to_string(t), "initial", "T" + std::to_string(t));
    }
    auto tuned = p.colThresholdsTuned()->Add("ORB2", "ORB2");
    // B0, B2, B4, B6 and B8 share the tuned subtype B0_T, while the odd ones map to an empty name.
    // The list and the threshold below use the same key B0_T; its T1 is 12 where the initial one
    // is 10.
    for (int i = 0; i < 10; ++i) tuned->dictSubtypeMap()->Add("B" + std::to_string(i), i % 2 ? "" : "B0_T");
    tuned->dictSubtypeList()->Add("B0_T", 1);
    tuned->colThreshAlgs()
        ->Add("OPEN", "OPEN")
        ->colThreshSubtypes()
        ->Add("B0_T", 0, "B0_T")
        ->colThresholds()
        ->Add("T1", "12", "tuned", "tuned", "T1");
}

}  // namespace

std::shared_ptr<clsProject> makeLargeProject() {
    mdlMain::ProjectValues v;
    v.strName = "Large";
    v.strMachineSeries = "Tarn";
    v.strModel = "M840";
    v.strSolderThicknessTable = "Backwards Compatible";
    v.dblPanelThickness = 0.062;
    // Has to equal the geometry number the panel is added with below, so that the current panel is
    // the one built here.
    v.intCurrentPanelGeometryNumber = 100;
    auto p = mdlMain::newProjectFromValues(v);
    const std::vector<Kind> ks = kinds();
    auto board = p->colBoards()->Add(1, 0, "LARGE", 1, 1, 15, 12, "1");
    auto panel = p->colPanels()->Add(100, 0, "Large Panel", 1, 8, 20, 16, "100");
    addKinds(*p, *board, ks);
    addComponents(*board, ks);
    addSetup(*p, *board, *panel);
    return p;
}

const char* const kIdentifierRules =
    ".x:c:c \"+\" \"_\"\r\n"
    ".x:g:g \"-\" \"_\"\r\n"
    ".v:c 16 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" REF\r\n"
    ".v:g 16 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" LP\r\n"
    ".v:i 16 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\" PKG\r\n"
    ".v:e 8 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\" PIN\r\n";

// Only forms the path and creates nothing. The process id keeps parallel runs apart, but two calls
// with one name in the same process give the same folder. An empty TW_BENCH_DIR counts as unset.
std::filesystem::path benchmarkRoot(const std::string& name) {
    const char* dir = std::getenv("TW_BENCH_DIR");
    const std::filesystem::path base = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    return base / (name + "-" + std::to_string(::getpid()));
}

// Reads every file into memory up front, so that write() spends its time on writing alone. The
// running number keeps files of the same name from different folders apart: a second C.DAT becomes
// 2_C.DAT.
PlainFiles::PlainFiles(const std::vector<std::filesystem::path>& written, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const std::filesystem::path& f : written) {
        std::ifstream in(f, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The size has to be taken before the next line moves the contents away.
        bytes_ += static_cast<int64_t>(bytes.size());
        files_.emplace_back(folder / (std::to_string(++n) + "_" + f.filename().string()), std::move(bytes));
    }
}

// Truncates on opening, so it can be repeated and leaves the same files each time.
void PlainFiles::write() const {
    for (const auto& [path, bytes] : files_) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace NdfLargeProject
