// The whole road back: the demo project exported, converted to TempNDF.VX, a
// new project built from it and the program read into it; what the files
// carry comes back, compared per record kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LifecycleTestSupport.h"
#include "fixtures/ModelDump.h"
#include "NdfFileUnits.h"
#include "NdfFixture.h"
#include "NdfImportRoundTrip.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsExclusionZone.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "TestSupport.h"
#include "app/FileUtilk7r.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoardThicknessPin.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colAttributes.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/clsExlusionPin.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colSubtypePins.h"
#include "compat/Text.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPanels.h"
#include "ndf/RecordingNdfFeedback.h"
#include "project/mdlNDFLoadConvert.h"
#include "project/mdlNDFLoadImport.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "lifecycle/mdlSaveLoadDefaults.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteFootprints.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfText.h"
#include "compat/TextFile.h"
#include "ndfcheck/mdlCheckSum.h"
#include "ndfcheck/NdfOutputFile.h"
#include "compat/Numbers.h"
#include "compat/Variant.h"
#include "model/clsSubtype.h"
#include "model/clsSubtypeNameNumber.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshInitial.h"
#include "model/clsThreshInitialAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "shell/main/mdiPlexora.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

namespace fs = std::filesystem;

struct Placed {
    std::string board;
    double x = 0, y = 0;
    long rotation = 0;
    bool bottom = false;
    std::string family{}, pins{};  // upper-cased family; pin names
};

// Components by name (upper-cased) and board instances in order, lengths in mils.
struct Facts {
    std::map<std::string, Placed> components;
    std::vector<Placed> instances;
};

Facts factsOf(const clsProject& p, double toMils) {
    Facts f;
    for (const auto& b : *p.colBoards()) {
        const std::string& board = b->strName;
        for (const auto& c : *b->colComponents()) {
            std::set<std::string> names;  // pins.ndf's renames move a pin to the end
            for (const auto& pin : *c->colSubtypePins()) names.insert(pin->strName);
            std::string pins;
            for (const std::string& n : names) pins += " " + n;
            f.components[compat::upperCase(c->strReferenceName)] = {board,
                                                                    c->sglX * toMils,
                                                                    c->sglY * toMils,
                                                                    std::lround(c->sglRotation) % 360,
                                                                    c->strSurface == "B",
                                                                    compat::upperCase(c->strFamily),
                                                                    pins};
        }
    }
    for (const auto& i : *p.colPanels()->Item(1)->colBoardInstances())
        f.instances.push_back({"", i->sglX * toMils, i->sglY * toMils, std::lround(i->sglRotation) % 360,
                               i->intMirror == 1 || i->intMirror == 3});
    return f;
}

// Lines of "name=value", lengths in mils to three decimals (within 0.0005 after rounding).
struct Lines {
    std::string text;
    double toMils = 1;
    Lines& add(std::string_view name, const std::string& value) {
        text.append(name).append("=").append(value).append(" ");
        return *this;
    }
    Lines& mils(std::string_view name, double value) {
        char buf[48];
        const double v = value * toMils;
        std::snprintf(buf, sizeof buf, "%.3f", std::fabs(v) < 0.0005 ? 0.0 : v);
        return add(name, buf);
    }
    Lines& number(std::string_view name, double value) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%g", value);
        return add(name, buf);
    }
    Lines& end() {
        text += "\n";
        return *this;
    }
};

std::string upper(std::string s) { return compat::upperCase(s); }

using Kinds = std::map<std::string, std::map<std::string, std::string>>;  // kind -> key -> line

std::string flag(bool b) { return b ? "1" : "0"; }

// The demo's split components: the portion holding each pin.
std::string portionOf(const std::string& component, const std::string& pin) {
    if (component == "U2") return std::stoi(pin) <= 4 ? "U2_1" : "U2_2";
    if (component == "R9") return "R9_" + pin;
    return component;
}

// The original's names as the files carry them: the demo's identifier rules write pin A1 as "A01".
std::string filePinName(const std::string& pin) { return pin == "A1" ? "A01" : pin; }

// What the files carry, per record kind and key, of a project whose lengths are `toMils` mils.
// For the `original`, its names and values are taken as the export writes them: split components
// as their portions, pins by their file names, the SM flag by the family, pad shapes Round or
// Rectangle with the sizes of a turned pad swapped and a drill of 0 written as 1 mil.
// A chip's alignment pad stands for all its pins, by the single-pin flag of `singlePins`' packages.
Kinds recordKinds(const clsProject& p, double toMils, bool original, const clsProject& singlePins) {
    Kinds k;
    const auto line = [&] {
        Lines l;
        l.toMils = toMils;
        return l;
    };
    std::string description = p.strDescription;
    for (char& c : description)
        if (c == '\r' || c == '\n') c = ' ';
    mdlNDFLoad::normalizeWhitespace(description, false);  // the file's one line
    k["project"][""] = line().add("name", upper(p.strName)).add("series", p.strMachineSeries)
        .add("model", p.strModel).add("solder", upper(p.strSolderThicknessTable))
        .number("trailing", p.intTrailingEdgeDetection).number("middleRail", p.intMiddleRailOption)
        .number("analyzer", p.intDefectAnalyzer).number("heedscan", p.intHeedscanOn)
        .number("mapViews", p.intSurfaceMapAlignmentViews).number("speed", p.intStageSpeed)
        .add("description", description).add("programmer", p.strProgrammerName).add("customer", p.strCustomer)
        .add("contact", p.strCustomerContact).add("phone", p.strCustomerPhone).add("sampling", flag(p.blnSampling))
        .number("percent", p.intSamplingPercentage).add("illegal", flag(p.blnAcceptIllegalIdentifiers))
        .add("divided", flag(p.blnContainsDividedBoard)).text;
    const clsPanel& panel = *p.colPanels()->Item(1);
    k["panel"][""] = line().mils("x", panel.dblXExtent).mils("y", panel.dblYExtent)
                         .add("dual", flag(panel.blnNDFDualPanel)).text;
    int n = 0;
    for (const auto& i : *panel.colBoardInstances())
        k["board instances"][std::to_string(++n)] =
            line().mils("x", i->sglX).mils("y", i->sglY).number("rotation", std::lround(i->sglRotation) % 360)
                .add("bottom", flag(i->intMirror == 1 || i->intMirror == 3)).add("pip", i->strPipSensor)
                .add("tested", flag(i->blnTested)).text;
    for (const auto& b : *p.colBoards()) {
        k["boards"][b->strName] = line().mils("x", b->dblXExtent).mils("y", b->dblYExtent).text;
        for (const auto& c : *b->colComponents()) {
            const std::string ref = upper(c->strReferenceName);
            std::set<std::string> names;  // the component, or its portions
            for (const auto& pin : *c->colSubtypePins())
                names.insert(original ? portionOf(ref, pin->strName) : ref);
            if (names.empty()) names.insert(ref);
            const auto& a = *c->colAttributes();
            const bool split = names.size() > 1 || *names.begin() != ref;
            const bool smd = original ? !mdlNDFWrite::isThroughHoleFamily(c->strFamily) : c->blnSMD;
            for (const std::string& portion : names) {
                const std::string name = b->strName + " " + portion;
                Lines l = line();
                l.mils("x", c->sglX).mils("y", c->sglY).add("surface", c->strSurface)
                    .add("family", upper(c->strFamily)).add("smd", flag(smd));
                // TP1's pad is turned 45 degrees against its land pattern: the files carry that remainder.
                if (ref != "TP1") l.number("rotation", std::lround(c->sglRotation) % 360);
                // A portion holding only No Test pins is not tested.
                std::string status = a.Exists("k7r_test_status") ? a.Item("k7r_test_status")->strValue() : "-";
                if (original && split) {
                    bool tested = false;
                    for (const auto& pin : *c->colSubtypePins())
                        tested = tested || (portionOf(ref, pin->strName) == portion && pin->strFamily != "No Test");
                    if (!tested) status = "No Test";
                }
                l.add("status", status);
                k["components"][name] = l.text;
                k["camera"][name] = line().add("board", flag(c->blnUseBoardCamera))
                                        .add("allPins", flag(c->blnThisCameraForAllPins))
                                        .number("contrast", c->intContrast).number("integrations", c->intIntegrations)
                                        .text;
            }
            for (const auto& s : *c->colSubtypePins()) {
                const std::string portion = original ? portionOf(ref, s->strName) : ref;
                const std::string pin = original ? filePinName(s->strName) : s->strName;
                // A No Test pin's subtype is "family|subtype|reference|pin", the reference the file's component.
                std::string subtype = s->strSubtype;
                if (original && upper(s->strFamily) == "NO TEST" && upper(subtype).starts_with("NO TEST")) {
                    subtype = subtype.substr(7);
                    const size_t a = subtype.find('|', subtype.find('|') + 1), b = subtype.find('|', a + 1);
                    subtype = subtype.substr(0, a + 1) + portion + subtype.substr(b);
                }
                Lines l = line();
                l.number("number", s->lngNumber).add("family", upper(s->strFamily)).add("subtype", upper(subtype))
                    .add("surface", s->strSurface).add("top", flag(s->blnTop)).add("bottom", flag(s->blnBottom));
                k["subtype pins"][b->strName + " " + portion + " " + upper(pin)] = l.text;
                // camera.ndf carries a pin's own settings only.
                if (s->intContrast != -1)
                    k["pin camera"][b->strName + " " + portion + " " + upper(pin)] =
                        line().number("contrast", s->intContrast).number("integrations", s->intIntegrations).text;
            }
        }
        for (const auto& c : *b->colComponents()) {
            const auto lp = b->getLandPattern(c->strLandPatternName);
            const std::string ref = upper(c->strReferenceName);
            for (const auto& pad : *lp->colPads()) {
                const bool drilled = mdlNDFWrite::isThroughHoleFamily(c->strFamily);
                std::string shape = pad->strShape;
                if (original) shape = shape == "Circle" || shape == "Round" ? "Round" : "Rectangle";
                const double drill = original && drilled && pad->sglDrillSize == 0 ? 1 / toMils : pad->sglDrillSize;
                const std::string portion = original ? portionOf(ref, pad->strName) : ref;
                const std::string name = original ? filePinName(pad->strName) : pad->strName;
                // The pad's number is its pin's (pins.ndf, "PINNR" of the conversion).
                int32_t number = pad->lngNumber;
                if (original)
                    number = c->colSubtypePins()->Exists(pad->strName) ? c->colSubtypePins()->Item(pad->strName)->lngNumber
                                                                       : -1;
                k["pads"][b->strName + " " + portion + " " + upper(name)] =
                    line().number("number", number).mils("x", pad->sglXLocation).mils("y", pad->sglYLocation).add("shape", shape)
                        .mils("dx", pad->sglXSize).mils("dy", pad->sglYSize).mils("drill", drill).text;
            }
        }
        for (const auto& z : *b->colExclusionZones()) {
            if (z->strSurface != "T" && z->strSurface != "B") continue;  // exclzone.ndf holds the two sides only
            Lines l = line();
            l.add("surface", z->strSurface);
            for (const auto& pin : *z->colExclusionPins())
                l.add("pin", upper(original ? filePinName(pin->strPin) : pin->strPin));
            // The original's zone on the portion of its component holding its pins.
            const std::string ref = upper(z->strReferenceName);
            const auto& pins = *z->colExclusionPins();
            const std::string component = original && pins.Count() > 0 ? portionOf(ref, pins.Item(1)->strPin) : ref;
            k["exclusion zones"][b->strName + " " + component + " " + z->strZone] = l.text;
        }
        // What .Alignment_Pads: and .THICKNESS_PADS: carry; the positions are the reader's. A group
        // names a single-pin package's component as a whole ("*": the reader takes all its pins).
        std::set<std::string> groups;
        for (const auto& group : *b->colAlignmentGroups()) {
            std::set<std::string> points;
            for (const auto& a : *group->colAlignmentPoints()) {
                const auto& c = b->colComponents()->Item(a->strComponent);
                const auto& packages = *singlePins.colPackages();
                const auto& pk = packages.Exists(c->strPackageName) ? packages.Item(c->strPackageName) : nullptr;
                const bool whole = pk && pk->blnSinglePin;
                points.insert((original ? portionOf(upper(a->strComponent), a->strPin) : upper(a->strComponent)) + "=" +
                              (whole ? "*" : upper(original ? filePinName(a->strPin) : a->strPin)));
            }
            std::string text;
            for (const std::string& point : points) text += point + " ";
            groups.insert(text);
        }
        std::string alignment;
        for (const std::string& g : groups) alignment += "[" + g + "]";
        k["board alignment"][b->strName] = alignment;
        if (const auto& t = b->clsBoardThicknessPoints()) {
            std::string technique = upper(t->strTechnique);  // blanks are written as "_"
            for (char& ch : technique)
                if (ch == ' ') ch = '_';
            k["thickness groups"][b->strName] = line().number("fov", t->intFOV).add("technique", technique).text;
            for (const auto& group : *t->colBoardThicknessGroups()) {
                Lines l = line();
                l.mils("pitch", group->dblPitch).number("deltaZ", group->dblDeltaZ)
                    .number("camera", group->intCameraSettings);
                std::string component = upper(group->strComponent);
                for (const auto& pin : *group->colBoardThicknessPins()) {
                    if (original) component = portionOf(upper(pin->strComponent), pin->strPin);
                    l.add(original ? component : upper(pin->strComponent), upper(pin->strPin));
                }
                k["thickness groups"][b->strName + " " + component] = l.text;
            }
        }
        ModelDump maps;
        k["surface maps"][b->strName] = maps.lengths(toMils, 3).surfaceMaps(*b).text;
    }
    // The original's package pins carry no family or field of view: package.ndf writes its own.
    // Pitch and orientation are the export's own, from the pads.
    for (const auto& pk : *p.colPackages())
        for (const auto& pin : *pk->colPins()) {
            std::vector<std::string> names = {upper(pk->strName)};
            if (original) {
                // The identifier rules write CONN.4 as PKG1; a split package as its portions.
                if (names[0] == "CONN.4") names = {"PKG1"};
                if (names[0] == "RES0805") names = {"R0805_" + pin->strName};
                if (names[0] == "SO8") names.push_back(std::stoi(pin->strName) <= 4 ? "SO8_1" : "SO8_2");
            }
            for (const std::string& name : names)
                k["packages"][name + " " + upper(original ? filePinName(pin->strName) : pin->strName)] =
                    line().number("number", pin->lngNumber).mils("x", pin->dblXLocation)
                        .mils("y", pin->dblYLocation).text;
        }
    // Subtypes without a number (-1) are written as "-1" and come back so named.
    for (const auto& f : *p.colSubtypeNameNumbers())
        for (const auto& st : *f->colSubtypes())
            if (st->intSubtypeNumber >= 0)
                k["subtype numbers"][upper(f->strFamilyName) + " " + upper(st->strSubtypeName)] =
                    std::to_string(st->intSubtypeNumber);
    // THRSHLDS.NDF: initial values by family, algorithm and name; tuned ones by subtype name.
    for (const auto& f : *p.colThresholdsInitial())
        for (const auto& a : *f->colThreshInitialAlgs())
            for (const auto& t : *a->colThresholds())
                k["threshold trees"]["initial " + upper(f->strFamilyName) + "_" + upper(a->strAlgName) + " " +
                                     upper(t->strThreshName)] =
                    line().add("value", t->strThreshValue).add("status", upper(t->strTunedVal)).text;
    for (const auto& f : *p.colThresholdsTuned())
        for (const auto& a : *f->colThreshAlgs())
            for (const auto& st : *a->colThreshSubtypes())
                for (const auto& t : *st->colThresholds()) {
                    if (upper(t->strTunedVal) == "NOT TUNED") continue;  // the initial values written per subtype
                    std::string subtype = st->strSubName;  // the file names the subtype the map gives the key
                    if (original && f->dictSubtypeMap())
                        for (const auto& [name, key] : *f->dictSubtypeMap())
                            if (key == st->strSubName) subtype = name;
                    k["threshold trees"]["tuned " + upper(f->strFamilyName) + "_" + upper(a->strAlgName) + " " +
                                         upper(subtype) + " " + upper(t->strThreshName)] =
                        line().add("value", t->strThreshValue).add("comment", upper(t->strThreshComment))
                            .add("status", upper(t->strTunedVal)).text;
                }
    // fov_data.ndf: the groups in use by their lower bounds in mils, with FOV, snap and resolution.
    if (p.colFOVRules() && p.colFOVRules()->Count() > 0) {
        const auto rules = p.colFOVRules()->Item(1).toDictionary();
        k["fov rules"]["UseAdd"] = rules->Item("UseAdd").toString();
        const auto groups = rules->Item("FOV_Groups").toCollection();
        int used = 0;
        for (int32_t i = 1; i <= groups->Count(); ++i) {
            const auto g = groups->Item(i).toDictionary();
            const std::string from = g->Item("From").toString();
            if (from == "--") continue;
            double fromMils = 0;
            compat::tryParseEnglishNumber(from, fromMils);
            k["fov rules"][std::to_string(++used)] =
                line().mils("from", from == "Min" ? 0 : fromMils).add("fov", g->Item("FOV").toString())
                    .add("snap", g->Item("Snap").toString()).add("resolution", g->Item("Resolution").toString()).text;
        }
    }
    std::string xouts;
    if (p.dictXout())
        for (const auto& [key, v] : *p.dictXout()) xouts += key + "=" + v + "\n";
    k["x-outs"][""] = xouts;
    return k;
}

// The test flags of panel.ndf's board records, in order.
std::vector<std::string> instanceTestFlags(const fs::path& program) {
    std::vector<std::string> flags;
    for (const std::string& line : mdlNDFLoad::readNormalizedLines(program / "panel.ndf", true))
        if (line.starts_with("@")) {
            std::istringstream fields(line);
            std::string name, side, flag;
            fields >> name >> side >> flag;
            flags.push_back(flag);
        }
    return flags;
}

// The second instance FALSE in panel.ndf comes back so.
TEST(NdfRoundTrip, BoardsComponentsAndInstancesComeBack) {
    LifecycleSandbox sandbox;
    const fs::path program = sandbox.ndfRoot() / "DEMO";
    Facts before;
    std::shared_ptr<clsProject> original;
    {
        NdfFixture fx;
        fx.buildExportDemo();
        fx.project().colPanels()->Item(1)->colBoardInstances()->Item(2)->blnTested = false;
        std::string folder = mdlMain::g_strNdfRoot;
        ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
        before = factsOf(fx.project(), 1000);
        original = gProject;
        fs::create_directories(program);
        fs::copy(folder, program, fs::copy_options::recursive);
    }
    const std::vector<std::string> flags = {"TRUE", "FALSE", "TRUE"};
    ASSERT_EQ(instanceTestFlags(program), flags);
    writeFamilyNames();
    ASSERT_NE(importProgram(sandbox, program), nullptr);

    const clsProject& p = *gProject;
    const double toMils = vxeditor::instance().document().unit == 0 ? 1000 : 1;
    const Facts after = factsOf(p, toMils);
    // Not compared: the slice tree, whose algslice.ndf does not give back the original's tree (the
    // subtypes ALL, the FIDUCIAL family, slice names and values), and the surface maps, whose loader
    // is not built yet.
    const Kinds was = recordKinds(*original, 1000, true, p), is = recordKinds(p, toMils, false, p);
    // Inspection zones come back as the files' components.
    std::set<std::string> zones, zonePackages;
    for (const auto& b : *original->colBoards())
        for (const auto& f : *b->colInspectionFamilies())
            for (const auto& pk : *f->colInspectionPackages())
                for (const auto& z : *pk->colInspectionZones()) {
                    zones.insert(b->strName + " " + upper(z->strName));
                    zonePackages.insert(upper(pk->strName));
                }
    for (const std::string& z : zones) EXPECT_TRUE(is.at("components").count(z)) << z;
    const auto zoneKey = [&](const std::string& key) {
        for (const std::string& z : zones)
            if (key == z || key.starts_with(z + " ")) return true;
        for (const std::string& z : zonePackages)
            if (key.starts_with(z + " ")) return true;
        return false;
    };
    const std::set<std::string> compared = {"project", "panel", "boards", "board instances", "subtype numbers",
                                            "x-outs", "board alignment", "thickness groups", "pads", "packages",
                                            "components", "camera", "pin camera", "subtype pins", "exclusion zones", "fov rules",
                                            "threshold trees"};
    for (const auto& [kind, records] : is) {
        if (!compared.count(kind)) continue;
        SCOPED_TRACE(kind);
        const auto& before = was.at(kind);
        for (const auto& [key, text] : records) {
            const auto it = before.find(key);
            if (it == before.end()) {
                if (!zoneKey(key)) ADD_FAILURE() << "only after: " << key << " " << text;
                continue;
            }
            EXPECT_EQ(text, it->second) << key;
        }
        for (const auto& [key, text] : before)
            if (!records.count(key)) ADD_FAILURE() << "only before: " << key << " " << text;
    }
    int matched = 0;
    for (const auto& [name, c] : after.components) {
        const auto it = before.components.find(name);
        if (it == before.components.end()) continue;  // split portions and zones come back as the files' components
        ++matched;
        SCOPED_TRACE(name);
        EXPECT_EQ(c.board, it->second.board);
        EXPECT_NEAR(c.x, it->second.x, 0.0005);
        EXPECT_NEAR(c.y, it->second.y, 0.0005);
        EXPECT_EQ(c.bottom, it->second.bottom);
        EXPECT_EQ(c.family, it->second.family);
        // The demo's identifier rules write pin A1 as "A01", which the files then carry.
        std::string pins = it->second.pins;
        if (pins.starts_with(" A1 ")) pins.replace(0, 4, " A01 ");
        EXPECT_EQ(c.pins, pins);
    }
    EXPECT_GT(matched, 0);

    // Thickness groups come back keyed Group1.., the step states 0; project.tracewise's default threshold
    // file replaces the "From NDF" marker.
    for (const auto& b : *p.colBoards()) {
        if (!b->clsBoardThicknessPoints()) continue;
        const auto& groups = *b->clsBoardThicknessPoints()->colBoardThicknessGroups();
        for (int32_t i = 1; i <= groups.Count(); ++i) EXPECT_EQ(groups.KeyAt(i), "Group" + std::to_string(i));
        EXPECT_EQ(b->intStateAssignPackages + b->intStateSubtypeComponents + b->intStateSelectAlignmentPoints +
                      b->intStateBoardThickness + b->intStateOptSetInspection,
                  0)
            << b->strName;
    }
    EXPECT_EQ(p.intStateSetProjectOptions + p.intStatePanelization + p.intStateExportCompileData +
                  p.intStatePanelOptionalProcesses + p.intStateOptSetFOV + p.intStateOptAlgsliceEditor,
              0);
    EXPECT_EQ(p.strDefaultThresholdFile, original->strDefaultThresholdFile);
    ASSERT_EQ(after.instances.size(), before.instances.size());
    for (size_t i = 0; i < after.instances.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(after.instances[i].x, before.instances[i].x, 0.0005);
        EXPECT_NEAR(after.instances[i].y, before.instances[i].y, 0.0005);
        EXPECT_EQ(after.instances[i].rotation, before.instances[i].rotation);
        EXPECT_EQ(after.instances[i].bottom, before.instances[i].bottom);
    }

}

// The files of a program folder by relative path; project.tracewise keeps the lines the import reads.
std::map<std::string, std::string> programFiles(const fs::path& folder) {
    static const std::set<std::string> unread = {".TRACEWISEVERSION", ".LASTACCESSED", ".ACCESSEDBY", ".VXFILE",
                                                 ".CHECKSUM", ".CURRENTSTATE", ".LASTPANELEXPORT"};
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string name = fs::relative(e.path(), folder).generic_string();
        if (compat::upperCase(e.path().filename().string()) == "LOGCHK.DAT") continue;
        std::string text = twtest::readFileBytes(e.path());
        if (e.path().filename() == "project.tracewise") {
            std::string kept;
            for (const std::string& line : mdlNDFLoad::readNormalizedLines(e.path(), false)) {
                const std::string keyword = compat::upperCase(line.substr(0, line.find(':')));
                if (!unread.count(keyword)) kept += line + "\n";
            }
            text = kept;
        }
        out[name] = text;
    }
    return out;
}

// The export of the import (F2), imported again and exported (F3): the two imports are equal, F2
// and F3 are the same files but for logchk.dat and the project.tracewise lines the import does not read.
// The demo's rule renaming pin A1 is left out: the first import renames the pin's pad, which moves it
// to the end of its land pattern, where the second finds it named so from the start (the renaming
// round trip is GroupsOnRenamedPinsComeBackThroughEveryExportAndImport).
// The first import already differs from the original where the files do (zones come back as
// components, shapes as Round or Rectangle ...), so F1 is not compared.
TEST(NdfRoundTrip, TheExportOfTheImportIsAFixpoint) {
    LifecycleSandbox sandbox;
    NdfFixture fx;
    writeFamilyNames();
    const auto fxBoxes = [&] {
        std::string out;
        for (const auto& b : fx.feedback.boxes) out += b.text + "\n";
        return out;
    };
    const auto exportTo = [&](const std::string& name) {
        std::string folder = mdlMain::g_strNdfRoot;
        EXPECT_TRUE(mdlNDFWrite::exportNdfs(folder, false))
            << name << ::testing::PrintToString(sandbox.boxTexts()) << fxBoxes();
        const fs::path copy = sandbox.root() / name;
        fs::create_directories(copy);
        fs::copy(folder, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove_all(folder);
        return copy;
    };
    fx.writeRules(rulesKeepingPinA1());
    fx.buildExportDemo();
    // A saved project names its save folder; an empty one leaves the new project's default, here another
    // sandbox's, where the next round reads the projects folder.
    fx.project().strDefaultProjectSaveDirectory = mdlMain::g_strPanelsRoot;
    const fs::path f1 = exportTo("F1");
    const std::shared_ptr<clsProject> first = importProgram(sandbox, f1);
    ASSERT_NE(first, nullptr);
    const fs::path f2 = exportTo("F2");
    const std::shared_ptr<clsProject> second = importProgram(sandbox, f2);
    ASSERT_NE(second, nullptr);
    const fs::path f3 = exportTo("F3");

    const auto dump = [](const clsProject& p) {
        ModelDump d;
        d.project(p).thresholdTrees(p).subtypeNumbers(p).fovRules(p).sliceTree(*p.colPanels()->Item(1));
        for (const auto& b : *p.colBoards()) d.surfaceMaps(*b).alignmentGroups(*b->colAlignmentGroups()).thicknessGroups(*b);
        return d.text;
    };
    EXPECT_EQ(dump(*first), dump(*second));
    const auto files2 = programFiles(f2), files3 = programFiles(f3);
    for (const auto& [name, text] : files2) {
        const auto it = files3.find(name);
        if (it == files3.end()) {
            ADD_FAILURE() << "only in F2: " << name;
            continue;
        }
        EXPECT_EQ(text, it->second) << name;
    }
    for (const auto& [name, text] : files3)
        if (!files2.count(name)) ADD_FAILURE() << "only in F3: " << name;
}

namespace {

// The group lines of the side's board.ndf, then its camera.ndf pin lines and its exclzone.ndf records.
std::vector<std::string> pinNamingLines(const fs::path& program, const std::string& side) {
    const fs::path folder = program / mdlMain::getHashName(side, 8);
    std::vector<std::string> out;
    for (const std::string& line : mdlNDFLoad::readNormalizedLines(folder / "board.ndf", false))
        if (line.starts_with(".Alignment_Pads:") || line.starts_with(".THICKNESS_PADS:")) out.push_back(line);
    for (const std::string& line : mdlNDFLoad::readNormalizedLines(folder / "camera.ndf", false))
        if (line.starts_with("@") && std::count(line.begin(), line.end(), ' ') >= 2) out.push_back("camera " + line);
    if (fs::exists(folder / "exclzone.ndf"))
        for (const std::string& line : mdlNDFLoad::readNormalizedLines(folder / "exclzone.ndf", false))
            if (line.starts_with("@")) out.push_back("zone " + line);
    return out;
}

// The board's groups, zones and pin camera settings as the model holds them, each
// point marked "?" when its component has no pin of that name.
std::string pinNamingRecords(const clsProject& p) {
    std::string out;
    for (const auto& b : *p.colBoards()) {
        const auto pin = [&](const std::string& component, const std::string& name) {
            const auto& components = *b->colComponents();
            const bool known = components.Exists(component) && components.Item(component)->colSubtypePins()->Exists(name);
            return component + "/" + name + (known ? "" : "?");
        };
        for (const auto& g : *b->colAlignmentGroups()) {
            out += "group";
            for (const auto& a : *g->colAlignmentPoints()) out += " " + pin(a->strComponent, a->strPin);
            out += "; ";
        }
        if (const auto& t = b->clsBoardThicknessPoints())
            for (const auto& g : *t->colBoardThicknessGroups()) {
                out += "thickness";
                for (const auto& tp : *g->colBoardThicknessPins()) out += " " + pin(tp->strComponent, tp->strPin);
                out += "; ";
            }
        for (const auto& z : *b->colExclusionZones()) {
            out += "zone " + z->strZone;
            for (const auto& zp : *z->colExclusionPins()) out += " " + pin(z->strReferenceName, zp->strPin);
            out += "; ";
        }
        for (const auto& c : *b->colComponents())
            for (const auto& sp : *c->colSubtypePins())
                if (sp->intIntegrations > 0) out += "camera " + pin(c->strReferenceName, sp->strName) + "; ";
    }
    for (const auto& g : *p.colPanels()->Item(std::to_string(p.intCurrentPanelGeometryNumber))->colAlignmentGroups())
        for (const auto& a : *g->colAlignmentPoints())
            if (!a->strBoardName.empty() && !a->blnFiducial) out += "panel " + a->strComponent + "/" + a->strPin + "; ";
    return out;
}

}  // namespace

// Under rules that rename pins (A1 as A01, 1 as P1, 3 as P3, 5 as P5), with
// alignment and thickness groups, a pin camera setting and exclusion zones on
// renamed pins on both sides and a panel group on one: every file names the
// pins as pins.ndf does, and export, import, export, import, export keeps
// every group, zone and setting on the pin it names, without a box. A program
// of an older export, naming the pins as the model did before pins.ndf renamed
// them, reads back the same.
TEST(NdfRoundTrip, GroupsOnRenamedPinsComeBackThroughEveryExportAndImport) {
    LifecycleSandbox sandbox;
    NdfFixture fx;
    writeFamilyNames();
    fx.writeRules(std::string(NdfFixture::kDemoRules) + ".s:e:e \"1\" \"P1\"\r\n.s:e:e \"3\" \"P3\"\r\n"
                                                       ".s:e:e \"5\" \"P5\"\r\n");
    fx.buildExportDemo();
    fx.project().strDefaultProjectSaveDirectory = mdlMain::g_strPanelsRoot;
    clsBoard& cpu = *fx.project().colBoards()->Item("1");
    // Thickness groups on the renamed U1 A1 (top) and C2 1 (bottom) beside U2's.
    auto& thickness = *cpu.clsBoardThicknessPoints()->colBoardThicknessGroups();
    thickness.Add("U1", "A1", 0.05, 0.5, 3, "")->colBoardThicknessPins()->Add("U1", "A1", 0.95, 1.05, 0.94, 1.04, 0.96,
                                                                             1.06, 1, "");
    thickness.Add("C2", "1", 0.06, 0.5, 2, "")->colBoardThicknessPins()->Add("C2", "1", 0.53, 2.5, 0.51, 2.48, 0.55,
                                                                            2.52, 1, "");
    const auto exported = [&](const std::string& name) {
        std::string folder = mdlMain::g_strNdfRoot;
        fx.feedback.boxes.clear();
        EXPECT_TRUE(mdlNDFWrite::exportNdfs(folder, false)) << name;
        for (const auto& box : fx.feedback.boxes)
            EXPECT_EQ(box.text, "The output was successfully written to " + folder) << name;
        const fs::path copy = sandbox.root() / name;
        fs::create_directories(copy);
        fs::copy(folder, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove_all(folder);
        return copy;
    };
    // The lines with their blanks made single; the import numbers the groups side by side, reads
    // the technique in capitals and takes every pin of the chip's single-pin package into its group.
    const auto top = [](const char* second, const char* technique) {
        const std::string t = technique;
        return std::vector<std::string>{".Alignment_Pads: 1 U1 A01", std::string(".Alignment_Pads: ") + second + " U2_2 P5 J1 P1",
                                        ".THICKNESS_PADS: 1.25 3 50 300 " + t + " U2_1 1 U2_1 2",
                                        ".THICKNESS_PADS: 0.5 3 50 300 " + t + " U1 1", "camera @J1 6x2 P3",
                                        "zone @U1 X1 A01 A2"};
    };
    const auto bottom = [](const char* chip, const char* technique) {
        return std::vector<std::string>{std::string(".Alignment_Pads: ") + chip,
                                        ".THICKNESS_PADS: 0.5 2 60 300 " + std::string(technique) + " C2 1",
                                        "zone @U2_2 X2 P5"};
    };
    const fs::path f1 = exported("F1");
    EXPECT_EQ(pinNamingLines(f1, "CPU_A1"), top("3", "Low_Angle"));
    EXPECT_EQ(pinNamingLines(f1, "CPU_B1"), bottom("2 C2 P1", "Low_Angle"));

    const std::string records = "group U1/A01; group U2_2/P5 J1/P1; group C2/2 C2/P1; "
                                "thickness U2_1/P1 U2_1/2; thickness U1/A01; thickness C2/P1; "
                                "zone X1 U1/A01 U1/A2; zone X2 U2_2/P5; camera J1/P3; panel U1/A01; ";
    ASSERT_NE(importProgram(sandbox, f1), nullptr);
    EXPECT_EQ(pinNamingRecords(*gProject), records);
    const fs::path f2 = exported("F2");
    ASSERT_NE(importProgram(sandbox, f2), nullptr);
    EXPECT_EQ(pinNamingRecords(*gProject), records);
    const fs::path f3 = exported("F3");
    for (const fs::path& f : {f2, f3}) {
        SCOPED_TRACE(f.filename().string());
        EXPECT_EQ(pinNamingLines(f, "CPU_A1"), top("2", "LOW_ANGLE"));
        EXPECT_EQ(pinNamingLines(f, "CPU_B1"), bottom("3 C2 2 C2 P1", "LOW_ANGLE"));
    }

    // F1 as an older export wrote it: the model's names in board.ndf, camera.ndf and exclzone.ndf.
    const fs::path older = sandbox.root() / "older";
    fs::copy(f1, older, fs::copy_options::recursive);
    // The trailer made anew.
    const auto olderNames = [&](const std::string& side, const std::string& file,
                                const std::vector<std::pair<std::string, std::string>>& names) {
        const fs::path path = older / mdlMain::getHashName(side, 8) / file;
        std::vector<std::string> lines;
        size_t replaced = 0;
        for (std::string line : compat::readTextLines(path)) {
            if (line.starts_with(".CHECKSUM")) continue;
            for (const auto& [now, was] : names)
                if (const size_t at = line.find(now); at != std::string::npos) {
                    line.replace(at, now.size(), was);
                    ++replaced;
                }
            lines.push_back(line);
        }
        EXPECT_EQ(replaced, names.size()) << file;
        mdlCheckSum::resetChecksum();
        NdfOutputFile out(path);
        for (const std::string& line : lines) mdlCheckSum::printLine(out, line);
        mdlCheckSum::printChecksumLine(out);
        out.commit();
    };
    olderNames("CPU_A1", "board.ndf", {{"U1 A01", "U1 A1"}, {"U2_2 P5 J1 P1", "U2_2 5 J1 1"}});
    olderNames("CPU_A1", "camera.ndf", {{"J1 6x2 P3", "J1 6x2 3"}});
    olderNames("CPU_A1", "exclzone.ndf", {{"X1 A01", "X1 A1"}});
    olderNames("CPU_B1", "board.ndf", {{"C2 P1", "C2 1"}});
    olderNames("CPU_B1", "exclzone.ndf", {{"X2 P5", "X2 5"}});
    ASSERT_NE(importProgram(sandbox, older), nullptr);
    EXPECT_EQ(pinNamingRecords(*gProject), records);
}

namespace {

// The sandbox and the export demo of a round trip through a save and an open:
// the rules keeping pin A1, the project saved below the panels root.
struct SavedRoundTrip {
    LifecycleSandbox sandbox;
    NdfFixture fx;
    SavedRoundTrip() {
        writeFamilyNames();
        fx.writeRules(rulesKeepingPinA1());
        fx.buildExportDemo();
        fx.project().strDefaultProjectSaveDirectory = mdlMain::g_strPanelsRoot;
    }
};

}  // namespace

// The second instance FALSE in panel.ndf: so after the import, after a save
// and an open of the imported project, and in its export.
TEST(NdfRoundTrip, AnInstanceNotTestedStaysSoThroughTheProjectFileAndTheNextExport) {
    SavedRoundTrip trip;
    LifecycleSandbox& sandbox = trip.sandbox;
    NdfFixture& fx = trip.fx;
    fx.project().colPanels()->Item(1)->colBoardInstances()->Item(2)->blnTested = false;
    const std::vector<std::string> flags = {"TRUE", "FALSE", "TRUE"};
    const auto exported = [&] {
        std::string folder = mdlMain::g_strNdfRoot;
        EXPECT_TRUE(mdlNDFWrite::exportNdfs(folder, false)) << ::testing::PrintToString(sandbox.boxTexts());
        const fs::path copy = sandbox.root() / "program";
        fs::remove_all(copy);
        fs::create_directories(copy);
        fs::copy(folder, copy, fs::copy_options::recursive);
        fs::remove_all(folder);
        return copy;
    };
    const fs::path program = exported();
    ASSERT_EQ(instanceTestFlags(program), flags);
    ASSERT_NE(importProgram(sandbox, program), nullptr);
    const auto tested = [] {
        std::vector<bool> out;
        for (const auto& i : *gProject->colPanels()->Item(1)->colBoardInstances()) out.push_back(i->blnTested);
        return out;
    };
    EXPECT_EQ(tested(), (std::vector<bool>{true, false, true}));
    ASSERT_TRUE(sandbox.save()) << ::testing::PrintToString(sandbox.boxTexts());
    ASSERT_TRUE(mdlSaveLoad::OpenTracewiseProject((fs::path(mdlMain::g_strPanelsRoot) / "DEMO").string()))
        << ::testing::PrintToString(sandbox.boxTexts());
    EXPECT_EQ(tested(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(instanceTestFlags(exported()), flags);
}

// Each file that carries lengths in its unit (board.ndf of every side) in inches and in
// millimetres, and all of them together: the import is the import of the program in mils,
// record kind by record kind and field by field. A unit none of INCHES, MILS and MILLIMETERS
// is refused naming the file and its line, and nothing is imported.
TEST(NdfRoundTrip, EachFileInEachUnitReadsBackAsInMils) {
    LifecycleSandbox sandbox;
    const fs::path program = sandbox.ndfRoot() / "DEMO";
    {
        NdfFixture fx;
        fx.buildExportDemo();
        std::string folder = mdlMain::g_strNdfRoot;
        ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
        fs::create_directories(program);
        fs::copy(folder, program, fs::copy_options::recursive);
    }
    writeFamilyNames();
    const auto imported = [&] {
        const std::shared_ptr<clsProject> p = importProgram(sandbox, program);
        if (!p) return std::string();
        ModelDump d;
        d.lengths(1, 3).project(*p).thresholdTrees(*p).subtypeNumbers(*p).fovRules(*p).sliceTree(*p->colPanels()->Item(1));
        d.alignmentGroups(*p->colPanels()->Item(1)->colAlignmentGroups());
        for (const auto& b : *p->colBoards()) d.surfaceMaps(*b).alignmentGroups(*b->colAlignmentGroups()).thicknessGroups(*b);
        std::string text = d.text;
        for (const auto& [kind, records] : recordKinds(*p, 1, false, *p))
            for (const auto& [key, line] : records) text += kind + " " + key + ": " + line + "\n";
        return text;
    };
    const std::string inMils = imported();
    ASSERT_FALSE(inMils.empty());
    ASSERT_GT(gProject->colPanels()->Item(1)->colAlignmentGroups()->Count(), 0);  // the fiducials found their pins

    std::vector<fs::path> boards;
    for (const fs::path& side : mdlNDFLoad::programEntries(program, true))
        if (const fs::path b = mdlNDFLoad::findProgramFile(side, "board.ndf"); !b.empty()) boards.push_back(b);
    ASSERT_FALSE(boards.empty());
    const std::vector<std::string> panelFiles = {"panel.ndf", "landpat.ndf", "padgeom.ndf", "package.ndf", "fov_data.ndf"};
    const auto files = [&](const std::string& which) {
        std::vector<fs::path> out;
        for (const std::string& f : panelFiles)
            if (which == f || which == "all") out.push_back(program / f);
        if (which == "board.ndf" || which == "all") out.insert(out.end(), boards.begin(), boards.end());
        return out;
    };
    for (const std::string which : {"panel.ndf", "landpat.ndf", "padgeom.ndf", "package.ndf", "board.ndf", "fov_data.ndf", "all"})
        for (const std::string unit : {"INCHES", "millimeters"}) {
            SCOPED_TRACE(which + " in " + unit);
            const ndftest::LengthsIn rewritten(files(which), unit);
            EXPECT_GT(rewritten.fewest(), 0);
            EXPECT_TRUE(twtest::sameText(inMils, imported()));
        }

    for (const fs::path& file : {program / "panel.ndf", program / "landpat.ndf", program / "padgeom.ndf",
                                 program / "package.ndf", boards.front()}) {
        SCOPED_TRACE(file.filename().string());
        const std::string saved = twtest::readFileBytes(file);
        const int line = ndftest::writeUnitValue(file, "feet");
        ASSERT_GT(line, 0);
        std::string folder = program.string();
        RecordingNdfFeedback feedback;
        fs::create_directories(fs::path(FileUtilk7r::getErrorLogPath()).parent_path());
        fs::remove(FileUtilk7r::getErrorLogPath());
        EXPECT_FALSE(mdlNDFLoad::ImportNDFThroughVIRDEX(folder, feedback));
        EXPECT_EQ(feedback.boxes.size(), 1u);
        // The converter's reason goes to the error log with the step log.
        const std::string log = twtest::readFileBytes(FileUtilk7r::getErrorLogPath());
        EXPECT_NE(log.find(file.filename().string() + ": line " + std::to_string(line) +
                           ": .UNIT: \"feet\" is none of INCHES, MILS and MILLIMETERS"),
                  std::string::npos)
            << log;
        twtest::writeFileBytes(file, saved);
    }
}

}  // namespace


namespace {

// The single-board program's surface maps of side A and side B.
std::pair<std::string, std::string> singleBoardSurfaceMaps(const NdfFixture& fx, const LifecycleSandbox& sandbox) {
    std::string folder = mdlMain::g_strNdfRoot;
    std::vector<std::string> boxes;
    const bool exported = mdlNDFWrite::exportNdfs(folder, true);
    for (const auto& box : fx.feedback.boxes) boxes.push_back(box.text);
    EXPECT_TRUE(exported) << ::testing::PrintToString(sandbox.boxTexts()) << ::testing::PrintToString(boxes);
    const auto map = [&](const char* side) {
        const fs::path file = fx.sideFolder(side) / "surfmap.ndf";
        return fs::exists(file) ? twtest::readFileBytes(file) : std::string();
    };
    return {map("brdMaster_A1"), map("brdMaster_B1")};
}

// A double as the 15 significant digits of the general number text give it back.
double readBackFrom15Digits(double v) { return compat::parseEnglishNumber(compat::generalNumberText(v)); }

// A surface-map point of a board instance that is not turned, on the master
// board: the instance's X plus the board's (minus when mirrored), and on side B
// the master's extent less that.
struct MasterX {
    double origin, extent, milsFactor;
    bool mirrored, sideA;

    double of(double boardX) const { return origin + (mirrored ? -boardX : boardX); }
    double wholeMils(double boardX) const {
        const double x = of(boardX);
        return NdfText::nearestWhole((sideA ? x : extent - x) * milsFactor);
    }
    // A board X near `near` whose master place lies within a few ulps of a half
    // mil and which, read back from 15 digits, comes to the other whole mil.
    double atTheHalf(double near) const {
        const double x = of(near);
        const long first = std::lround((sideA ? x : extent - x) * milsFactor);
        for (long m = first; m < first + 20000; ++m) {
            const double half = (static_cast<double>(m) + 0.5) / milsFactor;
            const double start = (sideA ? half : extent - half) - origin;
            double candidate = mirrored ? -start : start;
            for (int k = 0; k < 4; ++k) candidate = std::nextafter(candidate, 0.0);
            for (int k = 0; k < 9; ++k, candidate = std::nextafter(candidate, 1e300))
                if (wholeMils(candidate) != wholeMils(readBackFrom15Digits(candidate))) return candidate;
        }
        ADD_FAILURE() << "no point at the half near " << near;
        return near;
    }
};

// Every digit a double needs.
std::string digits17(double v) {
    std::ostringstream text;
    text.precision(17);
    text << v;
    return text.str();
}

// "\r\n@ X Y 0.25\r\n" for whole mils X and Y.
std::string surfMapLine(double x, double y) {
    return "\r\n@ " + compat::generalNumberText(x) + " " + compat::generalNumberText(y) + " 0.25\r\n";
}

}  // namespace

// Tested as a single board, a surface-map point lies on the master board as the
// project holds it: its place in whole mils is the same in the export before
// and after a save and an open, however close to the half mil it lies. Each
// point's master place lies within a few ulps of a half mil, on side A and B,
// of an instance in place and of a mirrored one, in millimetres and in mils;
// its board X needs more than 15 digits to read back as itself. The point EDGE
// goes to 2903.4998779296870 mils on the first instance of the board in mils,
// just short of halfway between two floats: narrowed to a float it would lie
// at 2903.49976 (2903 mils), and after 15 digits at 2903.5 (2904 mils).
TEST(NdfRoundTrip, ASurfaceMapPointOfTheSingleBoardIsWrittenAlikeBeforeAndAfterASaveAndAnOpen) {
    const struct {
        int16_t unit;  // 1 mils, 2 millimetres
        bool saveFirst;
    } cases[] = {{2, false}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit == 2 ? "millimetres" : "mils") + (c.saveFirst ? ", saved first" : ""));
        SavedRoundTrip trip;
        LifecycleSandbox& sandbox = trip.sandbox;
        const NdfFixture& fx = trip.fx;
        std::string folder = mdlMain::g_strNdfRoot;
        ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false)) << ::testing::PrintToString(sandbox.boxTexts());
        const fs::path program = sandbox.root() / "program";
        fs::copy(folder, program, fs::copy_options::recursive);
        fs::remove_all(folder);
        ASSERT_NE(importProgram(sandbox, program), nullptr);
        // The imported project is in mils; its numbers are read in the case's
        // unit (in millimetres a panel of metres, which the export takes).
        vxeditor::instance().document().unit = c.unit;
        const double milsFactor = mdlNDFWrite::getUnitFactor(c.unit, 1);
        const double extent = gProject->colPanels()->Item(1)->dblXExtent;
        const auto& instances = *gProject->colPanels()->Item(1)->colBoardInstances();
        // An instance in place and a mirrored one, neither turned.
        std::string inPlace, mirrored;
        for (const auto& i : instances)
            if (i->sglRotation == 0) (i->intMirror == 0 ? inPlace : mirrored) = i->strReferenceName;
        ASSERT_FALSE(inPlace.empty());
        ASSERT_FALSE(mirrored.empty());
        struct Point {
            std::string name, instance, map;
            double x = 0, y = 1000;
        };
        // Board places far enough from 0 that 15 digits lose more than an ulp of the side B place.
        std::vector<Point> points;
        for (const std::string& instance : {inPlace, mirrored})
            for (const char* map : {"Top", "Bottom"}) {
                const clsBoardInstance& at = *instances.Item(instance);
                const MasterX master{at.sglX, extent, milsFactor, at.intMirror != 0, std::string(map) == "Top"};
                points.push_back({instance + "_" + map, instance, map, master.atTheHalf(4000)});
            }
        points.push_back({"EDGE", inPlace, "Top", 2403.499877929687});
        for (const Point& p : points) {
            clsBoard& board =
                *gProject->colBoards()->Item(std::to_string(instances.Item(p.instance)->intGeometrynumber));
            auto& maps = *board.colSurfaceMaps();
            const auto map = maps.Exists(p.map) ? maps.Item(p.map) : maps.Add(p.map, 500, 20, "Center of Grid", p.map);
            map->colSurfaceMapPoints()->Add(p.name, board.intGeometrynumber, p.x, p.y, "A1", "Laser", 0.25, 90, p.name);
        }
        if (c.saveFirst) {
            ASSERT_TRUE(sandbox.save()) << ::testing::PrintToString(sandbox.boxTexts());
        }
        const auto before = singleBoardSurfaceMaps(fx, sandbox);
        // Each point where the model puts it.
        for (const Point& p : points) {
            SCOPED_TRACE(p.name + " " + digits17(p.x));
            const clsBoardInstance& at = *instances.Item(p.instance);
            const bool sideA = p.map == "Top";
            const MasterX master{at.sglX, extent, milsFactor, at.intMirror != 0, sideA};
            const std::string line =
                surfMapLine(master.wholeMils(p.x), NdfText::nearestWhole((at.sglY + p.y) * milsFactor));
            const std::string& file = sideA ? before.first : before.second;
            EXPECT_NE(file.find(line), std::string::npos) << line << file;
        }
        ASSERT_TRUE(sandbox.save()) << ::testing::PrintToString(sandbox.boxTexts());
        ASSERT_TRUE(mdlSaveLoad::OpenTracewiseProject(mdlSaveLoad::projectFolderPath("DEMO")))
            << ::testing::PrintToString(sandbox.boxTexts());
        // The project gives back each point as it held it.
        for (const Point& p : points) {
            const auto& instance = *gProject->colPanels()->Item(1)->colBoardInstances()->Item(p.instance);
            const auto& board = *gProject->colBoards()->Item(std::to_string(instance.intGeometrynumber));
            const auto& read = *board.colSurfaceMaps()->Item(p.map)->colSurfaceMapPoints()->Item(p.name);
            EXPECT_EQ(read.dblXLocation, p.x)
                << p.name << ": " << digits17(read.dblXLocation) << ", not " << digits17(p.x);
            EXPECT_EQ(read.dblYLocation, p.y) << p.name;
        }
        const auto after = singleBoardSurfaceMaps(fx, sandbox);
        EXPECT_EQ(after.first, before.first);
        EXPECT_EQ(after.second, before.second);
    }
}
