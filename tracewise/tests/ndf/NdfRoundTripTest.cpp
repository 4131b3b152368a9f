// The whole road back: the demo project exported, converted to TempNDF.VX, a
// new project built from it and the program read into it; what the files
// carry of boards, components and board instances comes back.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LifecycleTestSupport.h"
#include "NdfFixture.h"
#include "model/clsBoard.h"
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
#include "ndf/mdlNDFLoadConvert.h"
#include "ndf/mdlNDFLoadImport.h"
#include "ndf/mdlNDFLoadLines.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "project/mdlSaveLoadCommands.h"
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
    std::string family, pins;  // upper-cased family; pin names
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
            std::set<std::string> names;  // the export writes the pitch pin last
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

TEST(NdfRoundTrip, BoardsComponentsAndInstancesComeBack) {
    LifecycleSandbox sandbox;
    const fs::path program = sandbox.ndfRoot() / "DEMO";
    Facts before;
    std::string panelName;
    {
        NdfFixture fx;
        fx.buildExportDemo();
        std::string folder = mdlMain::g_strNdfRoot;
        ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
        before = factsOf(fx.project(), 1000);
        panelName = mdlNDFLoad::readNormalizedLines(fs::path(folder) / "DIR_ID.DAT", true).at(0);
        fs::create_directories(program);
        fs::copy(folder, program, fs::copy_options::recursive);
    }
    std::string folder = program.string();
    RecordingNdfFeedback feedback;
    ASSERT_TRUE(mdlNDFLoad::ImportNDFThroughVIRDEX(folder, feedback))
        << (feedback.boxes.empty() ? "" : feedback.boxes.back().text);
    ASSERT_TRUE(fs::exists(feedback.convertedFileName));
    mdiPlexora::instance().CommonDialog.fileName = feedback.convertedFileName;
    ASSERT_TRUE(mdlSaveLoad::loadNewProject("DEMO", "K7R Panel Program (NDFs)")) << ::testing::PrintToString(sandbox.boxTexts());
    ASSERT_TRUE(mdlNDFLoad::readNdfDirectories(panelName, folder, feedback, mdlNDFLoad::NdfLoadServices{}))
        << (feedback.boxes.empty() ? "" : feedback.boxes.back().text);

    const clsProject& p = *gProject;
    const double toMils = vxeditor::instance().document().unit == 0 ? 1000 : 1;
    const Facts after = factsOf(p, toMils);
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
    ASSERT_EQ(after.instances.size(), before.instances.size());
    for (size_t i = 0; i < after.instances.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(after.instances[i].x, before.instances[i].x, 0.0005);
        EXPECT_NEAR(after.instances[i].y, before.instances[i].y, 0.0005);
        EXPECT_EQ(after.instances[i].rotation, before.instances[i].rotation);
        EXPECT_EQ(after.instances[i].bottom, before.instances[i].bottom);
    }
}

}  // namespace
