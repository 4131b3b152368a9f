#pragma once
// A failure to open a file (error code 2).

#include "utilkit/FileException.h"

class FileOpenException : public FileException {
public:
    static constexpr int code = 2;
    explicit FileOpenException(const std::string& message) : FileException(message, code) {}
};
