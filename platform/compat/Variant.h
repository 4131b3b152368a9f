#pragma once
// The runtime's variant value: empty, Boolean, Integer (16-bit), Long (32-bit),
// Double, String, or a shared Dictionary or Collection. Conversions are checked:
// a value that has no such form is error 13 (type mismatch), a number out of the
// target's range error 6 (overflow). Texts convert by the regional number rules.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "compat/KeyedCollection.h"
#include "compat/OrderedDictionary.h"

namespace compat {

class Variant;
// The runtime's string-keyed dictionary and its plain keyed collection.
using Dictionary = OrderedDictionary<Variant>;
using Collection = KeyedCollection<Variant>;

class Variant {
public:
    enum class Type { Empty, Boolean, Integer, Long, Double, String, Dictionary, Collection };

    Variant() = default;
    Variant(bool v) : v_(v) {}
    Variant(int16_t v) : v_(v) {}
    Variant(int32_t v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(float v) : v_(static_cast<double>(v)) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(std::string_view v) : v_(std::string(v)) {}
    Variant(const char* v) : v_(std::string(v)) {}
    Variant(std::shared_ptr<compat::Dictionary> v) : v_(std::move(v)) {}
    Variant(std::shared_ptr<compat::Collection> v) : v_(std::move(v)) {}
    // No 64-bit or unsigned forms: the caller picks Integer, Long or Double.
    template <class T>
        requires std::is_integral_v<T> && (!std::is_same_v<T, bool>) && (sizeof(T) > 4 || std::is_unsigned_v<T>)
    Variant(T) = delete;

    Type type() const { return static_cast<Type>(v_.index()); }
    // "Empty", "Boolean", "Integer", "Long", "Double", "String", "Dictionary", "Collection".
    std::string typeName() const;
    bool isEmpty() const { return type() == Type::Empty; }
    bool isObject() const { return type() == Type::Dictionary || type() == Type::Collection; }

    // Empty is False, 0 or ""; True is -1 as a number; texts are read by the
    // regional number rules ("True" and "False" also count as Booleans).
    bool toBoolean() const;
    int16_t toInteger() const;
    int32_t toLong() const;
    double toDouble() const;
    std::string toString() const;
    std::shared_ptr<compat::Dictionary> toDictionary() const;
    std::shared_ptr<compat::Collection> toCollection() const;

    // Same type and value; objects are equal when they are the same object.
    friend bool operator==(const Variant&, const Variant&) = default;

private:
    std::variant<std::monostate, bool, int16_t, int32_t, double, std::string, std::shared_ptr<compat::Dictionary>,
                 std::shared_ptr<compat::Collection>>
        v_;
};

}  // namespace compat
