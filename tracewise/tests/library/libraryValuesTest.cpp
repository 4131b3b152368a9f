/*
 * Checks how library values are rounded, converted to and from mils and stored in a database. The
 * page unit set by pageUnit decides what a bare number means: 0 takes it as inches, 1 as mils and
 * 2 as millimetres, so each test sets the unit before it converts.
 */
#include "library/libraryValues.h"

#include <gtest/gtest.h>

#include "TestLocales.h"
#include "TestSupport.h"
#include "ViewerTestSupport.h"
#include "compat/LocaleSymbols.h"
#include "db/Connection.h"

namespace {

class LibraryValues : public ::testing::Test {
protected:
    void pageUnit(int16_t unit) { viewer.vx.document().unit = unit; }
    ScopedViewer viewer;
    ScopedCore core;
};

TEST_F(LibraryValues, PadValuesGoToWholeMilsHalvesToEven) {
    pageUnit(1);
    struct Case {
        double in, out;
    } cases[] = {{12.5, 12}, {13.5, 14}, {-12.5, -12}, {2.5, 2}, {3.5, 4}, {12.49, 12}, {12.51, 13}};
    for (const Case& c : cases) EXPECT_EQ(libraryValues::toWholeMils(c.in), c.out) << c.in;
    // Degrees follow the same tie rule, so 89.5 and 90.5 both give 90. 359.6 gives 360, not 0: the
    // result is not wrapped.
    EXPECT_EQ(libraryValues::toWholeDegrees(89.5), 90);
    EXPECT_EQ(libraryValues::toWholeDegrees(90.5), 90);
    EXPECT_EQ(libraryValues::toWholeDegrees(359.6), 360);
    pageUnit(0);
    EXPECT_EQ(libraryValues::toWholeMils(0.0125), 12);
    pageUnit(2);
    EXPECT_EQ(libraryValues::toWholeMils(0.3175), 12);  // 12.5 mils
}

TEST_F(LibraryValues, LengthsInMilsAndBack) {
    pageUnit(2);
    EXPECT_EQ(libraryValues::toMils(1.27), 50);
    EXPECT_DOUBLE_EQ(libraryValues::fromMils(50), 1.27);
    pageUnit(0);
    EXPECT_EQ(libraryValues::toMils(0.8), 800);
    // In binary 0.1 + 0.2 lies slightly above 0.3, so exact equality with 300 shows that this
    // noise is removed.
    EXPECT_EQ(libraryValues::toMils(0.1 + 0.2), 300);
    EXPECT_EQ(libraryValues::fromMils(800), 0.8);
    EXPECT_EQ(libraryValues::significant15(1.0 / 3.0), 0.333333333333333);
}

TEST_F(LibraryValues, StoredNumbersIgnoreTheDecimalSymbolAndFlagsAreOneOrZero) {
    compat::ScopedLocaleSymbols comma(commaLocale());
    twtest::TempDir dir;
    db::Connection c;
    c.create((dir / "v.db").string());
    c.execute("CREATE TABLE T (R REAL, F INTEGER);");
    c.execute("INSERT INTO T VALUES (?, ?);", {90.5, libraryValues::yesNo(true)});
    c.execute("INSERT INTO T VALUES (?, ?);", {-1.25, libraryValues::yesNo(false)});
    // The cast makes the database write the number as text, where a comma from the locale would
    // show.
    auto r = c.query("SELECT CAST(R AS TEXT) AS RT, F FROM T ORDER BY rowid;");
    EXPECT_EQ(r.text("RT"), "90.5");
    EXPECT_EQ(r.integer("F"), 1);
    r.moveNext();
    EXPECT_EQ(r.text("RT"), "-1.25");
    EXPECT_EQ(r.integer("F"), 0);
}

}  // namespace
