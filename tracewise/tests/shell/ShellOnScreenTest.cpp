// The program's forms through the Qt layer on the offscreen platform (a
// 1280 x 1024 screen): no caption, label, button or header text is wider than
// its control in the control's own font, the title carries no trailing blanks,
// and a finished step shows its tick on the control panel.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include "EveryForm.h"
#include "OnScreenFixture.h"
#include "ShellTestSupport.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "model/clsProject.h"
#include "lifecycle/frmDialogNdfFailCrc.h"
#include "lifecycle/frmFileOpenProject.h"
#include "lifecycle/frmFileSaveProject.h"
#include "shell/frmDialogUpdatePackageLibraryCollision.h"
#include "app/ShellForms.h"
#include "shell/main/frmDialogAbout.h"
#include "shell/main/frmDialogEnvironDetails.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/frmProjSummaryMeasureMode.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "app/mdlMainEnvironment.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"
#include "steps/assignpackages/frmDialogFamilySelector.h"
#include "steps/assignpackages/frmDialogRefineMatches.h"
#include "steps/boardthickness/frmBoardOptSetBoardThicknessPoint.h"
#include "steps/camera/frmBoardOptEditCameraFile.h"
#include "steps/editcomps/frmBoardOptEditComps.h"
#include "steps/editcomps/frmDialogEditCompsCreate.h"
#include "steps/editcomps/frmDialogEditCompsMove.h"
#include "steps/editcomps/frmDialogEditCompsOffset.h"
#include "steps/exportcompile/frmStepExportCompileData.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/packagelibrary/frmDialogThresholdImport.h"
#include "steps/packagelibrary/frmStepUpdatePackageLibrary.h"
#include "steps/panelization/DialogCreateNewPanel.h"
#include "steps/panelization/frmDialogEditBoardNames.h"
#include "steps/panelization/frmDialogSetBoardOffset.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "steps/fov/frmPanelOptSetFOV.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "steps/settings/frmSettingsDefaultsCommon.h"
#include "lifecycle/frmDialogOpenNDF.h"
#include "lifecycle/frmStepStartNewProject.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "steps/surfacemap/frmStepSelectSurfaceMapPoints.h"
#include "ui/Control.h"
#include "ui/Forms.h"
#include "ui/Grid.h"
#include "ui/Tabs.h"
#include "ui/qt/QtUiServices.h"

namespace fs = std::filesystem;

namespace {

// Gives a caption as it is drawn, without its mnemonic markers. A doubled "&&" is parked as \x01
// first, or the removal of single ampersands would take it too: "Save && &Close" becomes "Save &
// Close".
QString plain(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QChar('&'));
    text.replace(QChar('\x01'), QChar('&'));
    return text;
}

// A text with line breaks is as wide as its widest line, so the lines are measured one by one. An
// empty text splits into one empty line and gives 0.
int widestLine(const QFontMetrics& m, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QChar('\n'))) widest = std::max(widest, m.horizontalAdvance(line));
    return widest;
}

// Every text of a control's widget against the room the widget gives it.
void expectTextsFit(const std::string& form, const ui::Control& control, QWidget* w) {
    const std::string where = form + "." + control.name();
    QStyle* style = w->style();
    const QFontMetrics m = w->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A wrapping label breaks its lines to the width it has, so the width of the unbroken text
        // says nothing about the fit.
        if (label->wordWrap()) return;
        const int room = label->contentsRect().width() - 2 * label->margin();
        EXPECT_LE(widestLine(m, label->text()), room) << where << " \"" << label->text().toStdString() << "\"";
    } else if (auto* check = qobject_cast<QCheckBox*>(w); check || qobject_cast<QRadioButton*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        // The indicator and the gap beside it take room from the text. `check` is null for a radio
        // button, which then gets the metrics of the exclusive indicator.
        const int indicator = style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                              style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        EXPECT_LE(widestLine(m, plain(b->text())) + indicator, b->width()) << where << " \"" << b->text().toStdString() << "\"";
    } else if (auto* push = qobject_cast<QPushButton*>(w)) {
        const int margins = 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        EXPECT_LE(widestLine(m, plain(push->text())) + margins, push->width())
            << where << " \"" << push->text().toStdString() << "\"";
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        EXPECT_LE(widestLine(m, group->title()), group->width()) << where << " \"" << group->title().toStdString() << "\"";
    } else if (auto* view = qobject_cast<QTableView*>(w)) {
        QAbstractItemModel* model = view->model();
        QHeaderView* top = view->horizontalHeader();
        const int headerMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, top);
        // An item view draws cell text inside the focus frame margin plus one pixel on both sides:
        // a style margin of 2 costs 2 * (2 + 1) = 6 pixels of the column.
        const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (int c = 0; c < model->columnCount(); ++c) {
            // A hidden column reports width 0, so its texts would all fail.
            if (view->isColumnHidden(c)) continue;
            const int room = view->columnWidth(c);
            if (top->isVisible()) {
                const QString header = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                EXPECT_LE(top->fontMetrics().horizontalAdvance(header) + headerMargin, room)
                    << where << " header \"" << header.toStdString() << "\"";
            }
            // At most the first 50 rows are measured, which bounds the time spent on long grids.
            // An empty cell still needs its margins, so a visible column narrower than those fails
            // even without text.
            for (int r = 0; r < std::min(model->rowCount(), 50); ++r) {
                const QString text = model->index(r, c).data(Qt::DisplayRole).toString();
                EXPECT_LE(view->fontMetrics().horizontalAdvance(text) + cellMargin, room)
                    << where << " cell " << r << "," << c << " \"" << text.toStdString() << "\"";
            }
        }
    }
}

// Every visible control of the form: its texts fit, and nothing cuts it.
void expectFormFits(ui::qt::QtFormHost& host, ui::Form& form) {
    // Puts the form's name on the failures below. The ASSERT after it leaves just this function,
    // so a caller in a loop goes on with its next form.
    SCOPED_TRACE(form.name());
    QWidget* content = host.contentOf(form);
    ASSERT_NE(content, nullptr);
    QWidget* window = content->window();
    for (ui::Control* c : form.controls()) {
        QWidget* w = host.widgetOf(*c);
        // Controls on a tab page that is not in front are hidden and pass unchecked here; the
        // caller has to bring up the pages one after another.
        if (!w || !w->isVisible()) continue;
        // Texts are measured even for a control that placedBeyondItsForm() exempts; the exemption
        // covers just the clipping check after it.
        expectTextsFit(form.name(), *c, w);
        if (placedBeyondItsForm(*c)) continue;
        // not cut by any of its containers, the window included (a docked
        // form taller than its pane scrolls there: its pane does not cut it)
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        // Shrinks with each container on the way up. A control 40 wide at x = 90 inside a
        // container 100 wide keeps x 90 to 99, which differs from `inWindow` and fails.
        QRect shown = inWindow;
        // Stopping at the window's parent lets the window itself take part, and keeps a dialog
        // from being measured against the window that owns it.
        for (QWidget* p = w->parentWidget(); p && p != window->parentWidget(); p = p->parentWidget()) {
            // True for the viewport of a scroll area that holds the whole form. Leaving before the
            // intersection spares the form that pane and what lies around it. A scroll area inside
            // the form is no ancestor of `content`, so it still clips.
            if (qobject_cast<QScrollArea*>(p->parentWidget()) && p->isAncestorOf(content)) break;
            shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        }
        EXPECT_EQ(shown, inWindow) << form.name() << "." << c->name() << " is cut by its containers";
    }
}

}  // namespace

// Goes through the forms in three passes: those loaded with the main window, the two modal project
// lists while they are open, then the registered forms one at a time.
TEST_F(OnScreen, NoTextIsWiderThanItsControlAndTheTitleHasNoTrailingBlanks) {
    installImages();
    ASSERT_EQ(box->start(), 0);
    settle();
    auto* main = qobject_cast<QMainWindow*>(host().windowOf(mdiPlexora::instance()));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle().toStdString(), "K7R Tracewise");

    // The control panel with Auto Step shown, the summary as a project fills it.
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    // Auto Step is hidden after start-up, and expectFormFits() skips hidden widgets, so its
    // caption would go unmeasured.
    cp.cmdAutomatedProcessing.setVisible(true);
    box->openProject();
    // These values must follow openProject(), which puts a new project into gProject; set earlier,
    // they would be lost.
    gProject->strCustomer = "Tavrin Works Incorporated";
    gProject->strProgrammerName = "A. Programmer";
    mdlMain::updateMainCaption();
    settle();
    // With TW_SHELL_SHOTS naming a folder, a picture is kept there. The folder has to exist, as
    // save() creates none, and a failed save does not fail the test.
    if (qEnvironmentVariableIsSet("TW_SHELL_SHOTS"))
        main->grab().save(qEnvironmentVariable("TW_SHELL_SHOTS") + "/mainwindow.png");
    for (ui::Form* f : ui::Forms::loaded()) expectFormFits(host(), *f);

    // The project lists, as their own opening fills them (modal: checked while shown).
    const fs::path project = box->root() / "PANELS/PROJECT_OF_THE_BOARD_WITH_A_LONG_NAME";
    // The project lies in the folder that the sandbox names in QVRK7R_PANELS.
    fs::create_directories(project);
    ShellSandbox::makeFile(project / "PROJECT_OF_THE_BOARD_WITH_A_LONG_NAME.VX");
    // Must be armed before the dialog opens, because the opening call blocks in the dialog's own
    // event loop. The timer fires inside that loop, checks the form and clicks its close button;
    // without the click the call would not return. The captured references name the form's own
    // objects and not locals of this lambda.
    auto whileShown = [this](ui::Form& form, ui::Button& close) {
        QTimer::singleShot(50, [this, &form, &close] {
            settle();
            expectFormFits(host(), form);
            close.user().click();
        });
    };
    whileShown(frmFileSaveProject::instance(), frmFileSaveProject::instance().cmdCancel);
    frmFileSaveProject::SaveProjectDialog();
    whileShown(frmFileOpenProject::instance(), frmFileOpenProject::instance().cmdCancel);
    (void)frmFileOpenProject::showProjDialog();

    // Every other form and dialog the program registers, shown on its own.
    makeEveryForm();
    frmDialogEnvironDetails& env = frmDialogEnvironDetails::instance();
    env.load();
    // expectTextsFit() passes over hidden columns, so column 2 is shown to have its cells measured
    // along with the long paths added below.
    env.fgEnvirons.setColHidden(2, false);
    env.fgEnvirons.addItem("n/a (Tracewise Images Directory)\t" + (box->root() / "Rxx/config/images").string() +
                           "\tDirectory not found");
    env.fgEnvirons.addItem("n/a (Package Library DB Template)\t/opt/k7r/PackageLibrary/PackageLibrary.mdb\tFile not found");
    makeSliceEditorFiles();
    BoxAnswerer answerer;
    for (const std::string& name : ShellForms::names()) {
        ui::Form& f = ShellForms::get(name);
        // A form that is already on show is left alone: it is neither checked again here nor
        // hidden at the end of the loop.
        if ((f.isLoaded() && f.visible()) || !shownOnItsOwn(f)) continue;
        settle();
        expectFormFits(host(), f);
        // every page of a tab control
        for (ui::Control* c : f.controls())
            if (auto* tabs = dynamic_cast<ui::Tabs*>(c); tabs && tabs->visible())
                for (int i = 0; i < tabs->tabCount(); ++i) {
                    // Bringing a page to the front makes its controls visible, and the whole form
                    // is then checked again with that page showing.
                    tabs->setTab(i);
                    settle();
                    expectFormFits(host(), f);
                }
        // Leaves the screen to the next form; the forms that were visible before the loop stay.
        f.hide();
    }
}

// Looks for the tick in the rendered pixels, since a visible image control could still have drawn
// nothing.
TEST_F(OnScreen, AFinishedStepShowsItsTick) {
    installImages();
    ASSERT_EQ(box->start(), 0);
    box->openProject();
    // The digits follow the field order of projectStates(), so the leading 3 goes to
    // intStateStartNewProject and the other seven project states become 0, the export step among
    // them. Board 3 is not named and keeps its states.
    ShellSandbox::setStates("P=30000000 B1=0000000000 B2=0000000000");
    // setStates() writes just the model's fields; the panel shows them after this redraw.
    mdlProcessControlPanel::refreshControlPanel();
    settle();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    ASSERT_TRUE(cp.imgStartNewProject.visible());
    QWidget* panel = host().contentOf(cp);
    QWidget* tick = host().widgetOf(cp.imgStartNewProject);
    ASSERT_NE(tick, nullptr);
    const QImage shot = panel->grab().toImage();
    // The tick's rectangle in the panel's coordinates. These serve as pixel positions in `shot` as
    // long as the device pixel ratio is 1.
    const QRect place(tick->mapTo(panel, QPoint(0, 0)), tick->size());
    if (qEnvironmentVariableIsSet("TW_SHELL_SHOTS"))
        shot.save(qEnvironmentVariable("TW_SHELL_SHOTS") + "/controlpanel_tick.png");
    int green = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <= in both
    // loops.
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Green has to lead both other channels by more than 60: (0, 160, 0) counts, while a
            // grey such as (200, 200, 200) does not, however bright.
            if (c.green() > c.red() + 60 && c.green() > c.blue() + 60) ++green;
        }
    // More than a twentieth of the area must be green. For a 20 x 20 picture that is 400 / 20 =
    // 20, so 21 pixels pass, which leaves room for a thin tick on a plain ground.
    EXPECT_GT(green, place.width() * place.height() / 20) << "no tick at " << place.x() << "," << place.y();
    // and none beside a step that is not finished
    EXPECT_FALSE(cp.imgExportCompileData.visible());
}

// Follows the pane through three states: page missing, page written, page removed again.
TEST_F(OnScreen, TheHelpPaneTakesNoRoomWithoutAPage) {
    installImages();
    fs::create_directories(box->root() / "Rxx/config/properties");
    // The key names cp.html, which does not exist yet, so the first checks run with a page that is
    // named but missing.
    twtest::writeFileBytes(box->root() / "Rxx/config/properties/docs.properties",
                           "PLEXORA_INSTANT_CONTROLPANEL_HTML_KEY=cp.html\r\n");
    ASSERT_EQ(box->start(), 0);
    settle();
    auto* outer = qobject_cast<QSplitter*>(host().widgetOf(mdiPlexora::instance().splitter));
    ASSERT_NE(outer, nullptr);
    // The second widget of the outer splitter is itself a splitter, with the graphic panel above
    // the help pane.
    auto* right = qobject_cast<QSplitter*>(outer->widget(1));
    ASSERT_NE(right, nullptr);
    QWidget* graphic = right->widget(0);
    QWidget* help = right->widget(1);
    // no page in the help folder: the graphic panel has the whole column
    EXPECT_FALSE(help->isVisible());
    // A splitter gives a hidden child neither height nor a handle, so the heights must be equal
    // and not merely close.
    EXPECT_EQ(graphic->height(), right->height());

    const fs::path page = fs::path(mdlMain::g_strHelpDir) / "cp.html";
    fs::create_directories(page.parent_path());
    twtest::writeFileBytes(page, "<html><body>Help</body></html>");
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    settle();
    EXPECT_TRUE(help->isVisible());
    EXPECT_GT(help->height(), 0);
    // Strictly less, because the pane and the splitter's handle now take their share of the
    // column.
    EXPECT_LT(graphic->height(), right->height());
    if (qEnvironmentVariableIsSet("TW_SHELL_SHOTS"))
        host().windowOf(mdiPlexora::instance())->grab().save(qEnvironmentVariable("TW_SHELL_SHOTS") + "/mainwindow_help.png");

    // Shows that the pane also gives its room back, and does not merely start out hidden.
    fs::remove(page);
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    settle();
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(graphic->height(), right->height());
}

TEST_F(OnScreen, CtrlDoubleClickOnTheControlPanelShowsAutoStep) {
    ASSERT_EQ(box->start(), 0);
    settle();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    ASSERT_FALSE(cp.cmdAutomatedProcessing.visible());
    QWidget* panel = host().contentOf(cp);
    const QPoint free(3, panel->height() / 2);  // left of the step buttons and their ticks
    // The point must be bare panel: over a child widget, a user's click would go to that child.
    ASSERT_EQ(panel->childAt(free), nullptr);
    // Control is held around the whole gesture and also passed with each mouse call, because a
    // QTest mouse event carries the modifiers it is given, not those of a key pressed before.
    QTest::keyPress(panel, Qt::Key_Control, Qt::ControlModifier);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::ControlModifier, free);
    QTest::mouseDClick(panel, Qt::LeftButton, Qt::ControlModifier, free);
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::ControlModifier, free);
    QTest::keyRelease(panel, Qt::Key_Control);
    settle();
    EXPECT_TRUE(cp.cmdAutomatedProcessing.visible());
    QWidget* button = host().widgetOf(cp.cmdAutomatedProcessing);
    ASSERT_NE(button, nullptr);
    // The widget is asked as well as the control, since a Qt widget counts as visible only when
    // its parents are shown too.
    EXPECT_TRUE(button->isVisible());
}

// Replaces the stock GoogleTest main because widgets need a QApplication, which here outlives the
// test run. It takes Qt's own options out of argv before GoogleTest reads the rest.
int main(int argc, char** argv) {
    // Has to be set before the QApplication is built, which loads the platform plugin. A value
    // already in the environment wins, so the tests can also run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
