#pragma once
// The frame of the CAD-import tests: a fresh viewer control as the program's
// one, the scripted user-interface services, a release tree of folders (log
// and settings folder), a new project as gProject, a settings object, and the
// progress window unloaded before and after. importFile runs the new-project
// road: load, clean-up, pin locations, block walk, analysis per board.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "app/ScopedDirectories.h"
#include "app/ScopedViewer.h"
#include "app/clsPlexora.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "model/clsProject.h"
#include "app/frmPlexoraProgressBar.h"
#include "ui/testing/ScopedScriptedUi.h"
#include "vxeditor/VxControl.h"

class CadImportTest : public ::testing::Test {
protected:
    CadImportTest();
    ~CadImportTest() override;

    // A new project for the road: the format text and the name as the new-project routine gives them.
    static std::shared_ptr<clsProject> newProject(const std::string& format = "Tavrin Works VIRDEX (.VX)",
                                                  const std::string& name = "PanelTest");
    // The new-project road on `project`; False when a step refused. The clean-up's
    // result goes to `cleanResult` when given.
    bool importFile(const std::string& path, int16_t* cleanResult = nullptr);
    bool importFile(const std::shared_ptr<clsProject>& into, const std::string& path, int16_t* cleanResult = nullptr);
    // Writes the builder's document to a temporary .VX file and gives its path.
    std::string writeDocument(const std::string& name);

    std::string errorLog() const;
    std::string settingsFolder() const { return (tree_.path() / "Rxx/config/tracewise").string(); }
    int16_t geometryNamed(const std::string& name) const;
    // The value of an attribute of an entity (or, with position 0, of a geometry); "<none>" when absent.
    std::string attributeOf(int16_t geometry, int32_t position, const std::string& keyword);
    std::vector<int32_t> insertsOfType(int16_t geometry, int16_t insertType);
    std::string insertName(int16_t geometry, int32_t position);

    frmPlexoraProgressBar& progress() { return frmPlexoraProgressBar::instance(); }

    ui::test::ScopedScriptedUi ui;
    ScopedViewer viewer;
    vxeditor::VxControl& vx = viewer.vx;
    CadFixtureBuilder b{viewer.vx};
    std::shared_ptr<clsProject> project;
    std::shared_ptr<clsPlexora> settings = std::make_shared<clsPlexora>();

private:
    twtest::TempDir tree_;
    ScopedDirectories dirs_;
    std::shared_ptr<clsProject> savedProject_;
    std::shared_ptr<clsPlexora> savedSettings_;
};
