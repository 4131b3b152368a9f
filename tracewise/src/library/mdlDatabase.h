#pragma once
// The program's one database connection (package libraries, threshold
// databases). openDatabase and openRecordset answer False on failure; the
// other operations raise compat::Error.

#include <string>
#include <string_view>

#include "db/Connection.h"

namespace mdlDatabase {

// Closes a connection still open, then opens `path` (an existing file).
bool openDatabase(const std::string& path);
// Raises when no database is open.
void closeDatabase();
void executeSql(std::string_view sql, const db::Values& values = {});
// `rs` receives the rows at once; on failure it is left not open.
bool openRecordset(db::Rows& rs, std::string_view sql, const db::Values& values = {});
// Raises when `rs` is not open.
void closeRecordset(db::Rows& rs);

// The connection itself, for the writers' transactions.
db::Connection& connection();

}  // namespace mdlDatabase
