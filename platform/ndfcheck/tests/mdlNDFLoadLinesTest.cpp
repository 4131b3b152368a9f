#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/Text.h"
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
// The control bytes are compat's one set (DEL among them), and every refusal
// gives its true reason; a name, which stands in a field the readers split at
// blanks and tabs, takes no tab either.
TEST(NdfTextRule, TheWritersTakeWhatTheReadersTake) {
    twtest::TempDir dir;
    bool read[256] = {};
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n') continue;  // line ends; a text's breaks are written as blanks
        SCOPED_TRACE(b);
        const std::string byte(1, static_cast<char>(b));
        twtest::writeFileBytes(dir / "t.ndf", "@A" + byte + "B\r\n");
        read[b] = true;
        std::string why;
        try {
            ndfcheck::NdfRecordFile file(dir / "t.ndf");
        } catch (const std::exception& e) {
            read[b] = false;
            why = e.what();
        }
        // The import's readers, over the same bytes.
        bool readByImport = true;
        try {
            EXPECT_EQ(mdlNDFLoad::readProgramLines(dir / "t.ndf"),
                      std::vector<std::string>{"@A" + compat::decodeWindows1252(byte) + "B"});
        } catch (const compat::Error& e) {
            readByImport = false;
            EXPECT_NE(e.description.find("t.ndf: line 1: the character " + compat::characterCode(b)), std::string::npos)
                << e.description;
        }
        EXPECT_EQ(readByImport, read[b]);
        const std::string text = "@A" + compat::decodeWindows1252(byte) + "B";
        EXPECT_EQ(NdfText::unwritableText(text).empty(), read[b]) << NdfText::unwritableText(text);
        EXPECT_EQ(NdfText::isTextByte(static_cast<unsigned char>(b)), read[b]);
        EXPECT_EQ(read[b], b == '\t' || (!compat::isControlByte(static_cast<unsigned char>(b)) &&
                                          compat::encodeWindows1252(compat::decodeWindows1252(byte)) == byte &&
                                          b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D));
        EXPECT_EQ(compat::isControlByte(static_cast<unsigned char>(b)), b < 0x20 || b == 0x7F);
        // A name takes what a text takes, but the tab.
        EXPECT_EQ(NdfText::unwritableName(text).empty(), read[b] && b != '\t') << NdfText::unwritableName(text);
        if (read[b]) continue;
        // The true reason, the character by its code.
        if (compat::isControlByte(static_cast<unsigned char>(b))) {
            EXPECT_NE(why.find(compat::characterCode(b) + " is a control character"), std::string::npos) << why;
            EXPECT_NE(NdfText::unwritableText(text).find(compat::characterCode(b) + " in it is a control character"),
                      std::string::npos)
                << NdfText::unwritableText(text);
        } else {
            EXPECT_NE(NdfText::unwritableText(text).find(compat::characterCode(b) + " in it has no form in Windows-1252"),
                      std::string::npos)
                << NdfText::unwritableText(text);
        }
    }
    EXPECT_NE(NdfText::unwritableName("U\t1").find("U+0009 in it is a tab, which would split its field"),
              std::string::npos);
    for (const char* broken : {"U\r1", "U\n1"})
        EXPECT_NE(NdfText::unwritableName(broken).find("is a control character"), std::string::npos) << broken;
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

