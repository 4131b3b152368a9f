#include "ui/Tree.h"

#include <algorithm>

#include "ui/Errors.h"
#include "ui/Forms.h"
#include "ui/Keys.h"

namespace ui {

Tree::Tree(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Tree) {}

Tree::~Tree() {
    for (auto& r : roots_) detachSubtree(r.get());
}

// ---- structure

int Tree::insertPosition(Node* parent, const std::string& sortKey) const {
    const auto& list = parent ? parent->kids_ : roots_;
    if (!parent || !parent->sorted_) return static_cast<int>(list.size());
    // Text added in order goes last without a search.
    if (list.empty() || !(sortKey < list.back()->sortKey_)) return static_cast<int>(list.size());
    auto it = std::upper_bound(list.begin(), list.end(), sortKey,
                               [](const std::string& k, const NodePtr& n) { return k < n->sortKey_; });
    return static_cast<int>(it - list.begin());
}

void Tree::renumberSiblings(Node* parent, int from) {
    int& stale = parent ? parent->staleKids_ : staleRoots_;
    stale = std::min(stale, from);
}

int Tree::siblingIndex(const Node& n) const {
    int& stale = n.parent_ ? n.parent_->staleKids_ : staleRoots_;
    if (stale != kNoneStale) {
        const auto& list = n.parent_ ? n.parent_->kids_ : roots_;
        for (int i = stale; i < static_cast<int>(list.size()); ++i) list[i]->sib_ = i;
        stale = kNoneStale;
    }
    return n.sib_;
}

void Tree::insert(const NodePtr& node, Node* parent) {
    auto& list = parent ? parent->kids_ : roots_;
    int pos = insertPosition(parent, node->sortKey_);
    notify(ChangeKind::NodeAboutToInsert, pos, -1, -1, -1, parent);
    node->parent_ = parent;
    list.insert(list.begin() + pos, node);
    renumberSiblings(parent, pos);
    notify(ChangeKind::NodeInserted, pos, -1, -1, -1, parent);
}

// Takes the node out of its sibling list (the subtree stays with it).
void Tree::unlink(Node* node) {
    auto& list = siblingsOf(node);
    int pos = siblingIndex(*node);
    notify(ChangeKind::NodeAboutToRemove, pos, -1, -1, -1, node);
    NodePtr keep = list[pos];
    list.erase(list.begin() + pos);
    renumberSiblings(node->parent_, pos);
    node->parent_ = nullptr;
    notify(ChangeKind::NodeRemoved, pos, -1, -1, -1, node);
}

void Tree::detachSubtree(Node* node) {
    // A node out of the tree keeps the sibling number it last had.
    if (!node->kids_.empty()) siblingIndex(*node->kids_.front());
    for (auto& k : node->kids_) detachSubtree(k.get());
    node->tree_ = nullptr;
    node->index_ = 0;
    node->selected_ = false;
    node->kids_.clear();
    node->parent_ = nullptr;
}

void Tree::renumberIndex() {
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->index_ = static_cast<int>(i) + 1;
}

void Tree::sortChildren(Node* parent) {
    notify(ChangeKind::NodesAboutToReset);
    std::stable_sort(parent->kids_.begin(), parent->kids_.end(),
                     [](const NodePtr& a, const NodePtr& b) { return a->sortKey_ < b->sortKey_; });
    renumberSiblings(parent, 0);
    notify(ChangeKind::NodesReset);
}

Tree::NodePtr Tree::Nodes::add(const NodePtr& parent, std::string key, std::string text, std::string image) {
    Tree& t = t_;
    if (parent && parent->tree_ != &t) raiseError(errMissing, t.name(), "parent not in this tree");
    auto node = std::make_shared<Node>(Node::Token{}, &t, std::move(key), std::move(text), std::move(image));
    if (!node->key_.empty() && !t.byKey_.try_emplace(node->key_, node.get()).second)
        raiseError(errDuplicateKey, t.name(), "key " + node->key_);
    t.order_.push_back(node.get());
    node->index_ = static_cast<int>(t.order_.size());
    t.insert(node, parent.get());
    return node;
}

Tree::NodePtr Tree::Nodes::item(std::string_view key) const {
    auto it = t_.byKey_.find(key);
    if (it == t_.byKey_.end()) raiseError(errMissing, t_.name(), "no node with key " + std::string(key));
    return it->second->shared_from_this();
}

Tree::NodePtr Tree::Nodes::item(int i) const {
    checkIndex(t_.name(), "node", i, 1, static_cast<long long>(t_.order_.size()) + 1);
    return t_.order_[i - 1]->shared_from_this();
}

bool Tree::Nodes::exists(std::string_view key) const { return t_.byKey_.count(key) > 0; }
int Tree::Nodes::count() const { return static_cast<int>(t_.order_.size()); }

void Tree::Nodes::remove(std::string_view key) {
    Tree& t = t_;
    NodePtr node = item(key);
    std::vector<Node*> gone;
    std::vector<Node*> stack{node.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        gone.push_back(n);
        for (auto& k : n->kids_) stack.push_back(k.get());
    }
    for (Node* n : gone)
        if (n->selected_) t.deselect(n);
    if (t.highlighted_ && std::find(gone.begin(), gone.end(), t.highlighted_) != gone.end()) t.highlighted_ = nullptr;
    for (Node* n : gone) {
        if (!n->key_.empty()) t.byKey_.erase(n->key_);
        n->index_ = 0;
    }
    t.order_.erase(std::remove_if(t.order_.begin(), t.order_.end(), [](Node* n) { return n->index_ == 0; }),
                   t.order_.end());
    t.renumberIndex();
    t.unlink(node.get());
    t.detachSubtree(node.get());
}

void Tree::Nodes::clear() {
    Tree& t = t_;
    t.notify(ChangeKind::NodesAboutToReset);
    t.sel_.clear();
    t.selectedItem_ = nullptr;
    t.highlighted_ = nullptr;
    for (auto& r : t.roots_) t.detachSubtree(r.get());
    t.roots_.clear();
    t.order_.clear();
    t.byKey_.clear();
    t.notify(ChangeKind::NodesReset);
}

// ---- selection

void Tree::select(Node* n) {
    if (!n->selected_) {
        n->selected_ = true;
        sel_.push_back(n);
    }
    if (!selectedItem_) selectedItem_ = n;
    notify(ChangeKind::Selection);
}

// Removed from the multi-selection; when it was the selected item, the first
// remaining node takes its place.
void Tree::deselect(Node* n) {
    if (n->selected_) {
        n->selected_ = false;
        sel_.erase(std::remove(sel_.begin(), sel_.end(), n), sel_.end());
    }
    if (selectedItem_ == n) selectedItem_ = sel_.empty() ? nullptr : sel_.front();
    notify(ChangeKind::Selection);
}

void Tree::clearSelection() {
    for (Node* n : sel_) n->selected_ = false;
    sel_.clear();
    selectedItem_ = nullptr;
    notify(ChangeKind::Selection);
}

Tree::NodePtr Tree::selectedItem() const { use(); return shared(selectedItem_); }

void Tree::setSelectedItem(const NodePtr& node) {
    use();
    if (node) {
        if (node->tree_ != this) raiseError(errInvalidValue, name(), "node not in this tree");
        if (!node->selected_) {
            node->selected_ = true;
            sel_.push_back(node.get());
        }
        selectedItem_ = node.get();
        notify(ChangeKind::Selection);
    } else if (selectedItem_) {
        deselect(selectedItem_);
    }
}

int Tree::SelectedNodes::count() const { return static_cast<int>(t_.sel_.size()); }

Tree::NodePtr Tree::SelectedNodes::item(int i) const {
    checkIndex(t_.name(), "selected node", i, 1, static_cast<long long>(t_.sel_.size()) + 1);
    return t_.sel_[i - 1]->shared_from_this();
}

void Tree::SelectedNodes::add(const NodePtr& node) {
    if (!node || node->tree_ != &t_) raiseError(errInvalidValue, t_.name(), "node not in this tree");
    t_.select(node.get());
}

void Tree::SelectedNodes::clear() { t_.clearSelection(); }

Tree::NodePtr Tree::highlighted() const { use(); return shared(highlighted_); }

void Tree::setHighlighted(const NodePtr& node) {
    use();
    Node* old = highlighted_;
    highlighted_ = node && node->tree_ == this ? node.get() : nullptr;
    if (old) nodeChanged(old);
    if (highlighted_) nodeChanged(highlighted_);
}

bool Tree::redraw() const { use(); return redraw_; }

void Tree::setRedraw(bool on) {
    use();
    if (redraw_ == on) return;
    redraw_ = on;
    notify(ChangeKind::Redraw, on ? 1 : 0);
}

void Tree::collapseAll() {
    use();
    for (Node* n : order_) n->expanded_ = false;
    notify(ChangeKind::NodesAboutToReset);
    notify(ChangeKind::NodesReset);
}

std::vector<Node*> Tree::visibleNodes() const {
    std::vector<Node*> out;
    std::vector<Node*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        out.push_back(n);
        if (n->expanded_)
            for (auto it = n->kids_.rbegin(); it != n->kids_.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

void Tree::saveDeclared() { declaredRedraw_ = redraw_; }

void Tree::restoreDeclared() {
    nodes_.clear();
    redraw_ = declaredRedraw_;
}

// ---- the user face

bool Tree::User::press(const NodePtr& node, int button, int shift, float x, float y, bool onExpandBox) {
    Tree& t = t_;
    if (!t.acceptsInput()) return false;
    if (node && node->tree_ != &t) raiseError(errInvalidValue, t.name(), "node not in this tree");
    if (!t.hasFocus() && !Forms::moveFocus(t)) return false;
    t.mouseDown.raise(button, shift, x, y);
    if (!node || !node->tree_) return true;
    if (onExpandBox) {
        node->setExpanded(!node->expanded_);
        return true;
    }
    if (button != mouseButton::Left) return true;
    bool cancel = false;
    t.beforeNodeClick.raise(node, cancel);
    if (cancel || !node->tree_) return true;
    Node* n = node.get();
    if (shift & shiftMask::Ctrl) {
        if (n->selected_)
            t.deselect(n);
        else {
            t.select(n);
            t.selectedItem_ = n;
        }
    } else if (shift & shiftMask::Shift) {
        Node* from = t.selectedItem_ ? t.selectedItem_ : n;
        auto shown = t.visibleNodes();
        auto a = std::find(shown.begin(), shown.end(), from);
        auto b = std::find(shown.begin(), shown.end(), n);
        if (a != shown.end() && b != shown.end()) {
            if (a > b) std::swap(a, b);
            for (auto it = a; it <= b; ++it) t.select(*it);
        } else {
            t.select(n);
        }
        t.selectedItem_ = n;
    } else {
        t.clearSelection();
        t.select(n);
    }
    t.notify(ChangeKind::Selection);
    t.nodeClick.raise(node);
    return true;
}

bool Tree::User::key(int keyCode, int shift) {
    Tree& t = t_;
    (void)shift;
    if (!t.acceptsInput()) return false;
    if (!t.hasFocus() && !Forms::moveFocus(t)) return false;
    auto shown = t.visibleNodes();
    if (shown.empty()) return true;
    Node* cur = t.selectedItem_;
    auto it = std::find(shown.begin(), shown.end(), cur);
    Node* target = nullptr;
    switch (keyCode) {
        case keys::Up:
            target = it == shown.end() ? shown.front() : it == shown.begin() ? nullptr : *(it - 1);
            break;
        case keys::Down:
            target = it == shown.end() ? shown.front() : it + 1 == shown.end() ? nullptr : *(it + 1);
            break;
        case keys::Left:
            if (cur && cur->expanded_) cur->setExpanded(false);
            return true;
        case keys::Right:
            if (cur && !cur->kids_.empty()) cur->setExpanded(true);
            return true;
        default:
            return true;
    }
    if (!target) return true;
    NodePtr node = target->shared_from_this();
    bool cancel = false;
    t.beforeNodeClick.raise(node, cancel);
    if (cancel || !node->tree_) return true;
    t.clearSelection();
    t.select(target);
    t.nodeClick.raise(node);
    return true;
}

}  // namespace ui
