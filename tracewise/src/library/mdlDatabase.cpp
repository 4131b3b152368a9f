#include "library/mdlDatabase.h"

#include <string_view>
#include <vector>

#include "compat/Error.h"
#include "compat/Text.h"
#include "library/PackageLibrarySchema.h"

namespace mdlDatabase {

namespace {
db::Connection& conn() {
    static db::Connection c;
    return c;
}
}  // namespace

db::Connection& connection() { return conn(); }

namespace {
bool openWith(const std::string& path, bool readOnly) {
    try {
        if (conn().isOpen()) conn().close();
    } catch (const compat::Error&) {
    }
    try {
        if (readOnly) conn().openReadOnly(path);
        else conn().open(path);
        return true;
    } catch (const compat::Error&) {
        return false;
    }
}
}  // namespace

bool openDatabase(const std::string& path) { return openWith(path, false); }

bool openDatabaseReadOnly(const std::string& path) { return openWith(path, true); }

void beginTransaction() { conn().begin(); }
void commitTransaction() { conn().commit(); }
void rollbackTransaction() { conn().rollback(); }

int fieldCount(const db::Rows& rs) { return rs.columnCount(); }
std::string fieldName(const db::Rows& rs, int index) { return rs.columnName(index); }
bool isNull(const db::Rows& rs, int index) { return rs.isNull(index); }
std::string fieldText(const db::Rows& rs, int index) { return rs.text(index); }

void closeDatabase() { conn().close(); }

namespace {

// `name` as an SQL identifier, quoted.
std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

bool isNameByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Calls `word` with each word of the statement `sql` outside its strings,
// quoted names and comments, in order, until it answers true; answers whether
// one did.
template <class Word>
bool anyWord(std::string_view sql, Word word) {
    std::size_t i = 0;
    const auto skipTo = [&](std::string_view end) {
        const std::size_t at = sql.find(end, i);
        i = at == std::string_view::npos ? sql.size() : at + end.size();
    };
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            // A doubled quote stays inside: it is skipped as an empty string after the first.
            ++i;
            skipTo(std::string_view(&c, 1));
        } else if (c == '[') {
            ++i;
            skipTo("]");
        } else if (sql.substr(i, 2) == "--") {
            skipTo("\n");
        } else if (sql.substr(i, 2) == "/*") {
            i += 2;
            skipTo("*/");
        } else if (isNameByte(c)) {
            const std::size_t from = i;
            while (i < sql.size() && isNameByte(sql[i])) ++i;
            if (word(compat::upperCase(sql.substr(from, i - from)))) return true;
        } else {
            ++i;
        }
    }
    return false;
}

// The statement `sql` holds the keyword CHECK outside its strings, quoted
// names and comments.
bool holdsCheck(std::string_view sql) {
    return anyWord(sql, [](const std::string& w) { return w == "CHECK"; });
}

// The statement makes a virtual table: SQLite reads that from its words
// alone, so they are read here before anything asks the table (a pragma on
// it would call into its module).
bool makesVirtualTable(std::string_view sql) {
    static constexpr std::string_view kWords[] = {"CREATE", "VIRTUAL", "TABLE"};
    std::size_t n = 0;
    bool virtualTable = false;
    anyWord(sql, [&](const std::string& w) {
        if (w != kWords[n]) return true;
        virtualTable = ++n == std::size(kWords);
        return virtualTable;
    });
    return virtualTable;
}

// A column default as `PRAGMA table_xinfo` gives it is a plain value: a
// number with or without its sign, a string or blob literal, NULL, TRUE,
// FALSE or CURRENT_TIME, CURRENT_DATE, CURRENT_TIMESTAMP. Anything else is an
// expression, which would run for every row an insert leaves it to.
bool isPlainDefault(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return false;
    for (const char* word : {"NULL", "TRUE", "FALSE", "CURRENT_TIME", "CURRENT_DATE", "CURRENT_TIMESTAMP"})
        if (compat::equalsIgnoreCase(std::string(text), word)) return true;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // A string, or a blob X'..': quotes inside are doubled, and the literal ends the text.
    if (text.size() >= 2 && (text[0] == 'x' || text[0] == 'X') && text[1] == '\'') text.remove_prefix(1);
    if (text.front() == '\'') {
        for (std::size_t i = 1; i < text.size(); ++i)
            if (text[i] == '\'') {
                if (i + 1 == text.size()) return true;
                if (text[i + 1] != '\'') return false;
                ++i;
            }
        return false;
    }
    if (text.front() == '+' || text.front() == '-') {
        text.remove_prefix(1);
        while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return text.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string_view::npos;
    std::size_t i = 0, digits = 0;
    for (; i < text.size() && digit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && digit(text[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i == text.size() || !digit(text[i])) return false;
        while (i < text.size() && digit(text[i])) ++i;
    }
    return i == text.size();
}

// The first virtual table of the database, named, or "".
std::string virtualTable() {
    db::Rows tables = conn().query("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid;");
    for (; !tables.eof(); tables.moveNext())
        if (!tables.isNull(1) && makesVirtualTable(tables.text(1))) return "the virtual table " + tables.text(0);
    return {};
}

// The first generated or hidden column, or column default that is no plain
// value, of any table of the database, named, or "". Virtual tables are
// refused before: the pragma would call into their module.
std::string columnNotMade() {
    std::vector<std::string> names;
    db::Rows tables = conn().query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid;");
    for (; !tables.eof(); tables.moveNext()) names.push_back(tables.text(0));
    for (const std::string& table : names) {
        db::Rows columns = conn().query("PRAGMA table_xinfo(" + quoted(table) + ");");
        for (; !columns.eof(); columns.moveNext()) {
            const std::string column = columns.text("name");
            const int64_t hidden = columns.integer("hidden");
            if (hidden == 2 || hidden == 3) return "the generated column " + column + " of the table " + table;
            if (hidden != 0) return "the hidden column " + column + " of the table " + table;
            if (!columns.isNull("dflt_value") && !isPlainDefault(columns.text("dflt_value")))
                return "a default that is no plain value on the column " + column + " of the table " + table;
        }
    }
    return {};
}

}  // namespace

std::string objectNotMade(const std::vector<std::string>& tables) {
    if (std::string v = virtualTable(); !v.empty()) return v;
    db::Rows triggers =
        conn().query("SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger' ORDER BY rowid LIMIT 1;");
    if (!triggers.eof()) return "the trigger \"" + triggers.text(0) + "\" on " + triggers.text(1);
    for (const std::string& table : tables) {
        db::Rows kind = conn().query(
            "SELECT type, sql FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table', 'view');",
            {db::Value(table)});
        if (kind.eof()) continue;
        if (!compat::equalsIgnoreCase(kind.text(0), "table")) return "the " + kind.text(0) + " " + table + " in the place of a table";
        if (!kind.isNull(1) && holdsCheck(kind.text(1))) return "a CHECK constraint on the table " + table;
        db::Rows indexes = conn().query("PRAGMA index_list(" + quoted(table) + ");");
        for (; !indexes.eof(); indexes.moveNext()) {
            const std::string index = indexes.text("name");
            if (indexes.integer("partial") != 0)
                return "the index \"" + index + "\" with a WHERE condition on the table " + table;
            db::Rows keys = conn().query("PRAGMA index_xinfo(" + quoted(index) + ");");
            for (; !keys.eof(); keys.moveNext())
                if (keys.integer("key") != 0 && keys.integer("cid") == -2)
                    return "the index \"" + index + "\" on an expression of the table " + table;
        }
    }
    return columnNotMade();
}

std::string packageLibraryDifference() {
    namespace schema = PackageLibrarySchema;
    const auto holds = [](const std::string& other) { return "it holds " + other + ", which this program does not make"; };
    // Before the pragmas below touch a table.
    if (const std::string v = virtualTable(); !v.empty()) return holds(v);
    for (const schema::Table& t : schema::kTables) {
        const std::string table = std::string("the table ") + t.name;
        db::Rows kind = conn().query("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE;",
                                     {db::Value(std::string(t.name))});
        if (kind.eof()) return table + " is missing";
        if (!compat::equalsIgnoreCase(kind.text(0), "table")) return table + " is a " + kind.text(0) + ", not a table";
        // table_xinfo lists generated and hidden columns too (hidden not 0).
        db::Rows columns = conn().query(std::string("PRAGMA table_xinfo(\"") + t.name + "\");");
        std::size_t i = 0;
        for (; !columns.eof(); columns.moveNext(), ++i) {
            const std::string name = columns.text("name"), type = columns.isNull("type") ? "" : columns.text("type");
            if (i >= t.columns.size()) return table + " has the column " + name + " beyond its " +
                                              std::to_string(t.columns.size());
            const schema::Column& c = t.columns[i];
            if (!compat::equalsIgnoreCase(name, c.name))
                return table + " has the column " + name + " where " + c.name + " belongs";
            const char* expected = c.kind == schema::Kind::Text ? "TEXT" : c.kind == schema::Kind::Number ? "REAL" : "INTEGER";
            if (!compat::equalsIgnoreCase(type, expected))
                return table + ": the column " + name + " is of type \"" + type + "\", not " + expected;
            if (columns.integer("hidden") != 0) return table + ": the column " + name + " is generated or hidden";
        }
        if (i < t.columns.size()) return table + " lacks the column " + t.columns[i].name;
    }
    std::vector<std::string> names;
    for (const schema::Table& t : schema::kTables) names.emplace_back(t.name);
    const std::string other = objectNotMade(names);
    if (!other.empty()) return holds(other);
    return {};
}

void executeSql(std::string_view sql, const db::Values& values) { conn().execute(sql, values); }

bool openRecordset(db::Rows& rs, std::string_view sql, const db::Values& values) {
    rs = db::Rows();
    try {
        rs = conn().query(sql, values);
        return true;
    } catch (const compat::Error&) {
        rs = db::Rows();
        return false;
    }
}

void closeRecordset(db::Rows& rs) { rs.close(); }

}  // namespace mdlDatabase
