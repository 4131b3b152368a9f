#include "compat/Variant.h"

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"

namespace compat {
namespace {

// [[noreturn]] lets a switch end in this call without a return value after it.
[[noreturn]] void throwMismatch(const Variant& v, std::string_view target) {
    throw Error(err::TypeMismatch, "compat",
                "Type mismatch: a " + v.typeName() + " value has no " + std::string(target) + " form");
}

[[noreturn]] void throwOverflow(double v, std::string_view target) {
    throw Error(err::Overflow, "compat", "Overflow: " + generalNumberText(v) + " is out of the " + std::string(target) + " range");
}

}  // namespace

std::string Variant::typeName() const {
    // Indexed by the stored alternative, so the order here, in Type and in the std::variant list
    // must stay the same.
    static constexpr const char* names[] = {"Empty", "Boolean", "Integer", "Long", "Double", "String", "Dictionary", "Collection"};
    return names[v_.index()];
}

bool Variant::toBoolean() const {
    switch (type()) {
        case Type::Empty: return false;
        case Type::Boolean: return std::get<bool>(v_);
        case Type::Integer: return std::get<int16_t>(v_) != 0;
        case Type::Long: return std::get<int32_t>(v_) != 0;
        case Type::Double: return std::get<double>(v_) != 0;
        case Type::String: {
            const std::string& s = std::get<std::string>(v_);
            if (equalsIgnoreCase(s, "True")) return true;
            if (equalsIgnoreCase(s, "False")) return false;
            double d = 0;
            // The words are tried before numbers; a numeric text is then False only when it reads
            // as 0.
            if (tryParseRegionalNumber(s, d)) return d != 0;
            throwMismatch(*this, "Boolean");
        }
        default: throwMismatch(*this, "Boolean");
    }
}

double Variant::toDouble() const {
    switch (type()) {
        case Type::Empty: return 0;
        // True is -1, not 1, and toInteger() and toLong() take that over from here.
        case Type::Boolean: return std::get<bool>(v_) ? -1 : 0;
        case Type::Integer: return std::get<int16_t>(v_);
        case Type::Long: return std::get<int32_t>(v_);
        case Type::Double: return std::get<double>(v_);
        case Type::String: return parseRegionalNumber(std::get<std::string>(v_));
        default: throwMismatch(*this, "Double");
    }
}

int16_t Variant::toInteger() const {
    switch (type()) {
        case Type::Integer: return std::get<int16_t>(v_);
        case Type::Long: {
            const int32_t l = std::get<int32_t>(v_);
            // Checked before the cast, which would otherwise wrap: 40000 is above 32767 and raises
            // the overflow error instead of becoming -25536.
            if (l < INT16_MIN || l > INT16_MAX) throwOverflow(l, "16-bit integer");
            return static_cast<int16_t>(l);
        }
        default: return toInt16(toDouble());
    }
}

int32_t Variant::toLong() const {
    switch (type()) {
        case Type::Integer: return std::get<int16_t>(v_);
        case Type::Long: return std::get<int32_t>(v_);
        default: return toInt32(toDouble());
    }
}

std::string Variant::toString() const {
    switch (type()) {
        case Type::Empty: return {};
        case Type::Boolean: return std::get<bool>(v_) ? "True" : "False";
        case Type::Integer: return std::to_string(std::get<int16_t>(v_));
        case Type::Long: return std::to_string(std::get<int32_t>(v_));
        case Type::Double: return regionalNumberText(std::get<double>(v_));
        case Type::String: return std::get<std::string>(v_);
        default: throwMismatch(*this, "String");
    }
}

std::shared_ptr<Dictionary> Variant::toDictionary() const {
    if (type() != Type::Dictionary) throwMismatch(*this, "Dictionary");
    return std::get<std::shared_ptr<Dictionary>>(v_);
}

std::shared_ptr<Collection> Variant::toCollection() const {
    if (type() != Type::Collection) throwMismatch(*this, "Collection");
    return std::get<std::shared_ptr<Collection>>(v_);
}

}  // namespace compat
