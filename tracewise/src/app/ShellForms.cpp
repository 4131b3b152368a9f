/*
 * Keeps one map from form name to an entry with the factory, the instance and a number for the
 * order of making. The first get of a name runs its factory and stores the result; later calls
 * reuse it, also after an unload.
 */
#include "app/ShellForms.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Entry {
    ShellForms::Factory factory;
    std::unique_ptr<ui::Form> instance;
    // Zero until the form is made; dropAll sorts on it.
    long long madeOrder = 0;
};

// Never destroyed: forms left at the end of the program go with the process,
// not after the registries they would unregister from.
std::map<std::string, Entry, std::less<>>& entries() {
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string.
    static auto* map = new std::map<std::string, Entry, std::less<>>;
    return *map;
}

long long& madeCounter() {
    static long long n = 0;
    return n;
}

}  // namespace

// Creates the entry when the name is new; a replaced factory matters only the next time the form
// is made.
void ShellForms::registerForm(const std::string& name, Factory factory) { entries()[name].factory = std::move(factory); }

bool ShellForms::isRegistered(std::string_view name) {
    auto it = entries().find(name);
    return it != entries().end() && (it->second.factory || it->second.instance);
}

std::vector<std::string> ShellForms::names() {
    std::vector<std::string> out;
    for (auto& [name, e] : entries())
        if (e.factory || e.instance) out.push_back(name);
    return out;
}

ui::Form* ShellForms::find(std::string_view name) {
    auto it = entries().find(name);
    return it == entries().end() ? nullptr : it->second.instance.get();
}

ui::Form* ShellForms::loaded(std::string_view name) {
    ui::Form* f = find(name);
    return f && f->isLoaded() ? f : nullptr;
}

ui::Form& ShellForms::get(std::string_view name) {
    auto it = entries().find(name);
    if (it == entries().end() || (!it->second.factory && !it->second.instance))
        throw compat::Error(5, "ShellForms", "The form " + std::string(name) + " is not built yet");
    // This reference survives a factory that registers or gets other forms, because inserting into
    // a std::map moves no element.
    Entry& e = it->second;
    if (!e.instance) {
        std::unique_ptr<ui::Form> made = e.factory();
        if (!made) throw compat::Error(5, "ShellForms", "The form " + std::string(name) + " could not be made");
        // Stored only after the factory succeeds, so a throw or a null result leaves the form
        // unmade and a later get tries again. Forms the factory itself gets are numbered earlier
        // and therefore dropped later.
        e.instance = std::move(made);
        e.madeOrder = ++madeCounter();
    }
    return *e.instance;
}

bool ShellForms::unload(std::string_view name) {
    auto it = entries().find(name);
    if (it == entries().end() || !it->second.instance) return true;
    // The instance stays: a form's variables keep their values while it is
    // unloaded, as the runtime's forms did; its controls go back to their design.
    return !it->second.instance->isLoaded() || it->second.instance->unload();
}

void ShellForms::dropAll() {
    std::vector<std::pair<long long, std::unique_ptr<ui::Form>>> made;
    // Instances leave the map before any is destroyed, so a destructor that calls find gets null,
    // not a form being torn down.
    for (auto& [name, e] : entries())
        if (e.instance) made.emplace_back(e.madeOrder, std::move(e.instance));
    // Descending order: of forms numbered 1, 2 and 3, number 3 goes first.
    std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Reset one by one, as the vector's own destructor does not guarantee an order.
    for (auto& m : made) m.second.reset();
}

void ShellForms::reset() {
    // Forms go first, while their entries still exist for destructors that look up names.
    dropAll();
    entries().clear();
}
