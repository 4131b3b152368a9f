// Grid: the cell editor, its list, commit and the toggle of check cells.
#include <algorithm>

#include "ui/Errors.h"
#include "ui/EditKeys.h"
#include "ui/Grid.h"
#include "ui/Keys.h"
#include "ui/Utf8.h"

namespace ui {

namespace {

struct ParsedList {
    std::vector<std::pair<std::string, std::string>> entries;  // text, data
    bool pickOnly = true;
};

// "a|b|c" pick-only; "|a|b" an editable combo; a trailing "|" adds nothing;
// "#data;text" shows the text and carries the data.
ParsedList parseList(std::string_view list) {
    ParsedList out;
    if (list.empty()) return out;
    if (list.front() == '|') {
        out.pickOnly = false;
        list.remove_prefix(1);
    }
    if (!list.empty() && list.back() == '|') list.remove_suffix(1);
    if (list.empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t p = list.find('|', start);
        std::string_view item = list.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start);
        std::size_t semi = item.find(';');
        if (item.size() > 1 && item.front() == '#' && semi != std::string_view::npos)
            out.entries.emplace_back(std::string(item.substr(semi + 1)), std::string(item.substr(1, semi - 1)));
        else
            out.entries.emplace_back(std::string(item), std::string());
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

}  // namespace

Editable Grid::editable() const { use(); return s_.editable; }
void Grid::setEditable(Editable e) { use(); s_.editable = e; }
bool Grid::editing() const { use(); return ed_.open; }
const std::string& Grid::editText() const { use(); return ed_.text; }

void Grid::setEditText(std::string text) {
    use();
    ed_.text = std::move(text);
    int len = static_cast<int>(utf8::length(ed_.text));
    ed_.selStart = std::min(ed_.selStart, len);
    ed_.selLength = std::min(ed_.selLength, len - ed_.selStart);
    if (ed_.open && !ed_.toggle) notify(ChangeKind::EditorText);
}

int Grid::editSelStart() const { use(); return ed_.selStart; }
int Grid::editSelLength() const { use(); return ed_.selLength; }

void Grid::setEditSelStart(int start) {
    use();
    int len = static_cast<int>(utf8::length(ed_.text));
    ed_.selStart = std::clamp(start, 0, len);
    ed_.selLength = std::min(ed_.selLength, len - ed_.selStart);
    if (ed_.open && !ed_.toggle) notify(ChangeKind::EditorText);
}

void Grid::setEditSelLength(int length) {
    use();
    int len = static_cast<int>(utf8::length(ed_.text));
    ed_.selLength = std::clamp(length, 0, len - ed_.selStart);
    if (ed_.open && !ed_.toggle) notify(ChangeKind::EditorText);
}

int Grid::editRow() const { use(); return ed_.open ? ed_.row : -1; }
int Grid::editCol() const { use(); return ed_.open ? ed_.col : -1; }
bool Grid::editorHasList() const { use(); return ed_.open && ed_.hasList; }
bool Grid::editorPickOnly() const { use(); return ed_.open && ed_.hasList && ed_.pickOnly; }
bool Grid::editorListDropped() const { use(); return ed_.open && ed_.dropped; }

void Grid::editCell() {
    use();
    if (ed_.open) {
        commit();
        return;
    }
    startEdit(std::nullopt);
}

bool Grid::finishEditing() {
    use();
    return commit();
}

void Grid::cancelEditing() {
    use();
    closeEditorSilently();
}

void Grid::closeEditorSilently() {
    if (!ed_.open) return;
    bool shown = !ed_.toggle;
    ed_ = Editor{};
    if (shown) notify(ChangeKind::EditorClosed);
}

// ValidateEdit (also for an unchanged text); a refusal keeps the editor open
// with the handler's editText; else the cell takes the text, the editor closes
// and AfterEdit follows.
bool Grid::commit() {
    if (!ed_.open) return true;
    if (committing_) return false;
    int r = ed_.row, c = ed_.col;
    bool cancel = false;
    committing_ = true;
    validateEdit.raise(r, c, cancel);
    committing_ = false;
    if (!ed_.open) return true;  // the handler dropped the edit itself
    if (cancel) {
        notify(ChangeKind::EditorText);
        return false;
    }
    std::string value = std::move(ed_.text);
    closeEditorSilently();
    if (r < static_cast<int>(s_.rows.size()) && c < static_cast<int>(s_.columns.size())) {
        s_.rows[r].cells[c].text = converted(c, value);
        notify(ChangeKind::Cells, r, c, r, c);
    }
    afterEdit.raise(r, c);
    return true;
}

bool Grid::startEdit(const std::optional<std::string>& typed) {
    if (ed_.open) return false;
    int r = s_.row, c = s_.col;
    if (!isDataCell(r, c)) return false;
    if (s_.columns[c].type == ColType::Boolean) return toggle();
    ++editStarts_;
    bool cancel = false;
    beforeEdit.raise(r, c, cancel);
    if (cancel || ed_.open || !isDataCell(r, c)) return false;
    ParsedList list = parseList(!s_.comboList.empty() ? s_.comboList : s_.columns[c].comboList);
    Editor e;
    e.open = true;
    e.row = r;
    e.col = c;
    e.hasList = !list.entries.empty() || !list.pickOnly;
    e.pickOnly = e.hasList && list.pickOnly;
    for (auto& [text, data] : list.entries) e.entries.push_back(ComboEntry{text, data});
    bool typedText = typed.has_value() && !e.pickOnly;
    e.text = typedText ? *typed : s_.rows[r].cells[c].text;
    int len = static_cast<int>(utf8::length(e.text));
    e.selStart = typedText ? len : 0;
    e.selLength = typedText ? 0 : len;
    e.dropped = e.hasList && !typedText;
    // the list opens at the cell's value; a value it does not offer has no entry
    if (!typedText) {
        auto at = std::find_if(e.entries.begin(), e.entries.end(), [&](const ComboEntry& x) { return x.text == e.text; });
        if (at != e.entries.end()) e.comboIndex = static_cast<int>(at - e.entries.begin());
    }
    ed_ = std::move(e);
    notify(ChangeKind::EditorOpened, r, c);
    if (typedText) changeEdit.raise();
    return true;
}

// BeforeEdit, editText = the toggled value, ValidateEdit, the cell takes it,
// AfterEdit; no editor stays open, no ChangeEdit.
bool Grid::toggle() {
    int r = s_.row, c = s_.col;
    ++editStarts_;
    bool cancel = false;
    beforeEdit.raise(r, c, cancel);
    if (cancel || ed_.open || !isDataCell(r, c)) return false;
    ed_ = Editor{};
    ed_.open = true;
    ed_.toggle = true;
    ed_.row = r;
    ed_.col = c;
    ed_.text = s_.rows[r].cells[c].text == "-1" ? "0" : "-1";
    bool refused = false;
    committing_ = true;
    validateEdit.raise(r, c, refused);
    committing_ = false;
    bool stillOpen = ed_.open;
    std::string value = ed_.text;
    ed_ = Editor{};
    if (refused || !stillOpen) return false;
    if (r < static_cast<int>(s_.rows.size()) && c < static_cast<int>(s_.columns.size())) {
        s_.rows[r].cells[c].text = converted(c, value);
        notify(ChangeKind::Cells, r, c, r, c);
    }
    afterEdit.raise(r, c);
    return true;
}

// The list closed (pick or dismiss): ComboCloseUp while the editor is still open;
// finishEdit set true commits right after.
void Grid::closeList() {
    if (!ed_.open) return;
    ed_.dropped = false;
    notify(ChangeKind::EditorList, 0);
    bool finish = false;
    comboCloseUp.raise(ed_.row, ed_.col, finish);
    if (finish && ed_.open) commit();
}

// The first half of a key stroke in the open editor: KeyDownEdit, and
// KeyPressEdit for a character; keyCode and ch become what the handlers left.
KeyTaken Grid::editorKeyStart(int& keyCode, int shift, char32_t& ch) {
    int r = ed_.row, c = ed_.col;
    keyDownEdit.raise(r, c, keyCode, shift);
    if (!ed_.open) return KeyTaken::None;
    if (keyCode == 0) return KeyTaken::Swallowed;
    if (ch != 0) {
        int ascii = static_cast<int>(ch);
        keyPressEdit.raise(r, c, ascii);
        if (!ed_.open) return KeyTaken::None;
        ch = static_cast<char32_t>(ascii);
        if (ascii == 0) return KeyTaken::Swallowed;
    }
    return KeyTaken::Acts;
}

// A key stroke in the open editor: KeyDownEdit, KeyPressEdit for a character,
// the key's action unless swallowed, ChangeEdit when the text changed, KeyUpEdit.
// A key that closes the editor ends its sequence there.
bool Grid::editorKey(int keyCode, int shift, char32_t ch) {
    int r = ed_.row, c = ed_.col;
    int code = keyCode;
    const KeyTaken taken = editorKeyStart(code, shift, ch);
    if (taken == KeyTaken::None) return true;
    const bool acts = taken == KeyTaken::Acts;
    std::string before = ed_.text;
    bool commitKey = false;  // the key committed: a rewrite by ValidateEdit is no user change
    if (acts) {
        if (ed_.dropped) {
            if (code == keys::Escape) {
                closeList();
                return true;
            }
        } else {
            switch (code) {
                case keys::Return:
                    commitKey = true;
                    commit();
                    break;
                case keys::Tab:
                case keys::Up:
                case keys::Down:
                    commitKey = true;
                    if (commit()) navigate(code, shift);
                    break;
                case keys::Escape:
                    closeEditorSilently();
                    return true;
                case keys::F4:
                    if (ed_.hasList) {
                        ed_.dropped = true;
                        notify(ChangeKind::EditorList, 1);
                    }
                    break;
                default:
                    editKeys::apply(ed_.text, ed_.selStart, ed_.selLength, code, ch, !ed_.pickOnly);
                    break;
            }
        }
    }
    if (!ed_.open) return true;
    if (!commitKey && ed_.text != before) {
        ed_.comboIndex = -1;
        notify(ChangeKind::EditorText);
        changeEdit.raise();
        if (!ed_.open) return true;
    } else if (acts) {
        notify(ChangeKind::EditorText);
    }
    int up = keyCode;
    keyUpEdit.raise(r, c, up, shift);
    return true;
}

}  // namespace ui
