#include "library/mdlDatabase.h"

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
