#pragma once
// One node of a Tree. Nodes are shared: a form may keep a node after it was
// removed, and a removed node simply no longer belongs to any tree (navigation
// gives null, setting its members changes nothing but the node).

#include <memory>
#include <string>
#include <vector>

#include "ui/Colour.h"

namespace ui {

class Tree;

class Node : public std::enable_shared_from_this<Node> {
    struct Token {};

public:
    Node(Token, Tree* tree, std::string key, std::string text, std::string image);

    const std::string& key() const { return key_; }
    // Re-indexed; a key another node of the tree has raises error 457.
    void setKey(std::string key);
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& image() const { return image_; }
    void setImage(std::string image);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }

    std::shared_ptr<Node> parent() const;
    // Moves the node with its subtree to be the last child of p (null: the last root).
    void setParent(const std::shared_ptr<Node>& p);
    std::shared_ptr<Node> child() const;  // the first child
    std::shared_ptr<Node> next() const;
    std::shared_ptr<Node> previous() const;
    std::shared_ptr<Node> firstSibling() const;
    std::shared_ptr<Node> lastSibling() const;
    std::shared_ptr<Node> root() const;
    int children() const { return static_cast<int>(kids_.size()); }
    const std::vector<std::shared_ptr<Node>>& childNodes() const { return kids_; }
    int level() const;
    // Position in the tree's node collection, from 1; 0 once removed.
    int index() const { return index_; }
    // Position among its siblings, from 0.
    int siblingIndex() const;

    bool expanded() const { return expanded_; }
    void setExpanded(bool on);
    bool selected() const { return selected_; }
    void setSelected(bool on);
    Colour backColor() const { return back_; }
    void setBackColor(Colour c);
    Colour foreColor() const { return fore_; }
    void setForeColor(Colour c);
    bool sorted() const { return sorted_; }
    // Keeps the children sorted by text without case, stable; setting it again re-sorts.
    void setSorted(bool on);
    void ensureVisible();

    Tree* tree() const { return tree_; }

private:
    friend class Tree;

    void changed();

    Tree* tree_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> kids_;
    mutable int sib_ = 0;
    mutable int staleKids_ = 1 << 30;  // Tree::kNoneStale: the children's first stale sibling number
    int index_ = 0;
    std::string key_, text_, sortKey_, image_, tag_, value_;
    bool expanded_ = false;
    bool selected_ = false;
    bool sorted_ = false;
    Colour back_ = 0x80000005;
    Colour fore_ = 0x80000008;
};

}  // namespace ui
