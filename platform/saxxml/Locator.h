#pragma once
// Where the reader stands in the document: handed to the content handler by
// documentLocator before startDocument and to every error handler call. It
// answers for the running parse only; a handler must not keep it afterwards.

#include <cstdint>
#include <string>

namespace saxxml {

class Locator {
public:
    virtual ~Locator() = default;

    virtual int64_t line() const = 0;            // 1-based
    virtual int64_t column() const = 0;          // 1-based, in characters
    virtual const std::string& file() const = 0; // the path, or the name given to parseText
};

}  // namespace saxxml
