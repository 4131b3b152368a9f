#pragma once
// The program's one database connection (package libraries, threshold
// databases). openDatabase and openRecordset answer False on failure; the
// other operations raise compat::Error.

#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"

namespace mdlDatabase {

// Closes a connection still open, then opens `path` (an existing file).
bool openDatabase(const std::string& path);
// As openDatabase, for reading only: every write through it fails.
bool openDatabaseReadOnly(const std::string& path);
// Raises when no database is open.
void closeDatabase();
void executeSql(std::string_view sql, const db::Values& values = {});
// `rs` receives the rows at once; on failure it is left not open.
bool openRecordset(db::Rows& rs, std::string_view sql, const db::Values& values = {});
// Raises when `rs` is not open.
void closeRecordset(db::Rows& rs);

// One transaction on the open connection; each raises on failure.
void beginTransaction();
void commitTransaction();
void rollbackTransaction();

// A record set's columns in table order, the null test and values as text
// (a NULL raises: test it first). Raise when `rs` is not open.
int fieldCount(const db::Rows& rs);
std::string fieldName(const db::Rows& rs, int index);
bool isNull(const db::Rows& rs, int index);
std::string fieldText(const db::Rows& rs, int index);

// "" when the open database holds the package library's six tables as this
// program makes them (columns, in order, of their kinds, none generated) and
// nothing of objectNotMade (a virtual table is refused first); else what differs, naming the table or the
// object. Other tables beside them are left alone.
std::string packageLibraryDifference();

// "" when the open database holds nothing this program does not make that
// its statements on `tables` could run or read: no virtual table, no
// trigger, no generated or hidden column and no column default but a plain
// value (a number, a string or blob literal, NULL, TRUE, FALSE, CURRENT_TIME,
// CURRENT_DATE, CURRENT_TIMESTAMP) in any of its tables; and each of `tables`
// that is there a table (no view in its place), without CHECK constraints,
// indexed on columns alone (no expression, no WHERE condition). Else the
// first such object, named ("the trigger "t" on Package"). Reads the schema
// alone and calls into no module: a virtual table is known by the words of
// its statement before any pragma would ask it.
std::string objectNotMade(const std::vector<std::string>& tables);

// The connection itself.
db::Connection& connection();

}  // namespace mdlDatabase
