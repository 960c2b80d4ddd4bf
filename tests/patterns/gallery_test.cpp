/*
 * Tests the gallery of 24 stock patterns, which either shows its grid of small pictures or one
 * pattern enlarged, and hands a pattern to the main window only by OK while one is enlarged.
 * Picture k takes its name from row k + 1 of the game list, so the length of the list given to
 * start() matters. The fixture's open() clicks the main window's pattern and runs a test's steps
 * inside the gallery; the hand-over is checked after it has closed. Other tests use the menu or
 * build frmPatterns directly.
 */
#include "patterns/frm_patterns.h"

#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/program.h"
#include "patterns/patterns_support.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using test::Modals;
using Sounds = std::vector<QString>;

frmPatterns* Gallery(QWidget* window)
{
    // Gives null after a non-fatal failure, which callers must test for. The failure message reads
    // the window's name, so `window` may not be null.
    auto* gallery = qobject_cast<frmPatterns*>(window);
    EXPECT_NE(gallery, nullptr) << "expected the gallery, got " << window->objectName().toStdString();
    return gallery;
}

class GalleryTest : public test::PatternsFixture {
protected:
    // Opens the gallery by a click on the main window's pattern and runs `inside` on it; the
    // gallery must be closed when `inside` returns.
    void open(const std::function<void(frmPatterns&)>& inside)
    {
        // The action is queued before the click, because the gallery is worked while the click is
        // still being handled. `inside` is captured by reference, which holds since the action
        // runs before open() returns.
        Modals modals({[&](QWidget* window) {
            frmPatterns* gallery = Gallery(window);
            if (!gallery)
                return;
            inside(*gallery);
            // A test that forgets to close the gallery is reported and the gallery closed here, so
            // the run goes on instead of hanging in the open dialog.
            if (gallery->isVisible()) {
                ADD_FAILURE() << "the gallery is still open";
                gallery->done(QDialog::Rejected);
            }
        }});
        // Needs the pattern to be visible and the controls enabled. Tests in which it is hidden,
        // or a click should be refused, do without this helper.
        QTest::mouseClick(m().imgPattern, Qt::LeftButton);
        EXPECT_EQ(modals.handled(), 1) << "the gallery opened";
        EXPECT_EQ(modals.unexpected(), 0);
    }
};

enum class Act { Picture, Zoom, Name, Window, OK, Close };

// One input together with the state it must lead to. {Act::Picture, 3, 3, Ribbit} clicks picture 3
// and expects pattern 3 enlarged with one ribbit; {Act::OK, 0, 0, {}} expects the grid to stay, in
// silence.
struct Step {
    Act act;
    int k = 0;       // the picture clicked, for Act::Picture
    int shown = 0;   // after the step: the pattern enlarged, 0 for the grid, -1 for closed
    Sounds sounds;   // played by the step
};

// A walk from a freshly opened gallery to its closing. The last step needs `shown` at -1, or
// open() reports a gallery left open.
struct Road {
    const char* what;
    std::vector<Step> steps;
    int chosen = 0;  // the pattern the main window shows afterwards, 0 for unchanged
};

void Do(frmPatterns& g, const Step& s)
{
    switch (s.act) {
    case Act::Picture:
        // Pictures are numbered from 1 and the array from 0, so picture 3 is Image1[2]. The click
        // goes straight to that widget, even where the enlarged picture lies over it.
        QTest::mouseClick(g.Image1[static_cast<size_t>(s.k - 1)], Qt::LeftButton);
        break;
    case Act::Zoom:
        QTest::mouseClick(g.imgZoom, Qt::LeftButton);
        break;
    case Act::Name:
        QTest::mouseClick(g.lblName, Qt::LeftButton);
        break;
    case Act::Window:
        // Between the two buttons, below the grid: no control there.
        QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(260, 430));
        break;
    case Act::OK:
        QTest::mouseClick(g.cmdOK, Qt::LeftButton);
        break;
    case Act::Close:
        QTest::mouseClick(g.cmdClose, Qt::LeftButton);
        break;
    }
}

const Sounds Ribbit = {"ribbit.wav/A"};

TEST_F(GalleryTest, WalksItsStatesAndHandsOverOnlyAnEnlargedPattern)
{
    // While a pattern is enlarged, a click on any other picture only returns to the grid: in the
    // second road picture 7 has to be clicked twice, once to shrink pattern 3 and once to enlarge
    // 7. OK works only from the enlarged state, and is silent both when it is ignored and when it
    // hands over.
    const std::vector<Road> roads = {
        {"OK in the grid does nothing, Close leaves",
         {{Act::OK, 0, 0, {}}, {Act::Close, 0, -1, Ribbit}}},
        {"a second picture shrinks, it does not switch",
         {{Act::Picture, 3, 3, Ribbit}, {Act::Picture, 7, 0, Ribbit}, {Act::Picture, 7, 7, Ribbit},
          {Act::Close, 0, -1, Ribbit}}},
        {"the enlarged picture, the name and the window each shrink",
         {{Act::Picture, 5, 5, Ribbit}, {Act::Zoom, 0, 0, Ribbit}, {Act::Picture, 6, 6, Ribbit},
          {Act::Name, 0, 0, Ribbit}, {Act::Picture, 24, 24, Ribbit}, {Act::Window, 0, 0, Ribbit},
          {Act::Window, 0, 0, {}}, {Act::Close, 0, -1, Ribbit}}},
        {"OK after enlarging hands the pattern over silently",
         {{Act::OK, 0, 0, {}}, {Act::Picture, 10, 10, Ribbit}, {Act::OK, 0, -1, {}}}, 10},
        {"shrunk again, OK stays; then the first pattern",
         {{Act::Picture, 2, 2, Ribbit}, {Act::Zoom, 0, 0, Ribbit}, {Act::OK, 0, 0, {}},
          {Act::Picture, 1, 1, Ribbit}, {Act::OK, 0, -1, {}}}, 1},
        {"Close while enlarged changes nothing",
         {{Act::Picture, 12, 12, Ribbit}, {Act::Close, 0, -1, Ribbit}}},
    };

    // Thirty rows give all 24 pictures a name, as the last one needs row 25.
    start(30);
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        // Read anew for each road, since they share one program: after the road that chooses
        // pattern 10, the next ones start from that pattern and its name.
        const QImage before = m().imgPattern->picture();
        const QString nameBefore = m().lblPattern->text();
        open([&](frmPatterns& g) {
            EXPECT_FALSE(g.Zoomed) << "every opening starts with the grid";
            EXPECT_TRUE(g.imgZoom->isHidden());
            EXPECT_TRUE(g.lblName->isHidden());
            EXPECT_EQ(g.focusWidget(), g.cmdClose);
            EXPECT_EQ(t.sounds().summary(), Ribbit) << "the opening's sound, before the gallery shows";
            for (const Step& s : road.steps) {
                t.sounds().clear();
                Do(g, s);
                EXPECT_EQ(t.sounds().summary(), s.sounds) << "step to " << s.shown;
                if (s.shown < 0) {
                    EXPECT_FALSE(g.isVisible());
                    // Leaves the walk once the gallery has closed; the checks below are for an
                    // open one.
                    return;
                }
                EXPECT_TRUE(g.isVisible());
                EXPECT_EQ(g.Zoomed, s.shown > 0);
                EXPECT_EQ(g.imgZoom->isVisible(), s.shown > 0);
                EXPECT_EQ(g.lblName->isVisible(), s.shown > 0);
                if (s.shown > 0) {
                    EXPECT_EQ(g.imgZoom->picture(), StockPatternPicture(s.shown));
                    // Pattern 10 is named by row 11, so it reads "Game 11".
                    EXPECT_EQ(g.lblName->text(), QString("Game %1").arg(s.shown + 1));
                }
            }
        });
        if (road.chosen > 0) {
            EXPECT_EQ(m().imgPattern->picture(), StockPatternPicture(road.chosen)) << "pixels of the stock pattern";
            EXPECT_EQ(m().lblPattern->text(), QString("Game %1").arg(road.chosen + 1));
        } else {
            EXPECT_EQ(m().imgPattern->picture(), before);
            EXPECT_EQ(m().lblPattern->text(), nameBefore);
        }
        // The closing may have left a sound, and the next road expects its opening's ribbit to
        // stand alone.
        t.sounds().clear();
    }
}

TEST_F(GalleryTest, TheChosenPatternDiffersFromTheDesignPattern)
{
    // Guards the hand-over checks above: they would pass unseen if the pictures were alike.
    start(30);
    EXPECT_EQ(m().imgPattern->picture(), StockPatternPicture(4));
    for (int k : {1, 10})
        EXPECT_NE(StockPatternPicture(k), StockPatternPicture(4));
}

// The marked squares of the 24 stock patterns, row by row from the top, B to O: x marked.
const char* const StockPatternMarks[24][5] = {
    {".xxx.", "xxxxx", "xxxxx", "xxxxx", ".xxx."},  // 1
    {"x...x", ".....", ".....", ".....", "x...x"},  // 2
    {".....", ".x.x.", ".....", ".x.x.", "....."},  // 3
    {"....x", "...x.", "..x..", ".x...", "x...."},  // 4
    {"x...x", "...x.", "..x..", ".x...", "x...x"},  // 5
    {".....", "xxxxx", ".....", ".....", "....."},  // 6
    {".....", ".....", ".....", "xx...", "xx..."},  // 7
    {"xx...", "xx...", ".....", "xx...", "xx..."},  // 8
    {".....", ".....", ".....", "xxx..", "xxx.."},  // 9
    {"xxxxx", "..x..", "..x..", "..x..", "..x.."},  // 10
    {"..x..", "..x..", "..x..", "..x..", "xxxxx"},  // 11
    {"x....", "x....", "x....", "x....", "xxxxx"},  // 12
    {"....x", "....x", "....x", "....x", "xxxxx"},  // 13
    {"x.x.x", "..x..", "..x..", "..x..", "x.x.x"},  // 14
    {"..x..", ".....", "x...x", ".....", "..x.."},  // 15
    {".....", "..x..", ".x.x.", "..x..", "....."},  // 16
    {"x...x", ".x.x.", "..x..", ".x.x.", "x...x"},  // 17
    {"....x", "...x.", "..x..", "xx...", "xx..."},  // 18
    {"..x..", "..x..", "xxxxx", "..x..", "..x.."},  // 19
    {"xx..x", "xx...", ".....", ".....", "x...x"},  // 20
    {".....", ".xxx.", ".xxx.", ".xxx.", "....."},  // 21
    {"xxxxx", "x...x", "x...x", "x...x", "xxxxx"},  // 22
    {".....", ".....", "xx...", "xxx..", "xxx.."},  // 23
    {"xxxxx", "xxxxx", "xxxxx", "xxxxx", "xxxxx"},  // 24
};

// Each small picture of the gallery, sampled square by square: a marked square is red over
// the middle of its cell, an unmarked one has no red there (white, or the F of the centre).
TEST_F(GalleryTest, EveryStockPictureMarksItsOwnSquares)
{
    // The gallery is built but never shown, since the small pictures can be read from its controls
    // without that.
    start();
    frmPatterns gallery(p(), &m());
    for (int k = 1; k <= 24; ++k) {
        const QImage picture = gallery.Image1[static_cast<size_t>(k - 1)]->picture();
        ASSERT_EQ(picture.size(), QSize(62, 74)) << "pattern " << k;
        QStringList shown;
        for (int row = 0; row < 5; ++row) {
            QString line;
            for (int column = 0; column < 5; ++column) {
                // The squares are 10 pixels with a 1-pixel rule, from (4, 17); the middle 6 x 6.
                int red = 0;
                // Skips a border of 2 pixels in each 10-pixel square, where edges could blur the
                // count. The first square is read at x 6 to 11 and y 19 to 24, the last at x 50 to
                // 55 and y 63 to 68, all inside the 62 x 74 picture.
                for (int y = 19 + 11 * row; y < 25 + 11 * row; ++y)
                    for (int x = 6 + 11 * column; x < 12 + 11 * column; ++x) {
                        const QColor c = picture.pixelColor(x, y);
                        // The condition adds 1 for a red pixel and 0 for others, so a fully marked
                        // square counts 36.
                        red += c.red() > 200 && c.green() < 64 && c.blue() < 64;
                    }
                // Anything between 0 and 36 becomes '?', which the table never contains, so a
                // half-covered or shifted square fails instead of being rounded to one side.
                line += red == 36 ? 'x' : red == 0 ? '.' : '?';
            }
            shown << line;
        }
        QStringList expected;
        for (const char* row : StockPatternMarks[k - 1])
            expected << row;
        EXPECT_EQ(shown, expected) << "pattern " << k;
    }
}

// A double click on the middle of `widget` as the X server delivers it: press, release, double
// click, release, each to the visible control under the pointer at that moment.
void DoubleClick(QWidget* widget)
{
    QWidget* window = widget->window();
    // Fixed once in window coordinates: the pointer stays put while the controls beneath it come
    // and go.
    const QPoint at = widget->mapTo(window, widget->rect().center());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // Looked up again for every event. Once the first click has enlarged a picture, the rest
        // of the double click may land on the enlargement, and once that has shrunk, on the
        // picture under it. childAt() passes over hidden controls.
        QWidget* target = window->childAt(at);
        if (!target)
            target = window;
        const QPointF local(target->mapFrom(window, at));
        // Qt reports the buttons held after the event, so a release carries none while the press
        // and the double click carry the left one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, QPointF(window->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// A double click is one click and a double click, never two clicks: it neither shrinks what
// it enlarged nor reaches the picture that the enlargement uncovers.
TEST_F(GalleryTest, ADoubleClickCountsAsOneClick)
{
    start();
    open([&](frmPatterns& g) {
        t.sounds().clear();
        DoubleClick(g.Image1[0]);
        EXPECT_FALSE(g.imgZoom->isHidden()) << "pattern 1 stays enlarged";
        EXPECT_EQ(g.lblName->text(), "Game 2");
        EXPECT_EQ(t.sounds().summary(), Sounds({"ribbit.wav/A"}));

        // The reverse direction: the first press and release shrink the enlargement, and the
        // double click that follows falls on whatever is uncovered. A second ribbit would mean
        // that it had enlarged a picture there.
        t.sounds().clear();
        DoubleClick(g.imgZoom);
        EXPECT_TRUE(g.imgZoom->isHidden()) << "the enlargement shrinks";
        EXPECT_EQ(t.sounds().summary(), Sounds({"ribbit.wav/A"}));
        g.cmdClose->click();
    });
}

// Hiding the display must not stop the hand-over: picture and name are stored while the control
// stays hidden. The gallery is opened from the menu, since there is no visible pattern to click.
TEST_F(GalleryTest, HandsOverWhileThePatternDisplayIsOff)
{
    start(30);
    m().mnuPatternOff_Click();
    ASSERT_TRUE(m().imgPattern->isHidden());
    t.sounds().clear();
    Modals modals({[](QWidget* window) {
        if (frmPatterns* g = Gallery(window)) {
            // The handler takes the picture's number counted from 1, so this is pattern 17, named
            // by row 18.
            g->Image1_Click(17);
            g->cmdOK_Click();
        }
    }});
    m().mnuPatternDisplay->trigger();
    EXPECT_EQ(modals.handled(), 1);
    EXPECT_EQ(m().imgPattern->picture(), StockPatternPicture(17));
    EXPECT_EQ(m().lblPattern->text(), "Game 18");
    EXPECT_TRUE(m().imgPattern->isHidden());
}

// Row 1 has no picture, so lastWithTip is rows - 1, but at least 0 and at most 24.
struct TipCase {
    int rows;
    int lastWithTip;  // pictures 1..lastWithTip carry the name of row k + 1
};

class GalleryTips : public test::PatternsFixture, public ::testing::WithParamInterface<TipCase> {};

TEST_P(GalleryTips, NamePicturesFromRowsTwoToTwentyFive)
{
    const TipCase c = GetParam();
    start(c.rows);
    frmPatterns gallery(p(), &m());
    for (int k = 1; k <= 24; ++k) {
        // Pictures past the end of the list need an empty tip rather than a made-up name. With 10
        // rows, picture 9 reads "Game 10" and picture 10 has none.
        const QString expected = k <= c.lastWithTip ? QString("Game %1").arg(k + 1) : QString();
        EXPECT_EQ(gallery.Image1[static_cast<size_t>(k - 1)]->toolTip(), expected) << "picture " << k;
        EXPECT_EQ(gallery.Image1[static_cast<size_t>(k - 1)]->objectName(), QString("Image1_%1").arg(k));
    }
}

// The values sit on the edges: 25 rows just fill the gallery, 40 leave rows over, and both an
// empty list and a single row name no picture.
INSTANTIATE_TEST_SUITE_P(GameLists, GalleryTips,
                         ::testing::Values(TipCase{10, 9}, TipCase{25, 24}, TipCase{40, 24}, TipCase{0, 0},
                                           TipCase{1, 0}));

TEST_F(GalleryTest, APictureWithoutARowHandsOverAnEmptyName)
{
    // Picture 12 would need row 13 of a list of 10. The pattern can still be enlarged and chosen,
    // and its empty name replaces the old one in the main window.
    start(10);
    open([](frmPatterns& g) {
        g.Image1_Click(12);
        EXPECT_TRUE(g.lblName->isVisible());
        EXPECT_EQ(g.lblName->text(), "");
        g.cmdOK_Click();
    });
    EXPECT_EQ(m().lblPattern->text(), "");
    EXPECT_EQ(m().imgPattern->picture(), StockPatternPicture(12));
}

struct SoundCase {
    const char* what;
    bool effects;
    Sounds sounds;
};

TEST_F(GalleryTest, PlaysOnlyWithSoundEffectsOn)
{
    // The four ribbits are opening, enlarging, shrinking and closing. The OK between the last two
    // adds nothing, because the grid is showing by then.
    const std::vector<SoundCase> cases = {
        {"effects on", true, {"ribbit.wav/A", "ribbit.wav/A", "ribbit.wav/A", "ribbit.wav/A"}},
        {"effects off", false, {}},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestProgram fresh;
        // Both files have to be in place before start(), so that the program comes up with this
        // list and this setting.
        fresh.writeFile("games.ini", test::GameListOf(30));
        fresh.writeSettings(c.effects ? "BeepSwitch=True\r\n" : "BeepSwitch=False\r\n");
        ASSERT_TRUE(fresh.start());
        fresh.sounds().clear();
        Modals modals({[](QWidget* window) {
            if (frmPatterns* g = Gallery(window)) {
                QTest::mouseClick(g->Image1[7], Qt::LeftButton);  // open, enlarge
                QTest::mouseClick(g->imgZoom, Qt::LeftButton);   // shrink
                QTest::mouseClick(g->cmdOK, Qt::LeftButton);     // nothing enlarged: silent
                QTest::mouseClick(g->cmdClose, Qt::LeftButton);
            }
        }});
        fresh.program().MainWindow().mnuPatternDisplay->trigger();
        EXPECT_EQ(modals.handled(), 1);
        EXPECT_EQ(fresh.sounds().summary(), c.sounds);
    }
}

TEST_F(GalleryTest, APatternClickIsRefusedWhileStartIsDisabled)
{
    start(30);
    m().setRunLock(false);  // as during a draw or an auto-play run
    // With no actions queued, any box that opens counts as unexpected. Processing the pending
    // events first gives a delayed opening its chance to show up.
    Modals modals({});
    QTest::mouseClick(m().imgPattern, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(modals.handled(), 0);
    EXPECT_EQ(modals.unexpected(), 0) << "no gallery opened";
    EXPECT_TRUE(t.sounds().summary().empty());
    EXPECT_FALSE(m().mnuPatterns->menuAction()->isEnabled());
}

TEST_F(GalleryTest, KeysDoNotCloseItButEnterPressesTheFocusedButton)
{
    start(30);
    open([this](frmPatterns& g) {
        QTest::keyClick(&g, Qt::Key_Escape);
        EXPECT_TRUE(g.isVisible()) << "Esc closes nothing";
        g.Image1_Click(9);
        // Cleared after the enlarging click, so the empty summary at the end speaks for OK alone.
        t.sounds().clear();
        g.cmdOK->setFocus();
        QTest::keyClick(g.cmdOK, Qt::Key_Return);
        EXPECT_FALSE(g.isVisible());
    });
    EXPECT_EQ(m().imgPattern->picture(), StockPatternPicture(9));
    EXPECT_TRUE(t.sounds().summary().empty());
}

// A pattern is enlarged when the window is closed, so this shows that closing hands nothing over:
// pattern 4 and its name, set at the start, remain.
TEST_F(GalleryTest, AWindowSystemCloseCountsAsClose)
{
    start(30);
    open([](frmPatterns& g) {
        g.Image1_Click(20);
        g.close();
    });
    EXPECT_EQ(m().imgPattern->picture(), StockPatternPicture(4));
    EXPECT_EQ(m().lblPattern->text(), "One Line");
}

// The text a tool tip shows, read as its label reads it.
QString ShownToolTip()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* label = qobject_cast<QLabel*>(w);
        // Qt keeps the tool tip's class private, so it is recognised by its class name and not by
        // a cast.
        if (!label || !w->inherits("QTipLabel") || !w->isVisible())
            continue;
        // Follows QLabel's own rule: text set to AutoText is drawn as rich text only if it looks
        // like markup. The conversion to plain text then gives what a reader sees, without tags
        // and with entities resolved.
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
    }
    // Text that no name in these tests equals, so a tip that failed to appear is told apart from
    // an empty one.
    return "(no tool tip shown)";
}

TEST_F(GalleryTest, AToolTipShowsTheNameAsTyped)
{
    // Shown as markup, this name would read "Big & Co". It is put in row 2 because that row names
    // picture 1.
    const QString name = "<b>Big</b> & <i>Co</i>";
    t.writeFile("games.ini", "[Games]\r\nG1=Game 1\r\nG2=" + name.toUtf8() + "\r\n");
    t.writeSettings("BeepSwitch=True\r\n");
    ASSERT_TRUE(t.start());
    open([&](frmPatterns& g) {
        ImageBox* picture = g.Image1[0];
        ASSERT_EQ(picture->toolTip(), name);
        // Sending the help event directly asks for the tip at once, without waiting for a pointer
        // to rest on the picture.
        QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), picture->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(picture, &help);
        EXPECT_EQ(ShownToolTip(), name);
        QToolTip::hideText();
        g.cmdClose_Click();
    });
}

}  // namespace
}  // namespace qv
