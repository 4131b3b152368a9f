#pragma once
// A control array of a form (Line1(0..19)): n controls named "name(i)", indexed
// from 0; an index outside raises error 9.

#include <memory>
#include <string>
#include <vector>

#include "ui/Errors.h"

namespace ui {

class Form;

template <class T>
class ControlArray {
public:
    ControlArray(Form& form, const std::string& name, int count) : name_(name) {
        for (int i = 0; i < count; ++i)
            items_.push_back(std::make_unique<T>(form, name + "(" + std::to_string(i) + ")"));
    }
    T& operator()(int i) { return at(i); }
    T& operator[](int i) { return at(i); }
    T& at(int i) {
        checkIndex(name_, "index", i, 0, static_cast<long long>(items_.size()));
        return *items_[i];
    }
    int count() const { return static_cast<int>(items_.size()); }

private:
    std::string name_;
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace ui
