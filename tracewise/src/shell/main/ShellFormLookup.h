#pragma once
// A loaded shell form seen through one of the interfaces it implements; null
// when the form is not loaded or does not offer the interface.

#include <string_view>

#include "app/ShellForms.h"

template <class Interface>
Interface* loadedFormAs(std::string_view name) {
    return dynamic_cast<Interface*>(ShellForms::loaded(name));
}
