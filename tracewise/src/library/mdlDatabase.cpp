#include "library/mdlDatabase.h"

#include "compat/Error.h"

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
