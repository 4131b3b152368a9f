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

bool openDatabase(const std::string& path) {
    try {
        if (conn().isOpen()) conn().close();
    } catch (const compat::Error&) {
    }
    try {
        conn().open(path);
        return true;
    } catch (const compat::Error&) {
        return false;
    }
}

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
