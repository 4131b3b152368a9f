// The sample board in each of the five page units through the desktop half
// of the demo: the same project in mils and the same panel program.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "DemoDesktop.h"
#include "DemoStageRoots.h"
#include "TestSupport.h"
#include "app/mdlFormatDataConversions.h"
#include "model/mdlFormatDataUnits.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSurfaceMap.h"
#include "model/clsSurfaceMapPoint.h"
#include "model/colAlignmentGroups.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPanels.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/mdlMainFovRules.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace {

// The sample's .VX text (in mils) in another page unit: every length scaled.
std::string sampleInUnit(const std::string& text, int unit) {
    // Factor from mils to the target unit. With one unit to the inch it is 1 / 1000, so 50 mils
    // becomes 0.05; for mils it is 1 and the values stay as they are.
    const double f = mdlFormatData::unitsPerInch(unit) / mdlFormatData::unitsPerInch(mdlFormatData::kUnitMils);
    // The length fields of each record.
    const std::vector<std::pair<std::string, std::vector<std::string>>> lengths = {
        {"APERTURE", {"a", "b", "c", "d", "xoffset", "yoffset"}},
        {"TOOL", {"size"}},
        {"INSERT", {"x", "y"}},
        {"TEXT", {"x", "y", "height", "width"}},
        {"FILE", {"x", "y"}}};
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        const auto scaled = [&](const std::string& v) {
            char buf[40];
            // 17 significant digits let a double be read back exactly, so the text itself adds no
            // rounding to the later comparison.
            std::snprintf(buf, sizeof buf, "%.17g", std::stod(v) * f);
            return std::string(buf);
        };
        // The unit line and the lengths must change together; either one alone would describe a
        // board of another size. The split words only recognise the record, and other lines are
        // edited in place so that their spacing and quoted texts stay.
        if (w.size() == 2 && w[0] == "UNIT") {
            line = "UNIT " + std::to_string(unit);
        } else if (w.size() == 4 && w[0] == "V") {
            // A vertex record has no field names: its first two values are scaled and the third is
            // copied as it stands.
            line = "V " + scaled(w[1]) + " " + scaled(w[2]) + " " + w[3];
        } else {
            for (const auto& [record, fields] : lengths) {
                if (w.empty() || w[0] != record) continue;
                // Texts in quotes hold no field names of the sample; replace each "name value" pair.
                for (const std::string& name : fields) {
                    // The blanks on both sides keep a short name such as "a" from matching inside
                    // a longer word. In "INSERT x 50 y 20" the field x gives at 6, start 9 and end
                    // 11, so "50" is replaced. A value at the end of the line has no blank after
                    // it and runs to the end.
                    const std::size_t at = line.find(" " + name + " ");
                    if (at == std::string::npos) continue;
                    const std::size_t start = at + name.size() + 2, end = line.find(' ', start);
                    const std::string value = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
                    line.replace(start, value.size(), scaled(value));
                }
            }
        }
        out += line + "\n";
    }
    return out;
}

// What one run leaves for comparison. The test compares mils entry by entry, so every run must add
// its lengths in the same order and under the same labels.
struct Outcome {
    std::map<std::string, std::string> files;            // the panel program
    std::vector<std::pair<std::string, double>> mils;    // the project's lengths in mils
};

// Takes the sample, rewritten in the unit, through the desktop stages and copies out what is
// compared. The project and the viewer are global and the next run works on them again, so nothing
// of them is kept by reference. A failing stage leaves as demo::StageFailed, which the test
// catches.
Outcome runInUnit(const fs::path& root, int unit) {
    const fs::path examples = twtest::sourceDir() / "examples/demo";
    const demo::Roots roots = demoStageRoots(root / ("unit" + std::to_string(unit)));
    demo::setEnvironment(roots);
    const fs::path vx = roots.work / "cad" / "DemoBoard.VX";
    twtest::writeFileBytes(vx, sampleInUnit(twtest::readFileBytes(examples / "DemoBoard.VX"), unit));

    demo::describeEngine(VEXARHOST_PROGRAM, roots);
    demo::DesktopRun desktop;
    desktop.toPanelProgram(roots, vx);

    Outcome o;
    o.files = demo::panelProgramFiles(roots.panelProgram());
    const clsProject& p = *gProject;
    const auto mils = [&](const std::string& what, double pageUnits) {
        // No unit is passed here, so the conversion has to happen while the run's own page unit is
        // still in force, before another run begins.
        o.mils.emplace_back(what, mdlFormatData::pageUnitsToMils(pageUnits));
    };
    // Each unit has a work folder of its own.
    for (auto& [name, bytes] : o.files)
        for (std::size_t at; (at = bytes.find(roots.work.string())) != std::string::npos;)
            bytes.replace(at, roots.work.string().size(), "<work>");
    // project.tracewise records the project's fields as stored, the panel
    // thickness in the page unit: that line (and so the checksum) is compared in mils.
    std::string& record = o.files["project.tracewise"];
    // The number starts 17 characters on, the length of the searched label. It is taken out as a
    // length before "#" replaces it, so the thickness is still compared, but with a tolerance and
    // not byte by byte.
    const std::size_t at = record.find(".PanelThickness: ");
    if (at != std::string::npos) {
        const std::size_t start = at + 17, end = record.find_first_of("\r\n", start);
        mils("project.tracewise panel thickness", std::stod(record.substr(start, end - start)));
        record.replace(start, end - start, "#");
        // Searched only after the thickness was replaced, since that replacement can shift every
        // later position. The label is 11 characters long; what follows it up to the line end
        // becomes "#".
        const std::size_t sum = record.find(".CHECKSUM: ");
        if (sum != std::string::npos) record.replace(sum + 11, record.find_first_of("\r\n", sum) - sum - 11, "#");
    }
    // The thickness once more, now from the project in memory, so that the stored record and the
    // model are both checked.
    mils("panel thickness", p.dblPanelThickness);
    for (const auto& panel : *p.colPanels()) {
        mils("panel " + panel->strName + " X", panel->dblXExtent);
        mils("panel " + panel->strName + " Y", panel->dblYExtent);
    }
    for (const auto& b : *p.colBoards()) {
        mils("board X", b->dblXExtent);
        mils("board Y", b->dblYExtent);
        for (const auto& c : *b->colComponents()) {
            mils(c->strReferenceName + " X", c->sglX);
            mils(c->strReferenceName + " Y", c->sglY);
        }
        // Alignment groups are labelled by position: the count goes up on the X line and is used
        // again on the Y line.
        int group = 0;
        for (const auto& g : *b->colAlignmentGroups()) {
            mils("alignment group " + std::to_string(++group) + " X", g->dblXLoc);
            mils("alignment group " + std::to_string(group) + " Y", g->dblYLoc);
        }
        for (const auto& m : *b->colSurfaceMaps())
            for (const auto& pt : *m->colSurfaceMapPoints()) {
                mils("surface map point " + pt->strName + " X", pt->dblXLocation);
                mils("surface map point " + pt->strName + " Y", pt->dblYLocation);
            }
    }
    int fovGroup = 0;
    const auto rules = p.colFOVRules()->Item(std::string(mdlMain::kFovRulesKey)).toDictionary();
    // Each group is counted, also one without a numeric bound, so the labels stay in step between
    // runs. A bound that is numeric in one unit only would make the lists differ in length.
    for (const compat::Variant& g : *rules->Item(std::string(mdlMain::kFovGroups)).toCollection()) {
        ++fovGroup;
        for (std::string_view bound : {mdlMain::kFrom, mdlMain::kTo}) {
            const compat::Variant& v = g.toDictionary()->Item(std::string(bound));
            if (mdlMain::isNumericBound(v)) mils("FOV group " + std::to_string(fovGroup) + " " + std::string(bound), v.toDouble());
        }
    }
    // The program's own apertures: the surface-map point and the line width.
    vxeditor::VxControl& viewer = vxeditor::instance();
    // intWidthIndex counts from 1 while widths counts from 0, so index 1 reads the first entry.
    for (const auto& [what, geometry] :
         {std::pair<std::string, int32_t>{"surface map point aperture", p.intSurfaceMapPointGeometryNumber},
          {"width aperture", viewer.document().widths.at(static_cast<std::size_t>(p.intWidthIndex - 1))}}) {
        std::string name;
        int16_t shape = 0, count = 0, widthIndex = 0;
        double a = 0, b = 0, c = 0, d = 0, xo = 0, yo = 0, rot = 0;
        EXPECT_EQ(viewer.getAperture(static_cast<int16_t>(geometry), name, shape, a, b, c, d, count, xo, yo, rot,
                                     widthIndex),
                  0)
            << what;
        mils(what, a);
    }
    return o;
}

TEST(DemoUnits, EveryPageUnitGivesTheSameProjectInMilsAndTheSamePanelProgram) {
    twtest::TempDir dir;
    Outcome inMils;
    // The run in mils is the reference, so its failure ends the test; a failure in another unit is
    // recorded and the loop goes on with the next unit.
    try {
        inMils = runInUnit(dir.path(), mdlFormatData::kUnitMils);
    } catch (const demo::StageFailed& f) {
        FAIL() << "mils: " << f.text;
    }
    ASSERT_FALSE(inMils.files.empty());
    // The first entry is the panel thickness, whether it came from the stored record or, without
    // that line, from the project.
    EXPECT_NEAR(inMils.mils.front().second, 62, 1e-9);  // the panel thickness
    for (int unit : {0, 2, 3, 4}) {
        SCOPED_TRACE("page unit " + std::to_string(unit));
        Outcome o;
        try {
            o = runInUnit(dir.path(), unit);
        } catch (const demo::StageFailed& f) {
            ADD_FAILURE() << f.text;
            continue;
        }
        // The panel program holds mils only: the same bytes.
        EXPECT_EQ(demo::differences(inMils.files, o.files), "");
        // The lengths are compared by index below, so lists of different size must stop the test
        // here.
        ASSERT_EQ(o.mils.size(), inMils.mils.size());
        for (std::size_t i = 0; i < o.mils.size(); ++i) {
            EXPECT_EQ(o.mils[i].first, inMils.mils[i].first);
            // The fixed part of the tolerance serves values near zero, the relative part large
            // ones: 62 mils may differ by 0.001062, 10000 mils by 0.011.
            EXPECT_NEAR(o.mils[i].second, inMils.mils[i].second, 1e-3 + 1e-6 * std::fabs(inMils.mils[i].second))
                << o.mils[i].first;
        }
    }
}

}  // namespace
