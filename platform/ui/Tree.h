#pragma once
// The tree of the subtype step (SSTree1, and the hidden SSTree2 without any
// widget). The node collection counts from 1 in the order nodes were added; the
// multi-selection is ordered by selection and always holds the selected item.
// No code action raises an event (Decision); user() raises MouseDown,
// BeforeNodeClick and NodeClick.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/Control.h"
#include "ui/Node.h"

namespace ui {

class Tree : public Control {
public:
    static constexpr int kNoneStale = 1 << 30;
    using NodePtr = std::shared_ptr<Node>;

    Tree(Form& form, std::string name);
    ~Tree() override;
    bool canFocus() const override { return true; }

    class Nodes {
    public:
        explicit Nodes(Tree& t) : t_(t) {}
        // The last child of parent (null: the last root), or its sorted place.
        NodePtr add(const NodePtr& parent, std::string key, std::string text, std::string image = {});
        NodePtr item(std::string_view key) const;  // error 5 when no node has the key
        NodePtr item(int i) const;                 // 1..count, error 9 outside
        bool exists(std::string_view key) const;
        int count() const;
        void remove(std::string_view key);  // the node and its subtree
        void clear();

    private:
        Tree& t_;
    };

    class SelectedNodes {
    public:
        explicit SelectedNodes(Tree& t) : t_(t) {}
        int count() const;
        NodePtr item(int i) const;  // 1..count in order of selection
        void add(const NodePtr& node);
        void clear();

    private:
        Tree& t_;
    };

    Nodes& nodes() { use(); return nodes_; }
    SelectedNodes& selectedNodes() { use(); return selection_; }
    NodePtr selectedItem() const;
    void setSelectedItem(const NodePtr& node);
    NodePtr highlighted() const;
    void setHighlighted(const NodePtr& node);
    bool redraw() const;
    void setRedraw(bool on);
    void collapseAll();
    const std::vector<NodePtr>& roots() const { return roots_; }
    // Nodes whose ancestors are all expanded, in display order.
    std::vector<Node*> visibleNodes() const;

    Event<int, int, float, float> mouseDown;
    Event<NodePtr, bool&> beforeNodeClick;
    Event<NodePtr> nodeClick;

    class User {
    public:
        explicit User(Tree& t) : t_(t) {}
        // node null: empty space; onExpandBox: the node's expand box.
        bool press(const NodePtr& node, int button = 1, int shift = 0, float x = 0, float y = 0,
                   bool onExpandBox = false);
        bool key(int keyCode, int shift = 0);

    private:
        Tree& t_;
    };
    User& user() { return user_; }

private:
    friend class Node;

    void saveDeclared() override;
    void restoreDeclared() override;

    NodePtr shared(Node* n) const { return n ? n->shared_from_this() : nullptr; }
    std::vector<NodePtr>& siblingsOf(Node* n) { return n->parent_ ? n->parent_->kids_ : roots_; }
    int insertPosition(Node* parent, const std::string& sortKey) const;
    void insert(const NodePtr& node, Node* parent);
    void unlink(Node* node);
    // The sibling numbers of the children of `parent` (null: the roots) from
    // `from` on are set again when one of them is next read.
    void renumberSiblings(Node* parent, int from);
    // The position of `n` among its siblings, its list renumbered first when needed.
    int siblingIndex(const Node& n) const;
    void detachSubtree(Node* node);
    void renumberIndex();
    void select(Node* n);
    void deselect(Node* n);
    void clearSelection();
    void sortChildren(Node* parent);
    void nodeChanged(Node* n) const { notify(ChangeKind::NodeChanged, -1, -1, -1, -1, n); }

    std::vector<NodePtr> roots_;
    mutable int staleRoots_ = kNoneStale;
    std::vector<Node*> order_;
    // Each view is the key_ of the node it maps to.
    std::unordered_map<std::string_view, Node*> byKey_;
    std::vector<Node*> sel_;
    Node* selectedItem_ = nullptr;
    Node* highlighted_ = nullptr;
    bool redraw_ = true;
    bool declaredRedraw_ = true;
    Nodes nodes_{*this};
    SelectedNodes selection_{*this};
    User user_{*this};
};

}  // namespace ui
