// Draws the desktop program's own images into a folder:
//   twimages <folder> <program name> <version>
// checkmrk.ico, the tick beside a finished step (32 and 16 pixels, green on a
// clear ground), and Splash_k7r.jpg, the start-up picture with the name and
// the version.
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The tick's points and pen width are fractions of the size, so the shape scales with it. For 32
// pixels the line runs from (3.84, 17.6) down to (12.8, 26.24) and up to (28.16, 5.76) with a pen
// 5.12 wide.
QImage tick(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the clear ground must be filled in before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(size * 0.12, size * 0.55);
    path.lineTo(size * 0.40, size * 0.82);
    path.lineTo(size * 0.88, size * 0.18);
    QPen pen(QColor(0, 140, 40), size * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawPath(path);
    return image;
}

QImage splash(const QString& name, const QString& version) {
    QImage image(480, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, image.height());
    ground.setColorAt(0, QColor(18, 44, 84));
    ground.setColorAt(1, QColor(6, 14, 30));
    p.fillRect(image.rect(), ground);
    // a board's traces along the bottom, below the texts
    p.setPen(QPen(QColor(60, 130, 90), 3));
    // Each trace is a level line, a short rise and a round pad. For i = 0 the line ends at (90,
    // 222) and the pad's centre is (108, 207); for i = 3 they are (300, 276) and (318, 261). The
    // highest pad starts near y 202, below the version text's box, which ends at 190.
    for (int i = 0; i < 4; ++i) {
        const int y = 222 + i * 18, x = 90 + i * 70;
        p.drawLine(0, y, x, y);
        p.drawLine(x, y, x + 14, y - 12);
        p.drawEllipse(QPointF(x + 18, y - 15), 5, 5);
    }
    QFont title;
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 90, image.width(), 60), Qt::AlignCenter, name);
    QFont line;
    line.setPixelSize(20);
    p.setFont(line);
    p.setPen(QColor(200, 215, 235));
    p.drawText(QRect(0, 160, image.width(), 30), Qt::AlignCenter, "Version " + version);
    return image;
}

// Returns false after printing the path and the writer's own reason, so the caller only has to
// combine the results.
bool save(const QImage& image, const QString& path, const char* format) {
    QImageWriter writer(path, format);
    if (writer.write(image)) return true;
    std::fprintf(stderr, "twimages: %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <folder> <program name> <version>\n", argv[0]);
        return 2;
    }
    // Qt needs the application object before text can be drawn with fonts, as splash does.
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = save(tick(32), folder + "/checkmrk.ico", "ico");
    // save stands left of && so that the picture is still written when the icon failed; either
    // failure gives exit status 1.
    ok = save(splash(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])), folder + "/Splash_k7r.jpg", "jpg") && ok;
    return ok ? 0 : 1;
}
