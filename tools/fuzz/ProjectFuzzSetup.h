#pragma once
// What the fuzz targets of the project's own files share: a work folder with
// the demo's saved CAD data (seeds/k7r/DemoBoard.VX, the .VX the demo's
// DemoBoard.k7r belongs to), the program's roots below it, the settings
// object, a scripted user interface that answers every box and records
// nothing for long, and a fresh viewer and project for each input.
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/Assert.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsProject.h"
#include "model/mdlMainNewProject.h"
#include "lifecycle/mdlSaveLoadProjectData.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fuzzproject {

struct Setup {
    std::filesystem::path root;
    std::filesystem::path vx;  // the demo's saved CAD data, copied
    ui::ScriptedUi ui;

    explicit Setup(const char* name) {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / (std::string(name) + "-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(root / "ndf");
        fs::create_directories(root / "REL/log");
        fs::create_directories(root / "REL/config/tracewise");
        ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
        ::setenv("HOME", root.c_str(), 1);
        mdlMain::g_strNdfRoot = (root / "ndf").string();
        mdlMain::g_strRelRoot = (root / "REL").string();
        mdlMain::g_strHomeDir = (root / "REL").string();
        mdlMain::g_strSettingsDir = (root / "REL/config/tracewise").string();
        vx = root / "DemoBoard.VX";
        fs::copy_file(fs::path(TW_SOURCE_DIR) / "tools/fuzz/seeds/k7r/DemoBoard.VX", vx,
                      fs::copy_options::overwrite_existing);
        g_clsPlexora = std::make_shared<clsPlexora>();
        // A failed check of an outside file is the reader's business: it must not end the run.
        Assert::setFailureHandler([](std::string_view where) { throw std::runtime_error(std::string(where)); });
        ui.setFailureHandler([](const std::string&) {});
        ui::setServices(&ui);
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // The input as the file `name` of the work folder.
    std::filesystem::path write(const std::string& name, const uint8_t* data, std::size_t size) const {
        const std::filesystem::path file = root / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

    // A new viewer and an empty open project, as the open makes them.
    void freshProject() {
        ui.clearRecords();
        vxeditor::setInstance(std::make_shared<vxeditor::VxControl>());
        gProject = mdlMain::newProjectFromValues(mdlSaveLoad::projectValuesFromSettings());
    }
};

}  // namespace fuzzproject
