#pragma once
// The shell's on-screen tests' fixture: the shell's sandbox with the Qt
// layer's services in place of the scripted ones.

#include <QCoreApplication>
#include <QEvent>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "ShellTestSupport.h"
#include "ui/UiServices.h"
#include "ui/qt/QtUiServices.h"

class OnScreen : public ::testing::Test {
protected:
    OnScreen() {
        ui::setServices(&services);
        box = std::make_unique<ShellSandbox>();
        ui::setServices(&services);
    }
    ~OnScreen() override {
        box.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setServices(nullptr);
    }
    // The program's images where the start-up looks for them.
    void installImages() {
        namespace fs = std::filesystem;
        const fs::path images = box->root() / "Rxx/config/images";
        fs::create_directories(images);
        for (const char* f : {"checkmrk.ico", "Splash_k7r.jpg"})
            fs::copy_file(fs::path(TW_IMAGES_DIR) / f, images / f, fs::copy_options::overwrite_existing);
    }
    void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    ui::qt::QtFormHost& host() { return services.host(); }

    ui::qt::QtUiServices services;
    std::unique_ptr<ShellSandbox> box;
};
