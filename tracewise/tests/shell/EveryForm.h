#pragma once
// What the on-screen tests that show every form share: each form of the
// program made, or its maker registered, so that ShellForms::names() lists
// them all; the files their loading looks for; an answer to the message boxes
// it may show; and which controls lie beyond their form's edge on purpose.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <filesystem>
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/ShellForms.h"
#include "app/mdlMainEnvironment.h"
#include "app/frmPlexoraProgressBar.h"
#include "lifecycle/frmDialogNdfFailCrc.h"
#include "lifecycle/frmDialogOpenNDF.h"
#include "lifecycle/frmFileOpenProject.h"
#include "lifecycle/frmFileSaveProject.h"
#include "lifecycle/frmStepStartNewProject.h"
#include "shell/frmDialogUpdatePackageLibraryCollision.h"
#include "shell/main/frmDialogAbout.h"
#include "shell/main/frmDialogEnvironDetails.h"
#include "shell/main/frmDialogRequestConfirmation.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/frmProjSummaryMeasureMode.h"
#include "steps/RegisterSteps.h"
#include "steps/assignpackages/frmDialogFamilySelector.h"
#include "steps/assignpackages/frmDialogImportPackageCollisions.h"
#include "steps/assignpackages/frmDialogRefineMatches.h"
#include "steps/assignpackages/frmDialogThreshSubCollisions.h"
#include "steps/editcomps/frmDialogEditCompsCreate.h"
#include "steps/editcomps/frmDialogEditCompsMove.h"
#include "steps/editcomps/frmDialogEditCompsOffset.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditGroup.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack1.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack2.h"
#include "steps/packagelibrary/frmDialogThresholdImport.h"
#include "steps/panelization/DialogCreateNewPanel.h"
#include "steps/panelization/frmDialogEditBoardNames.h"
#include "steps/panelization/frmDialogSetBoardOffset.h"
#include "steps/subtypecomponents/frmDialogCreateNewSubtype.h"
#include "steps/subtypecomponents/frmDialogThresholdSubtypeMap.h"
#include "steps/subtypecomponents/frmSubtypeSearchResults.h"
#include "steps/surfacemap/frmDialogImportSurfMapSelection.h"
#include "ui/Control.h"

inline void makeEveryForm() {
    steps::registerAll();
    frmDialogThresholdImport::instance();
    frmDialogEditCompsCreate::instance();
    frmDialogEditCompsMove::instance();
    frmDialogEditCompsOffset::instance();
    DialogCreateNewPanel::instance();
    frmDialogSetBoardOffset::instance();
    frmDialogEditBoardNames::instance();
    frmDialogAbout::instance();
    frmDialogRequestStringValue::instance();
    frmDialogRequestConfirmation::instance();
    frmPlexoraInstantHelp::instance();
    frmPlexoraProgressBar::instance();
    frmProjSummaryMeasureMode::instance();
    frmFileOpenProject::instance();
    frmFileSaveProject::instance();
    frmDialogNdfFailCrc::instance();
    frmDialogUpdatePackageLibraryCollision::instance();
    frmDialogFamilySelector::instance();
    frmDialogRefineMatches::instance();
    frmDialogThreshSubCollisions::instance();
    frmDialogImportPackageCollisions::instance();
    frmDialogLandPatternEditGroup::instance();
    frmDialogLandPatternEditPadStack1::instance();
    frmDialogLandPatternEditPadStack2::instance();
    frmDialogThresholdSubtypeMap::instance();
    frmDialogCreateNewSubtype::instance();
    frmSubtypeSearchResults::instance();
    frmDialogImportSurfMapSelection::instance();
    frmDialogOpenNDF::instance();
    frmStepStartNewProject::instance();
    frmDialogEnvironDetails::instance();
    for (const frmProjSummary::Row& r : frmProjSummary::rows()) frmProjSummary::sidePanel(r.name);
}

// The slice editor's two files, so that its loading shows no box.
inline void makeSliceEditorFiles() {
    ShellSandbox::makeFile(std::filesystem::path(mdlMain::g_strVozRoot) / "famalgnm.dat");
    ShellSandbox::makeFile(std::filesystem::path(mdlMain::g_strRelRoot) / "config/defaults/algorithmSlice.defaults");
}

// Shows the form on its own, modeless; false, with a failure naming it, when
// it cannot be shown.
inline bool shownOnItsOwn(ui::Form& f) {
    try {
        f.show(ui::Modeless);
        return true;
    } catch (const std::exception& e) {
        ADD_FAILURE() << f.name() << " could not be shown: " << e.what();
        return false;
    }
}

// Answers each message box that opens meanwhile with its Escape button (a
// form's loading may tell of something the sandbox's project lacks).
class BoxAnswerer {
public:
    BoxAnswerer() {
        timer_.callOnTimeout([] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QAbstractButton* b = box->escapeButton();
                if (!b && !box->buttons().isEmpty()) b = box->buttons().back();
                if (b) b->click();
            }
        });
        timer_.start(50);
    }

private:
    QTimer timer_;
};

// A control placed wholly left of or above its form, to hold the focus unseen.
inline bool placedBeyondItsForm(const ui::Control& c) { return c.left() + c.width() <= 0 || c.top() + c.height() <= 0; }
