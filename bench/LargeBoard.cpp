#include "LargeBoard.h"

#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/clsBoard.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlMainNewProject.h"

namespace LargeBoard {
namespace {

std::vector<std::string> gridNames(int rows, int cols) {
    static const char* letters = "ABCDEFGHJKLMNPRT";
    std::vector<std::string> v;
    for (int r = 0; r < rows; ++r)
        for (int c = 1; c <= cols; ++c) v.push_back(std::string(1, letters[r]).append(std::to_string(c)));
    return v;
}

std::vector<std::string> numberNames(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(std::to_string(i));
    return v;
}

double pinX(const Kind& k, size_t i) { return static_cast<double>(i % 16) * k.pitch; }
double pinY(const Kind& k, size_t i) { return static_cast<double>(i / 16) * k.pitch; }

}  // namespace

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> k{
        {"BGA256", "ORB2", "BGA256_LP", 10, 1.0, gridNames(16, 16)},
        {"QFP100", "Gullwing", "QFP100_LP", 11, 0.5, numberNames(100)},
        {"R0402", "Res", "CHIP0402", 12, 1.0, numberNames(2)},
        {"C0402", "Cap", "CHIP0402C", 13, 1.0, numberNames(2)},
    };
    return k;
}

std::vector<Part> parts() {
    const auto& k = kinds();
    std::vector<Part> v;
    v.reserve(componentCount);
    auto place = [&](const std::string& prefix, const Kind* kind, int count) {
        for (int i = 1; i <= count; ++i) {
            const auto n = static_cast<float>(v.size());
            v.push_back({std::string(prefix).append(std::to_string(i)), kind, 5.0f * static_cast<float>(static_cast<int>(n) % 100),
                         5.0f * static_cast<float>(static_cast<int>(n) / 100)});
        }
    };
    place("U", &k[0], 200);
    place("IC", &k[1], 400);
    place("R", &k[2], 2200);
    place("C", &k[3], 2200);
    return v;
}

std::shared_ptr<clsProject> makeLargeProject() {
    mdlMain::ProjectValues values;
    values.strName = "LARGE";
    values.strMachineSeries = "Tarn";
    values.strModel = "M840";
    auto project = mdlMain::newProjectFromValues(values);
    auto board = project->colBoards()->Add(1, 1, "LARGE", 1, 1, 500, 250, "1");

    for (const auto& k : kinds()) {
        auto package = project->colPackages()->Add(k.package, k.geometry + 100, true, k.family, 0, 0, 0, "", "New Package",
                                                   0, 0, k.package);
        auto landPattern = board->colLandPatterns()->Add(k.geometry, k.landPattern, true, std::to_string(k.geometry));
        for (size_t i = 0; i < k.pins.size(); ++i) {
            const auto number = static_cast<int32_t>(i + 1);
            package->colPins()->Add(k.pins[i], number, "Round", 0.3, 0.3, 0, pinX(k, i), pinY(k, i), 0, 0, k.pitch,
                                    k.family, "", true, pinX(k, i), pinY(k, i), "Round", 0.4, 0.4, 650, 2, k.pins[i]);
            auto pad = landPattern->colPads()->Add(k.pins[i], 100, 0, static_cast<float>(pinX(k, i)),
                                                   static_cast<float>(pinY(k, i)), "Round", 0.4f, 0.4f, 0, k.pins[i]);
            pad->lngNumber = number;
            pad->colAttributes()->Add("PINNR", std::to_string(number), "PINNR");
        }
    }

    auto& components = *board->colComponents();
    for (const auto& part : parts()) {
        const Kind& k = *part.kind;
        auto c = components.Add(part.referenceName, k.geometry, 0, k.landPattern, part.x, part.y, 0, "T", true,
                                part.referenceName);
        c->strPackageName = k.package;
        c->strFamily = k.family;
        c->colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
        auto& pins = *c->colSubtypePins();
        for (size_t i = 0; i < k.pins.size(); ++i)
            pins.Add(k.pins[i], static_cast<int32_t>(i + 1), k.family, "Default", -1, -1, part.x + pinX(k, i),
                     part.y + pinY(k, i), "T", k.pins[i]);
    }
    return project;
}

const std::vector<std::string>& spreadFamilies() {
    static const std::vector<std::string> names = {"ORB2", "Gullwing", "Res", "Cap", "Sot", "Chip", "PTH", "Connector"};
    return names;
}

void spreadSubtypes(clsProject& project) {
    const auto board = project.colBoards()->Item("1");
    const std::vector<std::string>& names = spreadFamilies();
    int c = 0;
    for (const auto& component : *board->colComponents()) {
        int i = 0;
        for (const auto& pin : *component->colSubtypePins()) {
            const int pair = (c * 7 + i++) % spreadPairCount;
            pin->strFamily = names[static_cast<size_t>(pair % spreadFamilyCount)];
            pin->strSubtype = "Sub" + std::to_string(pair / spreadFamilyCount);
        }
        ++c;
    }
    auto& families = *board->colInspectionFamilies();
    for (int z = 0; z < spreadZoneCount; ++z) {
        const std::string& family = names[static_cast<size_t>(z % spreadFamilyCount)];
        auto f = families.Exists(family) ? families.Item(family) : families.Add(family, family);
        auto& packages = *f->colInspectionPackages();
        auto p = packages.Exists("IZ") ? packages.Item("IZ") : packages.Add("IZ", 1, 0, "Rectangle", 1, 1, 0, 0, "IZ");
        const std::string name = "IZ_" + std::to_string(z);
        const std::string subtype = z % 2 ? "sub" + std::to_string(z % 250) : "Zone" + std::to_string(z / 2 % 30);
        p->colInspectionZones()->Add(name, 0, "Top", 0, 0, 0, subtype, 1, 1, name);
    }
}

}  // namespace LargeBoard
