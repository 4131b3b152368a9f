// The step after an import, its side panel and its dialogs through the Qt
// layer on the offscreen platform: each shows with a widget for every visible
// control and its saved screenshot is not blank.

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "CadPadParts.h"
#include "CadProjectWorld.h"
#include "FixtureProgram.h"
#include "LifecycleTestSupport.h"
#include "NdfFixture.h"
#include "NdfImportRoundTrip.h"
#include "PackageLibraryBuilder.h"
#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/clsPin.h"
#include "model/colPins.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "app/ShellForms.h"
#include "shell/frmDialogUpdatePackageLibraryCollision.h"
#include "shell/main/mdlMainNoProject.h"
#include "steps/assignpackages/frmDialogFamilySelector.h"
#include "steps/assignpackages/frmDialogImportPackageCollisions.h"
#include "steps/assignpackages/frmDialogRefineMatches.h"
#include "steps/assignpackages/frmDialogThreshSubCollisions.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/Control.h"
#include "QtCellLists.h"
#include "QtShots.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtUiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/VxViewport.h"
#include "vxeditor/qt/VxView.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

void shoot(ui::qt::QtUiServices& services, ui::Form& form, const std::string& file, int minWidth, int minHeight) {
    form.show(ui::Modeless);
    QCoreApplication::processEvents();
    QWidget* window = services.host().windowOf(form);
    ASSERT_NE(window, nullptr) << file;
    EXPECT_TRUE(window->isVisible()) << file;
    EXPECT_GT(window->width(), minWidth) << file;
    EXPECT_GT(window->height(), minHeight) << file;
    for (ui::Control* c : form.controls()) {
        if (c->visible()) {
            EXPECT_NE(services.host().widgetOf(*c), nullptr) << file << " " << c->name();
        }
    }
    EXPECT_GT(steps_test::savedScreenshotColours(*window, file), 2) << file;
    steps_test::expectControlsClear(services.host(), form);
}

// The step shown through the Qt layer while `body` runs, unloaded afterwards.
void onScreen(const std::function<void(ui::qt::QtUiServices&, frmStepAssignPackages&)>& body) {
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& step = static_cast<frmStepAssignPackages&>(ShellForms::get(frmStepAssignPackages::kName));
        step.show(ui::Modeless);
        QCoreApplication::processEvents();
        body(services, step);
        step.unload();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepAssignPackages::kName);
    ui::setServices(previous);
}

// The Prefix grid's row of that land pattern, else -1.
int prefixRow(frmStepAssignPackages& step, const std::string& landPattern) {
    const ui::Grid& p = step.fgPrefix;
    for (int r = 1; r < p.rows(); ++r)
        if (p.text(r, frmStepAssignPackages::colLandPattern) == landPattern) return r;
    return -1;
}

// Makes the package of that land pattern's row with Create Package(s) and
// shows it afresh (another row first): the row, else -1.
int createPackageOf(steps_test::AssignPackagesWorld& w, frmStepAssignPackages& step, const std::string& landPattern) {
    constexpr int lp = frmStepAssignPackages::colLandPattern;
    ui::Grid& p = step.fgPrefix;
    const int row = prefixRow(step, landPattern);
    if (row < 1) return -1;
    p.clearSelection();
    p.user().click(row, lp);
    step.cmdCreatePackage.user().click();
    p.user().click(row == 1 ? 2 : 1, lp);
    p.user().click(row, lp);
    return w.project().colPackages()->Exists(p.text(row, frmStepAssignPackages::colPackage)) ? row : -1;
}

TEST(AssignPackagesOnScreen, TheStepAfterAnImportAndItsDialogs) {
    steps_test::AssignPackagesWorld w;
    twtest::TempDir dir;
    {
        PackageLibraryBuilder b((dir / "Lib.mdb").string());
        b.landPatternFrom(w.board("A"), "SO8");
        b.packageFor(w.board("A"), "SO8", "SO8", "SO8PKG", "GULLWING");
        b.landPatternFrom(w.board("A"), "0603");
        b.packageFor(w.board("A"), "0603", "0603", "CHIPPKG", "Chip");
        b.done();
    }
    onScreen([&](ui::qt::QtUiServices& services, frmStepAssignPackages& step) {
        ASSERT_TRUE(step.importLibrary((dir / "Lib.mdb").string()));
        EXPECT_TRUE(w.project().colPackages()->Exists("SO8PKG"));
        shoot(services, step, "assign_packages_screenshot.png", 200, 400);
        if (ui::Form* side = ShellForms::find(frmStepAssignPackages::kSidePanel))
            shoot(services, *side, "assign_packages_summary_screenshot.png", 50, 50);

        auto& collision = frmDialogImportPackageCollisions::instance();
        collision.load();
        collision.lblMessage.setCaption("The package name: SO8PKG\r\n\r\nAlready Exists\r\n\r\nPlease enter another name:");
        collision.txtNewPackageName.setText("SO8PKG");
        shoot(services, collision, "import_collision_screenshot.png", 100, 50);
        collision.unload();

        auto& thresholds = frmDialogThreshSubCollisions::instance();
        thresholds.load();
        thresholds.addItemToGrid("ORB2", "BGA9");
        thresholds.addItemToGrid("GULLWING", "SO8PKG");
        shoot(services, thresholds, "threshold_collision_screenshot.png", 100, 100);
        thresholds.unload();

        auto& families = frmDialogFamilySelector::instance();
        families.load();
        for (const char* f : {"BGA", "Cap", "Fiducial", "Misc"}) families.lstFamily.addItem(f);
        families.lstFamily.setListIndex(1);
        shoot(services, families, "family_selector_screenshot.png", 50, 100);
        families.unload();

        auto& refine = frmDialogRefineMatches::instance();
        refine.load();
        refine.chkPadLayout.setValue(1);
        refine.chkFamily.setValue(1);
        shoot(services, refine, "refine_matches_screenshot.png", 100, 100);
        refine.unload();

        auto& update = frmDialogUpdatePackageLibraryCollision::instance();
        update.load();
        update.setCaption("Update Package Library - Package Name Conflict");
        update.lblMessage.setCaption(
            "There is a package name conflict in the Package Library being updated.\r\nTo overwrite the package in "
            "the library, click on the Overwrite button.\r\nTo change the name of the package being written, enter "
            "the new name below and click on the Rename button.");
        update.txtName.setText("SO8PKG");
        shoot(services, update, "update_library_collision_screenshot.png", 100, 50);
        update.unload();
    });
}

TEST(AssignPackagesOnScreen, TheRefDesGridWithAFamilyListOpen) {
    steps_test::AssignPackagesWorld w;
    onScreen([](ui::qt::QtUiServices& services, frmStepAssignPackages& step) {
        step.cboGroupBy.user().pick(1);
        ASSERT_TRUE(step.fgRefDes.visible());
        step.txtFind.user().type("R");
        step.fgRefDes.user().press(3, frmStepAssignPackages::colFamily);
        ASSERT_TRUE(step.fgRefDes.editing());
        EXPECT_TRUE(step.fgRefDes.editorListDropped());
        shoot(services, step, "assign_packages_family_list_screenshot.png", 200, 400);
        step.fgRefDes.cancelEditing();
        // the family's list opens at the row's family and keeps it closed without a move
        const std::string family = step.fgRefDes.text(3, frmStepAssignPackages::colFamily);
        steps_test::expectCellsListKeepsTheValue(services.host(), step.fgRefDes, 3, frmStepAssignPackages::colFamily,
                                                 false);  // the grid opens its editor by the mouse
        EXPECT_EQ(step.fgRefDes.text(3, frmStepAssignPackages::colFamily), family);
    });
}

// The Prefix grid's Family and Package lists open at the row's values on the
// screen (by the mouse, as the grid opens them): closed without a move they
// keep them, and no package is assigned.
TEST(AssignPackagesOnScreen, ThePrefixGridsListsOpenAtTheRowsValues) {
    using S = frmStepAssignPackages;
    steps_test::AssignPackagesWorld w;
    twtest::TempDir dir;
    {
        PackageLibraryBuilder b((dir / "Lib.mdb").string());
        b.landPatternFrom(w.board("A"), "SO8");
        b.packageFor(w.board("A"), "SO8", "SO8", "SO8PKG", "GULLWING");
        b.packageFor(w.board("A"), "SO8", "SO8", "SO8WIDE", "GULLWING");
        b.done();
    }
    onScreen([&](ui::qt::QtUiServices& services, S& step) {
        ASSERT_TRUE(step.importLibrary((dir / "Lib.mdb").string()));
        ui::Grid& p = step.fgPrefix;
        const int row = prefixRow(step, "SO8");
        ASSERT_GT(row, 0);
        const auto rows = [&p] {
            std::vector<std::string> out;
            for (int r = 1; r < p.rows(); ++r)
                out.push_back(p.text(r, S::colFamily) + "|" + p.text(r, S::colPackage) + "|" + p.text(r, S::colChkd));
            return out;
        };
        const auto before = rows();
        const auto packages = w.project().colPackages()->Count();
        // FPGullwing and Not Assigned: neither list's first entry (the packages SO8PKG and SO8WIDE come first)
        ASSERT_EQ(p.text(row, S::colFamily), "FPGullwing");
        ASSERT_EQ(p.text(row, S::colPackage), "Not Assigned");
        for (int c : {S::colFamily, S::colPackage})
            steps_test::expectCellsListKeepsTheValue(services.host(), p, row, c, false);  // the grid opens them by the mouse
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(w.project().colPackages()->Count(), packages);
    });
}

// The package editor's Orientation row opens its list at the selected pin's
// value on the screen, by a click and by the keys: closed without a move it
// keeps the value, and the package's pins stay as they were.
TEST(AssignPackagesOnScreen, ThePinEditorsOrientationListOpensAtThePinsValue) {
    using S = frmStepAssignPackages;
    steps_test::AssignPackagesWorld w;
    onScreen([&](ui::qt::QtUiServices& services, S& step) {
        const int row = createPackageOf(w, step, "SO8");
        ASSERT_GT(row, 0);
        const clsPackage& pkg = *w.project().colPackages()->Item(step.fgPrefix.text(row, S::colPackage));
        auto orientations = [&pkg] {
            std::vector<int> out;
            for (const auto& pin : *pkg.colPins()) out.push_back(pin->intOrientation);
            return out;
        };
        const auto stored = orientations();
        step.fgPackageDetails.user().click(6, 2);
        ui::Grid& e = step.fgPackageEdit;
        ASSERT_EQ(e.text(9, 0), "0");
        // 180 picked first (a pin turned end for end stays on its pad): not the list's first entry
        e.setRow(0);
        e.user().click(9, 0);
        ASSERT_TRUE(e.editing());
        ASSERT_EQ(e.comboItem(2), "180");
        e.user().dropList();
        e.user().pick(2);
        if (e.editing()) e.cancelEditing();
        ASSERT_EQ(e.text(9, 0), "180");
        e.setRow(0);
        QCoreApplication::processEvents();
        steps_test::expectCellsListKeepsTheValue(services.host(), e, 9, 0);
        EXPECT_EQ(e.text(9, 0), "180");
        EXPECT_EQ(orientations(), stored);
    });
}

TEST(AssignPackagesOnScreen, TheBgaRowInThePackageEditorWithHalfItsBallsSelected) {
    steps_test::AssignPackagesWorld w;
    onScreen([&](ui::qt::QtUiServices& services, frmStepAssignPackages& step) {
        ASSERT_GT(createPackageOf(w, step, "BGA9"), 0);
        ui::Grid& d = step.fgPackageDetails;
        ASSERT_EQ(d.cols(), 10);
        d.user().press(6, 1);
        d.user().move(6, 5, 1);
        d.user().release(6, 5);
        EXPECT_EQ(step.colSelectedPinColumns.Count(), 5);
        EXPECT_TRUE(step.fgPackageEdit.enabled());
        EXPECT_FALSE(step.fgPackageEdit.text(12, 0).empty());
        shoot(services, step, "assign_packages_editor_screenshot.png", 200, 400);
    });
}

TEST(AssignPackagesOnScreen, AWideLandPatternScrollsInItsGridAndTheStepKeepsItsWidth) {
    steps_test::AssignPackagesWorld w;
    // BGA9 grown to a 16 x 16 ball grid: one editor column per pad
    clsLandPattern* bga = nullptr;
    for (const auto& lp : *w.board("A").colLandPatterns())
        if (lp->strName == "BGA9") bga = lp.get();
    ASSERT_NE(bga, nullptr);
    auto& pads = *bga->colPads();
    const clsPad first = *pads.Item(1);
    for (int i = pads.Count(); i < 256; ++i) {
        const std::string name = "B" + std::to_string(i + 1);
        pads.Add(name, first.intGeometrynumber, 0, static_cast<float>(50 * (i % 16)), static_cast<float>(50 * (i / 16)),
                 first.strShape, first.sglXSize, first.sglYSize, 0, name);
    }
    onScreen([&](ui::qt::QtUiServices& services, frmStepAssignPackages& step) {
        QWidget* window = services.host().windowOf(step);
        ASSERT_NE(window, nullptr);
        const int width = window->width();
        ui::Grid& p = step.fgPrefix;
        for (int r = 1; r < p.rows(); ++r)
            if (p.text(r, frmStepAssignPackages::colLandPattern) == "BGA9") p.user().click(r, frmStepAssignPackages::colLandPattern);
        ASSERT_EQ(step.fgPackageDetails.cols(), 257);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->width(), width);
        // nothing asks for more room than the design's
        EXPECT_LE(window->minimumSizeHint().width(), std::max(width, ui::qt::toPixels(step.window().designedWidth)));
        QWidget* grid = services.host().widgetOf(step.fgPackageDetails);
        ASSERT_NE(grid, nullptr);
        // inside its frame: the pads scroll in it
        QWidget* frame = services.host().widgetOf(step.fraPackageFlexGrids);
        ASSERT_NE(frame, nullptr);
        EXPECT_LE(grid->mapTo(frame, QPoint(grid->width(), 0)).x(), frame->width());
        // Finish stays inside the window
        QWidget* finish = services.host().widgetOf(step.cmdFinish);
        ASSERT_NE(finish, nullptr);
        EXPECT_LE(finish->mapTo(window, QPoint(finish->width(), 0)).x(), window->width());
        shoot(services, step, "assign_packages_wide_land_pattern_screenshot.png", 200, 400);

        // the keys move the current pin into sight, and Ctrl+A selects every pin
        auto* view = qobject_cast<QAbstractItemView*>(grid);
        if (!view) view = grid->findChild<QAbstractItemView*>();
        ASSERT_NE(view, nullptr);
        ui::Grid& d = step.fgPackageDetails;
        d.setFocus();
        d.setRowCol(2, 1);
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) {
            for (int i = 0; i < 40; ++i) QTest::keyClick(view, key);
            QCoreApplication::processEvents();
            const QRect cell = view->visualRect(view->model()->index(d.row() - d.fixedRows(), d.col() - d.fixedCols()));
            EXPECT_TRUE(view->viewport()->rect().contains(cell.center())) << "cell " << d.row() << "," << d.col();
        }
        EXPECT_EQ(d.col(), 41);
        EXPECT_GT(view->horizontalScrollBar()->value(), 0);
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(step.colSelectedPinColumns.Count(), 256);
    });
}

// A pin's pixels in a shot of the view: how many of the colour lie within
// `radius` page units of the pin's place, and the axis they lie along (degrees
// in the drawing, 0 to under 180).
struct PinPixels {
    int count = 0;
    double axis = -1;
};

PinPixels pinPixels(const QImage& shot, const vxeditor::VxViewport& vp, double x, double y, double radius,
                    QRgb colour) {
    double px = 0, py = 0;
    vp.toScreen(x, y, px, py);
    const double r = radius * vp.scale;
    std::vector<std::pair<double, double>> at;
    for (int j = static_cast<int>(py - r); j <= static_cast<int>(py + r); ++j)
        for (int i = static_cast<int>(px - r); i <= static_cast<int>(px + r); ++i)
            if (shot.valid(i, j) && std::hypot(i - px, j - py) <= r && (shot.pixel(i, j) & 0xFFFFFF) == (colour & 0xFFFFFF))
                at.emplace_back(i, -j);  // Y upwards, as the drawing's
    PinPixels p;
    p.count = static_cast<int>(at.size());
    if (at.empty()) return p;
    double mx = 0, my = 0;
    for (const auto& [i, j] : at) mx += i, my += j;
    mx /= p.count;
    my /= p.count;
    double xx = 0, yy = 0, xy = 0;
    for (const auto& [i, j] : at) {
        xx += (i - mx) * (i - mx);
        yy += (j - my) * (j - my);
        xy += (i - mx) * (j - my);
    }
    const double degrees = 0.5 * std::atan2(2 * xy, xx - yy) * 180 / std::numbers::pi;
    p.axis = std::fmod(degrees + 180, 180.0);
    return p;
}

// Degrees between two axes (each taken modulo 180).
double axisApart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 180.0);
    return std::min(d, 180 - d);
}

// The step opened from the control panel as the program opens it, with the view
// state it applies (no layer switched here). Create Package(s) on TURNS (pads at
// 0, 90, 180, 270 and 30 degrees on a 24 x 80 stack, and at 0 and 30 on a stack
// that holds the rectangle turned by 90) and on SLANTS (30, 54, 72, -72 and 90),
// then Zoom Extents at the view's sizes on a 1024 x 768 and a 1366 x 768 screen:
// every pin is drawn in green over its pad and along it (its 19.2 width across
// the pad, its length along it) with its marker, as made, after an Apply of a
// new length, after Undo and with the step opened again; the view shows the
// step's six layers of package pins, outlines and pitch frames.
TEST(AssignPackagesOnScreen, EveryPinIsShownOverItsPadAtEveryTurn) {
    using S = frmStepAssignPackages;
    steps_test::AssignPackagesWorld w(1, false, false, true);
    struct Pad {
        const char* landPattern;
        const char* pin;
        double longAxis;  // of the pad, in the drawing
    };
    const Pad pads[] = {{"TURNS", "1", 90},  {"TURNS", "2", 180}, {"TURNS", "3", 270},  {"TURNS", "4", 0},
                        {"TURNS", "5", 120}, {"TURNS", "6", 0},   {"TURNS", "7", 30},   {"SLANTS", "1", 120},
                        {"SLANTS", "2", 144}, {"SLANTS", "3", 162}, {"SLANTS", "4", 18}, {"SLANTS", "5", 180}};
    const clsProject& p = w.project();
    const auto layersShown = [&p] {
        const vxeditor::VxDocument& doc = vxeditor::instance().document();
        for (int32_t n : {p.intPackagePinTopLayerNumber, p.intPackagePinBottomLayerNumber,
                          p.intPackagePinOutlineTopLayerNumber, p.intPackagePinOutlineBottomLayerNumber,
                          p.intPadPitchTopLayerNumber, p.intPadPitchBottomLayerNumber}) {
            const vxeditor::VxLayer* l = doc.layer(n);
            ASSERT_NE(l, nullptr) << n;
            EXPECT_TRUE(l->on) << l->name;
        }
    };
    // Every pin of the land pattern's package in sight at both sizes, its length
    // along its pad's long axis.
    const auto expectPinsShown = [&](S& step, const std::string& landPattern) {
        const int row = prefixRow(step, landPattern);
        ASSERT_GT(row, 0);
        const clsPackage& pkg = *p.colPackages()->Item(step.fgPrefix.text(row, S::colPackage));
        for (const QSize size : {QSize(610, 675), QSize(950, 675)}) {
            SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
            const std::unique_ptr<vxeditor::VxView> shown = steps_test::shownView(size.width(), size.height());
            vxeditor::VxControl& vx = vxeditor::instance();
            vx.zoomExtents();
            QCoreApplication::processEvents();
            const QImage shot = shown->grab().toImage();
            const vxeditor::VxViewport& vp = vx.document().display.viewport;
            for (const Pad& pad : pads) {
                if (landPattern != pad.landPattern) continue;
                SCOPED_TRACE(landPattern + " pin " + pad.pin);
                const clsPin& pin = *pkg.colPins()->Item(pad.pin);
                const double reach = std::hypot(pin.dblLength, pin.dblWidth) / 2;
                const PinPixels green = pinPixels(shot, vp, pin.dblXLocation, pin.dblYLocation, reach, qRgb(0, 255, 0));
                // Most of the pin is in sight (the marker lies over part of it).
                EXPECT_GT(green.count, 0.4 * pin.dblLength * pin.dblWidth * vp.scale * vp.scale) << "no pin";
                const double along = pad.longAxis + (pin.dblLength >= pin.dblWidth ? 0 : 90);
                EXPECT_LT(axisApart(green.axis, along), 12) << "the pin's pixels lie along " << green.axis;
                const PinPixels marker =
                    pinPixels(shot, vp, pin.dblXLocation, pin.dblYLocation, 24, qRgb(255, 0, 128));
                EXPECT_GT(marker.count, 0) << "no marker";
            }
            if (size.width() == 950)
                steps_test::savedScreenshotColours(*shown, "assign_packages_" + landPattern + "_pins_screenshot.png");
        }
    };
    {
        S& step = w.open();
        layersShown();
        for (const char* landPattern : {"TURNS", "SLANTS"}) {
            SCOPED_TRACE(landPattern);
            ASSERT_GT(createPackageOf(w, step, landPattern), 0);
            {
                SCOPED_TRACE("made");
                expectPinsShown(step, landPattern);
            }
            ASSERT_GT(step.colSelectedPinColumns.Count(), 0);
            step.fgPackageEdit.setText(6, 0, "30");
            step.blnPendingPinChanges = true;
            step.cmdApplyToSelectedPins.user().click();
            {
                SCOPED_TRACE("a length of 30 applied");
                expectPinsShown(step, landPattern);
            }
            step.cmdUndo.user().click();
            SCOPED_TRACE("undone");
            expectPinsShown(step, landPattern);
        }
        step.cmdClose.user().click();
        ASSERT_EQ(steps_test::AssignPackagesWorld::step(), nullptr);
    }
    SCOPED_TRACE("opened again");
    {
        S& step = w.open();
        layersShown();
        for (const char* landPattern : {"TURNS", "SLANTS"}) {
            SCOPED_TRACE(landPattern);
            const int row = prefixRow(step, landPattern);
            ASSERT_GT(row, 0);
            step.fgPrefix.clearSelection();
            step.fgPrefix.user().click(row, S::colLandPattern);
            expectPinsShown(step, landPattern);
        }
    }
    EXPECT_TRUE(w.ui().failures().empty());
}

// Rectangles turned by 30, 54, 72 and -72 degrees in their land pattern,
// exported and read back by the NDF import: each pad's portion a land pattern
// of its own, its pad unturned there. The step shown on the imported board,
// each such package picked and zoomed onto: its pin drawn in green over its
// pad and along it (the view as the step's view state sets it up), its box as
// wide and as tall as the 40 x 20 pad (a pin turned by its portion's turn fills
// a taller one); the last view's screenshot is saved.
TEST(AssignPackagesOnScreen, AnImportedPinOfATurnedPortionIsDrawnAlongItsPad) {
    LifecycleSandbox sandbox;
    NdfFixture fx;
    buildRoundTripDemo(fx);
    const std::vector<double> angles = {30, 54, 72, -72};
    const CadOutline rectangle = {"RECT", 3, 0.04, 0.02};
    std::vector<CadLandPattern> landPatterns = {{&rectangle, false, "", 0}};
    addCadLandPatterns(fx, landPatterns, angles);
    placeCadParts(fx, landPatterns, angles);
    makeFixtureCompilable(fx);
    std::string folder = mdlMain::g_strNdfRoot;
    ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
    const std::shared_ptr<clsProject> project = importMovedProgram(sandbox, folder);
    ASSERT_NE(project, nullptr);
    // The program's views, as a new project read from a program gets them.
    mdlMain::finishNewProjectLoad();
    // The program's boards with their packages, before their Assign Packages.
    ShellSandbox::setStates("P=33300000");
    for (const auto& b : *project->colBoards()) b->intStateAssignPackages = 1;
    const clsBoard& board = *project->colBoards()->Item(1);
    project->strCurrentBoard = std::to_string(board.intGeometrynumber);
    if (!ShellForms::isRegistered(frmStepAssignPackages::kName)) frmStepAssignPackages::registerStep();
    ShellForms::unload("frmPlexoraProgressBar");
    const std::unique_ptr<vxeditor::VxView> shown = steps_test::shownView(800, 600);
    onScreen([&](ui::qt::QtUiServices&, frmStepAssignPackages& step) {
        ui::Grid& p = step.fgPrefix;
        vxeditor::VxControl& vx = vxeditor::instance();
        int picked = 0;
        for (int r = 1; r < p.rows(); ++r) {
            const std::string name = p.text(r, frmStepAssignPackages::colLandPattern);
            if (name.rfind("RECT_", 0) != 0) continue;
            SCOPED_TRACE(name);
            p.clearSelection();
            p.user().click(r, frmStepAssignPackages::colLandPattern);
            const clsLandPattern& lp = *board.colLandPatterns()->Item(p.text(r, frmStepAssignPackages::colGeoNum));
            ASSERT_EQ(lp.colPads()->Count(), 1);
            const clsPad& pad = *lp.colPads()->Item(1);
            ASSERT_EQ(pad.sglRotation, 0);
            // 1.5 pixels a mil.
            const double x = pad.sglXLocation, y = pad.sglYLocation;
            vx.zoomToWindow(static_cast<float>(x - 800.0 / 3), static_cast<float>(x + 800.0 / 3),
                            static_cast<float>(y - 200), static_cast<float>(y + 200));
            QCoreApplication::processEvents();
            const steps_test::Drawn pin = steps_test::drawnIn(*shown, qRgb(0, 255, 0));
            ASSERT_GT(pin.pixels, 0) << "no pin drawn";
            const bool wide = pad.sglXSize > pad.sglYSize;
            EXPECT_NEAR(pin.width, 1.5 * pad.sglXSize, 4) << (wide ? "the pad lies along X" : "the pad lies along Y");
            EXPECT_NEAR(pin.height, 1.5 * pad.sglYSize, 4) << (wide ? "the pad lies along X" : "the pad lies along Y");
            ++picked;
        }
        EXPECT_EQ(picked, 4);
        EXPECT_GT(steps_test::savedScreenshotColours(*shown, "assign_packages_imported_turned_pin_screenshot.png"), 2);
    });
}

// The step opens onto the land pattern of its first row, drawn in the view,
// whatever zoom the board view left: fitted to the board (the land pattern a
// few pixels at its origin) or zoomed to a corner far from it.
TEST(AssignPackagesOnScreen, TheViewOpensOntoTheFirstRowsLandPattern) {
    struct Case {
        const char* name;
        bool fitted;
    };
    for (Case c : {Case{"board fitted", true}, Case{"far corner", false}}) {
        SCOPED_TRACE(c.name);
        steps_test::CadProjectWorld w;
        ASSERT_TRUE(w.newProject());
        vxeditor::VxControl& vx = vxeditor::instance();
        const std::unique_ptr<vxeditor::VxView> shown = steps_test::shownView(600, 400);
        if (c.fitted)
            vx.zoomExtents();
        else
            vx.zoomToWindow(3000, 4000, 2000, 3000);
        ui::qt::QtUiServices services;
        ui::UiServices* previous = ui::servicesIfSet();
        ui::setServices(&services);
        if (!ShellForms::isRegistered(frmStepAssignPackages::kName)) frmStepAssignPackages::registerStep();
        auto& step = static_cast<frmStepAssignPackages&>(ShellForms::get(frmStepAssignPackages::kName));
        step.open();
        ASSERT_TRUE(step.isLoaded());
        QCoreApplication::processEvents();
        EXPECT_GT(step.fgPrefix.row(), 0);
        const steps_test::Drawn opened = steps_test::drawnIn(*shown);
        EXPECT_GT(opened.width, 60) << opened.pixels << " pixels drawn";
        EXPECT_GT(opened.height, 60) << opened.pixels << " pixels drawn";
        ShellForms::unload(frmStepAssignPackages::kName);
        QCoreApplication::processEvents();
        ui::setServices(previous);
    }
}

}  // namespace
