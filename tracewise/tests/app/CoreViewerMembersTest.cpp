// The members of the viewer control that the application core calls, reached
// by number with the core's arguments, and the results the core relies on.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "compat/testing/TestSupport.h"
#include "vxeditor/VxControl.h"

using vxeditor::VxValue;

namespace {

using Args = std::vector<VxValue>;

// Reads result k of a call. The type must be exactly the one stored, as std::get throws on another
// type and at() on a missing entry, so each use also checks the kind and place of the result.
template <class T>
const T& outAt(const Args& a, size_t k) {
    return std::get<T>(a.at(k));
}

// A land pattern of one pad on a board shown in one file, an outline of class 16.
struct CoreBoard {
    vxeditor::VxControl vx;
    int16_t stack = 0, pattern = 0, board = 0, layer = 0;
    int32_t pad = 0, u1 = 0, outline = 0, file = 0;

    // Built from the inside out, because each insert needs the number of a geometry that exists
    // already: aperture, pad stack, land pattern, board.
    CoreBoard() {
        int16_t w = 0, aperture = 0;
        int32_t pos = 0;
        EXPECT_EQ(vx.addAperture("R10", 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, w, aperture), 0);
        EXPECT_EQ(vx.addGeometry("PS", 1, 4, stack), 0);
        EXPECT_EQ(vx.addInsert(stack, aperture, "", 0, 0, 0, 0, 0, -1, pos), 0);
        EXPECT_EQ(vx.addGeometry("LP", 1, 5, pattern), 0);
        EXPECT_EQ(vx.addInsert(pattern, stack, "1", 2, 20, 0, 0, 0, -1, pad), 0);
        EXPECT_EQ(vx.addGeometry("BRD", 1, 1, board), 0);
        // The pad lies at 20, 0 in the pattern and the pattern at 100, 200 on the board, which
        // puts the pad at 120, 200, the point picked in a later test.
        EXPECT_EQ(vx.addInsert(board, pattern, "U1", 3, 100, 200, 0, 0, -1, u1), 0);
        EXPECT_EQ(vx.addLayer("PADS", layer), 0);
        EXPECT_EQ(vx.setLayerType(layer, 6), 0);
        EXPECT_EQ(vx.addRectangle(board, 0, 400, 0, 300, layer, 0, false, outline), 0);
        // The outline walk finds the rectangle by this class.
        EXPECT_EQ(vx.setEntityClass(board, outline, 16), 0);
        EXPECT_EQ(vx.addFile("BRD", true, 0, 0, 1, 0, false, 1, board, file), 0);
    }

    // The list is passed by reference: a test fills in the inputs, and the results come back in
    // the entries after them or over them.
    int16_t call(int number, Args& a) { return vx.call(number, a); }
};

}  // namespace

TEST(CoreViewerMembers, CodeListsOfStartUp) {
    CoreBoard b;
    struct Case {
        int16_t kind;
        std::string first;
        size_t count;
    };
    const Case cases[] = {{1, "0=OK", 9}, {2, "Normal", 29}, {3, "Unknown", 27}, {6, "UNKNOWN GRAPHIC", 41}};
    for (const Case& c : cases) {
        Args a{c.kind};
        EXPECT_EQ(b.call(90, a), 0) << c.kind;
        const auto& list = outAt<std::vector<std::string>>(a, 1);
        ASSERT_EQ(list.size(), c.count) << c.kind;
        EXPECT_EQ(list[0], c.first) << c.kind;
    }
    // The refused kind must also empty the list, so that a caller who overlooks the return code
    // does not go on with old entries.
    Args bad{int16_t{7}, std::vector<std::string>{"stale"}};
    EXPECT_LT(b.call(90, bad), 0);
    EXPECT_TRUE(outAt<std::vector<std::string>>(bad, 1).empty());
}

TEST(CoreViewerMembers, PageUnitAndPadRename) {
    CoreBoard b;
    // The odd start value shows that the 1 read below was written by the call.
    Args unit{int16_t{-5}};
    EXPECT_EQ(b.call(53, unit), 0);
    EXPECT_EQ(outAt<int16_t>(unit, 0), 1);

    Args rename{b.pattern, b.pad, std::string("A1")};
    EXPECT_EQ(b.call(181, rename), 0);
    // The name is read back through the insert, in entry 9, to show that the rename reached the
    // drawing.
    Args insert{b.pattern, b.pad};
    EXPECT_EQ(b.call(59, insert), 0);
    EXPECT_EQ(outAt<std::string>(insert, 9), "A1");
    Args missing{b.pattern, int32_t{9999}, std::string("A1")};
    EXPECT_EQ(b.call(181, missing), -8);
}

TEST(CoreViewerMembers, OutlineWalk) {
    CoreBoard b;
    Args items{b.board, int16_t{16}};
    EXPECT_EQ(b.call(55, items), 0);
    EXPECT_EQ(outAt<std::vector<int32_t>>(items, 2), std::vector<int32_t>{b.outline});
    // A class without entities gives a failure code, not success with an empty list, so the core
    // can end its walk on the code alone.
    Args none{b.board, int16_t{18}};
    EXPECT_NE(b.call(55, none), 0);

    Args polylines{b.board, b.outline};
    EXPECT_EQ(b.call(60, polylines), 0);
    // Polylines, like their vertices, are numbered from 0.
    EXPECT_EQ(outAt<std::vector<int32_t>>(polylines, 2), std::vector<int32_t>{0});
    Args polyline{b.board, b.outline, int32_t{0}};
    EXPECT_EQ(b.call(61, polyline), 0);
    EXPECT_TRUE(outAt<bool>(polyline, 4));  // closed
    EXPECT_EQ(outAt<std::vector<int32_t>>(polyline, 7), (std::vector<int32_t>{0, 1, 2, 3}));
    // Vertex 2 is the corner opposite the start of the rectangle from 0, 0 to 400, 300.
    Args vertex{b.board, b.outline, int32_t{0}, int32_t{2}};
    EXPECT_EQ(b.call(62, vertex), 0);
    EXPECT_EQ(outAt<float>(vertex, 4), 400.0f);
    EXPECT_EQ(outAt<float>(vertex, 5), 300.0f);
    EXPECT_EQ(outAt<float>(vertex, 6), 0.0f);
    // The four vertices are 0 to 3, so 4 is the first one past the end.
    Args past{b.board, b.outline, int32_t{0}, int32_t{4}};
    EXPECT_NE(b.call(62, past), 0);
}

TEST(CoreViewerMembers, SelectionPathInsertAndExtents) {
    CoreBoard b;
    Args depth{};
    EXPECT_NE(b.call(99, depth), 0);  // nothing picked yet
    ASSERT_EQ(b.vx.setPickFilter(2), 0);
    // 120, 200 is the pattern's place plus the pad's offset: 100 + 20 and 200 + 0.
    ASSERT_EQ(b.vx.pickAt(120, 200), 0);
    Args level{};
    EXPECT_EQ(b.call(99, level), 0);
    // The path is one level deep, the pattern on the board; the frame of that level names the
    // pattern, the pad picked within it and the pattern's place.
    EXPECT_EQ(outAt<int16_t>(level, 0), 1);
    Args frame{int16_t{1}};
    EXPECT_EQ(b.call(100, frame), 0);
    EXPECT_EQ(outAt<int16_t>(frame, 1), b.pattern);
    EXPECT_EQ(outAt<int32_t>(frame, 2), b.pad);
    EXPECT_EQ(outAt<double>(frame, 3), 100);
    EXPECT_EQ(outAt<double>(frame, 4), 200);
    EXPECT_EQ(outAt<double>(frame, 5), 1);
    EXPECT_EQ(outAt<int16_t>(frame, 7), 0);

    Args insert{b.pattern, b.pad};
    EXPECT_EQ(b.call(59, insert), 0);
    EXPECT_EQ(outAt<int16_t>(insert, 2), b.stack);
    // Still 20 and not 120: an insert is given in the coordinates of the geometry that holds it.
    EXPECT_EQ(outAt<float>(insert, 3), 20.0f);
    Args extents{b.stack};
    EXPECT_EQ(b.call(176, extents), 0);
    // The aperture of size 10 is centred on the origin of the stack, hence -5 to 5, wherever the
    // stack is placed.
    EXPECT_EQ(outAt<double>(extents, 1), -5);
    EXPECT_EQ(outAt<double>(extents, 2), 5);
}

TEST(CoreViewerMembers, LayersAndColours) {
    CoreBoard b;
    Args all{int16_t{-1}};
    EXPECT_EQ(b.call(125, all), 0);
    // Layer 0 is listed although the board added only one layer.
    EXPECT_EQ(outAt<std::vector<int16_t>>(all, 1), (std::vector<int16_t>{0, b.layer}));
    Args type{b.layer};
    EXPECT_EQ(b.call(36, type), 0);
    EXPECT_EQ(outAt<int16_t>(type, 1), 6);
    Args colour{b.layer, int16_t{12}, int16_t{34}, int16_t{56}};
    EXPECT_EQ(b.call(43, colour), 0);
    EXPECT_EQ(b.vx.document().layer(b.layer)->colour, (vxeditor::VxColour{12, 34, 56}));
    // All three numbers get the same colour, so the check after the loop holds whichever of them
    // sets the highlight colour.
    for (const int number : {179, 178, 177}) {
        Args c{int16_t{255}, int16_t{0}, int16_t{128}};
        EXPECT_EQ(b.call(number, c), 0) << number;
    }
    EXPECT_EQ(b.vx.document().display.highlightColour, (vxeditor::VxColour{255, 0, 128}));
}

TEST(CoreViewerMembers, DrawnLineIsColouredAndRemoved) {
    CoreBoard b;
    Args line{b.board, 0.0, 0.0, 400.0, 300.0, int16_t{0}, int16_t{3}};
    EXPECT_EQ(b.call(150, line), 0);
    // Seven inputs fill entries 0 to 6, and the position of the new line is added as entry 7.
    const int32_t pos = outAt<int32_t>(line, 7);
    // New entities come after the existing ones, so the line's position is above that of the
    // outline, the last one added to the board.
    EXPECT_GT(pos, b.outline);
    Args colour{b.board, pos, true, int16_t{255}, int16_t{255}, int16_t{0}};
    EXPECT_EQ(b.call(23, colour), 0);
    Args remove{b.board, pos};
    EXPECT_EQ(b.call(156, remove), 0);
    // The position is not valid after the removal: the colour call that worked before now gives
    // -8, the code for the unknown pad above.
    Args again{b.board, pos, true, int16_t{255}, int16_t{255}, int16_t{0}};
    EXPECT_EQ(b.call(23, again), -8);
}

TEST(CoreViewerMembers, LoadPictureAndRedraws) {
    CoreBoard b;
    twtest::TempDir dir;
    const auto picture = dir / "loading.png";
    // The content is no real picture and the call still returns 0; what it refuses below is a file
    // that does not exist.
    twtest::writeFileBytes(picture, "not empty");
    Args show{picture.string(), true};
    EXPECT_EQ(b.call(209, show), 0);
    Args unreadable{(dir / "none.png").string(), true};
    EXPECT_EQ(b.call(209, unreadable), -4);
    for (const int number : {165, 15, 6}) {
        Args none{};
        EXPECT_EQ(b.call(number, none), 0) << number;
    }
    Args drawing{true};
    EXPECT_EQ(b.call(31, drawing), 0);

    // An empty name leaves no data loaded.
    Args files{};
    // Success here shows that the -9 further down comes from loading the empty name.
    EXPECT_EQ(b.call(89, files), 0);
    Args empty{std::string(), false};
    EXPECT_EQ(b.call(221, empty), 0);
    Args after{};
    EXPECT_EQ(b.call(89, after), -9);
    // The page unit still answers with 1 when no data is loaded.
    Args unit{};
    EXPECT_EQ(b.call(53, unit), 0);
    EXPECT_EQ(outAt<int16_t>(unit, 0), 1);
}
