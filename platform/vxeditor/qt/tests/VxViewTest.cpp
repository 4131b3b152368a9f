// VxView under the offscreen platform: the sample board and panel drawn in
// their layers' colours, a click on a BGA ball, and a window-tool drag.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"
#include "vxeditor/qt/VxView.h"
#include "vxeditor/qt/VxWorldView.h"

using namespace vxeditor;

namespace {

// The platform variable must be set before QApplication is constructed, and a value already in the
// environment wins. argc and argv are static because QApplication keeps referring to them; the
// object is never deleted, so it outlasts the tests.
QApplication& app() {
    static int argc = 1;
    static char name[] = "vxeditor_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

std::filesystem::path outputDir() {
    std::filesystem::path dir(VX_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    return dir;
}

// Counts exact matches, so a pixel blended with its neighbour at an edge is left out; the tests
// therefore compare against thresholds or a baseline picture.
int countColour(const QImage& img, QColor c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

// Member order matters: the application must exist before any widget, and the control before the
// view that takes it. Each test builds a fresh fixture, so selection, layers and viewport do not
// carry over.
struct Fixture {
    QApplication& application = app();
    std::shared_ptr<VxControl> vx = std::make_shared<VxControl>();
    VxView view{vx};

    Fixture() {
        view.resize(900, 700);
        view.show();
        // A constructor cannot use ASSERT, so a failed load is recorded with the control's message
        // and the test body still runs.
        EXPECT_EQ(vx->loadFile((twtest::sourceDir() / "examples/boards/sample.VX").string(), false), 0)
            << vx->lastFileError();
    }
    // Sets each file's state both ways, so a second call swaps the shown file; a name that matches
    // none hides them all.
    void showOnly(const char* name) {
        for (const auto& f : vx->document().files) vx->setFileShown(f->position, f->name == name);
    }
    // grab() goes through paintEvent, so the kept picture is tested too. The fixed RGB32 format
    // makes pixels and whole images comparable.
    QImage shot(const char* file) {
        QImage img = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        img.save(QString::fromStdString((outputDir() / file).string()));
        return img;
    }
    QPoint toScreen(double x, double y) const {
        double px, py;
        vx->document().display.viewport.toScreen(x, y, px, py);
        return QPoint(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
    }
};

}  // namespace

TEST(VxViewQt, ShowsTheBoardAndThePanelInTheirLayersColours) {
    Fixture f;
    f.showOnly("SAMPLE_BOARD");
    ASSERT_EQ(f.vx->zoomExtents(), 0);
    const QImage board = f.shot("vxview_board.png");
    EXPECT_LT(countColour(board, Qt::black), board.width() * board.height());
    EXPECT_GT(countColour(board, QColor(255, 255, 0)), 1000);  // board outline
    EXPECT_GT(countColour(board, QColor(255, 0, 0)), 1000);    // top pads
    EXPECT_GT(countColour(board, QColor(0, 0, 255)), 10);      // bottom pads on the paired layer
    EXPECT_GT(countColour(board, QColor(0, 255, 255)), 30);    // fiducials
    f.showOnly("SAMPLE_PANEL");
    ASSERT_EQ(f.vx->viewPanel(), 0);
    const QImage panel = f.shot("vxview_panel.png");
    EXPECT_GT(countColour(panel, QColor(0, 255, 0)), 1000);    // panel outline
    EXPECT_GT(countColour(panel, QColor(255, 255, 0)), 1500);  // two board outlines
    // The bottom view mirrors the drawing left to right.
    f.vx->viewBottom();
    const QImage bottom = f.shot("vxview_panel_bottom.png");
    // Column 10 of a 900 pixel wide picture mirrors to 899 - 10 = 889. Just black against not
    // black is compared, not the exact colour.
    EXPECT_EQ(bottom.pixelColor(10, 350) == QColor(0, 0, 0), panel.pixelColor(889, 350) == QColor(0, 0, 0));
    f.vx->setDrawing(false);
    f.vx->showWorldView(true);
    ASSERT_TRUE(f.view.worldView());
    EXPECT_TRUE(f.view.worldView()->isVisible());
    // Starts at a value the event is not expected to give, so the 0 below shows that the handler
    // ran.
    int16_t state = -1;
    f.vx->events.worldViewState = [&](int16_t& s) { state = s; };
    // This close comes from outside place(), so the flag is clear and closeEvent reports it to the
    // control.
    f.view.worldView()->close();
    EXPECT_EQ(state, 0);
}

// While drawing is off the document may change; a repaint the window asks for
// meanwhile (a box closed over the view) shows the last picture, and drawing
// on again shows the document as it is.
TEST(VxViewQt, ARepaintWhileDrawingIsOffShowsTheLastPicture) {
    Fixture f;
    f.showOnly("SAMPLE_BOARD");
    ASSERT_EQ(f.vx->zoomExtents(), 0);
    const QImage before = f.shot("vxview_drawing_on.png");
    const int fiducials = countColour(before, QColor(0, 255, 255));
    // Without fiducials in the first picture, the count of 0 at the end would prove nothing.
    ASSERT_GT(fiducials, 30);
    f.vx->setDrawing(false);
    ASSERT_EQ(f.vx->setLayerShown(9, 0), 0);  // FIDUCIAL_TOP
    // The layer is already hidden in the document, yet the pictures match pixel for pixel because
    // paintEvent reuses its pixmap.
    EXPECT_EQ(f.shot("vxview_drawing_off.png"), before);
    f.vx->setDrawing(true);
    EXPECT_EQ(countColour(f.shot("vxview_drawing_on_again.png"), QColor(0, 255, 255)), 0);
}

TEST(VxViewQt, ClickOnABgaBallRaisesCompPin) {
    Fixture f;
    f.showOnly("SAMPLE_BOARD");
    ASSERT_EQ(f.vx->zoomToInsert("U1"), 0);
    f.vx->setPickFilter(2);
    std::string keyword, value;
    int selected = 0;
    f.vx->events.itemSelected = [&](std::string& k, std::string& v) {
        keyword = k;
        value = v;
        ++selected;
    };
    // Ball A1 of the BGA at (1200, 1600) sits at (-375, 375) in its land pattern.
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, f.toScreen(825, 1975));
    // Press and release together must raise a single pick. The clicked point is the insert's
    // position plus the ball's offset: 1200 - 375 = 825 and 1600 + 375 = 1975.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(keyword, "Comp/Pin");
    EXPECT_EQ(value, "U1/A1");
    const QImage img = f.shot("vxview_selected_ball.png");
    const QPoint at = f.toScreen(825, 1975);
    EXPECT_EQ(img.pixelColor(at), QColor(255, 255, 255));  // drawn in the selected colour
}

// A clicked ball is drawn in the selected colour and framed in the highlight
// colour while the cursor is on it; 180 takes both away from the picture.
TEST(VxViewQt, ClearingTheSelectionTakesThePickAndTheFrameUnderTheCursor) {
    Fixture f;
    f.showOnly("SAMPLE_BOARD");
    ASSERT_EQ(f.vx->zoomToInsert("U1"), 0);
    f.vx->setPickFilter(2);
    // The same white as the selected colour, so one count covers both the ball and its frame.
    const QColor frame(255, 255, 255);
    ASSERT_EQ(f.vx->setHighlightColour(frame.red(), frame.green(), frame.blue()), 0);
    // The baseline is taken before the pick because the plain drawing may hold white pixels of its
    // own.
    const QImage plain = f.shot("vxview_before_pick.png");
    const QPoint at = f.toScreen(825, 1975);
    QTest::mouseMove(&f.view, at);
    QTest::mouseClick(&f.view, Qt::LeftButton, Qt::NoModifier, at);
    const QImage picked = f.shot("vxview_picked_and_framed.png");
    EXPECT_GT(countColour(picked, frame), countColour(plain, frame));
    ASSERT_EQ(f.vx->clearSelection(), 0);
    const QImage cleared = f.shot("vxview_selection_cleared.png");
    // The cursor has not moved since the click, so an equal count means that the frame went as
    // well as the ball's colour.
    EXPECT_EQ(countColour(cleared, frame), countColour(plain, frame));
    EXPECT_NE(cleared.pixelColor(at), frame);
}

TEST(VxViewQt, WindowDragRaisesMouseEventsInScaledCoordinates) {
    Fixture f;
    f.showOnly("SAMPLE_BOARD");
    f.vx->zoomExtents();
    struct Seen {
        int kind;
        int16_t button;
        float x, y;
    };
    std::vector<Seen> seen;
    auto record = [&](int kind) {
        // kind is copied because the parameter is gone once record returns, while seen is shared
        // by reference so that the three handlers fill one list in order of arrival.
        return [&, kind](int16_t& b, int16_t&, float& x, float& y) { seen.push_back({kind, b, x, y}); };
    };
    f.vx->events.mouseDown = record(0);
    f.vx->events.mouseMove = record(1);
    f.vx->events.mouseUp = record(2);
    const QPoint a = f.toScreen(500, 500), b = f.toScreen(1500, 1200);
    QTest::mousePress(&f.view, Qt::LeftButton, Qt::NoModifier, a);
    // Built by hand so that it carries the left button as held while naming no button of its own,
    // as a real drag does.
    QMouseEvent move(QEvent::MouseMove, QPointF(b), QPointF(f.view.mapToGlobal(b)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&f.view, &move);
    QTest::mouseRelease(&f.view, Qt::LeftButton, Qt::NoModifier, b);
    // Must be fatal, since front() and back() on an empty list are undefined.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().kind, 0);
    EXPECT_EQ(seen.back().kind, 2);
    EXPECT_EQ(seen.front().button, 1);
    double scale;
    f.vx->getDisplayScale(scale);
    // Events report drawing units times scale times twips per pixel, so dividing by this product
    // gives drawing units back.
    const double k = scale * f.vx->document().display.twipsPerPixel;
    // toScreen rounds to whole pixels; one and a half pixels in drawing units is 3 at a scale of
    // 0.5.
    const double tolerance = 1.5 / scale;  // a pixel of rounding
    EXPECT_NEAR(seen.front().x / k, 500, tolerance);
    EXPECT_NEAR(seen.front().y / k, 500, tolerance);
    EXPECT_NEAR(seen.back().x / k, 1500, tolerance);
    EXPECT_NEAR(seen.back().y / k, 1200, tolerance);
    bool moved = false;
    // More than one move may be recorded, so it is enough that one of them lies at the end of the
    // drag.
    for (const auto& s : seen) moved = moved || (s.kind == 1 && std::abs(s.x / k - 1500) < tolerance);
    EXPECT_TRUE(moved);
}
