/*
 * Opens the About box through the main window's menu action and checks its look, its place on the
 * screen, its pictures and its sounds, then tests the two version functions on their own. The box
 * is modal, so open() queues what to do inside it before the action is triggered, and that step
 * must close the box for the trigger to return. Settings have to be on disk before the program
 * starts, so start() writes them first, and the sound test builds a new TestProgram for each case.
 */
#include "about/frm_about.h"

#include "core/look.h"
#include "support/modals.h"
#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/program.h"
#include "core/widgets.h"
#include "support/test_program.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace qv {
namespace {

using test::Modals;
using test::TestProgram;

const QColor DarkBlue(0x00, 0x00, 0x80);

// GoogleTest builds a new fixture object for each test, so a moved main window or a changed
// setting does not reach the next test.
class AboutBox : public ::testing::Test {
protected:
    void start(const QByteArray& settings = {})
    {
        // Without settings no file is written, and the program starts on its own defaults.
        if (!settings.isEmpty())
            t.writeSettings(settings);
        ASSERT_TRUE(t.start());
        // Drops whatever was recorded during the start.
        t.sounds().clear();
    }
    frmMain& m() { return t.program().MainWindow(); }

    // Opens the box from the Help menu and runs `inside` on it; `inside` must close it.
    void open(const std::function<void(frmAbout&)>& inside)
    {
        // Must exist before the trigger below: the box holds control until it closes, so code
        // after the trigger comes too late to act on it.
        Modals steps({[&](QWidget* window) {
            auto* box = qobject_cast<frmAbout*>(window);
            // ASSERT leaves just this lambda; the counts after the trigger are still checked.
            ASSERT_NE(box, nullptr) << "expected the About box, got " << window->objectName().toStdString();
            inside(*box);
        }});
        m().mnuAbout->trigger();
        EXPECT_EQ(steps.handled(), 1) << "the About box opened";
        EXPECT_EQ(steps.unexpected(), 0);
    }

    TestProgram t;
};

TEST_F(AboutBox, IsADarkBlueBoxWithoutTitleBarLaidOutAsDrawn)
{
    start();
    open([](frmAbout& box) {
        EXPECT_EQ(box.objectName(), "frmAbout");
        EXPECT_EQ(box.size(), QSize(512, 356));
        // Equal minimum and maximum sizes are how Qt pins a window to one size.
        EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "a fixed border";
        EXPECT_TRUE(box.windowTitle().isEmpty());
        EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        EXPECT_TRUE(box.isModal());
        EXPECT_EQ(box.palette().color(QPalette::Window), DarkBlue);
        EXPECT_EQ(box.font().family(), "Arial");
        EXPECT_EQ(box.font().pixelSize(), 13);
        EXPECT_TRUE(box.font().bold());

        struct Place {
            const char* name;
            QRect rect;
        };
        // Positions are relative to the parent widget. The notice, for example, runs from x = 8 to
        // 8 + 497 = 505, inside the box's width of 512.
        const std::vector<Place> places = {
            {"picTitle", {48, 8, 169, 49}},      {"picCopyRight", {208, 8, 33, 33}},
            {"picFarm", {368, 8, 57, 49}},       {"lblVersion", {8, 56, 241, 33}},
            {"lblWarning", {8, 120, 497, 145}},  {"cmdCancel", {192, 280, 121, 49}},
        };
        for (const Place& place : places) {
            SCOPED_TRACE(place.name);
            // Looked up by object name, so renaming a control fails here even when its place is
            // right.
            auto* control = box.findChild<QWidget*>(place.name);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->geometry(), place.rect);
            EXPECT_TRUE(control->isVisible());
        }
        for (PictureBox* picture : {box.picTitle, box.picCopyRight, box.picFarm}) {
            EXPECT_EQ(picture->border(), 0);
            EXPECT_EQ(picture->backColor(), DarkBlue);
        }

        // Tab moves along the focus chain and comes back round to Cancel if no other control
        // accepts it. A new control that takes Tab focus breaks the second check.
        EXPECT_EQ(box.focusWidget(), box.cmdCancel) << "Cancel has the focus when the box opens";
        QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(box.focusWidget(), box.cmdCancel) << "and keeps it: nothing else takes the focus";
        box.cmdCancel->click();
    });
}

TEST_F(AboutBox, OpensCentredOnTheScreenWhereverTheMainWindowIs)
{
    start();
    // The last position puts the main window partly beyond the left edge; a box centred on its
    // parent would follow it and fail.
    for (const QPoint& at : {QPoint(0, 0), QPoint(3, 70), QPoint(-200, 40)}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        m().move(at);
        open([](frmAbout& box) {
            // The whole screen counts, not availableGeometry(), which leaves out task bars and
            // docks.
            const QRect screen = box.screen()->geometry();
            const QRect outer = box.frameGeometry();
            // QRect::center() rounds down, so a well-centred box can be one pixel off. On a screen
            // 801 wide the centre is 400; a frame 512 wide at x = 144 ends at 655 and has its
            // centre at 399.
            EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1);
            EXPECT_LE(std::abs(outer.center().y() - screen.center().y()), 1);
            box.cmdCancel->click();
        });
    }
}

TEST_F(AboutBox, ShowsTheVersionInWhiteAndANoticeThatFits)
{
    start();
    open([](frmAbout& box) {
        EXPECT_EQ(box.lblVersion->text(), QString("Version 1.0.1"));
        EXPECT_EQ(box.lblVersion->font().pixelSize(), 16);
        EXPECT_TRUE(box.lblVersion->font().bold());
        EXPECT_EQ(box.lblVersion->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_FALSE(box.lblVersion->autoFillBackground()) << "the box's blue shows through";
        EXPECT_TRUE(box.lblVersion->alignment().testFlag(Qt::AlignHCenter));

        QLabel& notice = *box.lblWarning;
        // The wording is left open; the notice may change as long as it is not blank and fits the
        // checks below.
        EXPECT_FALSE(notice.text().trimmed().isEmpty());
        EXPECT_TRUE(notice.autoFillBackground());
        EXPECT_EQ(notice.palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(notice.palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(notice.frameShape(), QFrame::Box);
        EXPECT_EQ(notice.lineWidth(), 1);
        EXPECT_EQ(notice.font(), box.font()) << "the notice is in the window's font";
        // contentsRect() already leaves out the frame, so just the label's margin is still to be
        // taken off each side.
        const QRect room = notice.contentsRect().adjusted(notice.margin(), notice.margin(), -notice.margin(),
                                                          -notice.margin());
        // With word wrap the text is broken at the width of `room` and grows downwards, so too
        // long a notice shows up as height; too great a width means a single word that cannot be
        // broken.
        const QRect needed = QFontMetrics(notice.font())
                                 .boundingRect(room, Qt::TextWordWrap | int(notice.alignment()), notice.text());
        EXPECT_LE(needed.height(), room.height()) << "the whole notice is readable";
        EXPECT_LE(needed.width(), room.width());
        box.cmdCancel->click();
    });
}

TEST_F(AboutBox, ShowsItsThreePicturesWhole)
{
    start();
    struct Art {
        const char* box;
        const char* name;
        QSize size;
    };
    // The sizes repeat those of the layout test, so a picture and its box have to change together.
    const std::vector<Art> arts = {
        {"picTitle", "about_title", {169, 49}},
        {"picCopyRight", "about_circle_c", {33, 33}},
        {"picFarm", "about_farm", {57, 49}},
    };
    open([&](frmAbout& box) {
        for (const Art& art : arts) {
            SCOPED_TRACE(art.name);
            const QImage picture = ArtPicture(art.name);
            ASSERT_FALSE(picture.isNull()) << "the artwork is built into the program";
            EXPECT_EQ(picture.size(), art.size) << "the picture fills its box exactly";
            auto* shown = box.findChild<PictureBox*>(art.box);
            ASSERT_NE(shown, nullptr);
            // Compares the pixels really painted in the box, from its top left corner, with the
            // source picture.
            EXPECT_EQ(shown->surface().copy(QRect(QPoint(0, 0), picture.size())), picture);
        }
        box.cmdCancel->click();
    });
}

// Which sounds the box makes, and when: one before it shows, one after it has closed.
TEST(AboutBoxSounds, RibbitOnOpenAndCloseOnlyWithSoundEffectsOn)
{
    // The state of the box at the moment a sound is played. The defaulted comparison lets whole
    // lists be compared at once.
    struct Heard {
        QString file;
        // True when the box exists and its version label is already filled in.
        bool boxLoaded;
        bool boxVisible;
        bool operator==(const Heard&) const = default;
    };
    struct Case {
        const char* name;
        QByteArray settings;
        int closeKey;  // 0: a click on Cancel
        std::vector<Heard> heard;
    };
    // Both sounds find a loaded but hidden box: the first before it shows, the second after it has
    // closed but before it is destroyed. "/A" marks an asynchronous play.
    const std::vector<Heard> both = {{"ribbit.wav/A", true, false}, {"ribbit.wav/A", true, false}};
    const std::vector<Case> cases = {
        {"click, effects on", "", 0, both},
        {"Space on Cancel, effects on", "", Qt::Key_Space, both},
        {"Enter on Cancel, effects on", "", Qt::Key_Return, both},
        {"click, effects off", "BeepSwitch=False\r\n", 0, {}},
        {"Space, effects off", "BeepSwitch=False\r\n", Qt::Key_Space, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        if (!c.settings.isEmpty())
            t.writeSettings(c.settings);
        ASSERT_TRUE(t.start());
        t.sounds().clear();

        std::vector<Heard> heard;
        // Installed after the start, so that sounds of the start cannot enter the list.
        t.sounds().onPlay = [&heard](const RecordingSoundPlayer::Play& play) {
            frmAbout* box = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* about = qobject_cast<frmAbout*>(window))
                    box = about;
            heard.push_back({play.fileName() + (play.mode == PlayMode::Async ? "/A" : "/S"),
                             box && box->lblVersion->text().startsWith("Version "), box && box->isVisible()});
        };
        Modals steps({[&](QWidget* window) {
            auto* box = qobject_cast<frmAbout*>(window);
            ASSERT_NE(box, nullptr);
            // Half of the expected sounds belong to the opening: 1 of 2 with effects on, 0 of 0
            // with effects off.
            EXPECT_EQ(heard.size(), c.heard.size() / 2) << "the opening sound comes before the box shows";
            // QDialog rejects itself on Esc by default, so the box has to suppress that.
            QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
            EXPECT_TRUE(box->isVisible()) << "Esc does not close the box";
            EXPECT_EQ(heard.size(), c.heard.size() / 2) << "nor makes a sound";
            if (c.closeKey == 0)
                QTest::mouseClick(box->cmdCancel, Qt::LeftButton);
            else
                QTest::keyClick(box->focusWidget(), Qt::Key(c.closeKey));
            // Closes a box that ignored the click or key, so that the case fails instead of
            // waiting for ever.
            if (box->isVisible()) {
                ADD_FAILURE() << "the box stayed open";
                box->cmdCancel->click();
            }
        }});
        t.program().MainWindow().mnuAbout->trigger();
        EXPECT_EQ(steps.handled(), 1);
        EXPECT_EQ(steps.unexpected(), 0);
        EXPECT_EQ(heard, c.heard);
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<frmAbout*>(window), nullptr) << "the box is destroyed once closed";
    }
}

TEST(VersionText, ShowsMajorMinorAndTheFourthFieldAsRevision)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"1.0.0.1", "Version 1.0.1"},  {"1.0.0", "Version 1.0.0"},   {"2.13.4.27", "Version 2.13.27"},
        {"01.002.0.007", "Version 1.2.7"}, {"3", "Version 3.0.0"}, {"", "Version 0.0.0"},
    };
    for (const auto& [version, text] : cases)
        EXPECT_EQ(VersionText(version), text) << version.toStdString();
}

TEST(ProgramVersion, IsTheDottedNumberTheProgramIsBuiltAs)
{
    static const QRegularExpression dotted("^\\d+\\.\\d+(\\.\\d+){0,2}$");
    EXPECT_TRUE(dotted.match(ProgramVersion()).hasMatch()) << ProgramVersion().toStdString();
}

}  // namespace
}  // namespace qv
