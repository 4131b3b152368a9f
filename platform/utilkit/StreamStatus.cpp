/*
 * Turns a stream state other than good, end of file included, into an exception that carries the
 * caller's text.
 */
#include "utilkit/StreamStatus.h"

#include "utilkit/FileReadException.h"
#include "utilkit/FileWriteException.h"

void StreamStatus::checkStreamStatus(const std::istream& in, const std::string& what) {
    if (!in.good()) throw FileReadException(what);
}

void StreamStatus::checkStreamStatus(const std::ostream& out, const std::string& what) {
    if (!out.good()) throw FileWriteException(what);
}
