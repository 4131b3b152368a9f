/*
 * Points the global directories, the viewer and gProject at a large project below a folder of its
 * own, then runs the export driver on them. The constructor does all the setup, so run() needs
 * only the finished object. The destructor removes the folder and leaves the globals as they were
 * set.
 */
#include "NdfLargeExport.h"

#include <fstream>
#include <system_error>

#include "NdfLargeProject.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsProject.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteState.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace NdfLargeProject {

LargeExport::LargeExport(const std::string& rootName) {
    root = benchmarkRoot(rootName);
    for (const char* f : {"ndf", "rtf", "panels", "plain", "rel/config/tracewise", "rel/log"})
        fs::create_directories(root / f);
    mdlMain::g_strNdfRoot = (root / "ndf").string();
    mdlMain::g_strRtfRoot = (root / "rtf").string();
    mdlMain::g_strPanelsRoot = (root / "panels").string();
    mdlMain::g_strRelRoot = (root / "rel").string();
    mdlMain::g_strSettingsDir = (root / "rel/config/tracewise").string();
    std::ofstream(root / "rel/config/tracewise/k7r.chk", std::ios::binary) << kIdentifierRules;
    viewer_ = std::make_shared<vxeditor::VxControl>();
    viewer_->document().unit = 0;
    vxeditor::setInstance(viewer_);
    gProject = makeLargeProject();
    mdlNDFWrite::exportState().feedback = nullptr;
}

LargeExport::~LargeExport() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which in a destructor would end the
    // process.
    fs::remove_all(root, ec);
}

bool LargeExport::run(std::string* panelFolder) const {
    // Goes in as the NDF root and is handed to the caller afterwards as the panel folder, hence
    // the local copy of the global.
    std::string folder = mdlMain::g_strNdfRoot;
    const bool done = mdlNDFWrite::exportNdfs(folder, false);
    if (panelFolder) *panelFolder = folder;
    return done;
}

}  // namespace NdfLargeProject
