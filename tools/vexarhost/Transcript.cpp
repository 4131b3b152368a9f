/*
 * Keeps a run's lines in memory and, when given a file, also flushes each one to disk as it comes.
 * Lines and events both end in add, under one mutex; while events are held they queue up until the
 * next line releases them. The first failure recorded supplies the reason, whatever fails later.
 */
#include "Transcript.h"

#include "compat/Error.h"

namespace vexarhost {

Transcript::Transcript(const std::filesystem::path& file) : file_(file) {
    // The transcript may lie in the work folder, which the run makes.
    std::error_code ec;
    // An error here is dropped, since the open below then fails and throws.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) throw compat::Error(compat::err::FileAccess, "Transcript", "Cannot write " + file.string());
}

// The caller must hold the mutex, which is not recursive. The file is written first because the
// move empties text.
void Transcript::add(std::string text) {
    if (out_.is_open()) out_ << text << '\n' << std::flush;
    lines_.push_back(std::move(text));
}

void Transcript::line(std::string text) {
    std::lock_guard<std::mutex> lock(*mutex_);
    add(std::move(text));
    if (!holding_) return;
    holding_ = false;
    // After holdEvents, event A, event B and line C, the order is C, A, B.
    for (std::string& e : held_) add(std::move(e));
    held_.clear();
}

void Transcript::event(std::string text) {
    std::lock_guard<std::mutex> lock(*mutex_);
    if (holding_)
        held_.push_back(std::move(text));
    else
        add(std::move(text));
}

void Transcript::holdEvents() {
    std::lock_guard<std::mutex> lock(*mutex_);
    holding_ = true;
}

uint32_t Transcript::call(const std::string& what, uint32_t status) {
    line("call " + what + " -> " + std::to_string(status));
    if (status != 0 && !failed_) {
        failed_ = true;
        failure_ = what + " returned " + std::to_string(status);
    }
    return status;
}

void Transcript::fail(const std::string& why) {
    line("run failed: " + why);
    if (!failed_) failure_ = why;
    failed_ = true;
}

std::string Transcript::text() const {
    std::lock_guard<std::mutex> lock(*mutex_);
    std::string out;
    for (const auto& l : lines_) out += l + "\n";
    return out;
}

void Transcript::write(const std::filesystem::path& file) const {
    std::lock_guard<std::mutex> lock(*mutex_);
    if (out_.is_open() && file == file_) {
        // Stream errors stick, so a failed write of any earlier line still shows here.
        if (!out_.good()) throw compat::Error(compat::err::FileAccess, "Transcript", "Cannot write " + file.string());
        return;
    }
    std::ofstream out(file, std::ios::binary);
    for (const auto& l : lines_) out << l << '\n';
    if (!out) throw compat::Error(compat::err::FileAccess, "Transcript", "Cannot write " + file.string());
}

}  // namespace vexarhost
