// Geometries, apertures, tools, files and extents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestSupport.h"
#include "VxTestBoard.h"

using namespace vxeditor;
using vxtest::VxTestBoard;

// Drives the geometry, aperture, tool, extents and file calls of a VxControl and checks status
// codes as well as outputs. Most tests build their own VxTestBoard, so deletes and renames in one
// cannot reach another, and the positions it hands out (t.board, t.u1 and so on) serve as expected
// values. A call returns 0 on success and a negative status on failure, with results coming back
// through reference arguments. Tests reuse filled output variables on purpose, so that a failing
// call can be seen to clear them or leave them alone. Two tests also save and reload, because
// lookups must work the same on a loaded document.
TEST(VxGeometries, SlotsAnswerDeletedAndPastTheEnd) {
    VxTestBoard t;
    auto& vx = t.vx;
    std::string name = "stale";
    int16_t type = 9, kind = 9;
    ASSERT_EQ(vx.getGeometryHeader(t.board, name, type, kind), 0);
    EXPECT_EQ(name, "BRD");
    EXPECT_EQ(type, 1);
    ASSERT_EQ(vx.deleteGeometry(t.landPattern), 0);
    // A deleted slot answers -7, while a number outside the used range answers -8. Both clear the
    // name, so the "BRD" read above must not survive here. Deleting the same slot again gives -8,
    // not -7.
    EXPECT_EQ(vx.getGeometryHeader(t.landPattern, name, type, kind), -7);
    EXPECT_EQ(name, "");
    EXPECT_EQ(vx.getGeometryHeader(t.panel + 1, name, type, kind), -8);
    EXPECT_EQ(vx.getGeometryHeader(0, name, type, kind), -8);
    EXPECT_EQ(vx.deleteGeometry(t.landPattern), -8);
    int16_t fresh;
    ASSERT_EQ(vx.addGeometry("LP3", 1, 5, fresh), 0);
    // The number freed by the delete is not handed out again: the new geometry goes one past the
    // panel, the highest slot so far.
    EXPECT_EQ(fresh, t.panel + 1);
    // Deleting a geometry removes the inserts that placed it.
    std::vector<int32_t> e;
    ASSERT_EQ(vx.listEntities(t.board, e), 0);
    EXPECT_EQ(e, (std::vector<int32_t>{t.u9, t.fid1, t.outline}));
    std::vector<int16_t> g;
    ASSERT_EQ(vx.listGeometriesOfType(5, g), 0);
    EXPECT_EQ(g, (std::vector<int16_t>{t.nestedPattern, fresh}));
    // A type that no geometry has is reported as -9 instead of success with an empty list.
    EXPECT_EQ(vx.listGeometriesOfType(3, g), -9);
    EXPECT_EQ(vx.addGeometry("", 1, 5, fresh), -2);
    // Deleting the board removes the file that shows it.
    ASSERT_EQ(vx.deleteGeometry(t.board), 0);
    std::vector<int32_t> files;
    ASSERT_EQ(vx.listFiles(files), 0);
    EXPECT_EQ(files, (std::vector<int32_t>{t.panelFile}));
}

TEST(VxGeometries, CopyRenameAndNameTest) {
    VxTestBoard t;
    auto& vx = t.vx;
    int16_t copy;
    ASSERT_EQ(vx.copyGeometry(t.landPattern, copy), 0);
    std::string name;
    int16_t type, kind;
    vx.getGeometryHeader(copy, name, type, kind);
    EXPECT_EQ(name, "LP3");
    EXPECT_EQ(type, 5);
    std::vector<int32_t> a, b;
    vx.listEntities(t.landPattern, a);
    vx.listEntities(copy, b);
    ASSERT_EQ(b.size(), 3u);
    // The copy owns new entities. Each position lies above the last one of the source, so a
    // position names one insert in the whole document.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(b[i], a.back());
    int16_t inserted, mirror, itype;
    float x, y, s, r;
    // Geometry 0 is passed here, and the insert is still found by its position alone.
    vx.getInsert(0, b[2], inserted, x, y, s, r, mirror, itype, name);
    EXPECT_EQ(name, "3");
    EXPECT_EQ(inserted, t.padStack);
    EXPECT_EQ(x, 50);
    // Until this rename two geometries are called "LP3"; afterwards the lookup below has a single
    // match, the source.
    ASSERT_EQ(vx.renameGeometry(copy, "LP3_" + std::to_string(copy)), 0);
    EXPECT_EQ(vx.renameGeometry(copy, ""), -2);
    int16_t found;
    // With -1 the type does not restrict the search. With 7 the same name misses, because the land
    // pattern has type 5, and the output is set to 0.
    EXPECT_EQ(vx.findGeometryByName("LP3", -1, found), 0);
    EXPECT_EQ(found, t.landPattern);
    EXPECT_EQ(vx.findGeometryByName("LP3", 7, found), -1);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(vx.copyGeometry(999, found), -8);
}

TEST(VxGeometries, AperturesAndToolsAreReusedWhenEqual) {
    VxTestBoard t;
    auto& vx = t.vx;
    int16_t w1, g1, w2, g2, w3, g3;
    ASSERT_EQ(vx.addAperture("K7R Tracewise", 1, 5, 0, 0, 0, 0, 0, 0, 0, 999, w1, g1), 0);
    EXPECT_EQ(w1, 1);
    // An identical definition returns the existing geometry and width number. Changing only the
    // size from 5 to 6 below makes a new geometry and takes the next width number, 2.
    ASSERT_EQ(vx.addAperture("K7R Tracewise", 1, 5, 0, 0, 0, 0, 0, 0, 0, 999, w2, g2), 0);
    EXPECT_EQ(g2, g1);
    EXPECT_EQ(w2, w1);
    ASSERT_EQ(vx.addAperture("K7R Tracewise", 1, 6, 0, 0, 0, 0, 0, 0, 0, 999, w3, g3), 0);
    EXPECT_NE(g3, g1);
    EXPECT_EQ(w3, 2);
    // The -1 stands in the count argument; a negative count is refused with -2.
    EXPECT_EQ(vx.addAperture("X", 3, 1, 2, 0, 0, -1, 0, 0, 0, 0, w3, g3), -2);
    std::string name;
    int16_t shape, count, width;
    double a, b, c, d, xo, yo, rot;
    ASSERT_EQ(vx.getAperture(g1, name, shape, a, b, c, d, count, xo, yo, rot, width), 0);
    EXPECT_EQ(name, "K7R Tracewise");
    EXPECT_EQ(shape, 1);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(width, 1);
    // A geometry that exists but is not an aperture answers -5, unlike the -8 for a number not in
    // use. getTool below does the same when handed an aperture.
    EXPECT_EQ(vx.getAperture(t.board, name, shape, a, b, c, d, count, xo, yo, rot, width), -5);
    int16_t tw, tg, tg2, ta, tb, reserved;
    ASSERT_EQ(vx.addTool("DRILL30", 30.f, 1, 2, tw, tg), 0);
    ASSERT_EQ(vx.addTool("DRILL30", 30.f, 1, 2, tw, tg2), 0);
    EXPECT_EQ(tg2, tg);
    double size;
    ASSERT_EQ(vx.getTool(tg, name, reserved, size, ta, tb), 0);
    EXPECT_EQ(size, 30);
    EXPECT_EQ(tb, 2);
    EXPECT_EQ(vx.getTool(g1, name, reserved, size, ta, tb), -5);
    std::string n;
    int16_t gt, k;
    vx.getGeometryHeader(tg, n, gt, k);
    EXPECT_EQ(k, 2);
}

TEST(VxGeometries, ExtentsCoverArcsTextsAperturesAndPlacedInserts) {
    VxTestBoard t;
    auto& vx = t.vx;
    double x0, x1, y0, y1;
    // The outer pads sit at -50 and 50 and reach 10 further each way, which gives -60 to 60 by -10
    // to 10. Later checks in this test build on this box.
    ASSERT_EQ(vx.getExtents(t.landPattern, x0, x1, y0, y1), 0);
    EXPECT_EQ(x0, -60);
    EXPECT_EQ(x1, 60);
    EXPECT_EQ(y0, -10);
    EXPECT_EQ(y1, 10);
    // U2 is turned 90 and mirrored: its box stands upright.
    VxBox u2 = vx.document().insertBox(*vx.document().entity(t.u2));
    // U2 sits at (2000, 1000). Upright, the box is 10 to each side and 60 up and down: 2000 - 10 =
    // 1990 and 1000 + 60 = 1060.
    EXPECT_DOUBLE_EQ(u2.xmin, 1990);
    EXPECT_DOUBLE_EQ(u2.ymax, 1060);
    int16_t g;
    ASSERT_EQ(vx.addGeometry("SHAPES", 1, 0, g), 0);
    double keep = 123;
    double k1 = keep, k2 = keep, k3 = keep, k4 = keep;
    // The two failures treat the outputs differently: an existing but empty geometry gives -9 and
    // leaves them as they were, an unknown one gives -8 and sets them to 0.
    EXPECT_EQ(vx.getExtents(g, k1, k2, k3, k4), -9);
    EXPECT_EQ(k1, keep);  // outputs untouched
    EXPECT_EQ(vx.getExtents(999, k1, k2, k3, k4), -8);
    EXPECT_EQ(k1, 0);
    // An open polyline ignores its last bulge; a closed one arcs back to the first vertex.
    int32_t e, p;
    vx.addGraphic(g, 0, e);
    vx.addPolyline(g, e, 0, false, p);
    vx.addVertex(g, e, p, 0, 0, 0);
    vx.addVertex(g, e, p, 10, 0, 1);
    ASSERT_EQ(vx.getExtents(g, x0, x1, y0, y1), 0);
    EXPECT_EQ(y0, 0);
    int32_t e2;
    vx.addGraphic(g, 0, e2);
    vx.addPolyline(g, e2, 0, true, p);
    vx.addVertex(g, e2, p, 0, 0, 0);
    vx.addVertex(g, e2, p, 10, 0, 1);  // half circle from (10,0) back to (0,0), counter-clockwise: above
    ASSERT_EQ(vx.getExtents(g, x0, x1, y0, y1), 0);
    // The half circle has its centre at (5, 0) and radius 5, so its top is at 5. The arc is
    // computed, hence the tolerance.
    EXPECT_NEAR(y1, 5, 1e-12);
    EXPECT_EQ(y0, 0);
    int32_t text;
    // Four characters of width 5 make a text 20 long. Turned 90 it runs upwards from y = 0, so the
    // top of the extents rises from 5 to 20.
    vx.addText(g, "ABCD", 100, 0, 90, 0, 10, 5, 0, text);
    ASSERT_EQ(vx.getExtents(g, x0, x1, y0, y1), 0);
    EXPECT_DOUBLE_EQ(x0, 0);
    EXPECT_DOUBLE_EQ(y1, 20);
    // The cache follows a move.
    ASSERT_EQ(vx.getExtents(t.board, x0, x1, y0, y1), 0);
    // The extents were read just before this move, so a box kept from that call would show up as a
    // wrong result below. U9 reaches 10 to the right of its origin: 9000 + 10 = 9010.
    ASSERT_EQ(vx.moveInsert(t.board, t.u9, 9000, 1000), 0);
    ASSERT_EQ(vx.getExtents(t.board, x0, x1, y0, y1), 0);
    EXPECT_EQ(x1, 9010);
    // A complex aperture takes the extents of the geometry it names, turned and moved.
    int16_t w, cx;
    ASSERT_EQ(vx.addAperture("CPLX", 6, t.landPattern, 0, 0, 0, 0, 100, 0, 90, 0, w, cx), 0);
    // Turned 90, the land pattern's box spans -10 to 10 by -60 to 60. The offset of 100 in x then
    // gives a left edge of 90 and leaves the top at 60.
    ASSERT_EQ(vx.getExtents(cx, x0, x1, y0, y1), 0);
    EXPECT_DOUBLE_EQ(x0, 90);
    EXPECT_DOUBLE_EQ(y1, 60);
}

TEST(VxFiles, FileMembersDescribePlaceAndShift) {
    VxTestBoard t;
    auto& vx = t.vx;
    std::string name;
    int16_t fileno, mirrored, reserved, shown, block, geom;
    float x, y, s, r;
    ASSERT_EQ(vx.getFile(t.panelFile, name, fileno, mirrored, reserved, shown, x, y, s, r, block, geom), 0);
    EXPECT_EQ(name, "PNL");
    EXPECT_EQ(fileno, 2);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(block, 8);
    EXPECT_EQ(geom, t.panel);
    EXPECT_EQ(vx.getFile(99, name, fileno, mirrored, reserved, shown, x, y, s, r, block, geom), -8);
    // A failed lookup resets the geometry number, so the panel's number from the call above does
    // not linger.
    EXPECT_EQ(geom, 0);
    ASSERT_EQ(vx.setFileShown(t.panelFile, true), 0);
    ASSERT_EQ(vx.renameFile(t.panelFile, "k7r panel"), 0);
    EXPECT_EQ(vx.renameFile(t.panelFile, ""), -2);
    ASSERT_EQ(vx.setFileRotation(t.panelFile, 90), 0);
    ASSERT_EQ(vx.setFileMirrored(t.panelFile, true), 0);
    vx.getFile(t.panelFile, name, fileno, mirrored, reserved, shown, x, y, s, r, block, geom);
    EXPECT_EQ(name, "k7r panel");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(mirrored, 1);
    EXPECT_EQ(r, 90);
    // 163 shifts the contents; (0, 0) changes nothing.
    double x0, x1, y0, y1;
    ASSERT_EQ(vx.shiftFileContents(t.boardFile, 0, 0), 0);
    ASSERT_EQ(vx.shiftFileContents(t.boardFile, -100, 50), 0);
    // The extents are those of the geometry itself, so the shift has moved the entities in it and
    // not just the place of the file. The lower left corner goes from (0, 0) to (-100, 50).
    ASSERT_EQ(vx.getExtents(t.board, x0, x1, y0, y1), 0);
    EXPECT_EQ(x0, -100);
    EXPECT_EQ(y0, 50);
    EXPECT_EQ(vx.shiftFileContents(77, 1, 1), -8);
    int32_t fpos;
    // A file can only be added for an existing geometry; 999 is refused with -8.
    EXPECT_EQ(vx.addFile("X", true, 0, 0, 1, 0, false, 0, 999, fpos), -8);
    ASSERT_EQ(vx.addFile("Assign Packages", true, 0, 0, 1, 0, false, 0, t.landPattern, fpos), 0);
    EXPECT_EQ(fpos, t.panelFile + 1);
    ASSERT_EQ(vx.removeFile(fpos), 0);
    EXPECT_EQ(vx.removeFile(fpos), -8);
    ASSERT_EQ(vx.addFile("again", true, 0, 0, 1, 0, false, 0, t.landPattern, fpos), 0);
    EXPECT_EQ(fpos, t.panelFile + 2);  // never given again
    std::vector<std::string> list;
    ASSERT_EQ(vx.getCodeList(3, list), 0);
    EXPECT_EQ(list.size(), 27u);
    // A code is the index into its list: entry 7 is "Fiducial", the type passed for the fiducial
    // inserts added in the last test here.
    EXPECT_EQ(list[7], "Fiducial");
    ASSERT_EQ(vx.getCodeList(6, list), 0);
    EXPECT_EQ(list[34], "PANEL OUTLINE");
    // An unknown list number also empties the vector, which still held list 6.
    EXPECT_EQ(vx.getCodeList(7, list), -8);
    EXPECT_TRUE(list.empty());
    int16_t major, minor, unit;
    vx.getVersion(major, minor);
    EXPECT_EQ(minor, 24);
    vx.getPageUnit(unit);
    EXPECT_EQ(unit, 1);
}

// Deleting a geometry takes out its inserts in every geometry that places it,
// also one repointed to it, whether the document was built or loaded.
TEST(VxGeometries, DeleteTakesEveryInsertOfTheGeometry) {
    twtest::TempDir dir;
    const std::string path = (dir / "BRD.VX").string();
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded" : "built");
        VxTestBoard t;
        // U1 is moved from the land pattern to the fiducial geometry, so it has to disappear with
        // the latter. The document is saved after this step, so the loaded one carries the change
        // too.
        ASSERT_EQ(t.vx.repointInsert(t.board, t.u1, t.fidGeom), 0);
        VxControl again;
        VxControl& vx = loaded ? again : t.vx;
        if (loaded) {
            ASSERT_EQ(t.vx.saveFile(path), 0);
            ASSERT_EQ(again.loadFile(path, false), 0) << again.lastFileError();
        }
        ASSERT_EQ(vx.deleteGeometry(t.padStack), 0);
        ASSERT_EQ(vx.deleteGeometry(t.fidGeom), 0);
        std::vector<int32_t> e;
        EXPECT_EQ(vx.listEntities(t.landPattern, e), -9);  // nothing left
        EXPECT_EQ(vx.listEntities(t.block, e), -9);
        ASSERT_EQ(vx.listEntities(t.nestedPattern, e), 0);
        // Only direct placements go. The insert of the block stays, although the block itself is
        // now empty.
        EXPECT_EQ(e, std::vector<int32_t>{t.nestedBlock});
        ASSERT_EQ(vx.listEntities(t.board, e), 0);
        // U1 goes along with the fiducial it was repointed to; U2 stays, since its land pattern
        // still exists without pads.
        EXPECT_EQ(e, (std::vector<int32_t>{t.u2, t.u9, t.outline}));
        ASSERT_EQ(vx.listEntities(t.panel, e), 0);
        EXPECT_EQ(e.size(), 3u);
    }
}

// An equal aperture is found under the name it has now, also after a rename or a load.
TEST(VxGeometries, AddApertureFindsTheEqualOneUnderItsCurrentName) {
    twtest::TempDir dir;
    const std::string path = (dir / "A.VX").string();
    VxControl vx;
    int16_t width = 0, first = 0, again = 0;
    ASSERT_EQ(vx.addAperture("R10", 3, 10, 20, 0, 0, 0, 0, 0, 0, 999, width, first), 0);
    ASSERT_EQ(vx.addAperture("R10", 3, 10, 20, 0, 0, 0, 0, 0, 0, 999, width, again), 0);
    EXPECT_EQ(again, first);
    ASSERT_EQ(vx.renameGeometry(first, "R10B"), 0);
    ASSERT_EQ(vx.addAperture("R10B", 3, 10, 20, 0, 0, 0, 0, 0, 0, 999, width, again), 0);
    EXPECT_EQ(again, first);
    int16_t fresh = 0;
    // The old name was given up by the rename, so equal dimensions under "R10" match nothing and a
    // new geometry is made.
    ASSERT_EQ(vx.addAperture("R10", 3, 10, 20, 0, 0, 0, 0, 0, 0, 999, width, fresh), 0);
    EXPECT_GT(fresh, first);
    ASSERT_EQ(vx.deleteGeometry(first), 0);
    // The deleted aperture must not be found by its last name; the replacement gets a number above
    // all earlier ones.
    ASSERT_EQ(vx.addAperture("R10B", 3, 10, 20, 0, 0, 0, 0, 0, 0, 999, width, again), 0);
    EXPECT_GT(again, fresh);
    ASSERT_EQ(vx.saveFile(path), 0);
    VxControl loaded;
    ASSERT_EQ(loaded.loadFile(path, false), 0) << loaded.lastFileError();
    int16_t found = 0;
    // The lookup by name has to be available right after loading, and must lead to the aperture
    // that holds "R10" now.
    ASSERT_EQ(loaded.addAperture("R10", 3, 10, 20, 0, 0, 0, 0, 0, 0, 999, width, found), 0);
    EXPECT_EQ(found, fresh);
}

// The inserts of a name, in the order they took it, through many deletes and renames.
TEST(VxGeometries, InsertsOfANameFollowDeletesAndRenames) {
    VxTestBoard t;
    auto& vx = t.vx;
    std::vector<int32_t> expected;
    for (int k = 0; k < 200; ++k) {
        int32_t pos = 0;
        ASSERT_EQ(vx.addInsert(t.board, t.fidGeom, "P", 7, k, 0, 0, 0, -1, pos), 0);
        expected.push_back(pos);
    }
    // Expects the position to be in the list, since erasing at end() is undefined.
    const auto drop = [&](int32_t pos) { expected.erase(std::find(expected.begin(), expected.end(), pos)); };
    // Runs 67 times and takes index k / 3 of the shrinking list, which hits the inserts first
    // added as numbers 0, 2, 4 up to 132. The deletes are thus spread through the list, and 133
    // inserts remain.
    for (int k = 0; k < 200; k += 3) {
        const int32_t pos = expected[static_cast<std::size_t>(k / 3)];
        ASSERT_EQ(vx.deleteEntity(t.board, pos), 0);
        drop(pos);
    }
    const int32_t renamed = expected[10], back = expected[20];
    ASSERT_EQ(vx.renameInsert(t.board, renamed, "Q"), 0);
    ASSERT_EQ(vx.renameInsert(t.board, back, "Q"), 0);
    ASSERT_EQ(vx.renameInsert(t.board, back, "P"), 0);
    drop(renamed);
    drop(back);
    // Order follows when an insert took the name, not its position: having been "Q" in between,
    // this one returns at the end.
    expected.push_back(back);
    EXPECT_EQ(vx.document().insertsNamed("P"), expected);
    EXPECT_EQ(vx.document().insertsNamed("Q"), std::vector<int32_t>{renamed});
    ASSERT_EQ(vx.deleteGeometry(t.fidGeom), 0);
    EXPECT_EQ(vx.document().insertsNamed("P"), std::vector<int32_t>{});
    // The board's own fiducial placed the same geometry, so its name is emptied as well.
    EXPECT_EQ(vx.document().insertsNamed("FID1"), std::vector<int32_t>{});
}
