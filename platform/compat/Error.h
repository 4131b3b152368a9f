#pragma once
// The runtime's error object and the one tag routine of record and collection
// members. Every failure the program reports travels as a compat::Error; a
// trapped member puts its member text in front of the source and its numbered
// tag in front of the description, then raises the error again.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace compat {

// Error numbers shared by every area.
namespace err {
inline constexpr int32_t InvalidArgument = 5;     // missing key, position out of range
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t Internal = 51;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t FileAccess = 75;
inline constexpr int32_t ObjectNotSet = 91;
inline constexpr int32_t DuplicateKey = 457;
inline constexpr int32_t ProgramBase = static_cast<int32_t>(0x80040000u);
inline constexpr int32_t Conversion = static_cast<int32_t>(0x80040201u);
}  // namespace err

class Error : public std::exception {
public:
    Error(int32_t number, std::string source, std::string description,
          std::string helpFile = {}, int32_t helpContext = 0);

    int32_t number;
    std::string source;
    std::string description;
    std::string helpFile;
    int32_t helpContext;

    const char* what() const noexcept override { return description.c_str(); }
};

// "Error KEYTRACEWISE<tag>.  " - the text a trapped member puts before the description.
std::string tagText(int tag);

// The error `e` as it leaves the trapped member `memberText` ("colPackages:Add ").
Error retag(const Error& e, std::string_view memberText, int tag);

// Member text of the trap convention: class, ":", kind and ":" when given ("Get",
// "Let", "Set"), member name, one blank. memberText("colPins", "Get", "Item") is
// "colPins:Get:Item ".
std::string memberText(std::string_view className, std::string_view kind, std::string_view member);
std::string memberText(std::string_view className, std::string_view member);

// Runs fn under the error trap: a compat::Error leaves retagged; any other
// std::exception first becomes error 51 with its text.
template <class F>
decltype(auto) trap(std::string_view memberText, int tag, F&& fn) {
    try {
        return std::forward<F>(fn)();
    } catch (const Error& e) {
        throw retag(e, memberText, tag);
    } catch (const std::exception& e) {
        throw retag(Error(err::Internal, std::string(), e.what()), memberText, tag);
    }
}

}  // namespace compat
