#pragma once
// The shell's on-screen tests' fixture: the shell's sandbox with the Qt
// layer's services in place of the scripted ones.

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "ShellTestSupport.h"
#include "shell/main/mdiPlexora.h"
#include "ui/UiServices.h"
#include "ui/qt/QtUiServices.h"

// The part of w that its containers, its window included, leave in sight,
// in the screen's coordinates.
inline QRect inSight(QWidget* w) {
    QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow()) break;
    }
    return shown;
}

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
    // The program started with the demo project open and its main window
    // fitted by the user to the 1024 x 768 screen; the window and the screen.
    void startFittedToTheScreen(QMainWindow*& main, QRect& screen) {
        installImages();
        ASSERT_EQ(box->start(), 0);
        box->openProject();
        settle();
        main = qobject_cast<QMainWindow*>(host().windowOf(mdiPlexora::instance()));
        ASSERT_NE(main, nullptr);
        screen = main->screen()->availableGeometry();
        ASSERT_EQ(screen.size(), QSize(1024, 768));
        main->setGeometry(screen);
        settle();
    }

    ui::qt::QtUiServices services;
    std::unique_ptr<ShellSandbox> box;
};
