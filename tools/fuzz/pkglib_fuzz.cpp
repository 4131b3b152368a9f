// Fuzz target of the package-library reader over mutated SQLite files: a small
// library is made once from the schema; each input either is a whole file (it
// starts with the SQLite header) or patches that library (4 bytes each: a
// 24-bit offset and a byte; a leftover first byte cuts the file short). The
// import's queries then run over it and read every column as its kind. Every
// failure must be a compat::Error; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

#include "compat/Error.h"
#include "db/Connection.h"
#include "library/PackageLibrarySchema.h"
#include "library/mdlDatabase.h"

namespace {

namespace fs = std::filesystem;
using namespace PackageLibrarySchema;

// The stream closes on return, so the whole content is in the file before the database is opened.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Even rows get the name with a quote and a semicolon, odd rows "SO8"; readLibrary asks for the
// same two names, so its queries by name have rows to find. For row 1 the others are false, 2 and
// 25.0.
db::Value sample(Kind kind, int row) {
    switch (kind) {
        case Kind::Text: return std::string(row % 2 ? "SO8" : "P'1;--");
        case Kind::YesNo: return row % 2 == 0;
        case Kind::Integer: return static_cast<int64_t>(row + 1);
        case Kind::Number: return 12.5 * (row + 1);
    }
    return nullptr;
}

struct Setup {
    fs::path dir;
    fs::path file;
    std::string base;
    Setup() {
        dir = fs::temp_directory_path() / ("pkglib-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        file = dir / "Lib.mdb";
        {
            // The connection ends with this block, before the file is read back as the base for
            // patching.
            db::Connection c;
            c.create(file.string());
            // Tables come first, since SQLite cannot index a table that does not exist yet.
            for (const Table& t : kTables) c.execute(createStatement(t));
            for (const char* index : kIndexes) c.execute(index);
            for (const Table& t : kTables)
                for (int row = 0; row < 3; ++row) {
                    db::Values values;
                    // Values are bound by position, so they follow the column order of the table.
                    for (const Column& col : t.columns) values.push_back(sample(col.kind, row));
                    c.execute(insertStatement(t), values);
                }
        }
        base = readBytes(file);
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The result is dereferenced unchecked, so the name must be one the schema has.
const Table& table(std::string_view name) { return *findTable(name); }

// Reads every column of the table's kinds from each row, as the import reads them.
void readAll(std::string_view sql, const db::Values& values, const Table& t) {
    db::Rows rows;
    if (!mdlDatabase::openRecordset(rows, sql, values)) return;
    for (; !rows.eof(); rows.moveNext()) {
        for (const Column& col : t.columns) {
            // Caught for each column, so one unreadable value does not keep the others from being
            // read. An error while moving to the next row is not caught here and ends the whole
            // pass in the caller.
            try {
                switch (col.kind) {
                    case Kind::Text: (void)rows.text(col.name); break;
                    case Kind::YesNo: (void)rows.yesNo(col.name); break;
                    case Kind::Integer: (void)rows.integer(col.name); break;
                    case Kind::Number: (void)rows.number(col.name); break;
                }
            } catch (const compat::Error&) {
            }
        }
    }
    mdlDatabase::closeRecordset(rows);
}

// Runs 21 queries on an intact library: 8 for candidates, 6 for each of the two names and one for
// all thresholds.
void readLibrary() {
    for (const bool smd : {false, true})
        for (int64_t pads = 0; pads < 4; ++pads) readAll(kSelectCandidateLandPatterns, {smd, pads}, table("LandPattern"));
    for (const char* name : {"SO8", "P'1;--"}) {
        for (const bool smd : {false, true}) readAll(kSelectLandPatternPads, {name, smd, name, name}, table("LP_Pad"));
        readAll(kSelectLandPatternPadsToMatch, {name}, table("LP_Pad"));
        readAll(kSelectLandPatternPackages, {name}, table("Package"));
        readAll(kSelectPackagePins, {name}, table("Pin"));
        readAll(kSelectSubtypeThresholds, {name, name}, table("Threshold"));
    }
    readAll(kSelectThresholds, {}, table("Threshold"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Setup setup;
    // The length is given because the header ends in a zero byte, which a plain C string would
    // drop.
    static const std::string header("SQLite format 3\0", 16);
    std::string bytes;
    const std::string input(reinterpret_cast<const char*>(data), size);
    // An input shorter than the header compares unequal and is taken as patches; an empty one
    // leaves the base library unchanged.
    if (input.compare(0, header.size(), header) == 0) {
        bytes = input;
    } else {
        bytes = setup.base;
        std::size_t at = 0;
        if (size % 4 != 0) {
            // Keeps (first byte + 1) / 256 of the file: 255 keeps it whole, 127 keeps half. The
            // one to three leftover bytes are then skipped, so with 9 bytes the patches start at 1
            // and 5.
            bytes.resize(bytes.size() * (data[0] + 1u) / 256u);
            at = size % 4;
        }
        // The cut may leave nothing, and the remainder below would then divide by zero.
        for (; at + 4 <= size && !bytes.empty(); at += 4) {
            // The offset is big-endian and wraps at the file size: bytes 0, 1, 2 give 258, which
            // in a file of 200 bytes is position 58.
            const std::size_t offset = (std::size_t{data[at]} << 16 | std::size_t{data[at + 1]} << 8 | data[at + 2]) %
                                       bytes.size();
            bytes[offset] = static_cast<char>(data[at + 3]);
        }
    }
    writeBytes(setup.file, bytes);
    try {
        if (mdlDatabase::openDatabase(setup.file.string())) {
            readLibrary();
            mdlDatabase::closeDatabase();
        }
    } catch (const compat::Error&) {
        // The failure may have left the database open, so it is closed for the next input. Closing
        // a damaged file can raise the same error again, which is accepted too.
        try {
            mdlDatabase::closeDatabase();
        } catch (const compat::Error&) {
        }
    }
    return 0;
}
