/*
 * Builds a board whose components cover the places a camera setting can be kept: the board's
 * defaults, the whole device or single pins. The constructor works in order: defaults, packages,
 * devices, the exceptions written onto those devices by the private helpers, and last the control
 * panel state that open() relies on. A test then reaches the camera form by clicks through open()
 * and reads the outcome from the model with comp() and pinOf(). Helpers and lookups share the
 * board of the base world, so a value the form writes to a pin shows at the next lookup.
 */
#pragma once
// The steps' world with the camera cases on its board "2": U5 (by pin number:
// pins 1, 2, 5 brightness 3 integration 2, pin 7 brightness 4 integration 2),
// U6 a whole-device exception 5/3, U7 both flags True, U8 "NO TEST" then
// "NO LOAD" with stored pin exceptions, U9 without package but with stored
// exceptions, R1 on a single-pin package with a whole-device exception 6/4,
// B1 on the bottom with an exception 2/2, and R10 and R2 without exceptions;
// top defaults 1/1, bottom 3/3. The board menu and the camera form registered.

#include <memory>
#include <string>

#include "StepsFixture.h"
#include "app/clsPlexora.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/camera/frmBoardOptEditCameraFile.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"

namespace camera_test {

class CameraWorld : public steps_test::StepsWorld {
public:
    CameraWorld() {
        OptionMenuForm::registerMenus();
        frmBoardOptEditCameraFile::registerStep();
        clsProject& p = project();
        p.blnWorkByPinName = false;
        clsBoard& b = board();
        // Brightness is held in the fields named Contrast, here and on components and pins.
        b.intTopContrast = 1;
        b.intTopIntegrations = 1;
        b.intBottomContrast = 3;
        b.intBottomIntegrations = 3;
        // Reaches only the components the base world already put on the board, since device() has
        // not run yet; device() sets the flag itself for those added later.
        for (const auto& c : *b.colComponents()) c->blnUseBoardCamera = true;

        auto single = p.colPackages()->Add("TP1", 150, true, "Res", 0, 0, 0, "PackageLibrary", "New Package", 0, 0,
                                           "TP1");
        single->blnSinglePin = true;
        auto soic = p.colPackages()->Add("SOIC8", 151, true, "Gullwing", 0, 0, 0, "PackageLibrary", "New Package", 0,
                                         0, "SOIC8");
        for (int n = 1; n <= 8; ++n) packagePin(*soic, n, "Gullwing");
        packagePin(*single, 1, "Res");

        device("U5", "SOIC8", "T", 8);
        for (int n : {1, 2, 5}) pin("U5", n, 3, 2);
        pin("U5", 7, 4, 2);
        wholeDevice(device("U6", "SOIC8", "T", 8), 5, 3);
        // wholeDevice() clears the board flag and returns the same component, so setting the flag
        // afterwards leaves both flags True with 6/2 still stored. The other way round the flag
        // would end False.
        wholeDevice(device("U7", "SOIC8", "T", 8), 6, 2).blnUseBoardCamera = true;
        clsComponent& u8 = device("U8", "SOIC8", "T", 2);
        u8.colSubtypePins()->Item("1")->strFamily = "NO TEST";
        u8.colSubtypePins()->Item("1")->strSubtype = "NO TESTGULLWING|DEFAULT|U8|1";
        u8.colSubtypePins()->Item("2")->strFamily = "NO LOAD";
        u8.colSubtypePins()->Item("2")->strSubtype = "NO LOADGULLWING|DEFAULT|U8|2";
        pin("U8", 1, 2, 2);
        pin("U8", 2, 2, 2);
        // The empty package name leaves U9 without a package, yet its pins exist, so pin 1 can
        // still carry 5/4.
        device("U9", "", "T", 4);
        pin("U9", 1, 5, 4);
        // R1 is looked up, not created, so the base world must have it with a pin "2" to remove;
        // that leaves its pins in line with the one pin of TP1.
        clsComponent& r1 = *b.colComponents()->Item("R1");
        r1.strPackageName = "TP1";
        r1.colSubtypePins()->Remove("2");
        wholeDevice(r1, 6, 4);
        wholeDevice(device("B1", "SOIC8", "B", 4), 2, 2);
        device("R10", "SOIC8", "T", 2);
        device("R2", "SOIC8", "T", 2);
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        // open() clicks this button, so the button and its frame are enabled here and the panel is
        // named the active form before a test starts.
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    }

    clsComponent& comp(const std::string& name) { return *board().colComponents()->Item(name); }
    clsSubtypePin& pinOf(const std::string& name, int number) {
        return *comp(name).colSubtypePins()->Item(std::to_string(number));
    }

    frmBoardOptControl& menu() { return dynamic_cast<frmBoardOptControl&>(ShellForms::get(frmBoardOptControl::kName)); }
    frmBoardOptEditCameraFile& form() {
        return dynamic_cast<frmBoardOptEditCameraFile&>(ShellForms::get(frmBoardOptEditCameraFile::kName));
    }
    // The camera form opened from the board menu, reached through the control panel.
    frmBoardOptEditCameraFile& open() {
        // With the menu already showing, the panel click is skipped and open() goes straight to
        // the camera button, so it can be called repeatedly in one test.
        if (!menu().visible()) frmPlexoraControlPanel::instance().cmdBoardOptionalProcesses.user().click();
        menu().cmdEditCameraFile.user().click();
        return form();
    }

private:
    static void packagePin(clsPackage& package, int n, const std::string& family) {
        const std::string name = std::to_string(n);
        // Pins lie in one row at a pitch of 0.5: pin 1 at 0.5, pin 8 at 4.0.
        const double x = n * 0.5;
        package.colPins()->Add(name, n, "Rectangle", 0.3, 0.2, 0.05, x, 0, 90, 0, 0.5, family, "", true, x, 0,
                               "Rectangle", 0.4, 0.3, 650, 2, name);
    }
    // Pins are keyed by their number as text, which is what pinOf() looks up. The component starts
    // on the board camera; pin() or wholeDevice() must follow to give it an exception.
    clsComponent& device(const std::string& name, const std::string& package, const std::string& side, int pins) {
        auto c = board().colComponents()->Add(name, 11, 0, "QFP32_LP", 10, 10, 0, side, true, name);
        c->strPackageName = package;
        c->blnUseBoardCamera = true;
        c->colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
        for (int n = 1; n <= pins; ++n) {
            auto p = c->colSubtypePins()->Add(std::to_string(n), n, "Gullwing", "Default", -1, -1, 10, 10, side,
                                              std::to_string(n));
            p->blnTop = side == "T";
            p->blnBottom = side == "B";
        }
        return *c;
    }
    // Clearing both flags leaves the pins' own values in charge. The component must exist already.
    // Pins not passed here keep the values they were added with, as pins 3, 4, 6 and 8 of U5 do.
    void pin(const std::string& name, int number, int brightness, int integration) {
        clsComponent& c = comp(name);
        c.blnUseBoardCamera = false;
        c.blnThisCameraForAllPins = false;
        clsSubtypePin& p = pinOf(name, number);
        p.intContrast = brightness;
        p.intIntegrations = integration;
    }
    static clsComponent& wholeDevice(clsComponent& c, int brightness, int integration) {
        c.blnUseBoardCamera = false;
        c.blnThisCameraForAllPins = true;
        c.intContrast = brightness;
        c.intIntegrations = integration;
        return c;
    }
};

}  // namespace camera_test
