// Checks a screenshot of the program: its size, and that it is not blank (at
// least eight colours). Usage: tracewise_screenshot_check <png> <width> <height>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <png> <width> <height>\n", argv[0]);
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "%s: not a readable picture\n", argv[1]);
        return 1;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    if (image.width() != width || image.height() != height) {
        std::fprintf(stderr, "%s: %dx%d, the window was %dx%d\n", argv[1], image.width(), image.height(), width, height);
        return 1;
    }
    std::set<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 8; ++y)
        for (int x = 0; x < image.width() && colours.size() < 8; ++x) colours.insert(image.pixel(x, y));
    if (colours.size() < 8) {
        std::fprintf(stderr, "%s: only %zu colours, the picture is blank\n", argv[1], colours.size());
        return 1;
    }
    return 0;
}
