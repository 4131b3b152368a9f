#pragma once
// SQLite access for the program's database files: one connection, statements
// cached by their text with every value bound, forward-only rows read by
// column name. Failures are compat::Error naming the file, the statement and,
// for a value, the column.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;

namespace db {

// Error numbers: a database that cannot be opened or a statement that cannot
// run is FileAccess; a NULL read as a value InvalidUseOfNull; a value of
// another form TypeMismatch.
inline constexpr int32_t InvalidUseOfNull = 94;

// A bound value. A Boolean binds as 1 or 0.
using Value = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;
using Values = std::vector<Value>;

struct Statement;
class Connection;

// Rows of one query: positioned on the first row when opened, eof() after the
// last. A default-constructed Rows is not open; reading it raises.
class Rows {
public:
    Rows() = default;
    Rows(Rows&&) noexcept;
    Rows& operator=(Rows&&) noexcept;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    ~Rows();

    bool isOpen() const;
    bool eof() const;
    void moveNext();
    // Raises when the rows are not open.
    void close();

    bool hasColumn(std::string_view column) const;
    bool isNull(std::string_view column) const;
    // Columns by position (from 0), in the statement's order. Count and names
    // answer also at eof (an empty result still names its columns); the
    // values raise there, and all of them raise when the rows are not open.
    int columnCount() const;
    std::string columnName(int index) const;
    bool isNull(int index) const;
    // A NULL raises, as text(name) does.
    std::string text(int index) const;
    // A NULL or a value that has no such form raises. Texts accept numbers in
    // their SQLite text form; numbers refuse texts and non-finite reals;
    // integer() refuses a real with a fraction; yesNo() reads any integer (0
    // is False).
    std::string text(std::string_view column) const;
    double number(std::string_view column) const;
    int64_t integer(std::string_view column) const;
    bool yesNo(std::string_view column) const;

private:
    friend class Connection;
    int columnIndex(std::string_view column) const;
    void step();
    [[noreturn]] void fail(std::string_view column, std::string_view what) const;
    int positionIndex(int index) const;
    std::string textAt(int index, std::string_view column) const;

    std::shared_ptr<Statement> stmt_;
    std::string file_;
    bool eof_ = true;
    bool owned_ = false;  // prepared apart from the cache (the cached one was busy)
};

class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Opens an existing database read-write (never creates one) and reads its
    // schema, so a file that is no database fails here. Raises on failure.
    void open(const std::string& path);
    // Opens an existing database for reading only: every write fails.
    void openReadOnly(const std::string& path);
    // Creates a new database file; raises when the file exists.
    void create(const std::string& path);
    bool isOpen() const { return handle_ != nullptr; }
    const std::string& path() const { return path_; }
    // Raises when not open.
    void close();

    void execute(std::string_view sql, const Values& values = {});
    Rows query(std::string_view sql, const Values& values = {});

    void begin();
    void commit();
    void rollback();

private:
    void openWith(const std::string& path, int flags);
    std::shared_ptr<Statement> prepare(std::string_view sql, bool& owned);
    void bind(Statement& s, const Values& values);
    [[noreturn]] void fail(std::string_view sql, std::string_view what) const;

    ::sqlite3* handle_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, std::shared_ptr<Statement>> cache_;
    std::vector<std::weak_ptr<Statement>> owned_;
};

}  // namespace db
