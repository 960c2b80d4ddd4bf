/*
 * Runs one set of tests over two banner dialogs, payout and winner, whose differences sit in a
 * Twin value that reaches the right members of frmMain and Program through member pointers.
 * start() puts the settings in place, starts the program and then deletes the settings file;
 * open() queues a step for the modal dialog, launches it and notes the sounds heard up to then.
 * The tests compare the controls with the fields of Program, the rewritten qv.ini, the banner's
 * pixels and the sounds. Tests that loop over cases call restart() before start(), so that no case
 * inherits the state of the one before.
 */
#include "banners/frm_banner_dialog.h"

#include "core/draw_banner.h"
#include "core/frm_main.h"
#include "core/look.h"
#include "core/program.h"
#include "core/widgets.h"
#include "platform/profile.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::TestProgram;
using Dialogs = test::Modals;

// The back colour of the reference drawing, and what an empty line leaves over the whole banner.
const QColor DarkBlue(0x00, 0x00, 0x80);


// What tells the payout dialog from the winner dialog.
struct Twin {
    const char* name;
    // Member pointers, applied as m().*w().menuItem, let one test body work on either dialog
    // without a branch.
    QAction* frmMain::*menuItem;
    PictureBox* frmMain::*banner;
    // Must equal the real banner's size, or the comparison with the reference picture fails
    // whatever was drawn.
    QSize bannerSize;
    QSize client;
    // These four are the fields of Program that the dialog changes; the four keys below are their
    // names in the Controls section of qv.ini.
    QString Program::*text;
    qint16 Program::*font;
    qint16 Program::*color;
    qint16 Program::*lead;
    const char* textKey;
    const char* fontKey;
    const char* colorKey;
    const char* leadKey;
    std::vector<QString> launcherCue;  // heard before the dialog shows
    // In points, used when the settings hold no size.
    int firstRunSize;
    // The preview's back colour is `backOnSpecial` for the text colour `special`, else `back`.
    int special;
    int backOnSpecial;
    int back;
    // Keeps the text readable where it would have the colour of its background. Payout text is on
    // 15, but text of colour 15 is on 8; winner text is on 1, but text of colour 1 is on 15.
    int previewBack(int color) const { return color == special ? backOnSpecial : back; }
    // Put before the text when the lead-in box is checked. Its trailing blanks count, since the
    // drawn line is compared pixel by pixel.
    QString leadIn;
    // What a click in the track of the size bar moves; the arrows move 2 in both dialogs.
    int sizePageStep;
    // Object names in the order that Tab visits them, beginning with the first entry.
    std::vector<const char*> tabOrder;
};

// The values follow the order of Twin's members, so a member added in the middle has to be added
// here and in Winner at the same place. The empty list says that this dialog opens without a
// sound.
const Twin Payout = {
    "frmPayout", &frmMain::mnuEnterPayOut, &frmMain::picPayOut, {361, 41}, {308, 323},
    &Program::LastPayOut, &Program::FontPayOut, &Program::ColorPayOut, &Program::LeadPayOut,
    "lastPayOut", "FontPayOut", "ColorPayOut", "LeadPayOut",
    {}, 20, 15, 8, 15, "Current Game: ", 2,
    {"cmdOK", "cmdCancel", "Text1", "HScroll1", "HScroll2", "Check1"},
};

// Opens with one cue, played when the dialog already exists but is not yet visible.
const Twin Winner = {
    "frmWinner", &frmMain::mnuEnterWinner, &frmMain::picWinner, {361, 33}, {308, 321},
    &Program::LastWinner, &Program::FontWinner, &Program::ColorWinner, &Program::LeadWinner,
    "LastWinner", "FontWinner", "ColorWinner", "LeadWinner",
    {"ribbit.wav hidden"}, 14, 1, 15, 1, "Last Winner:  ", 1,
    {"Text1", "cmdOK", "cmdCancel", "HScroll1", "Check1", "HScroll2"},
};

// GoogleTest finds this by the type of its argument and prints the dialog's name in failures;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Twin& twin, std::ostream* os)
{
    *os << twin.name;
}

// The banner as DrawBanner leaves it, drawn on a scratch picture of the same size.
QImage Reference(const QSize& size, int points, int color, const QString& line)
{
    // DrawBanner is handed just the colour and the line, so size, back colour and font must be set
    // on the picture before the call.
    PictureBox scratch(nullptr);
    scratch.resize(size);
    scratch.setBackColor(DarkBlue);
    scratch.setTextFont(PointFont("Arial", points));
    DrawBanner(scratch, color, line);
    // A copy, because the scratch picture is gone when the function returns.
    return scratch.surface().copy();
}

// An image without pixels passes, as there is nothing to differ.
bool AllOf(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != color)
                return false;
    return true;
}

class BannerDialogs : public ::testing::TestWithParam<Twin> {
protected:
    const Twin& w() const { return GetParam(); }
    // The program is reached through t() at each call, because restart() replaces it; a reference
    // kept across a restart would dangle.
    Program& p() { return t().program(); }
    frmMain& m() { return p().MainWindow(); }
    PictureBox& banner() { return *(m().*w().banner); }
    // Reads the file afresh each time, so a test sees at once what a handler has just written.
    QString key(const char* name) { return ReadProfileString(t().path("qv.ini"), "Controls", name); }

    // Starts the program on these settings, then empties the settings file so that what the
    // dialog writes can be told from what was there.
    void start(const QByteArray& settings)
    {
        // Has to come before the start; an empty array writes no file and gives a first run.
        if (!settings.isEmpty())
            t().writeSettings(settings);
        ASSERT_TRUE(t().start());
        QFile::remove(t().path("qv.ini"));
        // The sounds of the start are dropped here, and the hook below is set afterwards, so
        // `heard` begins with the test's own actions.
        t().sounds().clear();
        // Each sound with the dialog's state as it starts: "hidden", "shown" or "none".
        t().sounds().onPlay = [this](const RecordingSoundPlayer::Play& play) {
            // Looks for the dialog among the main window's children; "none" means it is not
            // created yet or already destroyed.
            auto* dialog = m().findChild<BannerDialog*>(w().name);
            // Gives, for example, "ribbit.wav shown". A synchronous play would read "ribbit.wav
            // sync shown" and so fail the tests that expect the plain form.
            heard.push_back(play.fileName() + (play.mode == PlayMode::Sync ? " sync" : "") +
                            (!dialog ? " none" : dialog->isVisible() ? " shown" : " hidden"));
        };
    }

    // Opens the dialog through `launcher`, runs `inside` on it while it is shown, and notes
    // what was heard until then.
    void open(const std::function<void()>& launcher, const std::function<void(BannerDialog&)>& inside)
    {
        // Set up before the launcher runs, since the launcher returns only when the dialog has
        // closed.
        Dialogs dialogs({[&](QWidget* dialog) {
            auto* d = qobject_cast<BannerDialog*>(dialog);
            ASSERT_NE(d, nullptr) << "expected a banner dialog, got " << dialog->objectName().toStdString();
            EXPECT_EQ(d->objectName(), w().name);
            // Copied before `inside` runs, so it holds the sounds of the opening alone even after
            // the test clears `heard`.
            heardAtShow = heard;
            inside(*d);
            // Closes a dialog that `inside` left open. With effects on this Cancel adds its own
            // cue to `heard`, so a test that checks the list afterwards closes the dialog itself.
            if (d->isVisible())
                d->cmdCancel->click();
        }});
        launcher();
        EXPECT_EQ(dialogs.handled(), 1) << "the dialog opened";
        EXPECT_EQ(dialogs.unexpected(), 0);
        EXPECT_EQ(m().findChild<BannerDialog*>(), nullptr) << "the dialog is destroyed when it closes";
    }
    void openFromMenu(const std::function<void(BannerDialog&)>& inside)
    {
        open([this] { (m().*w().menuItem)->trigger(); }, inside);
    }
    void openFromBanner(const std::function<void(BannerDialog&)>& inside)
    {
        open([this] { QTest::mouseClick(&banner(), Qt::LeftButton); }, inside);
    }

    // A fresh program for the next case of a table.
    void restart()
    {
        // The new program is built before the old one is destroyed. The lists are cleared last, so
        // a sound made during the change is not counted for the next case.
        tp_ = std::make_unique<TestProgram>();
        heard.clear();
        heardAtShow.clear();
    }
    TestProgram& t() { return *tp_; }

    // Built with the fixture, so a test with a single case needs no restart().
    std::unique_ptr<TestProgram> tp_ = std::make_unique<TestProgram>();
    std::vector<QString> heard;
    std::vector<QString> heardAtShow;
};

TEST_P(BannerDialogs, FirstRunOpensOnTheDefaultsAndWritesThemSilently)
{
    start("");
    // The default text colour of both dialogs. It is the payout's special colour, so there the
    // preview's back is 8, while the winner's stays 1.
    const int color = 15;
    const int size = w().firstRunSize;
    openFromMenu([&](BannerDialog& d) {
        EXPECT_EQ(d.size(), w().client);
        EXPECT_EQ(d.HScroll2->value(), color);
        EXPECT_EQ(d.Text1->palette().color(QPalette::Text), PaletteColor(color));
        EXPECT_EQ(d.Text1->palette().color(QPalette::Base), PaletteColor(w().previewBack(color)));
        EXPECT_EQ(d.HScroll1->value(), size);
        EXPECT_EQ(d.Text1->font().pixelSize(), PointsToPixels(size));
        EXPECT_TRUE(d.Text1->font().bold());
        EXPECT_TRUE(d.Check1->isChecked());
        EXPECT_EQ(d.Text1->text(), "");
        EXPECT_EQ(d.focusWidget(), d.Text1);
        EXPECT_EQ(key(w().colorKey), QString::number(color));
        EXPECT_EQ(key(w().fontKey), QString::number(size));
        EXPECT_EQ(key(w().leadKey), "1");
        EXPECT_EQ(key(w().textKey), "") << "the text waits for OK";
        EXPECT_EQ(heardAtShow, w().launcherCue);
    });
}

// Each opening runs every handler once, also when the stored value is the one the control
// already holds when the dialog is loaded.
TEST_P(BannerDialogs, EveryOpeningShowsAppliesAndRewritesTheStoredValues)
{
    // The expected state after opening on these settings.
    struct Case {
        QByteArray settings;
        int color;
        int size;
        bool lead;
        QString text;
    };
    const QByteArray k = QByteArray(w().colorKey) + '=';
    const QByteArray f = QByteArray(w().fontKey) + '=';
    const QByteArray l = QByteArray(w().leadKey) + '=';
    const QByteArray x = QByteArray(w().textKey) + '=';
    // The last two rows leave out the lead-in key, which then counts as on, and the last also
    // leaves out the text, which then is empty. The quotes around Bob keep his outer blanks and
    // are not part of the text; the "&" must come through as typed.
    const std::vector<Case> cases = {
        {k + "0\r\n" + f + "20\r\n" + l + "0\r\n" + x + "$50 & a pie\r\n", 0, 20, false, "$50 & a pie"},
        {k + "7\r\n" + f + "16\r\n" + l + "1\r\n" + x + "Ann\r\n", 7, 16, true, "Ann"},
        {k + "1\r\n" + f + "8\r\n" + x + "\"  Bob  \"\r\n", 1, 8, true, "  Bob  "},
        {k + "15\r\n" + f + "22\r\n", 15, 22, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.toStdString());
        restart();
        start(c.settings);
        banner().setFontPoints(30);  // the opening sets the banner's size, whatever it held
        openFromBanner([&](BannerDialog& d) {
            EXPECT_EQ(d.HScroll2->value(), c.color);
            EXPECT_EQ(d.Text1->palette().color(QPalette::Text), PaletteColor(c.color));
            EXPECT_EQ(d.Text1->palette().color(QPalette::Base), PaletteColor(w().previewBack(c.color)));
            EXPECT_EQ(d.HScroll1->value(), c.size);
            EXPECT_EQ(d.Text1->font().pixelSize(), PointsToPixels(c.size));
            EXPECT_EQ(banner().textFont().pixelSize(), PointsToPixels(c.size));
            EXPECT_EQ(d.Check1->isChecked(), c.lead);
            EXPECT_EQ(d.Text1->text(), c.text);
            EXPECT_EQ(d.focusWidget(), d.Text1);
            EXPECT_EQ(d.Text1->selectedText(), c.text) << "typing replaces the stored text";
            EXPECT_EQ(key(w().colorKey), QString::number(c.color));
            EXPECT_EQ(key(w().fontKey), QString::number(c.size));
            EXPECT_EQ(key(w().leadKey), c.lead ? "1" : "0");
            // The opening writes back colour, size and lead-in but not the text, which is stored
            // on OK. The file was deleted after the start, so a text key in it could come only
            // from the dialog.
            EXPECT_FALSE(t().exists("qv.ini") && t().readFile("qv.ini").contains(w().textKey));
            EXPECT_EQ(heardAtShow, w().launcherCue) << "the handler runs of the opening are silent";
        });
    }
}

TEST_P(BannerDialogs, FollowsItsOwnTabOrder)
{
    start("");
    openFromMenu([&](BannerDialog& d) {
        std::vector<QString> order;
        QWidget* at = d.findChild<QWidget*>(w().tabOrder.front());
        for (size_t i = 0; i < w().tabOrder.size(); ++i) {
            order.push_back(at->objectName());
            // Steps at least once, then passes over widgets that take no focus and those without a
            // name. The chain is circular, so the walk can start at any control.
            do
                at = at->nextInFocusChain();
            while (at->focusPolicy() == Qt::NoFocus || at->objectName().isEmpty());
        }
        EXPECT_EQ(order, std::vector<QString>(w().tabOrder.begin(), w().tabOrder.end()));
    });
}

TEST_P(BannerDialogs, TheColourBarStoresWritesAndRecoloursThePreview)
{
    start("");
    openFromMenu([&](BannerDialog& d) {
        // A copy of the pixels as they are now, to compare with after the changes.
        const QImage before = banner().surface().copy();
        // Begins at 0 on purpose or not, each step is a real change: the bar opens on 15, goes to
        // 0 and then up by one. A slider reports nothing when it is set to the value it already
        // has.
        for (int v = 0; v <= 15; ++v) {
            SCOPED_TRACE(v);
            heard.clear();
            d.HScroll2->setValue(v);
            EXPECT_EQ(p().*w().color, v);
            EXPECT_EQ(key(w().colorKey), QString::number(v));
            EXPECT_EQ(d.Text1->palette().color(QPalette::Text), PaletteColor(v));
            EXPECT_EQ(d.Text1->palette().color(QPalette::Base), PaletteColor(w().previewBack(v)));
            EXPECT_EQ(heard, std::vector<QString>({"ribbit.wav shown"}));
        }
        EXPECT_EQ(banner().surface(), before) << "a new colour shows from the next drawing";
    });
}

TEST_P(BannerDialogs, TheSizeBarStepsAndDragsAndSizesPreviewAndBanner)
{
    start("");  // payout 20, winner 14
    openFromMenu([&](BannerDialog& d) {
        const QImage before = banner().surface().copy();
        // The first two steps count from here. Payout goes 20, 18, 16 and winner 14, 12, 11, as
        // their page steps differ; from the third step on both follow the same values.
        const int opened = d.HScroll1->value();
        struct Step {
            const char* what;
            std::function<void()> act;
            int size;
        };
        // The order matters, because each step starts from the size that the one before it left:
        // the right arrow gives 15 only from 13.
        const std::vector<Step> steps = {
            {"arrow left", [&] { d.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub); }, opened - 2},
            {"track left", [&] { d.HScroll1->triggerAction(QAbstractSlider::SliderPageStepSub); },
             opened - 2 - w().sizePageStep},
            {"to the left end", [&] { d.HScroll1->setValue(8); }, 8},
            {"drag to 13", [&] {
                 // Holds the thumb down as a drag does. The field still has the 8 of the step
                 // before until the release, which then stores 13 with a single sound.
                 d.HScroll1->setSliderDown(true);
                 d.HScroll1->setSliderPosition(13);
                 EXPECT_EQ(p().*w().font, 8) << "nothing happens until the thumb is released";
                 EXPECT_TRUE(heard.empty());
                 d.HScroll1->setSliderDown(false);
             }, 13},
            {"arrow right", [&] { d.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 15},
            {"to the right end", [&] { d.HScroll1->setValue(22); }, 22},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            // Cleared for each step, so the check below proves one sound per change, not a total.
            heard.clear();
            step.act();
            EXPECT_EQ(p().*w().font, step.size);
            EXPECT_EQ(key(w().fontKey), QString::number(step.size));
            EXPECT_EQ(d.Text1->font().pixelSize(), PointsToPixels(step.size));
            EXPECT_EQ(banner().textFont().pixelSize(), PointsToPixels(step.size));
            EXPECT_EQ(heard, std::vector<QString>({"ribbit.wav shown"}));
        }
        EXPECT_EQ(banner().surface(), before) << "the line already drawn keeps its size";
    });
}

TEST_P(BannerDialogs, TheLeadInBoxStoresAndWritesOnClickAndSpace)
{
    start("");
    openFromMenu([&](BannerDialog& d) {
        // The first run opens with the box checked, so the click turns the lead-in off and Space
        // turns it on again.
        heard.clear();
        QTest::mouseClick(d.Check1, Qt::LeftButton);
        EXPECT_EQ(p().*w().lead, 0);
        EXPECT_EQ(key(w().leadKey), "0");
        d.Check1->setFocus();
        QTest::keyClick(d.Check1, Qt::Key_Space);
        EXPECT_EQ(p().*w().lead, 1);
        EXPECT_EQ(key(w().leadKey), "1");
        EXPECT_EQ(heard, std::vector<QString>({"select.wav shown", "select.wav shown"}));
    });
}

TEST_P(BannerDialogs, OkDrawsTheLineInTheChosenColourAndSizeAndWritesTheText)
{
    struct Case {
        bool lead;
        QString text;
        int size;
        int color;
    };
    // Covers a line with and without lead-in. An empty text with the lead-in on still draws the
    // lead-in; with it off nothing is left to draw and the banner is cleared. The blanks in " Ann
    // Lee " must survive.
    const std::vector<Case> cases = {
        {true, "$250 Jackpot", 12, 14},
        {false, " Ann  Lee ", 22, 0},
        {true, "", 8, 12},
        {false, "", 16, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        restart();
        // Both dialogs' keys are set, so the same settings serve either one; the old text has to
        // be gone after OK.
        start("LastWinner=Old\r\nlastPayOut=Old\r\n");
        openFromMenu([&](BannerDialog& d) {
            d.HScroll1->setValue(c.size);
            d.HScroll2->setValue(c.color);
            d.Check1->setChecked(c.lead);
            d.Text1->clear();
            QTest::keyClicks(d.Text1, c.text);
            // Drops the sounds of the bars and the check box, leaving just what OK plays.
            heard.clear();
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        // For the payout's first case this gives "Current Game: $250 Jackpot"; the stored text
        // remains "$250 Jackpot", without the lead-in.
        const QString line = (c.lead ? w().leadIn : QString()) + c.text;
        EXPECT_EQ(banner().surface(), Reference(w().bannerSize, c.size, c.color, line)) << line.toStdString();
        if (line.isEmpty())
            EXPECT_TRUE(AllOf(banner().surface(), DarkBlue)) << "cleared to plain dark blue";
        EXPECT_EQ(p().*w().text, c.text);
        // Compares the raw bytes of the line, so the blanks are checked as written, without quotes
        // and up to the line end.
        EXPECT_TRUE(t().readFile("qv.ini").contains(QByteArray(w().textKey) + '=' + c.text.toLatin1() + "\r\n"))
            << t().readFile("qv.ini").toStdString();
        EXPECT_EQ(heard, std::vector<QString>({"tictictic.wav hidden"})) << "after the dialog has closed";
    }
}

TEST_P(BannerDialogs, CancelTakesNothingBackAndTheNextOkUsesWhatWasStored)
{
    start("LastWinner=Ann\r\nlastPayOut=$100\r\n");
    // The banner as the start drew it from the stored text.
    const QImage drawn = banner().surface().copy();
    openFromBanner([&](BannerDialog& d) {
        d.HScroll1->setValue(9);
        d.HScroll2->setValue(12);
        d.Check1->setChecked(false);
        // Size, colour and lead-in take effect as soon as they are changed, so they outlast a
        // Cancel; the text is kept by OK alone and is lost here.
        d.Text1->setText("never stored");
        heard.clear();
        d.cmdCancel->click();
    });
    EXPECT_EQ(heard, std::vector<QString>({"ribbit.wav hidden"}));
    EXPECT_EQ(banner().surface(), drawn) << "the banner keeps its line";
    EXPECT_EQ(p().*w().font, 9);
    EXPECT_EQ(p().*w().color, 12);
    EXPECT_EQ(p().*w().lead, 0);
    EXPECT_EQ(key(w().fontKey), "9");
    EXPECT_EQ(key(w().colorKey), "12");
    EXPECT_EQ(key(w().leadKey), "0");
    EXPECT_NE(p().*w().text, "never stored");
    EXPECT_FALSE(t().readFile("qv.ini").contains(w().textKey));

    // "Ann" for the winner and "$100" for the payout: what the settings held at the start.
    const QString stored = p().*w().text;
    openFromBanner([&](BannerDialog& d) {
        EXPECT_EQ(d.HScroll1->value(), 9);
        EXPECT_EQ(d.HScroll2->value(), 12);
        EXPECT_FALSE(d.Check1->isChecked());
        EXPECT_EQ(d.Text1->text(), stored);
        d.cmdOK->click();
    });
    // No lead-in in the expected line, because the box was unchecked before the Cancel and stays
    // so.
    EXPECT_EQ(banner().surface(), Reference(w().bannerSize, 9, 12, stored));
}

TEST_P(BannerDialogs, EnterAndEscCloseNothing)
{
    start("");
    openFromMenu([&](BannerDialog& d) {
        QTest::keyClicks(d.Text1, "Zed");
        // Key_Return is the main key and Key_Enter the one on the keypad; Qt reports them
        // separately.
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(d.Text1, k);
            EXPECT_TRUE(d.isVisible()) << k;
        }
        // Esc is tried from a second control as well, since a key goes first to the widget that
        // has the focus.
        d.HScroll1->setFocus();
        QTest::keyClick(d.HScroll1, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Text1->text(), "Zed");
    });
    // `inside` leaves the dialog open, so open() closed it with Cancel and the typed "Zed" was not
    // stored.
    EXPECT_EQ(p().*w().text, "") << "closed by Cancel, not by a key";
}

TEST_P(BannerDialogs, SoundEffectsOffSilenceEverything)
{
    start("BeepSwitch=False\r\n");
    openFromBanner([&](BannerDialog& d) {
        // From the first-run values both bars have room to move, size upwards and colour down from
        // 15, so their handlers really run.
        d.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        d.HScroll2->triggerAction(QAbstractSlider::SliderSingleStepSub);
        d.Check1->click();
        d.cmdOK->click();
    });
    // A second opening with nothing done inside covers the launcher's cue and that of Cancel.
    openFromMenu([](BannerDialog&) {});
    EXPECT_TRUE(heard.empty());
}

TEST_P(BannerDialogs, ABannerClickDuringAutoPlayOpensTheDialogWhileTheRunGoesOn)
{
    start("AutoPlay=True\r\n");
    m().cmdStart_Click();
    // The dialog has to open while a run is active, so the test stops here if the run did not
    // start.
    ASSERT_TRUE(m().Timer1->isActive());
    ASSERT_FALSE(m().cmdStart->isEnabled());
    openFromBanner([&](BannerDialog& d) {
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(m().Timer1->isActive()) << "the run goes on behind the dialog";
        const int before = p().CallCount;
        // Called directly instead of waiting for the interval. No events are processed between the
        // two readings of CallCount, so the difference is exactly this one call.
        m().Timer1_Timer();
        EXPECT_EQ(p().CallCount, before + 1);
        d.Text1->setText("Cy");
        d.cmdOK->click();
    });
    EXPECT_EQ(p().*w().text, "Cy");
    EXPECT_TRUE(m().Timer1->isActive());
    // Ends the run before the program is torn down.
    m().cmdStop_Click();
}

INSTANTIATE_TEST_SUITE_P(Twins, BannerDialogs, ::testing::Values(Payout, Winner),
                         [](const ::testing::TestParamInfo<Twin>& info) {
                             // Names each instance after its dialog, so a failure ends in
                             // /frmPayout or /frmWinner instead of an index. GoogleTest requires
                             // these names to be unique and made of letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qv
