#pragma once
// The thin side panels of pane 2, one class over a table: each panel is a
// borderless form with at most a summary grid (fgSummary) or an empty label
// (lblTemp), which the step that owns it fills. Grids keep their summary height
// while the pane changes size; labels are 255 twips high.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Label.h"

class frmProjSummary : public ui::Form {
public:
    enum class Content { Nothing, Label, Grid };
    enum class Rule { None, Label, Grid, GridWithoutHeight };

    struct Row {
        std::string name;
        Content content = Content::Nothing;
        int left = 0, top = 0, width = 0, height = 0;  // of the grid or label, twips
        Rule rule = Rule::Label;
        int summaryHeight = 0;                         // the grid rule's fixed height
        bool enabled = false;
        std::string caption;
    };

    static const std::vector<Row>& rows();
    static const Row* row(std::string_view name);
    // The side panel of that name: a form a later step registered, else the
    // table's panel; null when neither has it.
    static ui::Form* sidePanel(std::string_view name);

    explicit frmProjSummary(const Row& row);

    std::unique_ptr<ui::Label> lblTemp;
    std::unique_ptr<ui::Grid> fgSummary;

protected:
    void Form_Load() override;

private:
    Row row_;
};
