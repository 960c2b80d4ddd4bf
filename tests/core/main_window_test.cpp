/*
 * Holds the new main window against two tables written out in the test, one for its controls and
 * one for its menus. Both tests ask for the window without starting the program. Controls are
 * looked up by object name and compared field by field, and a count of the client area's children
 * catches extra ones. The menus are walked recursively into one text, so a change in order,
 * nesting or caption shows up as a difference between two strings.
 */
#include "core/frm_main.h"
#include "core/program.h"
#include "core/widgets.h"
#include "support/test_program.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

// Google Test finds this by argument-dependent lookup, so it has to be in the global namespace,
// where QRect is. Without it a failed comparison would print raw bytes.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

namespace qv {
namespace {

using test::TestProgram;

// A font as laid out: family, size in points, and whether a picture box prints in it (its
// text font) rather than showing it as the control's own font.
struct Font {
    const char* family;
    double points;
    // Takes effect just for a PictureBox; for another kind of control the test falls back to the
    // control's own font.
    bool printed = false;
};

// Defined ahead of Layout so that it is already initialised when the rows without a font copy it.
const Font WindowFont{"Arial", 9.75};

struct Control {
    const char* name;
    const char* container;
    QRect place;  // inside the container's inner area
    // The control's own state, whatever its container does: imgLetter counts as visible although
    // picZoom around it is hidden.
    bool visible;
    bool enabled;
    Font font = WindowFont;
};

// Every control of the main window as it is when the window is created, before the settings
// are applied.
const std::vector<Control> Layout = {
    {"picBoard", "client", {0, 0, 795, 257}, true, true},
    {"picPan", "client", {610, 280, 97, 100}, true, true},
    {"imgBingo", "picPan", {8, 35, 33, 33}, true, true},
    {"picZoom", "client", {536, 264, 249, 193}, false, true},
    {"picletter", "picZoom", {8, 16, 81, 113}, false, true, {"Times New Roman", 72, true}},
    {"picNumber", "picZoom", {88, 16, 145, 113}, false, true, {"Arial", 72, true}},
    {"imgLetter", "picZoom", {8, 24, 97, 153}, true, true},
    {"imgNumber", "picZoom", {104, 16, 137, 161}, true, true},
    {"picLastCall", "client", {560, 408, 201, 41}, true, true},
    {"picPayOut", "client", {8, 264, 361, 41}, true, true, {"Arial", 21.75, true}},
    {"picWinner", "client", {8, 304, 361, 33}, true, true, {"Arial", 9.75, true}},
    {"imgPattern", "client", {376, 264, 153, 193}, true, true},
    {"lblPattern", "client", {368, 465, 169, 40}, false, true, {"Arial", 12}},
    {"cmdStart", "client", {32, 352, 97, 49}, true, true},
    {"cmdStop", "client", {24, 416, 121, 57}, true, false},
    {"picSpeed", "client", {176, 352, 97, 25}, true, true},
    {"picF", "client", {152, 376, 25, 33}, true, true},
    {"HScroll1", "client", {184, 384, 65, 17}, true, true},
    {"picS", "client", {256, 376, 25, 33}, true, true},
    {"lblGameNumberInfo", "client", {200, 464, 121, 41}, true, true, {"Arial", 14.25}},
    {"lblGameNumber", "client", {312, 464, 73, 41}, true, true, {"Arial", 27.75}},
    {"picTitle", "client", {8, 488, 169, 25}, true, true},
    {"picCopyRight", "client", {168, 488, 25, 25}, true, true},
    {"picPelmark", "client", {8, 488, 169, 25}, false, true},
    {"Picture1", "client", {176, 264, 169, 209}, false, true},
};

int Pixels(double points)
{
    // Points are 1/72 inch and the screen is taken as 96 dots per inch, so 9.75 points give 13
    // pixels and 21.75 give 29. Rounding keeps a result just under a whole number from losing a
    // pixel.
    return static_cast<int>(std::lround(points * 96 / 72));
}

TEST(MainWindowLayout, EveryControlInItsPlaceWithItsStartingStateAndFont)
{
    TestProgram t;
    frmMain& w = t.program().MainWindow();
    EXPECT_EQ(w.windowTitle(), " Quorvane");
    EXPECT_EQ(w.client->size(), QSize(796, 520)) << "the client area";
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed border";
    EXPECT_EQ(w.client->palette().color(QPalette::Window), QColor(0x00, 0x00, 0x80));
    EXPECT_FALSE(w.keyPreview());

    for (const Control& c : Layout) {
        SCOPED_TRACE(c.name);
        auto* control = w.findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr);
        QWidget* container = control->parentWidget();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->objectName(), c.container);
        const auto* box = qobject_cast<const PictureBox*>(container);
        const int border = box ? box->border() : 0;
        // Qt measures a child from the outer corner of its parent, border included, while the
        // table starts inside it. With a border of 2, a control listed at (8, 16) really sits at
        // (10, 18).
        EXPECT_EQ(control->geometry().translated(-border, -border), c.place);
        // isVisible would also depend on the ancestors, so a child of a hidden box could not be
        // told from a hidden child.
        EXPECT_EQ(!control->isHidden(), c.visible);
        EXPECT_EQ(control->isEnabled(), c.enabled);

        auto* picture = qobject_cast<PictureBox*>(control);
        const QFont font = c.font.printed && picture ? picture->textFont() : control->font();
        EXPECT_EQ(font.family(), c.font.family);
        // Qt reports -1 here for a font sized in points, so fonts must be set in pixels to pass.
        EXPECT_EQ(font.pixelSize(), Pixels(c.font.points));
        EXPECT_TRUE(font.bold());
    }

    // Controls nested in picPan and picZoom are left out, so this is compared with the 20 rows
    // whose container is "client", not with all 25.
    const auto children = w.client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    int listed = 0;
    // The name is wrapped in a QString because comparing two char pointers would compare addresses
    // and not text.
    for (const Control& c : Layout)
        listed += QString(c.container) == "client";
    EXPECT_EQ(children.size(), listed) << "no control of the client area is left out of the table";

    EXPECT_EQ(w.HScroll1->minimum(), 1);
    EXPECT_EQ(w.HScroll1->maximum(), 10000);
    EXPECT_EQ(w.HScroll1->singleStep(), 50);
    EXPECT_EQ(w.HScroll1->pageStep(), 250);
    EXPECT_EQ(w.HScroll1->value(), 500);
    EXPECT_EQ(w.Timer1->interval(), 500);
    EXPECT_FALSE(w.Timer1->isActive());
}

// One line per menu item, indented two blanks per level: its name, its caption ("-" for a
// separator) and " checked" when it carries the check mark.
void ListMenu(const QList<QAction*>& actions, int level, std::string& tree)
{
    // Depth first: the items of a submenu follow its own line before the next item of the same
    // level. A checked item at level 2 comes out as four blanks, its name, the quoted caption and
    // " checked".
    for (QAction* action : actions) {
        const QString caption = action->isSeparator() ? "-" : action->text();
        const std::string line = std::string(size_t(2 * level), ' ') + action->objectName().toStdString() + " \"" +
                                 caption.toStdString() + "\"" + (action->isChecked() ? " checked" : "");
        tree += line + "\n";
        EXPECT_TRUE(action->isEnabled()) << line;
        EXPECT_TRUE(action->isVisible()) << line;
        EXPECT_TRUE(action->shortcut().isEmpty()) << line << ": no shortcut key";
        // In a Qt caption an ampersand marks the access key.
        EXPECT_FALSE(caption.contains('&')) << line << ": no access key";
        // A plain command has no menu, which ends the recursion.
        if (QMenu* menu = action->menu())
            ListMenu(menu->actions(), level + 1, tree);
    }
}

TEST(MainWindowLayout, MenuTreeInOrderWithItsSeparatorsAndStartingCheckMarks)
{
    // The raw string starts right after its bracket and ends with a line break, just as ListMenu
    // ends each line. Its blanks count as indentation, so reformatting the text would break the
    // test.
    const std::string expected = R"(mnuGame "Game"
  mnuEnterPayOut "Enter PayOut Amount"
  mnuEnterWinner "Enter Winner Name"
  mnuDash1 "-"
  mnuReset "Reset Game"
  mnuSavedGames "Show Saved Games"
  mnuSavedGamesClear "Clear Saved Games"
  mnuLine1 "-"
  mnuExit "Exit"
mnuOptions "Options"
  mnuSoundEffects "Sound Effects"
    mnuSoundEffectsOn "On" checked
    mnuSoundEffectsOff "Off"
  mnuDash2 "-"
  mnuAutoPlay "AutoPlay"
    mnuAutoPlayOn "On" checked
    mnuAutoPlayOff "Off"
  mnuDash3 "-"
  mnuCaller "Caller"
    mnuCallerOn "On"
    mnuCallerOff "Off" checked
  mnuDash6 "-"
  mnuZoom "Zoom Last Number"
  mnuDash7 "-"
  mnuHideButtons "Hide Controls" checked
mnuPatterns "Patterns"
  mnuPatternDisplay "Display All Patterns"
  mnuPatternDesign "Design Pattern"
  mnuPattern "Pattern Display"
    mnuPatternOn "On" checked
    mnuPatternOff "Off"
mnuPrintCards "Print Cards"
mnuHelp "Help"
  mnuHelpScreen "Help Screen"
  mnuAbout "About Quorvane"
)";
    TestProgram t;
    frmMain& w = t.program().MainWindow();
    std::string tree;
    ListMenu(w.menuBar()->actions(), 0, tree);
    EXPECT_EQ(tree, expected);
    // An empty menu would print the same single line as a command, so the tree alone cannot tell
    // them apart.
    EXPECT_EQ(w.mnuPrintCards->menu(), nullptr) << "Print Cards is a command, not a menu";
}

}  // namespace
}  // namespace qv
