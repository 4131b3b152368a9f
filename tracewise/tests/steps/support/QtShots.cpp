#include "QtShots.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/qt/QtUiServices.h"

namespace steps_test {

int savedScreenshotColours(QWidget& window, const std::string& file) {
    const QImage shot = window.grab().toImage();
    const char* binary = std::getenv("TW_BINARY_DIR");
    const std::filesystem::path folder =
        binary && *binary ? std::filesystem::path(binary) : std::filesystem::temp_directory_path();
    const QString path = QString::fromStdString((folder / file).string());
    if (!shot.save(path)) {
        ADD_FAILURE() << "could not save " << path.toStdString();
        return 0;
    }
    const QImage saved(path);
    std::set<QRgb> colours;
    for (int y = 0; y < saved.height(); y += 3)
        for (int x = 0; x < saved.width(); x += 3) colours.insert(saved.pixel(x, y));
    return static_cast<int>(colours.size());
}

void checkShown(ui::qt::QtUiServices& services, ui::Form& form, const std::string& file) {
    QCoreApplication::processEvents();
    QWidget* window = services.host().windowOf(form);
    ASSERT_NE(window, nullptr) << file;
    EXPECT_TRUE(window->isVisible()) << file;
    for (ui::Control* c : form.controls()) {
        if (!c->visible() || c->left() < 0) continue;
        EXPECT_NE(services.host().widgetOf(*c), nullptr) << file << " " << c->name();
    }
    EXPECT_GT(savedScreenshotColours(*window, file), 2) << file;
}

void expectHeadersFit(ui::qt::QtUiServices& services, const ui::Grid& grid) {
    auto* view = qobject_cast<QTableView*>(services.host().widgetOf(grid));
    ASSERT_NE(view, nullptr) << grid.name();
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; view->model() && c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c)) continue;
        EXPECT_GE(view->columnWidth(c), header->sectionSizeHint(c))
            << grid.name() << " column " << c << " " << view->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    }
}

}  // namespace steps_test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
