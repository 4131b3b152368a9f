#pragma once
// The main window's splitter: four panes, 0 work pane, 1 graphic panel, 2 side
// pane, 3 instant help. A pane holds one docked form; a form that leaves a pane
// is hidden, not unloaded. Its layout file is splitter.slf (README).

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class Splitter : public Control {
public:
    static constexpr int PaneCount = 4;

    class Pane {
    public:
        // Docks the form here from now on (loading it on first use); the form
        // shown here before is hidden.
        void setForm(Form& form);
        Form* form() const { return form_; }
        int height() const { return height_; }
        void setHeight(int twips);
        int width() const { return width_; }
        void setWidth(int twips);
        int index() const { return index_; }

    private:
        friend class Splitter;
        Splitter* owner_ = nullptr;
        int index_ = 0;
        Form* form_ = nullptr;
        int height_ = 0;  // twips; 0 = as the arrangement gives
        int width_ = 0;
    };

    Splitter(Form& form, std::string name);
    ~Splitter() override;

    Pane& pane(int i);  // error 9 outside 0..3
    // False when the file is missing, unreadable or of another version; lines it
    // cannot use are skipped and listed in layoutProblems().
    bool loadLayout(const std::filesystem::path& path);
    void saveLayout(const std::filesystem::path& path) const;
    const std::vector<std::string>& layoutProblems() const { return problems_; }

    class User {
    public:
        explicit User(Splitter& s) : s_(s) {}
        // A person moved a divider: the pane's size in twips (no events).
        void paneResized(int i, int width, int height);

    private:
        Splitter& s_;
    };
    User& user() { return user_; }

private:
    friend class Form;
    void formGone(Form* f);
    void saveDeclared() override;
    void restoreDeclared() override;

    std::array<Pane, PaneCount> panes_;
    std::array<std::pair<int, int>, PaneCount> declaredSizes_{};
    std::vector<std::string> problems_;
    User user_{*this};
};

}  // namespace ui
