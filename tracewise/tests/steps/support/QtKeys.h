// Keys typed into a modal form on the screen as a person types them: to the
// widget that has the focus once the form's window is shown and active (link
// Qt6::Test).
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/Form.h"
#include "ui/qt/QtUiServices.h"

namespace steps_test {

// The Qt services for the time of a test; the earlier ones come back after.
class ScopedQtServices {
public:
    ScopedQtServices() : previous_(ui::servicesIfSet()) { ui::setServices(&services); }
    ~ScopedQtServices() { ui::setServices(previous_); }
    ScopedQtServices(const ScopedQtServices&) = delete;
    ScopedQtServices& operator=(const ScopedQtServices&) = delete;

    ui::qt::QtUiServices services;

private:
    ui::UiServices* previous_;
};

// Arms the next modal showing of `form`: once its window is active, `type` gets
// the widget with the focus and types into it; `closed` tells whether the form
// was closed then. A form still shown is hidden afterwards, so that the
// opening returns.
inline void typeIntoModal(ui::qt::QtUiServices& services, ui::Form& form, std::function<void(QWidget&)> type,
                          bool& closed) {
    closed = false;
    QTimer::singleShot(0, [&services, &form, type = std::move(type), &closed] {
        QWidget* window = nullptr;
        const bool active = QTest::qWaitFor(
            [&] { return (window = services.host().windowOf(form)) && window->isActiveWindow(); }, 2000);
        EXPECT_TRUE(active) << form.name() << " is not the active window";
        QWidget* focus = QApplication::focusWidget();
        if (active && focus) {
            type(*focus);
            QCoreApplication::processEvents();
        }
        // asking an unloaded form whether it shows would load it again
        closed = !form.isLoaded() || !form.visible();
        if (!closed) form.hide();
    });
}

// One key; `focused`, when given, gets the name of the widget it went to.
inline void keyIntoModal(ui::qt::QtUiServices& services, ui::Form& form, Qt::Key key, bool& closed,
                         std::string* focused = nullptr) {
    typeIntoModal(
        services, form,
        [key, focused](QWidget& w) {
            if (focused) *focused = w.objectName().toStdString();
            QTest::keyClick(&w, key);
        },
        closed);
}

}  // namespace steps_test
