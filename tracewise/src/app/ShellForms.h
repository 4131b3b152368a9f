#pragma once
// The shell's forms by name. Each form exists once, is made on its first use
// (from the factory registered under its name, or from its own class for the
// shell's permanent forms) and stays made when the shell unloads it through
// here, so that its variables keep their values; dropAll and reset destroy. The later steps register their forms under the names the control panel
// and the graphic panel use; a name without a factory is "not built yet".

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compat/Error.h"
#include "ui/Form.h"

class ShellForms {
public:
    using Factory = std::function<std::unique_ptr<ui::Form>()>;

    // Registers (or replaces) the maker of a form; an instance already made stays.
    static void registerForm(const std::string& name, Factory factory);
    static bool isRegistered(std::string_view name);
    // The names of every registered form, in name order.
    static std::vector<std::string> names();
    // The instance when it has been made, else null (nothing is made).
    static ui::Form* find(std::string_view name);
    // The instance when it is made and loaded, else null.
    static ui::Form* loaded(std::string_view name);
    // The instance, made on first use; error 5 naming the form when nothing is registered.
    static ui::Form& get(std::string_view name);

    // The shell's own forms: the class is the factory unless one is registered.
    template <class T>
    static T& get(std::string_view name) {
        if (!isRegistered(name)) registerForm(std::string(name), [] { return std::make_unique<T>(); });
        auto* form = dynamic_cast<T*>(&get(name));
        if (!form) throw compat::Error(13, "ShellForms", "The form " + std::string(name) + " is of another kind");
        return *form;
    }

    // Unloads the form when it is loaded (the instance stays made); false when
    // its Unload kept it loaded.
    static bool unload(std::string_view name);
    // Drops every instance (last made first), keeping the factories.
    static void dropAll();
    // Drops every instance and forgets every factory.
    static void reset();
};
