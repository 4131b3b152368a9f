/*
 * Implements a tree node's navigation, moves and changes. Child nodes are owned through the
 * parent's list and the parent is a plain back pointer, so walks upward use raw pointers and hand
 * out shared ones at the end. Changes that others must see go through the tree, which keeps the
 * key index, the selection and the notifications. A node with no tree keeps its own values and
 * tells nobody.
 */
#include "ui/Node.h"

#include "ui/Errors.h"
#include "ui/TextOrder.h"
#include "ui/Tree.h"

namespace ui {

Node::Node(Token, Tree* tree, std::string key, std::string text, std::string image)
    : tree_(tree), key_(std::move(key)), text_(std::move(text)), image_(std::move(image)) {
    // sortKey_ is the caseless form of text_ and must change together with it, as in setText().
    sortKey_ = caselessKey(text_);
}

void Node::changed() {
    if (tree_) tree_->nodeChanged(this);
}

void Node::setKey(std::string key) {
    if (key == key_) return;
    if (tree_) {
        // Checked before anything changes, so a refused key leaves the node and the index as they
        // were. Empty keys are not indexed, so several nodes may have one.
        if (!key.empty() && tree_->byKey_.count(key)) raiseError(errDuplicateKey, tree_->name(), "key " + key);
        if (!key_.empty()) tree_->byKey_.erase(key_);
        key_ = std::move(key);
        if (!key_.empty()) tree_->byKey_.emplace(key_, this);
        return;
    }
    key_ = std::move(key);
}

void Node::setText(std::string text) {
    text_ = std::move(text);
    sortKey_ = caselessKey(text_);
    changed();
}

void Node::setImage(std::string image) {
    image_ = std::move(image);
    changed();
}

std::shared_ptr<Node> Node::parent() const { return parent_ ? parent_->shared_from_this() : nullptr; }

void Node::setParent(const std::shared_ptr<Node>& p) {
    if (!tree_) return;
    if (p && p->tree_ != tree_) raiseError(errInvalidValue, tree_->name(), "parent from another tree");
    // The walk starts at p itself, so it refuses both the node and its descendants as parent;
    // otherwise the subtree would form a loop cut off from the roots.
    for (Node* a = p.get(); a; a = a->parent_)
        if (a == this) raiseError(errInvalidValue, tree_->name(), "a node cannot move below itself");
    Tree& t = *tree_;
    // Keeps the node alive between unlink and insert, when no sibling list needs to hold it.
    std::shared_ptr<Node> self = shared_from_this();
    t.unlink(this);
    t.insert(self, p.get());
}

std::shared_ptr<Node> Node::child() const { return kids_.empty() ? nullptr : kids_.front(); }

namespace {
const std::vector<std::shared_ptr<Node>>* siblingList(const Node& n) {
    if (!n.tree()) return nullptr;
    auto p = n.parent();
    return p ? &p->childNodes() : &n.tree()->roots();
}
}  // namespace

// Inside a tree the stored number may be stale, so the tree is asked for it.
int Node::siblingIndex() const { return tree_ ? tree_->siblingIndex(*this) : sib_; }

std::shared_ptr<Node> Node::next() const {
    auto* l = siblingList(*this);
    if (!l) return nullptr;
    const int sib = siblingIndex();
    if (sib + 1 >= static_cast<int>(l->size())) return nullptr;
    return (*l)[sib + 1];
}

std::shared_ptr<Node> Node::previous() const {
    auto* l = siblingList(*this);
    if (!l) return nullptr;
    const int sib = siblingIndex();
    if (sib == 0) return nullptr;
    return (*l)[sib - 1];
}

std::shared_ptr<Node> Node::firstSibling() const {
    auto* l = siblingList(*this);
    return l && !l->empty() ? l->front() : nullptr;
}

std::shared_ptr<Node> Node::lastSibling() const {
    auto* l = siblingList(*this);
    return l && !l->empty() ? l->back() : nullptr;
}

std::shared_ptr<Node> Node::root() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Node*>(n)->shared_from_this();
}

int Node::level() const {
    // A root is level 1, its child level 2.
    int l = 1;
    for (const Node* n = parent_; n; n = n->parent_) ++l;
    return l;
}

void Node::setExpanded(bool on) {
    if (expanded_ == on) return;
    expanded_ = on;
    if (tree_) tree_->notify(ChangeKind::NodeExpanded, -1, -1, -1, -1, this);
}

void Node::setSelected(bool on) {
    if (!tree_) {
        selected_ = on;
        return;
    }
    if (on)
        tree_->select(this);
    else
        tree_->deselect(this);
}

void Node::setBackColor(Colour c) {
    back_ = c;
    changed();
}

void Node::setForeColor(Colour c) {
    fore_ = c;
    changed();
}

void Node::setSorted(bool on) {
    sorted_ = on;
    // Switching off keeps the present order; without a tree just the flag is stored.
    if (on && tree_) tree_->sortChildren(this);
}

void Node::ensureVisible() {
    if (!tree_) return;
    // Opens the ancestors from the nearest upward, but not the node itself, before asking for it
    // to be shown.
    for (Node* a = parent_; a; a = a->parent_) a->setExpanded(true);
    tree_->notify(ChangeKind::NodeEnsureVisible, -1, -1, -1, -1, this);
}

}  // namespace ui
