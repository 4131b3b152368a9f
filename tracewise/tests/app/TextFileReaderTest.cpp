/*
 * Checks that a text file is read line by line, with its Windows-1252 bytes turned into UTF-8
 * text, and that misuse is reported. Each test writes its own file into a temporary directory,
 * opens it and reads until no lines are left. Failed preconditions are collected by a recorder,
 * while a file that cannot be opened ends in a compat::Error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertRecorder.h"
#include "TestSupport.h"
#include "app/TextFileReader.h"
#include "compat/Error.h"

namespace {

// Reads from the current line to the end and leaves the reader open, so closing is up to the
// caller.
std::vector<std::string> readAll(TextFileReader& reader) {
    std::vector<std::string> lines;
    while (reader.hasMoreLines()) lines.push_back(reader.getNextLine());
    return lines;
}

}  // namespace

// A line end closes a line and does not start another: "a\r\nb\r\n" gives two lines, and so does
// "a\nb" without a final line end. An empty file gives none. The NUL row passes a length because a
// string built from a plain literal would stop after "x".
TEST(TextFileReader, ReadsLinesOfWindows1252Files) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"\x80 \xE9\r\n", {"€ é"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {std::string("x\0y", 3) + "\r\n", {std::string("x\0y", 3)}},
    };
    twtest::TempDir dir;
    for (const Case& c : cases) {
        twtest::writeFileBytes(dir / "pins.ndf", c.bytes);
        TextFileReader reader;
        reader.openFile((dir / "pins.ndf").string());
        EXPECT_EQ(readAll(reader), c.lines);
        // closeFile comes after the last line was read, and hasMoreLines must still be callable on
        // the closed reader.
        reader.closeFile();
        EXPECT_FALSE(reader.hasMoreLines());
    }
}

TEST(TextFileReader, FindsTheFileWithoutRegardToCaseAndBackslashes) {
    twtest::TempDir dir;
    twtest::writeFileBytes(dir / "PINS.NDF", "@R1 1\r\n");
    TextFileReader reader;
    // The name differs from the file on disk in letter case and uses a backslash as separator, so
    // the plain path would not be found on a case-sensitive file system.
    reader.openFile(dir.str() + "\\pins.ndf");
    EXPECT_EQ(readAll(reader), std::vector<std::string>{"@R1 1"});
}

TEST(TextFileReader, LongLine) {
    twtest::TempDir dir;
    const std::string line(10 * 1024 * 1024, 'x');
    twtest::writeFileBytes(dir / "long.txt", line + "\r\nend");
    TextFileReader reader;
    reader.openFile((dir / "long.txt").string());
    // Only the sizes are compared, so a failure does not print two texts of 10 MiB.
    EXPECT_EQ(reader.getNextLine().size(), line.size());
    EXPECT_EQ(reader.getNextLine(), "end");
    EXPECT_FALSE(reader.hasMoreLines());
}

TEST(TextFileReader, PreconditionsAreAssertions) {
    twtest::TempDir dir;
    twtest::writeFileBytes(dir / "one.txt", "only\r\n");
    AssertRecorder recorder;
    TextFileReader reader;
    reader.openFile((dir / "one.txt").string());
    EXPECT_EQ(reader.getNextLine(), "only");
    EXPECT_TRUE(recorder.places.empty());
    EXPECT_EQ(reader.getNextLine(), "");
    EXPECT_EQ(recorder.places, std::vector<std::string>{"TextFileReader.getNextLine()"});

    // When the program goes on after a failed check, the reading reports the missing file.
    recorder.places.clear();
    EXPECT_THROW(reader.openFile(""), compat::Error);
    // A try block is used in place of EXPECT_THROW because the error's number and text are checked
    // too. ADD_FAILURE covers the case that nothing is thrown.
    try {
        reader.openFile((dir / "missing.txt").string());
        ADD_FAILURE() << "no error for a missing file";
    } catch (const compat::Error& e) {
        EXPECT_EQ(e.number, compat::err::FileNotFound);
        EXPECT_NE(e.description.find("missing.txt"), std::string::npos) << e.description;
    }
    // Two failing calls leave three entries, so one of them fails more than one check. The equal
    // names do not show which.
    EXPECT_EQ(recorder.places,
              (std::vector<std::string>{"TextFileReader.openFile()", "TextFileReader.openFile()",
                                        "TextFileReader.openFile()"}));
    // After the failed opens the reader has no lines to offer, so a reading loop would end at
    // once.
    EXPECT_FALSE(reader.hasMoreLines());
}
