/*
 * Docks forms into a fixed set of panes and keeps the pane sizes for a layout file. The link
 * between pane and form is stored on both sides, in the pane's form_ and in the form's dock
 * splitter and index, so setForm and the destructor have to keep the two in step. The size
 * setters, a user's resize, the layout file and the declared state all work on the same width and
 * height fields.
 */
#include "ui/Splitter.h"

#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/LayoutFile.h"

namespace ui {

Splitter::Splitter(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Splitter) {
    for (int i = 0; i < PaneCount; ++i) {
        panes_[i].owner_ = this;
        panes_[i].index_ = i;
    }
}

Splitter::~Splitter() {
    // Forms still docked here must drop their pointer to this splitter before it goes; the
    // dockSplitter test leaves alone a form that is docked elsewhere.
    for (auto& p : panes_)
        if (p.form_ && p.form_->dockSplitter() == this) p.form_->dock(nullptr, -1);
}

Splitter::Pane& Splitter::pane(int i) {
    use();
    checkIndex(name(), "pane", i, 0, PaneCount);
    return panes_[i];
}

void Splitter::Pane::setForm(Form& form) {
    Splitter& s = *owner_;
    form.load();
    if (form_ == &form && form.dockSplitter() == &s && form.dockPane() == index_) return;
    if (form_ && form_ != &form) {
        Form* previous = form_;
        // Cleared before hide, so code that runs during the hide no longer finds the form in this
        // pane.
        form_ = nullptr;
        if (previous->dockSplitter() == &s && previous->dockPane() == index_) {
            // An unloaded form is not loaded again only to be hidden.
            if (previous->isLoaded()) previous->hide();
            previous->dock(nullptr, -1);
        }
    }
    // A form sits in one pane at a time: moving it from pane 1 to pane 2 empties pane 1 here,
    // before the new link is made.
    if (form.dockSplitter() && (form.dockSplitter() != &s || form.dockPane() != index_)) {
        Splitter* other = form.dockSplitter();
        other->panes_[form.dockPane()].form_ = nullptr;
    }
    form_ = &form;
    form.dock(&s, index_);
    s.notifyContent();
}

void Splitter::Pane::setHeight(int twips) {
    if (twips < 0) raiseError(errInvalidValue, owner_->name(), "pane height " + std::to_string(twips));
    height_ = twips;
    owner_->notifyContent();
}

void Splitter::Pane::setWidth(int twips) {
    if (twips < 0) raiseError(errInvalidValue, owner_->name(), "pane width " + std::to_string(twips));
    width_ = twips;
    owner_->notifyContent();
}

void Splitter::formGone(Form* f) {
    for (auto& p : panes_)
        if (p.form_ == f) p.form_ = nullptr;
}

// splitter.slf: "version 1", then "pane <i> height <twips> width <twips>" lines.
bool Splitter::loadLayout(const std::filesystem::path& path) {
    use();
    problems_.clear();
    std::string problem;
    auto lines = LayoutFile::read(path, &problem);
    if (!lines) {
        // A missing file returns false without a problem entry; one that exists but cannot be used
        // also leaves the reader's reason.
        if (std::filesystem::exists(path)) problems_.push_back(problem);
        return false;
    }
    for (const auto& line : *lines) {
        const auto& w = line.words;
        if (w[0] != "pane") continue;
        int i = 0, h = 0, wd = 0;
        // Every field is checked before a size is stored, so a bad line leaves its pane as it was.
        // "pane 2 height 3000 width 4500" passes with six words; pane 4 or a negative size is
        // listed and skipped.
        if (w.size() != 6 || w[2] != "height" || w[4] != "width" || !LayoutFile::parseInt(w[1], i) ||
            !LayoutFile::parseInt(w[3], h) || !LayoutFile::parseInt(w[5], wd) || i < 0 || i >= PaneCount || h < 0 ||
            wd < 0) {
            problems_.push_back(path.string() + ": line " + std::to_string(line.number) + ": not a pane size");
            continue;
        }
        panes_[i].height_ = h;
        panes_[i].width_ = wd;
    }
    notifyContent();
    return true;
}

void Splitter::saveLayout(const std::filesystem::path& path) const {
    use();
    std::vector<std::string> lines;
    for (const auto& p : panes_)
        lines.push_back("pane " + std::to_string(p.index_) + " height " + std::to_string(p.height_) + " width " +
                        std::to_string(p.width_));
    LayoutFile::write(path, lines);
}

void Splitter::User::paneResized(int i, int width, int height) {
    if (i < 0 || i >= PaneCount) return;
    s_.panes_[i].width_ = width;
    s_.panes_[i].height_ = height;
}

void Splitter::saveDeclared() {
    // Sizes alone are saved; which form is docked where is not part of the declared state.
    for (int i = 0; i < PaneCount; ++i) declaredSizes_[i] = {panes_[i].width_, panes_[i].height_};
}

void Splitter::restoreDeclared() {
    for (int i = 0; i < PaneCount; ++i) {
        panes_[i].width_ = declaredSizes_[i].first;
        panes_[i].height_ = declaredSizes_[i].second;
    }
}

}  // namespace ui
