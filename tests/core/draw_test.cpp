/*
 * Follows a called number from the draw to what is seen and heard: the mark on the board, the ball
 * in the pan, the zoom box, the sounds and the controls handed back. The Draw fixture replaces the
 * window's pickNumber hook to force chosen numbers, while the DrawPick tests leave the real picker
 * in place and watch it through Called and CallCount. Drawing is checked by comparing surface
 * pixels before and after CallNextNumber, and sounds through the recording player, which is
 * cleared just before the step under test.
 */
#include "core/board.h"
#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/game.h"
#include "core/program.h"
#include "core/widgets.h"
#include "platform/blit.h"
#include "support/test_program.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>

namespace qv {
namespace {

using test::TestProgram;

TEST(LetterTable, BoundariesOfEveryColumn)
{
    const struct {
        int number;
        const char* text;
        int index;
    } cases[] = {{1, "B", 1}, {15, "B", 1}, {16, " I", 2}, {30, " I", 2}, {31, "N", 3},
                 {45, "N", 3}, {46, "G", 4}, {60, "G", 4}, {61, "O", 5}, {75, "O", 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(LetterTextOf(c.number), QString(c.text)) << c.number;
        EXPECT_EQ(LetterIndexOf(c.number), c.index) << c.number;
    }
}

TEST(BoardPositions, UnevenStepsAsLaidOut)
{
    TestProgram t;
    InitBoardPositions(t.program());
    const auto& pos = t.program().BoardPos;
    // A row holds fifteen numbers, so 38 is the eighth of the third row and shares x 399 with 8.
    // From 1 to 8 the x grows by 347 over seven steps, about 49.57 each, so no single whole step
    // can produce these positions.
    EXPECT_EQ(pos[1], QPoint(52, 5));
    EXPECT_EQ(pos[8], QPoint(399, 5));
    EXPECT_EQ(pos[9], QPoint(448, 5));
    EXPECT_EQ(pos[10], QPoint(497, 5));
    EXPECT_EQ(pos[38], QPoint(399, 106));
    EXPECT_EQ(pos[75], QPoint(745, 206));
}

// The shipped board, as the artwork store holds it: the ball of every number fills the mark's
// 45 x 45 square at its board position, one pixel in from each edge, and carries blue digits.
// A ball is its white shading and its blue number; the black between the balls and the grey
// lines between the rows are not.
TEST(BoardPicture, EveryBallLiesUnderTheSquareItsMarkCovers)
{
    TestProgram t;
    InitBoardPositions(t.program());
    const QImage board = t.program().Pictures().picBoard;
    ASSERT_EQ(board.size(), QSize(790, 253));
    for (int n = 1; n <= 75; ++n) {
        const QPoint pos = t.program().BoardPos[static_cast<size_t>(n)];
        // The mark sits two pixels left of and one below the board position: number 1 at (52, 5)
        // gives the corner (50, 6).
        const QRect square(pos.x() - 2, pos.y() + 1, 45, 45);
        QRect ball;
        int blue = 0;
        // The scan reaches four pixels past the square on each side, so a ball that is too large
        // or shifted widens the rectangle and fails the comparison.
        for (int y = square.top() - 4; y <= square.bottom() + 4; ++y)
            for (int x = square.left() - 4; x <= square.right() + 4; ++x) {
                // The margin can leave the picture: for 75 the square ends at row 251 and the scan
                // at 255, while the last row is 252.
                if (!board.rect().contains(x, y))
                    continue;
                const QColor c = board.pixelColor(x, y);
                // Digits need a test of their own because pure blue has a low grey value and would
                // fail the brightness limit below.
                const bool digit = c.blue() > 150 && c.red() < 80 && c.green() < 80;
                blue += digit;
                if (digit || qGray(c.rgb()) > 150)
                    ball |= QRect(x, y, 1, 1);
            }
        // For number 1 the square covers x 50 to 94 and y 6 to 50, so the ball must span exactly x
        // 51 to 93 and y 7 to 49.
        EXPECT_EQ(ball, square.adjusted(1, 1, -1, -1)) << "the ball of " << n;
        EXPECT_GT(blue, 60) << "the digits of " << n;
    }
}

// A started program whose next draw calls the numbers a test chooses.
class Draw : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.start());
        // Queued numbers are handed out first and without a look at Called, so a test must not
        // queue one that is already called. With an empty queue the lowest uncalled number is
        // taken, and 0 means that none is left.
        main().pickNumber = [this](Program& p) {
            if (!next.empty()) {
                const int n = next.front();
                next.erase(next.begin());
                return n;
            }
            for (int n = 1; n <= 75; ++n)
                if (p.Called[static_cast<size_t>(n)] == 0)
                    return n;
            return 0;
        };
        t.sounds().clear();
    }
    frmMain& main() { return t.program().MainWindow(); }
    // Queues one number and draws at once, so the hook takes exactly this number as long as the
    // queue was empty before.
    void draw(int n)
    {
        next.push_back(n);
        main().CallNextNumber();
    }

    TestProgram t;
    std::vector<int> next;
};

TEST_F(Draw, MarkCrossesOutTheBallAndNothingElse)
{
    const QImage blank = t.program().Pictures().picBoard;
    // The corners are the board positions moved by (-2, +1), as for the balls: 38 at (399, 106) is
    // marked from (397, 107).
    for (const auto& [n, corner] : {std::pair{1, QPoint(50, 6)}, {38, QPoint(397, 107)}, {75, QPoint(743, 207)}}) {
        // Taken afresh for each number, so the marks of earlier draws are in both images and do
        // not count as changes.
        const QImage before = main().picBoard->surface().copy();
        draw(n);
        const QImage& after = main().picBoard->surface();
        const QRect mark(corner, QSize(45, 45));
        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) == before.pixel(x, y))
                    continue;
                ASSERT_TRUE(mark.contains(x, y)) << "number " << n << " changed pixel " << x << "," << y;
                ++changed;
            }
        EXPECT_GT(changed, 200) << "number " << n;
        // The centre of the mark is the crossing of the X, drawn in red.
        const QColor centre = after.pixelColor(corner + QPoint(22, 22));
        // The mark's pixels run from 0 to 44 each way, which makes offset 22 the middle.
        EXPECT_GT(centre.red(), 150) << n;
        EXPECT_LT(centre.green(), 100) << n;
        EXPECT_LT(centre.blue(), 100) << n;
    }
    ResetGame(t.program());
    // The surface is cut to the size of the artwork before the comparison, as images of different
    // sizes are never equal.
    EXPECT_EQ(main().picBoard->surface().copy(0, 0, blank.width(), blank.height()), blank);
}

TEST_F(Draw, PanShowsTheBallWithLetterAndNumber)
{
    draw(38);
    const QImage& pan = main().picPan->surface();
    EXPECT_EQ(pan.pixelColor(0, 0), QColor(0, 0, 0x80)) << "outside the ball stays dark blue";
    EXPECT_TRUE(main().imgBingo->hasPicture());
    // 38 lies in 31 to 45, the N range, whose letter index is 3.
    EXPECT_EQ(main().imgBingo->picture(), t.program().Pictures().picBingo[3]);
    int blue = 0;
    // Only a 35 x 35 patch inside the ball is searched, so blue outside it, such as the back
    // colour, cannot raise the count.
    for (int y = 35; y < 70; ++y)
        for (int x = 45; x < 80; ++x) {
            const QColor c = pan.pixelColor(x, y);
            blue += c.blue() > 150 && c.red() < 100;
        }
    EXPECT_GT(blue, 20) << "the number's blue digits are on the ball";

    main().ClearPan();
    EXPECT_FALSE(main().imgBingo->hasPicture());
    // This point lies inside the patch counted above; after clearing it must be plain white, with
    // neither shading nor digits left.
    EXPECT_EQ(main().picPan->surface().pixelColor(48, 50), QColor(Qt::white));
}

TEST_F(Draw, ZoomBoxFollowsEveryDrawWhileHidden)
{
    // The box is never shown in this test, so the pictures must be set by the draw itself and not
    // by opening the box.
    ASSERT_TRUE(main().picZoom->isHidden());
    EXPECT_FALSE(main().imgLetter->hasPicture());
    draw(61);
    EXPECT_TRUE(main().imgLetter->hasPicture());
    EXPECT_TRUE(main().imgNumber->hasPicture());
    EXPECT_EQ(main().imgLetter->picture().size(), QSize(77, 109));
    EXPECT_EQ(main().imgNumber->picture().size(), QSize(141, 109));
    // The letter is printed in dark red, the number in blue, large enough to fill their boxes.
    auto count = [](const QImage& image, auto match) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += match(image.pixelColor(x, y));
        return n;
    };
    // The letter picture has 77 x 109 = 8393 pixels, so 1000 asks for about an eighth of it; for
    // the number's 15369 it is about a fifteenth. Small print would stay below that.
    EXPECT_GT(count(main().imgLetter->picture(), [](QColor c) { return c.red() > 150 && c.green() < 60 && c.blue() < 60; }),
              1000);
    EXPECT_GT(count(main().imgNumber->picture(), [](QColor c) { return c.blue() > 150 && c.red() < 60 && c.green() < 60; }),
              1000);
    ResetGame(t.program());
    EXPECT_FALSE(main().imgLetter->hasPicture());
    EXPECT_FALSE(main().imgNumber->hasPicture());
}

TEST_F(Draw, SoundsFollowTheTwoSwitches)
{
    const struct {
        bool effects;
        bool caller;
        std::vector<QString> sounds;
    } cases[] = {
        {true, true, {"hit.wav/S", "12.wav/S"}},
        {false, true, {"12.wav/S"}},
        {true, false, {"hit.wav/S"}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        // The reset frees number 12, which every round calls again. The recorder is cleared after
        // the switches are set, so only the draw's own sounds are compared.
        ResetGame(t.program());
        t.program().SoundEffects = c.effects;
        main().mnuCallerOn->setChecked(c.caller);
        t.sounds().clear();
        draw(12);
        EXPECT_EQ(t.sounds().summary(), c.sounds) << "effects " << c.effects << " caller " << c.caller;
    }
}

TEST(DrawVoices, MissingVoiceIsAnnouncedByTheHitSound)
{
    TestProgram t(false);
    t.writeFile("caller/7.wav", "RIFF");
    ASSERT_TRUE(t.start());
    frmMain& main = t.program().MainWindow();
    t.program().SoundEffects = true;
    main.mnuCallerOn->setChecked(true);
    // Only 7 has a voice file. For 8 the hit sound is expected twice: first as the effect, then in
    // place of the voice.
    for (int n : {7, 8}) {
        main.pickNumber = [n](Program&) { return n; };
        t.sounds().clear();
        main.CallNextNumber();
        const std::vector<QString> expected =
            n == 7 ? std::vector<QString>{"hit.wav/S", "7.wav/S"} : std::vector<QString>{"hit.wav/S", "hit.wav/S"};
        EXPECT_EQ(t.sounds().summary(), expected) << n;
    }
}

TEST(DrawPick, SeventyFiveDrawsCallEveryNumberOnce)
{
    TestProgram t;
    ASSERT_TRUE(t.start());
    frmMain& main = t.program().MainWindow();
    std::vector<int> order;
    for (int i = 0; i < 75; ++i) {
        // The number drawn is found by comparing Called before and after: it is the entry that
        // went from 0 to 1.
        const auto before = t.program().Called;
        main.CallNextNumber();
        for (int n = 1; n <= 75; ++n)
            if (before[static_cast<size_t>(n)] == 0 && t.program().Called[static_cast<size_t>(n)] == 1)
                order.push_back(n);
        ASSERT_EQ(t.program().CallCount, i + 1);
    }
    ASSERT_EQ(order.size(), 75u);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 75u);
    std::vector<int> ascending(75);
    for (int i = 0; i < 75; ++i)
        ascending[static_cast<size_t>(i)] = i + 1;
    // A fair shuffle gives the ascending order once in 75! games, so this cannot fail by chance in
    // practice.
    EXPECT_NE(order, ascending) << "the order is random";
    main.CallNextNumber();
    EXPECT_EQ(t.program().CallCount, 75) << "no draw past 75";
}

// Many whole games through the real draw: how often each number comes out in each fifth of
// a game (draws 1-5, 6-10, ... 71-75). A fair draw fills every cell of this 15 x 75 table
// alike, and Pearson's statistic then follows a chi-square of about 1050 degrees of freedom
// (its mean). The bound is that chi-square's point 6.5 standard normal deviates up
// (Wilson-Hilferty), which a fair draw passes about once in 10^10 runs; a draw that shuns or
// favours some numbers at some stage of a game lands far beyond it.
TEST(DrawPick, EveryNumberIsEquallyLikelyAtEveryStageOfAGame)
{
    constexpr int Games = 200;
    constexpr int Stage = 5;
    constexpr int Stages = 75 / Stage;
    TestProgram t;
    ASSERT_TRUE(t.start());
    Program& p = t.program();
    frmMain& main = p.MainWindow();
    main.hide();  // the draws need not reach the screen
    p.SoundEffects = false;
    main.mnuCallerOn->setChecked(false);

    // Indexed by stage and then by the number itself, so entry 0 of each row stays unused and the
    // sums below start at 1.
    std::array<std::array<int, 76>, Stages> seen{};
    for (int game = 0; game < Games; ++game) {
        // A new game is made by clearing the marks and the count directly; ResetGame would save a
        // file for each of the 200 games.
        p.Called.fill(0);
        p.CallCount = 0;
        for (int draw = 0; draw < 75; ++draw) {
            const auto before = p.Called;
            main.CallNextNumber();
            int drawn = 0;
            for (int n = 1; n <= 75; ++n)
                if (before[static_cast<size_t>(n)] == 0 && p.Called[static_cast<size_t>(n)] == 1)
                    drawn = n;
            ASSERT_NE(drawn, 0) << "game " << game << " draw " << draw;
            // Integer division sorts the draws into stages: draws 0 to 4 go to stage 0, draw 7 to
            // stage 1 and draw 74 to stage 14.
            ++seen[static_cast<size_t>(draw / Stage)][static_cast<size_t>(drawn)];
        }
    }

    // 200 games with 5 draws per stage spread over 75 numbers give 13.33 expected hits per cell.
    const double expected = double(Games) * Stage / 75;
    double chi = 0;
    for (const auto& stage : seen)
        for (int n = 1; n <= 75; ++n)
            chi += (stage[static_cast<size_t>(n)] - expected) * (stage[static_cast<size_t>(n)] - expected) / expected;
    // A number falls into a given stage with probability 5/75, so a cell's count has the variance
    // of a binomial and its term averages 1 - 5/75 rather than 1. Over 1125 cells that makes 1050.
    const double df = Stages * 75 * (1.0 - double(Stage) / 75);
    const double z = 6.5;
    const double h = 2.0 / (9.0 * df);
    // With df 1050, h is about 0.000212 and its root 0.01455; the bracket is then about 1.0943,
    // its cube 1.3106 and the bound about 1376.
    const double bound = df * std::pow(1.0 - h + z * std::sqrt(h), 3);
    EXPECT_LT(chi, bound) << "chi-square over " << Stages << " x 75 cells";
}

TEST(DrawPick, LastUncalledNumberIsCalledAtOnce)
{
    TestProgram t;
    ASSERT_TRUE(t.start());
    Program& p = t.program();
    // Marks and count are set together to the state after 74 draws. With 44 as the one free number
    // the outcome is certain although the pick is random.
    for (int n = 1; n <= 75; ++n)
        p.Called[static_cast<size_t>(n)] = n == 44 ? 0 : 1;
    p.CallCount = 74;
    p.MainWindow().CallNextNumber();
    EXPECT_EQ(p.Called[44], 1);
    EXPECT_EQ(p.CallCount, 75);
}

// Every number marked called while the count says otherwise: there is nothing to pick, so
// nothing is drawn, and the draw still hands back to the operator.
TEST(DrawPick, NothingLeftToPickDrawsNothing)
{
    TestProgram t;
    t.writeSettings("BeepSwitch=True\r\n");
    ASSERT_TRUE(t.start());
    Program& p = t.program();
    frmMain& m = p.MainWindow();
    for (int n = 1; n <= 75; ++n)
        p.Called[static_cast<size_t>(n)] = 1;
    // A count of 3 is well under 75, so the draw is not turned away by the count and has to find
    // out from Called that nothing is left.
    p.CallCount = 3;
    t.sounds().clear();
    // Takes the controls away first, so that the enabled Start button at the end is the work of
    // the draw.
    m.setRunLock(false);
    m.CallNextNumber();
    // Entry 0 belongs to no number; it would be set if a pick of 0 were treated as one.
    EXPECT_EQ(p.Called[0], 0);
    EXPECT_EQ(p.CallCount, 3);
    EXPECT_TRUE(t.sounds().summary().empty());
    EXPECT_TRUE(m.cmdStart->isEnabled());
}

TEST_F(Draw, HandsBackToTheOperatorUnlessAutoPlayRuns)
{
    main().setRunLock(false);
    draw(3);
    EXPECT_TRUE(main().cmdStart->isEnabled());
    for (QMenu* menu : {main().mnuGame, main().mnuOptions, main().mnuPatterns, main().mnuHelp})
        EXPECT_TRUE(menu->menuAction()->isEnabled()) << menu->title().toStdString();
    EXPECT_EQ(main().focusWidget(), main().cmdStart);

    main().setRunLock(false);
    // The interval of 100 seconds keeps the timer from firing during the test; what counts is that
    // it is running when the draw ends.
    main().Timer1->start(100000);
    draw(4);
    EXPECT_FALSE(main().cmdStart->isEnabled());
    EXPECT_FALSE(main().mnuGame->menuAction()->isEnabled());
    EXPECT_TRUE(main().mnuPrintCards->isEnabled());
    main().Timer1->stop();
}

// Counts the paints of the draw's three surfaces.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints[o];
        // False lets the paint go on to the widget, so counting does not change what is drawn.
        return false;
    }
    std::map<QObject*, int> paints;
};

TEST_F(Draw, BoardPanAndZoomArePaintedBeforeTheFirstSound)
{
    main().show();
    // A window that is not exposed gets no paint events, so the counts would stay at zero without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    t.program().SoundEffects = true;
    // The zoom box, when shown, lies over the pan: then it is the one the players see.
    for (bool zoom : {false, true}) {
        if (zoom)
            main().mnuZoom_Click();
        ASSERT_EQ(main().picZoom->isHidden(), !zoom);
        PaintCounter counter;
        QWidget* surfaces[] = {main().picBoard, zoom ? static_cast<QWidget*>(main().picZoom) : main().picPan};
        for (QWidget* s : surfaces)
            s->installEventFilter(&counter);
        std::map<QObject*, int> atFirstSound;
        bool sounded = false;
        // Copies the counts at the first sound only; paints that come later must not help the
        // check.
        t.sounds().onPlay = [&](const RecordingSoundPlayer::Play&) {
            if (!sounded)
                atFirstSound = counter.paints;
            sounded = true;
        };
        draw(zoom ? 20 : 21);
        // The callback refers to locals of this round, so it has to go before they do.
        t.sounds().onPlay = nullptr;
        ASSERT_TRUE(sounded) << "the draw played a sound";
        for (QWidget* s : surfaces)
            EXPECT_GE(atFirstSound[s], 1) << s->objectName().toStdString() << " was painted before the sound";
    }
}

}  // namespace
}  // namespace qv
