#pragma once
// The subtype step's two trees on a form of their own, for the tree rules' tests.

#include <string>
#include <vector>

#include "ui/Form.h"
#include "ui/Layout.h"
#include "ui/Tree.h"

namespace cts_test {

class TwoTrees : public ui::Form {
public:
    ui::Tree SSTree1{*this, "SSTree1"};
    ui::Tree SSTree2{*this, "SSTree2"};
    TwoTrees() : Form("frmTwoTrees") { arrange({}, ui::layout::item(SSTree1)); }

    // One node in both trees (parent "" for a root), with pin children in the hidden one.
    void add(const std::string& parent, const std::string& key, const std::string& text, const std::string& kind,
             const std::vector<std::string>& pins = {}) {
        auto pv = parent.empty() ? nullptr : SSTree1.nodes().item(parent);
        auto ph = parent.empty() ? nullptr : SSTree2.nodes().item(parent);
        SSTree1.nodes().add(pv, key, text, kind);
        auto h = SSTree2.nodes().add(ph, key, text, kind);
        for (const auto& pin : pins) SSTree2.nodes().add(h, key + "|" + pin, pin, "Pin");
    }
};

}  // namespace cts_test
