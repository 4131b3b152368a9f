/*
 * Exercises the checksum trailer from both ends: files are written through the line printer and
 * compared byte for byte with an expectation built beside them, and written files are altered, or
 * random ones made up, to see whether verification accepts them. Expected checksums come from one
 * CRC-32 run over the joined counted bytes, so they also show that gathering in pieces changes
 * nothing. The running checksum is shared between the tests, so a reset comes before each sequence
 * whose checksum is looked at.
 */
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/Text.h"
#include "crcctrl/crc32.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/mdlCheckSum.h"
#include "ndfcheck/mdlPackageChecksum.h"

namespace {

// Writes the lines as a writer does: reset, printLine each, trailer, rename into place.
void writeWithTrailer(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    // Without the reset, bytes left by an earlier file or a refused line would enter this trailer.
    mdlCheckSum::resetChecksum();
    NdfOutputFile file(path);
    for (const auto& line : lines) mdlCheckSum::printLine(file, line);
    mdlCheckSum::printChecksumLine(file);
    // The file appears under its name only here, so a test can read it back only after this call.
    file.commit();
}

// Takes the bytes as they stand in the file, so an accented letter has to be passed as its one
// Windows-1252 byte, not as UTF-8.
std::string crcText(std::string_view bytes) { return crcctrl::checksumText(crcctrl::crc32(bytes)); }

void replaceFirst(std::string& s, std::string_view from, std::string_view to) {
    // The assertion leaves only this helper, not the calling test. It reports an edit whose target
    // text is gone, which would otherwise leave the file unchanged.
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
}

// The edits in VerificationOfChangedFiles search for "mils" and for the break between "#
// PANEL.NDF" and ".UNIT", and need a letter in the checksum, so a change here can break them.
const std::vector<std::string> kPanelLines = {"#", "# PANEL.NDF", ".UNIT: mils", "@CPU_A1 TOP TRUE 0 0 0"};

}  // namespace

TEST(NdfCheckSum, WriterCollectsTheBytesOfCountedLinesOnly) {
    twtest::TempDir dir;
    writeWithTrailer(dir / "a.ndf", {"AB", "", "  ", "x.CHECKSUM y", ".checksum: 1", "\xC3\xA9"});
    // Empty lines and lines holding ".CHECKSUM" are left out; blanks, other cases and "é" (E9) count.
    const std::string counted = "AB  .checksum: 1\xE9";
    // Lines left out of the checksum still reach the file. The two bytes C3 A9 arrive as the
    // single byte E9.
    EXPECT_EQ(twtest::readFileBytes(dir / "a.ndf"),
              "AB\r\n\r\n  \r\nx.CHECKSUM y\r\n.checksum: 1\r\n\xE9\r\n\r\n.CHECKSUM: " + crcText(counted) + "\r\n");

    mdlCheckSum::resetChecksum();
    // The empty line and the ".CHECKSUM" line drop out, which leaves "123456789"; its CRC-32 is
    // the well-known check value CBF43926.
    for (const char* line : {"1234", "", ".CHECKSUM: 0", "56789"}) mdlCheckSum::addLineToChecksum(line);
    EXPECT_EQ(mdlCheckSum::computeChecksum(), "CBF43926");
    mdlCheckSum::resetChecksum();
    // No bytes give the value 0, written out with all eight digits.
    EXPECT_EQ(mdlCheckSum::computeChecksum(), "00000000");
}

TEST(NdfCheckSum, FileWithOnlyTheTrailerHasTheChecksumOfNoBytes) {
    twtest::TempDir dir;
    writeWithTrailer(dir / "DIR_ID.DAT", {});
    EXPECT_EQ(twtest::readFileBytes(dir / "DIR_ID.DAT"), "\r\n.CHECKSUM: 00000000\r\n");
    // Nothing is counted here, but the stored text "00000000" is not empty, so the file passes by
    // comparison and is not taken for one without a trailer.
    EXPECT_TRUE(mdlPackage::verifyFileChecksum((dir / "DIR_ID.DAT").string()));
}

TEST(NdfCheckSum, LinesThatCannotBeWrittenNameTheFileAndTheText) {
    twtest::TempDir dir;
    // The line is quoted whole, its control bytes in their visible form: a NUL cuts nothing short.
    const struct {
        // The literals with a NUL or DEL are split because the digit 1 behind them would be read
        // as part of the escape. The length 7 (3 bytes and 4) keeps the text behind the NUL, where
        // a plain C string would end.
        std::string line, quoted, why;
    } cases[] = {
        {"@R1 \xCE\xA9 1", "\"@R1 \xCE\xA9 1\"", "U+03A9"},
        {"@R1\nR2", "\"@R1<U+000A>R2\"", "holds a line break"},
        {"@R1\rR2", "\"@R1<U+000D>R2\"", "holds a line break"},
        {std::string("@U\0" "1 SM", 7), "\"@U<U+0000>1 SM\"", "The character U+0000 is a control character"},
        {"@U\x7F" "1 SM", "\"@U<U+007F>1 SM\"", "The character U+007F is a control character"},
    };
    for (const auto& c : cases) {
        mdlCheckSum::resetChecksum();
        NdfOutputFile file(dir / "pins.ndf");
        const compat::Error e = twtest::catchError([&] { mdlCheckSum::printLine(file, c.line); });
        EXPECT_NE(e.description.find((dir / "pins.ndf").string()), std::string::npos) << e.description;
        EXPECT_NE(e.description.find(c.quoted), std::string::npos) << e.description;
        EXPECT_NE(e.description.find(c.why), std::string::npos) << e.description;
        // A string made from what() ends at the first NUL, so equality also shows that no raw NUL
        // got into the message.
        EXPECT_EQ(std::string(e.what()), e.description);
    }
    // No file is involved in this call, so only the line's text can be expected in the message.
    const compat::Error e = twtest::catchError([] { mdlCheckSum::addLineToChecksum("@U1 \xCE\xA9"); });
    EXPECT_NE(e.description.find("@U1 \xCE\xA9"), std::string::npos) << e.description;
    // Nothing was committed: no file under the name.
    EXPECT_FALSE(std::filesystem::exists(dir / "pins.ndf"));
}

TEST(NdfCheckSum, LineBreaksAndNonAsciiAreFoundAtEveryPosition) {
    // The line is scanned eight bytes at a time, with a tail: every position of the break or the character.
    for (size_t length : {1, 7, 8, 9, 16, 23}) {
        for (size_t at = 0; at < length; ++at) {
            for (const char* insert : {"\r", "\n"}) {
                std::string line(length, 'A');
                line.replace(at, 1, insert);
                const compat::Error e = twtest::catchError([&] { NdfOutputFile::encodeLine(line, "x.ndf"); });
                EXPECT_NE(e.description.find("line break"), std::string::npos) << length << " " << at;
            }
            std::string line(length, 'A');
            // One letter gives way to two UTF-8 bytes, so the input is one byte longer than the
            // result, while E9 stands at the same index in the result.
            line.replace(at, 1, "\xC3\xA9");  // é
            std::string expected(length, 'A');
            expected[at] = '\xE9';
            EXPECT_EQ(NdfOutputFile::encodeLine(line, "x.ndf"), expected) << length << " " << at;
            // Other control characters are refused as such, neighbours of CR and LF and DEL too, in a line
            // of other characters or not; a tab is text.
            for (const char control : {'\x00', '\x01', '\x0B', '\x0E', '\x1F', '\x7F', '\t'})
                for (const std::string_view other : {"A", "\xC3\xA9"}) {
                    std::string controlled, bytes;
                    // With "é" around it, the control character moves to byte 2 * at: for at = 3
                    // it is byte 6 of the input but byte 3 of the encoded line.
                    for (size_t i = 0; i < length; ++i) {
                        controlled += i == at ? std::string(1, control) : std::string(other);
                        bytes += i == at ? control : other.size() == 1 ? other[0] : '\xE9';
                    }
                    if (control == '\t') {
                        EXPECT_EQ(NdfOutputFile::encodeLine(controlled, "x.ndf"), bytes) << length << " " << at;
                        continue;
                    }
                    const compat::Error e = twtest::catchError([&] { NdfOutputFile::encodeLine(controlled, "x.ndf"); });
                    // 0B and 0E lie next to LF (0A) and CR (0D); a range test that is one too wide
                    // would report them as line breaks.
                    EXPECT_EQ(e.description.find("line break"), std::string::npos) << e.description;
                    EXPECT_NE(e.description.find(compat::characterCode(static_cast<unsigned char>(control)) +
                                                 " is a control character"),
                              std::string::npos)
                        << length << " " << at << " " << int(control);
                }
        }
    }
}

TEST(NdfCheckSum, PrintLineLooksAtEveryPositionOfTheLine) {
    // printLine copies a plain line a word (or sixteen bytes) at a time while it looks at it: a break, another
    // control character, a tab, an accent, ".CHECKSUM" and a lone "K" at every position, of lines on either side
    // of a word's length.
    twtest::TempDir dir;
    // The lengths lie just below, on and just above multiples of 8 and 16, with a few short ones
    // and 47, which leaves a tail of 15 after two blocks of sixteen.
    for (size_t length : {1, 3, 4, 7, 8, 9, 15, 16, 17, 23, 31, 32, 33, 40, 47}) {
        std::vector<std::string> lines;
        std::string written, counted;
        // Notes one accepted line three ways: as input for the writer, as bytes expected in the
        // file and, if it counts, as bytes expected in the checksum.
        const auto expect = [&](const std::string& line, const std::string& bytes, bool counts) {
            lines.push_back(line);
            written += bytes + "\r\n";
            if (counts) counted += bytes;
        };
        for (size_t at = 0; at < length; ++at) {
            std::string plain(length, 'A');
            // "K" also occurs in ".CHECKSUM", so a line holding just that letter must not be
            // mistaken for a checksum line.
            plain[at] = 'K';
            expect(plain, plain, true);
            std::string accent(length, 'A');
            accent.replace(at, 1, "\xC3\xA9");
            std::string encoded(length, 'A');
            encoded[at] = '\xE9';
            expect(accent, encoded, true);
            std::string word(length, 'A');
            // The word is inserted, not written over the letters, so it stays whole at each start
            // and the line grows by nine bytes: length 1 gives ".CHECKSUMA".
            word.insert(at, ".CHECKSUM");
            expect(word, word, false);
            std::string tabbed(length, 'A');
            tabbed[at] = '\t';
            expect(tabbed, tabbed, true);
            const std::pair<char, const char*> refusals[] = {{'\r', "line break"},
                                                             {'\n', "line break"},
                                                             {'\x01', "control character"},
                                                             {'\x1F', "control character"},
                                                             {'\x7F', "U+007F is a control character"},
                                                             {'\0', "U+0000 is a control character"}};
            for (const auto& [refused, why] : refusals) {
                std::string broken(length, 'A');
                broken[at] = refused;
                // These refused lines use the same running checksum as the accepted ones, which
                // are therefore only collected here and written after the loop, behind a reset of
                // their own.
                mdlCheckSum::resetChecksum();
                NdfOutputFile file(dir / "broken.ndf");
                const compat::Error e = twtest::catchError([&] { mdlCheckSum::printLine(file, broken); });
                EXPECT_NE(e.description.find(why), std::string::npos) << length << " " << at << " " << e.description;
                EXPECT_NE(e.description.find("broken.ndf"), std::string::npos) << e.description;
            }
        }
        // Four accepted lines for each position go into one file, so length 47 writes 188 lines
        // under a single trailer.
        writeWithTrailer(dir / "lines.ndf", lines);
        EXPECT_EQ(twtest::readFileBytes(dir / "lines.ndf"), written + "\r\n.CHECKSUM: " + crcText(counted) + "\r\n")
            << length;
    }
    // A line longer than the file's room for gathered bytes still arrives whole and counts.
    const std::string longLine(200000, 'x');
    writeWithTrailer(dir / "long.ndf", {"a", longLine, "b"});
    EXPECT_EQ(twtest::readFileBytes(dir / "long.ndf"),
              "a\r\n" + longLine + "\r\nb\r\n\r\n.CHECKSUM: " + crcText("a" + longLine + "b") + "\r\n");
}

TEST(NdfCheckSum, TrailerCoversFilesLongerThanTheGatheredLines) {
    // Lines of every length up to a few hundred bytes, counted or not, over many
    // times the bytes the checksum gathers before it runs over them.
    twtest::TempDir dir;
    // The fixed seed yields the same numbers on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    std::vector<std::string> lines;
    std::string written, counted;
    while (written.size() < 300000) {
        // Lengths run from 0 to 299; a line of length 0 is written but not counted.
        const size_t length = rng() % 300;
        std::string line(length, static_cast<char>('A' + rng() % 26)), bytes = line;
        // From here line is the UTF-8 input and bytes the expected file content; they differ only
        // at the accent.
        if (length > 0 && rng() % 7 == 0) {
            const size_t at = rng() % length;
            line.replace(at, 1, "\xC3\xA9");  // é
            bytes[at] = '\xE9';
        }
        if (rng() % 11 == 0) {
            // The prefix is added after the accent is placed, so one index served both strings;
            // now both shift by the same nine bytes.
            line.insert(0, ".CHECKSUM");
            bytes.insert(0, ".CHECKSUM");
        }
        lines.push_back(line);
        written += bytes + "\r\n";
        if (!bytes.empty() && bytes.find(".CHECKSUM") == std::string::npos) counted += bytes;
    }
    writeWithTrailer(dir / "many.ndf", lines);
    EXPECT_EQ(twtest::readFileBytes(dir / "many.ndf"), written + "\r\n.CHECKSUM: " + crcText(counted) + "\r\n");
}

TEST(NdfCheckSum, VerificationOfChangedFiles) {
    twtest::TempDir dir;
    writeWithTrailer(dir / "base.ndf", kPanelLines);
    const std::string base = twtest::readFileBytes(dir / "base.ndf");
    // ".UNIT: mils" holds ": " as well, so the search runs from the end to reach the trailer,
    // whose text is eight digits long.
    const std::string stored = base.substr(base.rfind(": ") + 2, 8);
    // Lower-casing a text of digits alone would change nothing, and the edit expected to fail
    // would pass.
    ASSERT_NE(stored.find_first_of("ABCDEF"), std::string::npos) << "the case test needs a letter: " << stored;

    struct Case {
        const char* what;
        std::function<void(std::string&)> edit;
        bool valid;
    };
    // The valid column follows from how the counted bytes are joined without line ends. Moving the
    // dot of ".UNIT" to the end of the line before it leaves the joined bytes equal, so the file
    // passes; a line of one blank adds a byte, so it fails. A checksum line put in front is
    // overruled by the real trailer, one added at the end overrules it.
    const Case cases[] = {
        {"as written", [](std::string&) {}, true},
        {"empty line at the start", [](std::string& s) { s.insert(0, "\r\n"); }, true},
        {"empty line inside", [](std::string& s) { replaceFirst(s, "mils\r\n", "mils\r\n\r\n\r\n"); }, true},
        {"line ends LF only",
         [](std::string& s) {
             std::string t;
             for (char c : s)
                 if (c != '\r') t.push_back(c);
             // Dropping each CR leaves the counted bytes as they were, since verification strips
             // the CR before an LF anyway.
             s = t;
         },
         true},
        {"blank-only line inserted", [](std::string& s) { replaceFirst(s, "mils\r\n", "mils\r\n \r\n"); }, false},
        {"letter case of a data character", [](std::string& s) { replaceFirst(s, "mils", "Mils"); }, false},
        {"letter case of the stored text",
         [&](std::string& s) {
             // The comparison is exact, so the same hexadecimal value in lower case is refused.
             std::string lower = stored;
             for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
             replaceFirst(s, stored, lower);
         },
         false},
        {"blanks around the stored text", [&](std::string& s) { replaceFirst(s, ": " + stored, ":   " + stored + "  "); },
         true},
        {"lines joined differently", [](std::string& s) { replaceFirst(s, "# PANEL.NDF\r\n.UNIT", "# PANEL.NDF.\r\nUNIT"); },
         true},
        {"a .CHECKSUM data line is left out", [](std::string& s) { s.insert(0, "#.CHECKSUM of nothing\r\n"); }, true},
        {"a lower-case .checksum line counts", [](std::string& s) { s.insert(0, ".checksum: 1\r\n"); }, false},
        {"a later checksum line wins", [](std::string& s) { s += ".CHECKSUM: 00000000\r\n"; }, false},
        {"the last of two checksum lines wins",
         [&](std::string& s) { s = ".CHECKSUM: 12345678\r\n" + s; },
         true},
        {"a checksum line without colon", [&](std::string& s) { s += "x.CHECKSUM\r\n"; }, false},
        {"no trailer", [&](std::string& s) { s.resize(s.find("\r\n\r\n.CHECKSUM") + 2); }, false},
        {"an empty stored text", [&](std::string& s) { replaceFirst(s, stored, ""); }, false},
    };
    for (const auto& c : cases) {
        // Each edit starts from a fresh copy, so the cases do not build on one another.
        std::string bytes = base;
        c.edit(bytes);
        twtest::writeFileBytes(dir / "edited.ndf", bytes);
        EXPECT_EQ(mdlPackage::verifyFileChecksum((dir / "edited.ndf").string()), c.valid) << c.what;
        EXPECT_EQ(mdlPackage::verifyChecksumOfBytes(bytes), c.valid) << c.what;
    }
}

TEST(NdfCheckSum, MissingFileIsFalseAndNamesAreFoundWithoutCase) {
    twtest::TempDir dir;
    EXPECT_FALSE(mdlPackage::verifyFileChecksum((dir / "missing.ndf").string()));
    // The folder exists, so this false comes from the regular-file test and not from a failed
    // lookup.
    EXPECT_FALSE(mdlPackage::verifyFileChecksum(dir.str()));
    writeWithTrailer(dir / "THRSHLDS.NDF", kPanelLines);
    EXPECT_TRUE(mdlPackage::verifyFileChecksum((dir / "thrshlds.ndf").string()));
}

TEST(NdfCheckSum, FuzzedFilesGiveAnAnswerWithoutCrashing) {
    twtest::TempDir dir;
    std::mt19937 rng(10);
    // The NUL is built by count, because a literal holding only NUL would give an empty string.
    const std::string pieces[] = {"\r\n", "\n", "\r", " ", ".CHECKSUM", ":", ".CHECKSUM: ", "@", "#", "\xFF", std::string(1, '\0')};
    int valid = 0;
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // Up to 39 pieces are joined; with none, an even round checks an empty file.
        const int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) {
            if (rng() % 2)
                bytes += pieces[rng() % std::size(pieces)];
            else
                bytes.push_back(static_cast<char>(rng()));
        }
        // Half of the files end with the right trailer for what comes before.
        if (round % 2) {
            // Ends a line that the random bytes left open. Otherwise, with "A" and CR at the end,
            // the loop below would strip that CR and count "A", while the CR LF added later would
            // leave "A" and one CR to be counted by verification.
            bytes += "\n";
            std::string counted;
            size_t start = 0;
            for (;;) {
                size_t lf = bytes.find('\n', start);
                std::string line = bytes.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
                // At most one CR is taken off, as verification does, so the second of two still
                // counts.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!line.empty() && line.find(".CHECKSUM") == std::string::npos) counted += line;
                if (lf == std::string::npos) break;
                start = lf + 1;
            }
            // Coming last, this trailer overrules any ".CHECKSUM" line among the random pieces.
            bytes += "\r\n.CHECKSUM: " + crcText(counted) + "\r\n";
        }
        twtest::writeFileBytes(dir / "f.ndf", bytes);
        const bool ok = mdlPackage::verifyFileChecksum((dir / "f.ndf").string());
        EXPECT_EQ(mdlPackage::verifyChecksumOfBytes(bytes), ok) << round;
        // In even rounds the answer itself is left open; there the test asks only that both
        // functions agree and return.
        if (round % 2) {
            EXPECT_TRUE(ok) << round;
        }
        valid += ok;
    }
    // The 150 odd rounds must each be valid; a random file that happens to pass can only raise the
    // count.
    EXPECT_GE(valid, 150);
}
