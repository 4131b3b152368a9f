// tw_mkpkglib LIBRARY [ROWS]
// Writes a package library with the six tables to LIBRARY (replacing a file of
// that name once complete): empty, or filled from ROWS, a text file of lines
// "Table<TAB>value<TAB>value..." with a value for every column in stored order.
// Yes/No values are True, False, Yes, No, 1, 0 or -1; numbers use "."; \N is
// NULL. Empty lines and lines starting with "#" are skipped.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "db/Connection.h"
#include "library/PackageLibrarySchema.h"

namespace {

namespace fs = std::filesystem;
using namespace PackageLibrarySchema;

// Keeps empty fields and returns at least one element, because the text after the last tab is
// pushed before the return. "A<TAB><TAB>B" gives "A", "" and "B", so fill can read fields[0]
// unchecked and an empty value still counts as a column.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

// Matches exactly and with regard to case: "true" for a Yes/No column raises. The NULL mark is
// tested before the kind, so a column of any kind may be NULL, while an empty field in a Text
// column stays an empty string. `where` only feeds the error text.
db::Value parseValue(const std::string& text, Kind kind, const std::string& where) {
    if (text == "\\N") return nullptr;
    switch (kind) {
        case Kind::Text: return text;
        case Kind::YesNo:
            if (text == "True" || text == "Yes" || text == "1" || text == "-1") return true;
            if (text == "False" || text == "No" || text == "0") return false;
            throw compat::Error(compat::err::TypeMismatch, "tw_mkpkglib", where + ": no Yes/No value: " + text);
        case Kind::Integer:
        case Kind::Number: {
            double v = 0;
            if (!compat::tryParseEnglishNumber(text, v))
                throw compat::Error(compat::err::TypeMismatch, "tw_mkpkglib", where + ": no number: " + text);
            if (kind == Kind::Integer) {
                // The cast to int64_t drops the fraction, so 2.5 becomes 2, differs from v and
                // raises, while 3.0 passes and is stored as the integer 3.
                if (v != static_cast<double>(static_cast<int64_t>(v)))
                    throw compat::Error(compat::err::TypeMismatch, "tw_mkpkglib", where + ": no whole number: " + text);
                return static_cast<int64_t>(v);
            }
            return v;
        }
    }
    // Each case above returns or throws; only a kind without a case gets here.
    return nullptr;
}

// Inserts the rows in file order inside the transaction main has begun. The first bad line throws
// with its number, and main then never reaches the commit.
void fill(db::Connection& c, const std::string& rowsPath) {
    std::ifstream in(rowsPath, std::ios::binary);
    if (!in) throw compat::Error(compat::err::FileNotFound, "tw_mkpkglib", rowsPath + ": cannot be read");
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // The stream is binary, so a file with CR LF line ends keeps the CR, which would otherwise
        // become part of the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = rowsPath + " line " + std::to_string(lineNo);
        std::vector<std::string> fields = splitTabs(line);
        const Table* t = findTable(fields[0]);
        if (!t) throw compat::Error(compat::err::InvalidArgument, "tw_mkpkglib", where + ": no table " + fields[0]);
        // The first field is the table name, hence the minus 1. The loop below reads fields[i + 1]
        // for each column and relies on this check to stay in range.
        if (fields.size() - 1 != t->columns.size())
            throw compat::Error(compat::err::InvalidArgument, "tw_mkpkglib",
                                where + ": " + std::to_string(fields.size() - 1) + " values for the " +
                                    std::to_string(t->columns.size()) + " columns of " + t->name);
        db::Values values;
        for (size_t i = 0; i < t->columns.size(); ++i)
            values.push_back(parseValue(fields[i + 1], t->columns[i].kind, where + ", column " + t->columns[i].name));
        c.execute(insertStatement(*t), values);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: tw_mkpkglib LIBRARY [ROWS]\n";
        return 2;
    }
    const fs::path target = argv[1];
    // Stands in the target's folder, so the rename below does not have to cross file systems.
    const fs::path temp = target.string() + ".tmp";
    try {
        std::error_code ec;
        // Clears what an earlier run may have left; a missing file is no error here.
        fs::remove(temp, ec);
        {
            // The inner block ends the connection's life before the file is renamed.
            db::Connection c;
            c.create(temp.string());
            c.begin();
            for (const Table& t : kTables) c.execute(createStatement(t));
            for (const char* ix : kIndexes) c.execute(ix);
            if (argc == 3) fill(c, argv[2]);
            c.commit();
            c.close();
        }
        // Until this line an existing library at the target is untouched; a failure earlier on
        // leaves it as it was.
        fs::rename(temp, target);
    } catch (const std::exception& e) {
        // Unwinding has already destroyed the connection here. The error code overload keeps a
        // failed removal from throwing out of the handler and hiding the first error.
        std::error_code ec;
        fs::remove(temp, ec);
        std::cerr << "tw_mkpkglib: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
