#pragma once
// A file failure of the machine software: a message text and an error code
// that callers return as their result (codes: FileException 1, open 2, read 3,
// write 4).

#include <stdexcept>
#include <string>

class FileException : public std::runtime_error {
public:
    static constexpr int code = 1;
    explicit FileException(const std::string& message, int error = code)
        : std::runtime_error(message), message_(message), error_(error) {}
    const std::string& getErrorMessage() const { return message_; }
    int getError() const { return error_; }

private:
    std::string message_;
    int error_;
};
