/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 text, the line readers, and the
 * writer that replaces a file in one step. Writer tests follow one path: text is encoded and
 * buffered, goes to a temporary in the target's folder, and takes the target's name on commit.
 * They therefore look at the raw bytes of the target and at the folder's whole listing, where a
 * leftover temporary would show. Each test works in its own TempDir, so the listings hold just
 * what that test made.
 */
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/Error.h"
#include "compat/TextFile.h"
#include "compat/WorkHold.h"

namespace fs = std::filesystem;
using compat::Error;
using compat::Unmappable;

namespace {

using twtest::catchError;

// Sorted because directory_iterator gives no fixed order; nothing is filtered out, so a stray
// temporary makes the comparison fail.
std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Decoding has to accept every byte value and lose none. The five bytes without a character of
// their own (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control character of the same number, which
// encodes back to the same byte.
TEST(Windows1252, AllBytesRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string text = compat::decodeWindows1252(all);
    EXPECT_EQ(compat::encodeWindows1252(text), all);

    struct Case {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x41, "A"}, {0x80, "€"}, {0xE9, "é"}, {0x9F, "Ÿ"}, {0xA0, "\u00A0"}, {0xFF, "ÿ"},
        {0x81, "\u0081"}, {0x8D, "\u008D"}, {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x9D, "\u009D"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compat::decodeWindows1252(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
        EXPECT_EQ(compat::encodeWindows1252(c.utf8), std::string(1, static_cast<char>(c.byte))) << int(c.byte);
    }
}

// The offset counts bytes of the encoded result, not of the UTF-8 input: "é" is two bytes in UTF-8
// but one in Windows-1252, so the character after it is reported at offset 1. In the Question form
// each unmappable character becomes one "?", even one that takes four bytes in UTF-8.
TEST(Windows1252, CharacterWithoutFormIsAnErrorOrAQuestionMark) {
    struct Case {
        std::string text;
        size_t offset;
        std::string question;
    } cases[] = {
        {"ab\u4E2Dc", 2, "ab?c"},
        {"é\u0080", 1, "\xE9?"},        // U+0080 has no byte: 0x80 is the euro sign
        {"x\xFFy", 1, "x?y"},           // malformed UTF-8
        {"\xF0\x9F\x98\x80!", 0, "?!"},  // outside the code page
    };
    for (const auto& c : cases) {
        Error e = catchError([&] { compat::encodeWindows1252(c.text, Unmappable::Error, "pins.ndf"); });
        EXPECT_EQ(e.number, compat::err::InvalidArgument);
        EXPECT_NE(e.description.find("\"pins.ndf\""), std::string::npos) << e.description;
        // The space after the number is part of the search, so offset 1 isn't satisfied by a
        // message that says 10.
        EXPECT_NE(e.description.find("offset " + std::to_string(c.offset) + " "), std::string::npos) << e.description;
        EXPECT_EQ(compat::encodeWindows1252(c.text, Unmappable::Question), c.question);
    }
}

// LF ends a line, and a CR directly before it goes with it; a CR elsewhere stays in the text, as
// in "a\rb\n". A final line break starts no further line: "a\n" is one line, "\n" is one empty
// line, and an empty file has none.
TEST(TextFile, LinesEndInLfOrCrLf) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\n", {"a"}},
        {"\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\nb\r\nc", {"a", "b", "c"}},
        {"a\rb\n", {"a\rb"}},
        {std::string("x\0y\n\0", 5), {std::string("x\0y", 3), std::string("\0", 1)}},
        {"caf\xE9\r\n\x80", {"café", "€"}},
    };
    twtest::TempDir dir;
    for (const auto& c : cases) {
        const fs::path file = dir / "lines.txt";
        twtest::writeFileBytes(file, c.bytes);
        // Reading into a list, splitting the whole text and streaming by callback are three ways
        // to the same lines, and each case has to agree in all of them.
        EXPECT_EQ(compat::readTextLines(file), c.lines);
        EXPECT_EQ(compat::splitLines(compat::readTextFile(file)), c.lines);
        std::vector<std::string> streamed;
        compat::forEachTextLine(file, [&](std::string_view l) {
            // The line is copied out, as a string_view doesn't own its bytes.
            streamed.emplace_back(l);
            return true;
        });
        EXPECT_EQ(streamed, c.lines);
    }
}

TEST(TextFile, HugeLinesAndNulBytesAreKept) {
    twtest::TempDir dir;
    // A 10 MiB line with a NUL near its start and a non-ASCII byte as its last one, directly
    // before the line break, so that neither the NUL nor the length may cut it.
    std::string big(10 << 20, 'x');
    big[5] = '\0';
    big[big.size() - 1] = '\xE9';
    const fs::path file = dir / "big.txt";
    // The long line comes twice, once ended by CR LF and once by the end of the file, with a short
    // line between.
    twtest::writeFileBytes(file, big + "\r\nend\n" + big);
    const auto lines = compat::readTextLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), big.size() + 1);  // é takes two bytes
    EXPECT_EQ(lines[0][5], '\0');
    EXPECT_EQ(lines[1], "end");
    EXPECT_EQ(lines[2], lines[0]);

    std::vector<size_t> sizes;
    compat::forEachTextLine(file, [&](std::string_view l) {
        sizes.push_back(l.size());
        return true;
    });
    EXPECT_EQ(sizes, (std::vector<size_t>{big.size() + 1, 3, big.size() + 1}));
    sizes.clear();
    compat::forEachTextLine(file, [&](std::string_view l) {
        sizes.push_back(l.size());
        // Returning false stops the reading, so just the first of the three lines arrives.
        return false;
    });
    EXPECT_EQ(sizes.size(), 1u);
}

TEST(TextFile, ReadErrorsNameTheFile) {
    twtest::TempDir dir;
    const fs::path missing = dir / "missing.txt";
    Error e = catchError([&] { compat::readTextLines(missing); });
    EXPECT_EQ(e.number, compat::err::FileNotFound);
    EXPECT_NE(e.description.find(missing.string()), std::string::npos);

    // A folder exists but can't be read as a file, so it gives FileAccess where a missing name
    // gives FileNotFound.
    e = catchError([&] { compat::readFileBytes(dir.path()); });
    EXPECT_EQ(e.number, compat::err::FileAccess);
    EXPECT_NE(e.description.find(dir.str()), std::string::npos);

    // Existing files are found whatever the letter case of the name asked for.
    twtest::writeFileBytes(dir / "DATA.TXT", "one\r\n");
    EXPECT_EQ(compat::readTextLines(dir / "data.txt"), std::vector<std::string>{"one"});
}

// The old file's permissions must pass to the new content, although that content is written under
// another name first. The mode 0640 is set explicitly so that a default mode would be noticed.
TEST(AtomicFileWriter, WritesCrLfInWindows1252AndKeepsTheMode) {
    twtest::TempDir dir;
    const fs::path file = dir / "out.ndf";
    twtest::writeFileBytes(file, "old");
    ::chmod(file.c_str(), 0640);
    compat::writeTextFileAtomic(file, [](compat::AtomicFileWriter& w) {
        w.writeLine("caf\u00E9 \u20AC");
        w.write("no end");
        // writeBytes takes the bytes as they are, without encoding; write encodes but adds no line
        // end; writeLine adds CR LF.
        w.writeBytes("\x01");
    });
    EXPECT_EQ(twtest::readFileBytes(file), "caf\xE9 \x80\r\nno end\x01");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"out.ndf"});

    compat::writeTextLinesAtomic(dir / "new.txt", {"a", "", "b"});
    // Each line gets its CR LF, the empty one and the last one too.
    EXPECT_EQ(twtest::readFileBytes(dir / "new.txt"), "a\r\n\r\nb\r\n");
}

// Goes through the ways a write can end early: a throwing callback, a character that can't be
// encoded, a writer dropped without commit, and a folder that doesn't exist. After each of the
// first three, the old bytes and the folder listing are compared.
TEST(AtomicFileWriter, AnyFailureLeavesTheOldFileAndNoTemporary) {
    twtest::TempDir dir;
    const fs::path file = dir / "keep.ndf";
    const std::string old = "old content\r\n\xE9\r\n";
    twtest::writeFileBytes(file, old);
    const std::string line(1000, 'z');

    // The content callback throws after more than one buffer has gone to disk.
    EXPECT_THROW(compat::writeTextFileAtomic(file,
                                             [&](compat::AtomicFileWriter& w) {
                                                 // 3000 lines of 1002 bytes, CR LF included, come to
                                                 // about 3 MB before the throw.
                                                 for (int i = 0; i < 3000; ++i) w.writeLine(line);
                                                 throw std::runtime_error("callback failed");
                                             }),
                 std::runtime_error);
    EXPECT_EQ(twtest::readFileBytes(file), old);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"keep.ndf"});

    // A character without a Windows-1252 form names the file and its offset in the file.
    Error e = catchError([&] {
        compat::writeTextFileAtomic(file, [](compat::AtomicFileWriter& w) {
            w.writeLine("abc");
            w.write("d\u4E2D");
        });
    });
    EXPECT_EQ(e.number, compat::err::InvalidArgument);
    EXPECT_NE(e.description.find(file.string()), std::string::npos) << e.description;
    // "abc" and its CR LF fill offsets 0 to 4 and "d" is at 5, so the bad character is at 6: the
    // count runs through the whole file, not just the current call.
    EXPECT_NE(e.description.find("offset 6 "), std::string::npos) << e.description;
    EXPECT_EQ(twtest::readFileBytes(file), old);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"keep.ndf"});

    // A refused text leaves nothing of itself; the writer goes on.
    {
        compat::AtomicFileWriter w(dir / "partial.txt");
        w.write("ab");
        // The "c" before the bad character could be encoded, yet it's missing from the result
        // "abd": a refused call is taken back as a whole.
        EXPECT_THROW(w.write("c\u4E2D"), Error);
        w.write("d");
        w.commit();
    }
    EXPECT_EQ(twtest::readFileBytes(dir / "partial.txt"), "abd");
    // Removed so that the listing below holds keep.ndf alone again.
    fs::remove(dir / "partial.txt");

    // Not committed: nothing changes.
    { compat::AtomicFileWriter w(file); w.writeLine("never"); }
    EXPECT_EQ(twtest::readFileBytes(file), old);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"keep.ndf"});

    // A folder that does not exist.
    e = catchError([&] { compat::AtomicFileWriter w(dir / "no" / "such.txt"); });
    // The lambda does no more than construct the writer, so the error comes from the constructor,
    // before any text is written.
    EXPECT_EQ(e.number, compat::err::FileAccess);
    EXPECT_NE(e.description.find("such.txt"), std::string::npos);

    // The "?" form for logs.
    compat::writeTextFileAtomic(file, [](compat::AtomicFileWriter& w) { w.write("x\u4E2D"); }, Unmappable::Question);
    EXPECT_EQ(twtest::readFileBytes(file), "x?");
}

// Large blocks and small texts have to come out in the order of the calls. If a block went to disk
// ahead of text still in the buffer, "head" or "mid" would end up behind it.
TEST(AtomicFileWriter, LargeBlocksKeepTheirPlaceAmongBufferedText) {
    twtest::TempDir dir;
    const fs::path file = dir / "JOINTLST.RTF";
    twtest::writeFileBytes(file, "old");
    std::string block(3 << 20, '\0');
    // i * 7 repeats every 256 bytes; adding i / 4096 shifts each 4096-byte stretch by one, so byte
    // 0 is 0 and byte 4096 is 1. Stretches swapped within 1 MiB therefore change the result.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7 + i / 4096);
    const std::string small(1000, 's');

    // Buffered text, a block larger than the buffer, more text, a second block.
    compat::writeTextFileAtomic(file, [&](compat::AtomicFileWriter& w) {
        w.write("head");
        w.writeBytes(small);
        w.writeBytes(block);
        w.writeLine("mid");
        w.writeBytes(block);
        w.write("tail");
    });
    // Compared inside EXPECT_TRUE because a failing EXPECT_EQ would print both strings, each over
    // six million bytes.
    EXPECT_TRUE(twtest::readFileBytes(file) == "head" + small + block + "mid\r\n" + block + "tail");

    // A failure after a large block has gone to disk leaves the old file and no temporary.
    twtest::writeFileBytes(file, "old");
    EXPECT_THROW(compat::writeTextFileAtomic(file,
                                             [&](compat::AtomicFileWriter& w) {
                                                 w.writeBytes(block);
                                                 throw std::runtime_error("callback failed");
                                             }),
                 std::runtime_error);
    EXPECT_EQ(twtest::readFileBytes(file), "old");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"JOINTLST.RTF"});
}

// The target is looked up without regard to letter case, and the name already on disk wins. On a
// case-sensitive file system a plain rename would leave two files side by side.
TEST(AtomicFileWriter, ReplacesAnExistingFileSpeltInAnotherCase) {
    twtest::TempDir dir;
    twtest::writeFileBytes(dir / "Settings.XML", "old");
    compat::writeTextLinesAtomic(dir / "settings.xml", {"new"});
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"Settings.XML"});
    EXPECT_EQ(twtest::readFileBytes(dir / "Settings.XML"), "new\r\n");
}

// The temporary is held while its writer lives, so that a sweep of stale
// temporaries tells it from one a killed writer left; the hold ends with the
// rename or the removal.
TEST(AtomicFileWriter, ItsTemporaryIsHeldUntilItIsInPlaceOrGone) {
    twtest::TempDir dir;
    // Lists the folder anew at each call and knows temporaries by their name alone, so it serves
    // both while the writer is open and after it has gone.
    const auto temporaries = [&] {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (compat::isAtomicTemporaryName(e.path().filename().string())) found.push_back(e.path());
        return found;
    };
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "abandoned");
        {
            compat::AtomicFileWriter out(dir / "held.txt");
            out.writeLine("text");
            const std::vector<fs::path> open = temporaries();
            ASSERT_EQ(open.size(), 1u);
            EXPECT_TRUE(compat::isHeld(open[0]));
            // Without the commit, the end of this block destroys the writer, which must remove the
            // temporary; with it, the temporary has become held.txt.
            if (committed) out.commit();
        }
        EXPECT_TRUE(temporaries().empty());
        // The hold must not pass to the final name; when abandoned, that file doesn't exist and
        // counts as not held.
        EXPECT_FALSE(compat::isHeld(dir / "held.txt"));
    }
}

// An open batch must not delay the files themselves: one.ndf is read back while the batch is still
// alive. It also has to bear a nested batch, a write that fails, a syncFolders call halfway and
// further writes after that call.
TEST(AtomicFileWriter, InAFolderSyncBatchEachFileIsInPlaceWhenCommitted) {
    twtest::TempDir dir;
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    twtest::writeFileBytes(dir / "a/keep.ndf", "old");
    {
        compat::FolderSyncBatch batch;
        compat::writeTextLinesAtomic(dir / "a/one.ndf", {"1"});
        EXPECT_EQ(twtest::readFileBytes(dir / "a/one.ndf"), "1\r\n");
        {
            compat::FolderSyncBatch inner;
            compat::writeTextLinesAtomic(dir / "b/two.ndf", {"2"});
        }
        EXPECT_THROW(compat::writeTextFileAtomic(dir / "a/keep.ndf",
                                                 [](compat::AtomicFileWriter& w) {
                                                     w.writeLine("new");
                                                     throw std::runtime_error("callback failed");
                                                 }),
                     std::runtime_error);
        compat::writeTextLinesAtomic(dir / "a/three.ndf", {"3"});
        batch.syncFolders();
        compat::writeTextLinesAtomic(dir / "a/one.ndf", {"1 again"});
    }
    // keep.ndf is still there with its old text, and the failed write has left no temporary, even
    // though it happened inside the batch.
    EXPECT_EQ(folderEntries(dir / "a"), (std::vector<std::string>{"keep.ndf", "one.ndf", "three.ndf"}));
    EXPECT_EQ(folderEntries(dir / "b"), std::vector<std::string>{"two.ndf"});
    EXPECT_EQ(twtest::readFileBytes(dir / "a/keep.ndf"), "old");
    EXPECT_EQ(twtest::readFileBytes(dir / "a/one.ndf"), "1 again\r\n");
    EXPECT_EQ(twtest::readFileBytes(dir / "b/two.ndf"), "2\r\n");
}

// Appending replaces an unmappable character by "?" instead of throwing, and adds no line end of
// its own: the CR LF here comes from the caller. A missing file is created, a missing folder is an
// error.
TEST(TextFile, AppendCreatesAndAppends) {
    twtest::TempDir dir;
    const fs::path log = dir / "tracewise.log";
    compat::appendTextFile(log, "one \u00E9\r\n");
    compat::appendTextFile(log, "two \u4E2D\r\n");
    EXPECT_EQ(twtest::readFileBytes(log), "one \xE9\r\ntwo ?\r\n");
    Error e = catchError([&] { compat::appendTextFile(dir / "none" / "x.log", "a"); });
    EXPECT_EQ(e.number, compat::err::FileAccess);
}

}  // namespace
