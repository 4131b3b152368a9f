// The unit of a file's lengths, line by line: mils until a ".UNIT:" line, then
// the unit it names in any case; a unit that cannot be read refuses the lengths
// after it, naming its line.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ndfcheck/NdfRecordFile.h"

namespace {

// The lengths of the "@" records of `lines` in mils; "refused: <message>" for the first refusal.
std::vector<std::string> lengths(const std::vector<std::string>& lines) {
    twtest::TempDir dir;
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    twtest::writeFileBytes(dir / "board.ndf", text);
    ndfcheck::NdfRecordFile file(dir / "board.ndf");
    std::vector<std::string> out;
    try {
        for (ndfcheck::NdfLine line; file.nextRecord(line);) {
            const ndfcheck::Fields f = file.fields(line, line.text, 2, "");
            out.push_back(ndfcheck::lengthText(file.length(line, f, 1, "X")));
        }
    } catch (const ndfcheck::NdfFailure& e) {
        const std::string what = e.what();
        out.push_back("refused: " + what.substr(what.find("board.ndf")));
    }
    return out;
}

TEST(NdfRecordFileUnit, EachLengthTakesTheUnitOfTheLastUnitLineBeforeIt) {
    using V = std::vector<std::string>;
    EXPECT_EQ(lengths({"@A 12.5", ".unit: Inches", "@B 0.0125", "#", ".UNIT:  millimeters ", "@C 0.3175",
                       ".UNIT: MILS", "@D 12.5"}),
              (V{"12.5", "12.5", "12.5", "12.5"}));
    EXPECT_EQ(lengths({".UNIT: INCHES", "@A 10000.001"}),
              (V{"refused: board.ndf: line 2: X: \"10000.001\" is 10000001 mils, beyond the 10000000 mils a board "
                 "can hold"}));
    EXPECT_EQ(lengths({"@A 1", ".UNIT: feet", "@B 1"}),
              (V{"1", "refused: board.ndf: line 2: .UNIT: \"feet\" is none of INCHES, MILS and MILLIMETERS"}));
    EXPECT_EQ(lengths({".UNIT mils", "@B 1"}),
              (V{"refused: board.ndf: line 1: .UNIT: the line has no colon before its unit"}));
    // A unit line that governs no length refuses nothing; a later one puts the unit right.
    EXPECT_EQ(lengths({".UNIT: yards", ".UNIT: mils", "@A 3"}), (V{"3"}));
}

}  // namespace
