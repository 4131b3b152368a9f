/*
 * Runs SQL over one SQLite handle and hands out rows that read straight from the running
 * statement. prepare() finds or compiles a statement and bind() fills its parameters; then
 * execute() steps it to its end, or query() marks it busy and gives it to a Rows. Connection and
 * Rows share the Statement: the busy flag keeps prepare() from reusing one that is being read, and
 * the end of the Rows clears it.
 */
#include "db/Connection.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>

#include "compat/Error.h"

namespace db {

// A compiled statement with its column names. finalize() nulls the pointer, so it can run twice,
// and a Rows still sharing the Statement then finds itself not open.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    std::string sql;
    // Set by query() and cleared when the Rows lets go. Handing out a busy statement would let
    // bind() reset it under its reader.
    bool busy = false;
    std::unordered_map<std::string, int> columns;  // lower-case name -> index

    ~Statement() { finalize(); }
    void finalize() {
        if (stmt) sqlite3_finalize(stmt);
        stmt = nullptr;
    }
};

namespace {

constexpr const char* kSource = "db";

// Folds A to Z only, whatever the locale, so the bytes of a UTF-8 name pass unchanged.
std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// A plain path never reads as an SQLite URI.
std::string plainPath(const std::string& path) {
    // "file:a.db" becomes "./file:a.db", which names the same file but no longer starts like a
    // URI.
    if (path.rfind("file:", 0) == 0) return "./" + path;
    return path;
}

}  // namespace

// ---- Rows -----------------------------------------------------------------

Rows::Rows(Rows&& o) noexcept
    : stmt_(std::move(o.stmt_)), file_(std::move(o.file_)), eof_(o.eof_), owned_(o.owned_) {
    // The move also emptied o.stmt_, so o is not open and its destructor leaves the statement
    // alone.
    o.eof_ = true;
}

Rows& Rows::operator=(Rows&& o) noexcept {
    if (this != &o) {
        // Lets go of the statement held so far; left busy, a cached one would force a fresh
        // compile for each later query of the same text.
        if (isOpen()) {
            sqlite3_reset(stmt_->stmt);
            stmt_->busy = false;
        }
        stmt_ = std::move(o.stmt_);
        file_ = std::move(o.file_);
        eof_ = o.eof_;
        owned_ = o.owned_;
        o.eof_ = true;
    }
    return *this;
}

Rows::~Rows() {
    if (isOpen()) {
        // The reset ends the statement's read of the database; the cleared flag lets prepare()
        // hand it out again.
        sqlite3_reset(stmt_->stmt);
        sqlite3_clear_bindings(stmt_->stmt);
        stmt_->busy = false;
    }
}

// Also false once Connection::close() has finalized a statement that this Rows still holds.
bool Rows::isOpen() const { return stmt_ && stmt_->stmt; }

bool Rows::eof() const {
    if (!isOpen()) fail({}, "the rows are not open");
    return eof_;
}

void Rows::close() {
    if (!isOpen()) fail({}, "the rows are not open");
    sqlite3_reset(stmt_->stmt);
    sqlite3_clear_bindings(stmt_->stmt);
    stmt_->busy = false;
    stmt_.reset();
    eof_ = true;
}

void Rows::step() {
    int rc = sqlite3_step(stmt_->stmt);
    if (rc == SQLITE_ROW) {
        eof_ = false;
    } else if (rc == SQLITE_DONE) {
        eof_ = true;
    } else {
        // Set before the throw, so no value can be read after a failed step.
        eof_ = true;
        std::string msg = sqlite3_errmsg(sqlite3_db_handle(stmt_->stmt));
        throw compat::Error(compat::err::FileAccess, kSource,
                            file_ + ": statement \"" + stmt_->sql + "\": " + msg);
    }
}

void Rows::moveNext() {
    // eof() itself raises when the rows are not open, so step() always has a statement.
    if (eof()) fail({}, "no current row");
    step();
}

[[noreturn]] void Rows::fail(std::string_view column, std::string_view what) const {
    std::string text = file_;
    if (stmt_) text += ": statement \"" + stmt_->sql + "\"";
    if (!column.empty()) text += ", column " + std::string(column);
    text += ": " + std::string(what);
    int32_t number = compat::err::FileAccess;
    // The wording picks the number: exactly "NULL" gives InvalidUseOfNull, and anything else with
    // a column gives TypeMismatch, a missing column included. Without a column it stays
    // FileAccess.
    if (what == "NULL") number = InvalidUseOfNull;
    else if (!column.empty()) number = compat::err::TypeMismatch;
    throw compat::Error(number, kSource, text);
}

int Rows::columnIndex(std::string_view column) const {
    if (eof()) fail(column, "no current row");
    auto it = stmt_->columns.find(lower(column));
    if (it == stmt_->columns.end()) fail(column, "no such column");
    return it->second;
}

bool Rows::hasColumn(std::string_view column) const {
    return isOpen() && stmt_->columns.count(lower(column)) != 0;
}

bool Rows::isNull(std::string_view column) const {
    return sqlite3_column_type(stmt_->stmt, columnIndex(column)) == SQLITE_NULL;
}

std::string Rows::text(std::string_view column) const { return textAt(columnIndex(column), column); }

int Rows::columnCount() const {
    if (!isOpen()) fail({}, "the rows are not open");
    return sqlite3_column_count(stmt_->stmt);
}

std::string Rows::columnName(int index) const {
    if (index < 0 || index >= columnCount()) fail(std::to_string(index), "no such column");
    const char* n = sqlite3_column_name(stmt_->stmt, index);
    return n ? n : "";
}

int Rows::positionIndex(int index) const {
    // The range is checked before the row, so a bad position at eof is reported as no such column.
    if (index < 0 || index >= columnCount()) fail(std::to_string(index), "no such column");
    if (eof()) fail(std::to_string(index), "no current row");
    return index;
}

bool Rows::isNull(int index) const {
    return sqlite3_column_type(stmt_->stmt, positionIndex(index)) == SQLITE_NULL;
}

std::string Rows::text(int index) const { return textAt(positionIndex(index), columnName(index)); }

std::string Rows::textAt(int i, std::string_view column) const {
    int type = sqlite3_column_type(stmt_->stmt, i);
    if (type == SQLITE_NULL) fail(column, "NULL");
    if (type == SQLITE_BLOB) fail(column, "a binary value is no text");
    // The text is fetched before its size, because fetching may convert a number and the size must
    // be that of the converted form. Building from the size also keeps zero bytes inside a text.
    const unsigned char* p = sqlite3_column_text(stmt_->stmt, i);
    int n = sqlite3_column_bytes(stmt_->stmt, i);
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

double Rows::number(std::string_view column) const {
    int i = columnIndex(column);
    int type = sqlite3_column_type(stmt_->stmt, i);
    if (type == SQLITE_NULL) fail(column, "NULL");
    // Checked by type because SQLite would quietly convert a text, giving 0 for "abc".
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) fail(column, "the value is no number");
    double v = sqlite3_column_double(stmt_->stmt, i);
    if (!std::isfinite(v)) fail(column, "the value is not finite");
    return v;
}

int64_t Rows::integer(std::string_view column) const {
    int i = columnIndex(column);
    int type = sqlite3_column_type(stmt_->stmt, i);
    if (type == SQLITE_NULL) fail(column, "NULL");
    if (type == SQLITE_INTEGER) return sqlite3_column_int64(stmt_->stmt, i);
    if (type == SQLITE_FLOAT) {
        double v = sqlite3_column_double(stmt_->stmt, i);
        // The bound lies just under 2^53, below which a double holds every whole number exactly.
        // 3.0 gives 3, while 3.5 raises.
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15) return static_cast<int64_t>(v);
        fail(column, "the value is no whole number");
    }
    fail(column, "the value is no number");
}

bool Rows::yesNo(std::string_view column) const {
    int i = columnIndex(column);
    int type = sqlite3_column_type(stmt_->stmt, i);
    if (type == SQLITE_NULL) fail(column, "NULL");
    if (type != SQLITE_INTEGER) fail(column, "the value is no Yes/No value");
    return sqlite3_column_int64(stmt_->stmt, i) != 0;
}

// ---- Connection -----------------------------------------------------------

Connection::~Connection() {
    // close() raises when nothing is open, so it is not called here. A cached statement still
    // shared with a Rows outlives the cache, and sqlite3_close_v2 keeps the SQLite handle alive
    // until that statement is finalized.
    if (handle_) {
        cache_.clear();
        for (auto& w : owned_)
            if (auto s = w.lock()) s->finalize();
        sqlite3_close_v2(handle_);
    }
}

void Connection::openWith(const std::string& path, int flags) {
    // The old database goes first, so a failed open leaves the connection closed rather than on
    // the former file.
    if (handle_) close();
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(plainPath(path).c_str(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. It holds the message, which is
        // copied before the handle is closed.
        std::string msg = h ? sqlite3_errmsg(h) : "out of memory";
        sqlite3_close_v2(h);
        throw compat::Error(compat::err::FileAccess, kSource, path + ": cannot open the database: " + msg);
    }
    // Reading the schema makes a file that is no database fail here.
    char* err = nullptr;
    rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        sqlite3_close_v2(h);
        throw compat::Error(compat::err::FileAccess, kSource, path + ": cannot open the database: " + msg);
    }
    // Stored only after the schema was read, so isOpen() never reports a database that failed a
    // check.
    handle_ = h;
    path_ = path;
}

void Connection::open(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw compat::Error(compat::err::FileNotFound, kSource, path + ": no such database file");
    openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
}

void Connection::openReadOnly(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw compat::Error(compat::err::FileNotFound, kSource, path + ": no such database file");
    // A writer killed inside a transaction leaves its rollback journal, which
    // only a connection that may write can roll back: one does it first.
    const std::string journal = path + "-journal";
    // For a missing journal file_size returns the largest value and sets ec, so the size test
    // alone would pass; ec has to be tested after it.
    if (std::filesystem::file_size(journal, ec) > 0 && !ec) {
        try {
            // The schema read in openWith() is what makes SQLite roll the journal back; the
            // connection is then closed and reopened read-only below.
            openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
            close();
        } catch (const compat::Error& e) {
            throw compat::Error(e.number, kSource,
                                e.description + "\r\nA change to the database was interrupted and its rollback journal " +
                                    journal +
                                    " is still there. Open the database once where it can be written, so the "
                                    "change is rolled back, then try again.");
        }
    }
    openWith(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
}

void Connection::create(const std::string& path) {
    std::error_code ec;
    // SQLITE_OPEN_CREATE would open an existing file without complaint, hence the check.
    if (std::filesystem::exists(path, ec))
        throw compat::Error(compat::err::FileAccess, kSource, path + ": the file exists already");
    openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

void Connection::close() {
    if (!handle_) throw compat::Error(compat::err::FileAccess, kSource, "the database is not open");
    // Finalized explicitly, since a Rows may share the Statement and dropping the cache entry
    // alone would keep it alive.
    for (auto& [sql, s] : cache_) s->finalize();
    cache_.clear();
    for (auto& w : owned_)
        if (auto s = w.lock()) s->finalize();
    owned_.clear();
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
    path_.clear();
}

[[noreturn]] void Connection::fail(std::string_view sql, std::string_view what) const {
    std::string text = path_.empty() ? std::string("(no database)") : path_;
    if (!sql.empty()) text += ": statement \"" + std::string(sql) + "\"";
    text += ": " + std::string(what);
    throw compat::Error(compat::err::FileAccess, kSource, text);
}

std::shared_ptr<Statement> Connection::prepare(std::string_view sql, bool& owned) {
    if (!handle_) fail(sql, "the database is not open");
    owned = false;
    std::string key(sql);
    auto it = cache_.find(key);
    // While a Rows reads the cached statement, a second query of the same text goes on to compile
    // its own.
    if (it != cache_.end() && !it->second->busy) return it->second;
    auto s = std::make_shared<Statement>();
    s->sql = key;
    int rc = sqlite3_prepare_v2(handle_, key.c_str(), static_cast<int>(key.size()), &s->stmt, nullptr);
    if (rc != SQLITE_OK) fail(sql, sqlite3_errmsg(handle_));
    int n = sqlite3_column_count(s->stmt);
    // emplace keeps the first of two columns whose names match in lower case; the later one can be
    // read by position only.
    for (int i = 0; i < n; ++i) s->columns.emplace(lower(sqlite3_column_name(s->stmt, i)), i);
    if (it == cache_.end()) {
        cache_.emplace(key, s);
    } else {
        // The cached one is being read: this one lives apart until its rows end.
        owned = true;
        // Dropping the ended ones here keeps the list from growing with every nested query.
        std::erase_if(owned_, [](const std::weak_ptr<Statement>& w) { return w.expired(); });
        owned_.push_back(s);
    }
    return s;
}

void Connection::bind(Statement& s, const Values& values) {
    int expected = sqlite3_bind_parameter_count(s.stmt);
    if (expected != static_cast<int>(values.size()))
        fail(s.sql, std::to_string(values.size()) + " values for " + std::to_string(expected) + " parameters");
    // SQLite refuses to bind to a statement that was stepped and not reset.
    sqlite3_reset(s.stmt);
    sqlite3_clear_bindings(s.stmt);
    for (int i = 0; i < expected; ++i) {
        const Value& v = values[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        // SQLite numbers parameters from 1, the values count from 0.
        if (std::holds_alternative<std::nullptr_t>(v)) rc = sqlite3_bind_null(s.stmt, i + 1);
        else if (auto* b = std::get_if<bool>(&v)) rc = sqlite3_bind_int(s.stmt, i + 1, *b ? 1 : 0);
        else if (auto* n = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(s.stmt, i + 1, *n);
        else if (auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(s.stmt, i + 1, *d);
        else {
            const std::string& t = std::get<std::string>(v);
            // SQLITE_TRANSIENT makes SQLite copy the text, because the caller's values may be gone
            // while the rows are still being read.
            rc = sqlite3_bind_text(s.stmt, i + 1, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) fail(s.sql, sqlite3_errmsg(handle_));
    }
}

void Connection::execute(std::string_view sql, const Values& values) {
    bool owned = false;
    auto s = prepare(sql, owned);
    bind(*s, values);
    int rc;
    // Rows that the statement yields are stepped over and dropped.
    while ((rc = sqlite3_step(s->stmt)) == SQLITE_ROW) {
    }
    // Copied before the reset, since later SQLite calls may replace the message. The throw waits
    // until the cached statement is ready for reuse.
    std::string msg = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(handle_));
    sqlite3_reset(s->stmt);
    sqlite3_clear_bindings(s->stmt);
    if (rc != SQLITE_DONE) fail(sql, msg);
}

Rows Connection::query(std::string_view sql, const Values& values) {
    bool owned = false;
    auto s = prepare(sql, owned);
    bind(*s, values);
    Rows rows;
    rows.stmt_ = s;
    rows.file_ = path_;
    rows.owned_ = owned;
    // Set before the first step: if that throws, the destructor of rows resets the statement and
    // clears the flag.
    s->busy = true;
    rows.step();
    return rows;
}

// SQLite does not nest BEGIN, so a second begin() before commit() or rollback() raises.
void Connection::begin() { execute("BEGIN;"); }
void Connection::commit() { execute("COMMIT;"); }
void Connection::rollback() { execute("ROLLBACK;"); }

}  // namespace db
