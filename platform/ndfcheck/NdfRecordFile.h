#pragma once
// One NDF file read line by line, strictly, for the board compiler and the
// converter: line ends stripped, records cleaned with the readers' line
// routines, numbers read strictly (no "nan", "inf" or values beyond the range
// a board can hold), and every refusal an NdfFailure naming the file, the
// line and the field.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ndfcheck {

// Where a record came from; the records of one file share its name.
struct Origin {
    const std::string* name = nullptr;
    int64_t line = 0;
    const std::string& file() const {
        static const std::string none;
        return name ? *name : none;
    }
};

// A refusal with an exit code (3 for bad input) and the line for messages.
class NdfFailure : public std::runtime_error {
public:
    NdfFailure(int32_t code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int32_t code() const { return code_; }

private:
    int32_t code_;
};

constexpr int32_t inputFailureCode = 3;

// "<file>: line <n>: <field>: <what>" as an input failure (code 3).
[[noreturn]] void inputFailure(const std::string& file, int64_t line, const std::string& field,
                               const std::string& what);

using Fields = std::vector<std::string>;

struct NdfLine {
    int64_t number = 0;
    std::string text;  // without its line end
};

// Fields split at single blanks.
Fields splitFields(const std::string& text);
// A finite number of at most NdfText::kLargestNumber (1e7) in magnitude, the whole text read.
bool parseNumber(const std::string& text, double& value);
// A length for messages, to three decimals.
std::string lengthText(double mils);

class NdfRecordFile {
public:
    NdfRecordFile() = default;
    explicit NdfRecordFile(const std::filesystem::path& path);

    bool isOpen() const { return open_; }
    const std::string& path() const { return *path_; }
    // Where `line` of this file stands, for messages; it names the file through pathName().
    Origin origin(const NdfLine& line) const { return Origin{path_.get(), line.number}; }
    const std::shared_ptr<const std::string>& pathName() const { return path_; }
    // The line number and text of the last ".CHECKSUM" line (0 and empty without one).
    int64_t checksumLine() const { return checksumLine_; }
    const std::string& checksumText() const { return checksumText_; }
    // True when the ".CHECKSUM" trailer matches the file's other lines (verifyFileChecksum on the bytes read).
    bool checksumVerifies() const;

    bool next(NdfLine& line);
    // The next "@" record, blanks normalised (case kept) and its comment cut; or, when
    // `keyword` is given (upper case), a line starting with it, only normalised.
    bool nextRecord(NdfLine& line, std::string_view keyword = {});

    // The fields of `text`, at least `minimum` of them (one missing last field filled with `defaultValue`).
    Fields fields(const NdfLine& line, const std::string& text, int16_t minimum, const std::string& defaultValue);
    double number(const NdfLine& line, const Fields& f, size_t index, std::string_view field);
    double positive(const NdfLine& line, const Fields& f, size_t index, std::string_view field);
    // The unit of the lengths on the line last read: mils until a ".UNIT:" line
    // names INCHES, MILS or MILLIMETERS (any case); 0 inches, 1 mils, 2 millimetres.
    // After a ".UNIT" line without a colon or with another value, every length is
    // refused naming that line.
    int16_t unit() const;
    // number() and positive() of a length in the file's unit, in mils.
    double length(const NdfLine& line, const Fields& f, size_t index, std::string_view field);
    double positiveLength(const NdfLine& line, const Fields& f, size_t index, std::string_view field);
    double rotation(const NdfLine& line, const Fields& f, size_t index, std::string_view field);
    int32_t integer(const NdfLine& line, const Fields& f, size_t index, std::string_view field, int32_t low,
                    int32_t high);
    [[noreturn]] void fail(const NdfLine& line, std::string_view field, const std::string& what) const;

private:
    void noteUnit(const NdfLine& line);

    bool open_ = false;
    std::shared_ptr<const std::string> path_ = std::make_shared<const std::string>();
    std::string bytes_;
    size_t at_ = 0;
    int64_t lineNumber_ = 0;
    int64_t checksumLine_ = 0;
    std::string checksumText_;
    int16_t unit_ = 1;      // -1 after a unit line that cannot be read
    int64_t unitLine_ = 0;  // that line
    std::string unitProblem_;
};

}  // namespace ndfcheck
