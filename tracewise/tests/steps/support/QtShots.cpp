#include "QtShots.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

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

}  // namespace steps_test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
