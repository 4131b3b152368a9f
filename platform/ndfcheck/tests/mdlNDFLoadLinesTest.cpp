#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/TextFile.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfRecordFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"
#include "ndfcheck/mdlNDFLoadLines.h"

TEST(NdfNormalizeWhitespace, Cases) {
    struct {
        std::string text;
        bool upper;
        std::string result;
    } cases[] = {
        {"\t  comp\tr1   10 ", true, "COMP R1 10"},
        {"\t  comp\tr1   10 ", false, "comp r1 10"},
        {" \t \t  ", true, ""},
        {"a  \r", true, "A \r"},          // a carriage return is no blank
        {"\ra b", true, "\rA B"},
        {"x\xe9y", true, "X\xe9Y"},       // bytes above 127 pass unchanged
        {"", true, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(mdlNDFLoad::normalizeWhitespace(text, c.upper), c.result) << c.text;
        EXPECT_EQ(text, c.result);
    }
}

TEST(NdfCleanRecordLine, Cases) {
    struct {
        std::string line;
        int16_t minimum;
        std::string defaultValue;
        bool result;
        std::string cleaned;
    } cases[] = {
        {"A B C # note", 3, "", true, "A B C"},
        {"A B", 3, "", false, ""},
        {"# only a comment", 3, "", false, ""},
        {"A B", 3, "0", true, "A B 0"},
        {"A", 3, "0", false, ""},                     // one field added at most
        {".UNIT: mils", 2, "", false, ".UNIT: mils"},
        {".UNIT: mils", 3, "", false, ".UNIT: mils"},
        {".UNIT: mils", 3, "0", true, ".UNIT: mils 0"},
        {"A#B C D", 3, "", false, ""},                // the marker cuts inside a field
        {" A B", 3, "", true, " A B"},                // no comment: not trimmed, empty first field counts
        {"A B  ", 4, "", true, "A B  "},
        {"", 1, "", false, ""},
        {"", 1, "X", true, " X"},
        {"A B C", 0, "", true, "A B C"},
    };
    for (const auto& c : cases) {
        std::string cleaned = "stale";
        EXPECT_EQ(mdlNDFLoad::cleanRecordLine(c.line, c.minimum, "#", " ", c.defaultValue, cleaned), c.result)
            << c.line << " / " << c.minimum;
        EXPECT_EQ(cleaned, c.cleaned) << c.line << " / " << c.minimum;
    }
}

TEST(NdfCleanRecordLine, SameVariableAsLineAndResult) {
    std::string line = "A B # c";
    EXPECT_TRUE(mdlNDFLoad::cleanRecordLine(line, 2, "#", " ", "", line));
    EXPECT_EQ(line, "A B");
    line = "A";
    EXPECT_FALSE(mdlNDFLoad::cleanRecordLine(line, 2, "#", " ", "", line));
    EXPECT_EQ(line, "");
}

// The writers and the readers hold one rule of text: every character a line of
// the panel program may hold is one the readers take, and no other. The writers'
// plain-ASCII paths (a line of fewer than eight bytes, a word at a time, sixteen
// bytes at a time, the byte in the last, overlapping step) hold it as the others do.
TEST(NdfTextRule, TheWritersTakeWhatTheReadersTake) {
    twtest::TempDir dir;
    bool read[256] = {};
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n') continue;  // line ends; a text's breaks are written as blanks
        const std::string byte(1, static_cast<char>(b));
        twtest::writeFileBytes(dir / "t.ndf", "@A" + byte + "B\r\n");
        read[b] = true;
        try {
            ndfcheck::NdfRecordFile file(dir / "t.ndf");
        } catch (const std::exception&) {
            read[b] = false;
        }
        const std::string text = "@A" + compat::decodeWindows1252(byte) + "B";
        EXPECT_EQ(NdfText::unwritableText(text).empty(), read[b]) << b << ": " << NdfText::unwritableText(text);
    }
    for (const std::string shape : {"@A%B", "@ABCDEF%", "@ABCDEFGHIJKLMNOPQRSTU%", "@%ABCDEFGHIJKLMNOPQRSTU",
                                     "@A\xc3\xa9%B"}) {
        // Through the checksum's writer too, which copies and looks in one pass: the lines it takes, one file.
        const std::filesystem::path out = dir / "w.ndf";
        mdlCheckSum::resetChecksum();
        NdfOutputFile printed(out);
        std::string written, counted;
        for (int b = 0; b < 256; ++b) {
            if (b == '\r' || b == '\n') continue;
            SCOPED_TRACE(std::to_string(b) + " in " + shape);
            std::string text = shape;
            text.replace(text.find('%'), 1, compat::decodeWindows1252(std::string(1, static_cast<char>(b))));
            const std::string bytes = compat::encodeWindows1252(text);
            bool encoded = true;
            try {
                EXPECT_EQ(NdfOutputFile::encodeLine(text, "t.ndf"), bytes);
            } catch (const compat::Error&) {
                encoded = false;
            }
            EXPECT_EQ(encoded, read[b]);
            bool taken = true;
            try {
                mdlCheckSum::printLine(printed, text);
            } catch (const compat::Error&) {
                taken = false;
            }
            EXPECT_EQ(taken, read[b]);
            if (taken) written += bytes + "\r\n", counted += bytes;
        }
        mdlCheckSum::printChecksumLine(printed);
        printed.commit();
        EXPECT_EQ(twtest::readFileBytes(out),
                  written + "\r\n.CHECKSUM: " + mdlCheckSum::checksumOfBytes(counted) + "\r\n") << shape;
    }
    // A line no longer than the machine reads of a threshold file.
    EXPECT_EQ(NdfText::longLineProblem(std::string(NdfText::kLongestLine, 'x')), "");
    EXPECT_EQ(NdfText::longLineProblem(std::string(299, 'x')), "the line has 299 characters, more than 255");
}

