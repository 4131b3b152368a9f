// The surface-map check of project open over a panel-program folder written
// here with its checksum trailers, and the package pin-shape graphics.
#include <filesystem>

#include "CadImportTestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "compat/LocaleSymbols.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/mdlCheckSum.h"
#include "project/mdlSaveLoadSurfaceMapCheck.h"
#include "project/mdlTokenCheckPinShapes.h"

namespace {

// Checks two parts of project code against small models built by the fixtures. The surface-map
// tests write files with checksum trailers into hashed folders and pass a recording loader to
// checkSurfaceMapFiles, then compare the recorded calls and the messages shown. The pin-shape
// tests call drawPackagePinShapes on a package geometry and read back the entities it appended to
// the viewer's document. Both rely on numbers stored in the project beforehand: the current panel
// for the maps, and the layers and marker geometry for the pins.
class CadSurfaceMaps : public CadImportTest {
protected:
    CadSurfaceMaps() {
        project->colBoards()->Add(10, 1, "X", 1, 1, 100, 100, "10");
        project->colBoards()->Add(20, 2, "Y", 1, 1, 100, 100, "20");
        auto panel = project->colPanels()->Add(5, 3, "PanelTest", 2, 8, 500, 500, "5");
        // Three instances place board 10 and one places board 20, with X3 coming after Y1. A walk
        // that loaded per instance, or skipped only adjacent repeats, would therefore give more
        // than the four loads expected below.
        for (const auto& [name, geometry] : {std::pair{"X1", 10}, {"X2", 10}, {"Y1", 20}, {"X3", 10}})
            panel->colBoardInstances()->Add(name, 0, geometry, 0, 0, 0, 0, name);
        // Selects panel 5, the one added above. With 0 here the check loads nothing, as the last
        // surface-map test shows.
        project->intCurrentPanelGeometryNumber = 5;
    }

    std::filesystem::path panelFolder() const {
        return std::filesystem::path(mdlMain::g_strNdfRoot) / mdlMain::getHashName("PanelTest", 8);
    }
    // Both the panel name and the side name become hashed folder names, so "X_A1" never appears
    // literally in the path. Tests must build paths through this helper.
    std::filesystem::path sideFile(const std::string& side) const {
        return panelFolder() / mdlMain::getHashName(side, 8) / "surfmap.ndf";
    }
    void writeSurfaceMap(const std::string& side) {
        const auto path = sideFile(side);
        std::filesystem::create_directories(path.parent_path());
        NdfOutputFile file(path);
        // The running checksum belongs to the module and not to the file, so it is reset before
        // the first line. Otherwise the trailer of a second file would also depend on the lines of
        // the first.
        mdlCheckSum::resetChecksum();
        mdlCheckSum::printLine(file, "# surface map of " + side);
        mdlCheckSum::printLine(file, ".MINIMUM_MESH_ANGLE: 20");
        // Must follow the last content line, because the trailer covers what printLine has added
        // since the reset.
        mdlCheckSum::printChecksumLine(file);
        file.commit();
    }

    struct Load {
        std::string path;
        int16_t geometry;
        bool top;
    };
    std::vector<Load> loads;
    // Stands in for the real loader: it records the call and returns 0, so the tests see which
    // files passed the check without any map being parsed.
    mdlSaveLoad::SurfaceMapLoader loader = [this](const std::string& path, int16_t geometry, bool top) {
        loads.push_back({path, geometry, top});
        return int16_t{0};
    };
};

}  // namespace

TEST_F(CadSurfaceMaps, EachSideOfEachDistinctBoardOnceInPanelOrder) {
    for (const char* side : {"X_A1", "X_B1", "Y_A2", "Y_B2"}) writeSurfaceMap(side);
    mdlSaveLoad::checkSurfaceMapFiles(loader);
    // Stops the test on a wrong count, since the loop below indexes four entries.
    ASSERT_EQ(loads.size(), 4u);
    const std::pair<const char*, bool> expected[] = {{"X_A1", true}, {"X_B1", false}, {"Y_A2", true}, {"Y_B2", false}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(std::filesystem::path(loads[i].path), sideFile(expected[i].first));
        EXPECT_EQ(loads[i].top, expected[i].second);
        // The first two loads belong to board X (geometry 10) and the last two to board Y
        // (geometry 20), each with its top side first.
        EXPECT_EQ(loads[i].geometry, i < 2 ? 10 : 20);
    }
    EXPECT_TRUE(ui->messages().empty());
}

TEST_F(CadSurfaceMaps, AnEditedFileIsReportedAndTheOtherSideStillLoaded) {
    for (const char* side : {"X_A1", "X_B1"}) writeSurfaceMap(side);
    std::string text = twtest::readFileBytes(sideFile("X_A1"));
    // The comment line and the side name hold no "20", so the first match is the mesh angle, which
    // becomes 25. The trailer stays as written and no longer fits the content.
    text.replace(text.find("20"), 2, "25");
    twtest::writeFileBytes(sideFile("X_A1"), text);
    mdlSaveLoad::checkSurfaceMapFiles(loader);
    // The files of board Y were not written in this test, yet one message is expected: an absent
    // file is passed over silently, and only the edited one is reported.
    ASSERT_EQ(ui->messages().size(), 1u);
    EXPECT_EQ(ui->messages()[0].text,
              "File: " + sideFile("X_A1").string() + " was edited out of Tracewise and cannot be loaded.");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_FALSE(loads[0].top);
}

TEST_F(CadSurfaceMaps, NothingWithoutACurrentPanelOrAnExport) {
    mdlSaveLoad::checkSurfaceMapFiles(loader);  // never exported
    // Cleared only after the first call, so that call meets a valid panel with no folder, and the
    // second meets an existing file with no panel. The checks at the end cover both.
    project->intCurrentPanelGeometryNumber = 0;
    writeSurfaceMap("X_A1");
    mdlSaveLoad::checkSurfaceMapFiles(loader);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(ui->messages().empty());
}

namespace {

class CadPinShapes : public CadImportTest {
protected:
    CadPinShapes() {
        // The drawing takes its layers and its marker geometry from these project numbers, so they
        // must be set before the first pin is drawn.
        project->intPackagePinTopLayerNumber = b.layer("PackagePinTop", 6, 0, 0, 0);
        project->intPackagePinOutlineTopLayerNumber = b.layer("PackagePinOutlineTop", 6, 0, 0, 0);
        project->intPinOrientationMarkerGeometryNumber = b.geometry("PinOrientationMarker", 0);
    }
    // Follows the insert to the geometry it places and returns that name. The insert must place an
    // existing geometry, as the result is dereferenced unchecked.
    std::string apertureOf(const vxeditor::VxEntity& insert) { return vx.document().geometry(insert.inserted)->name; }
};

}  // namespace

TEST_F(CadPinShapes, PadShapeAndMarkerInsertedMarkedAndColoured) {
    const int16_t package = b.geometry("PKG", 5);
    mdlTokenCheck::drawPackagePinShapes(package, "1", "Rectangle", 20, 60, 5, 6, 90);
    // The shape word is matched with its case: "rectangle" gives the round aperture RND20, named
    // from the first size, and 60 plays no part.
    mdlTokenCheck::drawPackagePinShapes(package, "2", "rectangle", 20, 60, 5, 6, 0);
    mdlTokenCheck::drawPackagePinShapes(package, "3", "Circle", 12.5, 0, 5, 6, 0);
    // Repeats the shape and sizes of pin 1 with another position argument and rotation, to show
    // that neither enters the aperture's name.
    mdlTokenCheck::drawPackagePinShapes(package, "4", "Rectangle", 20, 60, 9, 6, 0);
    const auto& entities = vx.document().geometry(package)->entities;
    // Each call appends a pad and then its marker, so four calls give eight entities: pads at 0,
    // 2, 4 and 6, markers at the odd indexes.
    ASSERT_EQ(entities.size(), 8u);
    const auto& pad = *entities[0];
    const auto& marker = *entities[1];
    EXPECT_EQ(apertureOf(pad), "REC20X60");
    EXPECT_EQ(vx.document().geometry(pad.inserted)->aperture.shape, 3);
    EXPECT_EQ(pad.name, "1");
    EXPECT_EQ(pad.insertType, 2);
    EXPECT_EQ(pad.layer, project->intPackagePinTopLayerNumber);
    EXPECT_EQ(pad.classWord, 16777216);
    EXPECT_EQ(pad.colour, (vxeditor::VxColour{0, 255, 0}));
    EXPECT_DOUBLE_EQ(pad.rotation, 90);
    EXPECT_EQ(marker.inserted, project->intPinOrientationMarkerGeometryNumber);
    EXPECT_EQ(marker.layer, project->intPackagePinOutlineTopLayerNumber);
    EXPECT_EQ(marker.classWord, 16777216);
    EXPECT_EQ(marker.colour, (vxeditor::VxColour{255, 0, 128}));
    EXPECT_EQ(marker.name, "1");
    EXPECT_EQ(apertureOf(*entities[2]), "RND20");
    EXPECT_EQ(vx.document().geometry(entities[2]->inserted)->aperture.shape, 1);
    EXPECT_EQ(apertureOf(*entities[4]), "RND12.5");
    EXPECT_EQ(entities[6]->inserted, pad.inserted);  // the same name: the viewer's aperture again
}

TEST_F(CadPinShapes, SizesInTheUsersDecimalSymbol) {
    compat::LocaleSymbols comma;
    // The two symbols are swapped, so a size formatted with a fixed point would show up in the
    // names: 12.5 must read "12,5", and 0.5 by 1.25 must read "REC0,5X1,25".
    comma.decimal = ",";
    comma.group = ".";
    compat::ScopedLocaleSymbols scoped(comma);
    const int16_t package = b.geometry("PKG", 5);
    mdlTokenCheck::drawPackagePinShapes(package, "1", "Round", 12.5, 12.5, 0, 0, 0);
    mdlTokenCheck::drawPackagePinShapes(package, "2", "Rectangle", 0.5, 1.25, 0, 0, 0);
    const auto& entities = vx.document().geometry(package)->entities;
    EXPECT_EQ(apertureOf(*entities[0]), "RND12,5");
    // Index 2 is the second pad, since index 1 holds the marker of the first.
    EXPECT_EQ(apertureOf(*entities[2]), "REC0,5X1,25");
}
