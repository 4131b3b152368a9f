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

// The statement `sql` holds the keyword CHECK outside its strings, quoted
// names and comments.
bool holdsCheck(std::string_view sql) {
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
            if (compat::equalsIgnoreCase(std::string(sql.substr(from, i - from)), "CHECK")) return true;
        } else {
            ++i;
        }
    }
    return false;
}

}  // namespace

std::string objectNotMade(const std::vector<std::string>& tables) {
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
    return {};
}

std::string packageLibraryDifference() {
    namespace schema = PackageLibrarySchema;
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
    if (!other.empty()) return "it holds " + other + ", which this program does not make";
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
