/*
 * Chooses Help > Help Screen in a test program and checks which page is opened, which sounds play,
 * what the pointer shows and which message appears. ChooseHelpScreen diverts file: URLs to a
 * Viewer, triggers the menu item and gathers what it saw into an Outcome, which the table test
 * compares with its case. Sounds and pointer are sampled inside the callbacks, because only the
 * end state is left once the menu choice has returned. Another test covers the Help menu during
 * and after a run, and the last one reads the help page itself as text.
 */
#include "support/modals.h"
#include "core/frm_main.h"
#include "core/program.h"
#include "support/test_program.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace qv {
namespace {

using test::Modals;
using test::TestProgram;

// Negative because Qt's cursor shapes start at 0 for ArrowCursor, so 0 could not stand for "no
// override".
constexpr int NoOverride = -1;

// Tells an override that is itself an arrow (0) from no override at all (-1); Qt returns null in
// the second case.
int CursorNow()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : NoOverride;
}

// Stands in for the desktop's viewer: notes each page it is asked to open and how the program
// stood at that moment.
class Viewer : public QObject {
    Q_OBJECT
public:
    // A snapshot by value, since both the pointer and the list of sounds may change after the page
    // is opened.
    struct Opened {
        QUrl url;
        int cursor;
        std::vector<QString> soundsBefore;
    };
    explicit Viewer(RecordingSoundPlayer& sounds) : sounds_(sounds) {}
    std::vector<Opened> opened;

public slots:
    // QDesktopServices finds this slot by name and passes it the URL, so the single QUrl parameter
    // is part of the contract.
    void open(const QUrl& url) { opened.push_back({url, CursorNow(), sounds_.summary()}); }
    // Takes no page, so openUrl has nothing to hand it to and fails, as when no viewer can start.
    void unavailable() {}

private:
    // Borrowed from the TestProgram, which has to outlive the viewer.
    RecordingSoundPlayer& sounds_;
};

// Puts `viewer` in place of the desktop's viewer for as long as it lives, so nothing real opens.
class ViewerInPlace {
public:
    // The slot is a bare method name looked up through the meta-object, which is why Viewer needs
    // Q_OBJECT. Only a pointer to the viewer is registered, so declare the viewer before this
    // guard.
    ViewerInPlace(Viewer& viewer, const char* slot) { QDesktopServices::setUrlHandler("file", &viewer, slot); }
    // Removes the handler for the scheme and does not bring back an earlier one, so two of these
    // guards must not overlap.
    ~ViewerInPlace() { QDesktopServices::unsetUrlHandler("file"); }
    // A copy would end the diversion as soon as the first of the two was destroyed.
    ViewerInPlace(const ViewerInPlace&) = delete;
    ViewerInPlace& operator=(const ViewerInPlace&) = delete;
};

// The program's own message when the help cannot be opened.
struct FailureBox {
    // Stays false when no message appears; the other fields then hold just their defaults and are
    // not compared.
    bool shown = false;
    QString title;
    QString text;
    // Starts on a value the test does not expect (it wants NoIcon), so an icon that was not filled
    // in cannot pass.
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    int cursor = NoOverride;
};

// Holds copies, so it can be returned after the viewer and the Modals object of one menu choice
// are gone.
struct Outcome {
    std::vector<Viewer::Opened> opened;
    FailureBox box;
    int otherWindows = 0;
    int cursorAfter = NoOverride;
    std::vector<QString> soundsAfter;
};

// Chooses Help > Help Screen with the viewer answering through `slot`.
Outcome ChooseHelpScreen(TestProgram& t, const char* slot)
{
    Viewer viewer(t.sounds());
    const ViewerInPlace inPlace(viewer, slot);
    Outcome out;
    // Has to exist before the trigger, because the step acts on the message box while it is open.
    // If no box appears the step does not run and out.box keeps its defaults.
    Modals steps({[&out](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << window->objectName().toStdString();
        // Everything is read before the click on OK closes the box, including the pointer the user
        // sees while reading.
        out.box = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons(), CursorNow()};
        box->button(QMessageBox::Ok)->click();
    }});
    t.program().MainWindow().mnuHelpScreen->trigger();
    out.opened = viewer.opened;
    out.otherWindows = steps.unexpected();
    out.cursorAfter = CursorNow();
    out.soundsAfter = t.sounds().summary();
    return out;
}

TEST(HelpScreen, OpensThePageBesideTheProgramAndReportsOnlyAViewerThatCannotStart)
{
    struct Case {
        const char* name;
        QByteArray settings;
        bool pageThere;
        bool viewerStarts;
        // Null when the player works; otherwise the text of the exception it throws, which is also
        // the message expected in the box.
        const char* soundFailure;
        std::vector<QString> sounds;
        // At most one message is expected: when sound and viewer both fail, it is the viewer's.
        enum { None, ViewerFailure, SoundFailure } report;
    };
    const std::vector<Case> cases = {
        {"effects on", "", true, true, nullptr, {"ribbit.wav/A"}, Case::None},
        {"effects off", "BeepSwitch=False\r\n", true, true, nullptr, {}, Case::None},
        // A missing page is the viewer's to report.
        {"page missing", "", false, true, nullptr, {"ribbit.wav/A"}, Case::None},
        {"no viewer", "", true, false, nullptr, {"ribbit.wav/A"}, Case::ViewerFailure},
        {"no viewer, effects off", "BeepSwitch=False\r\n", true, false, nullptr, {}, Case::ViewerFailure},
        // The page still opens after the sound has failed.
        {"sound fails", "", true, true, "the sound device went away", {"ribbit.wav/A"}, Case::SoundFailure},
        {"sound and viewer fail", "", true, false, "the sound device went away", {"ribbit.wav/A"},
         Case::ViewerFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        if (!c.settings.isEmpty())
            t.writeSettings(c.settings);
        if (c.pageThere)
            t.writeFile("quorv.html", "<!DOCTYPE html><title>Help</title>");
        ASSERT_TRUE(t.start());
        // Drops what was recorded while starting, so the lists below hold just the sounds of the
        // menu choice.
        t.sounds().clear();
        // Installed after the start so that it strikes the menu choice alone. The case still
        // expects "ribbit.wav/A", so a play counts as recorded even though this hook throws.
        if (c.soundFailure)
            t.sounds().onPlay = [message = c.soundFailure](const RecordingSoundPlayer::Play&) {
                throw std::runtime_error(message);
            };

        const Outcome out = ChooseHelpScreen(t, c.viewerStarts ? "open" : "unavailable");

        const QString page = t.path("quorv.html");
        if (c.viewerStarts) {
            // An assertion that stops the test, because the next lines index the first element.
            ASSERT_EQ(out.opened.size(), 1u);
            EXPECT_EQ(out.opened[0].url, QUrl::fromLocalFile(page));
            EXPECT_EQ(out.opened[0].cursor, int(Qt::WaitCursor)) << "the hourglass while the viewer starts";
            EXPECT_EQ(out.opened[0].soundsBefore, c.sounds) << "the sound comes before the page";
        } else {
            EXPECT_TRUE(out.opened.empty());
        }
        EXPECT_EQ(out.soundsAfter, c.sounds);

        EXPECT_EQ(out.box.shown, c.report != Case::None);
        if (c.report != Case::None) {
            // A sound failure shows the exception's text unchanged; a viewer failure names the
            // page with the platform's own separators.
            const QString expected =
                c.report == Case::SoundFailure
                    ? QString::fromLatin1(c.soundFailure)
                    : QString("The help file %1 could not be opened: no viewer for it could be started.")
                          .arg(QDir::toNativeSeparators(page));
            EXPECT_EQ(out.box.text, expected);
            EXPECT_EQ(out.box.title, "Quorvane");
            EXPECT_EQ(out.box.icon, QMessageBox::NoIcon);
            EXPECT_EQ(out.box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            // Looks for an arrow override (0), not merely the absence of an override (-1).
            EXPECT_EQ(out.box.cursor, int(Qt::ArrowCursor)) << "the message is read with the ordinary pointer";
        }
        EXPECT_EQ(out.otherWindows, 0);
        // Each override set on the way must be taken off again, on the failure paths too.
        EXPECT_EQ(out.cursorAfter, NoOverride) << "the pointer is the default again";
    }
}

TEST(HelpMenuDuringARun, NeitherAboutNorHelpScreenCanBeChosen)
{
    TestProgram t;
    t.writeSettings("AutoPlay=True\r\n");
    ASSERT_TRUE(t.start());
    frmMain& m = t.program().MainWindow();
    m.cmdStart_Click();
    ASSERT_TRUE(m.Timer1->isActive());
    t.sounds().clear();

    EXPECT_FALSE(m.mnuHelp->menuAction()->isEnabled());
    Viewer viewer(t.sounds());
    {
        const ViewerInPlace inPlace(viewer, "open");
        // With no steps given, a window that opens is counted by unexpected().
        Modals steps({});
        // trigger() goes straight to the action without passing through the menu, so this checks
        // the items apart from the disabled menu title.
        m.mnuAbout->trigger();
        m.mnuHelpScreen->trigger();
        EXPECT_EQ(steps.unexpected(), 0) << "no About box";
        EXPECT_TRUE(viewer.opened.empty());
        EXPECT_TRUE(t.sounds().summary().empty());
        EXPECT_EQ(CursorNow(), NoOverride);

        m.cmdStop_Click();
        t.sounds().clear();
        EXPECT_TRUE(m.mnuHelp->menuAction()->isEnabled());
        m.mnuHelpScreen->trigger();
        // The same viewer served the attempt during the run, so a count of 1 belongs wholly to
        // this choice.
        EXPECT_EQ(viewer.opened.size(), 1u) << "once the run is over, Help Screen works again";
    }
}

// The page that ships beside the program opens on its own: no scripts, nothing fetched from outside.
TEST(HelpPage, StandsAloneAndEveryLinkLeadsWithinIt)
{
    QFile file(QString::fromLocal8Bit(qgetenv("QV_DATA_DIR")) + "/quorv.html");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString html = QString::fromUtf8(file.readAll());

    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains(QRegularExpression("<title>[^<]+</title>")));
    EXPECT_TRUE(html.contains(QRegularExpression("<meta charset=\"utf-8\">", QRegularExpression::CaseInsensitiveOption)));
    for (const char* banned : {"<script", "<iframe", "<object", "<embed", "<link", "<img", "src=", "url(", "@import",
                               "http:", "https:", "javascript:"})
        EXPECT_FALSE(html.contains(QLatin1String(banned), Qt::CaseInsensitive)) << banned;
    // The leading whitespace limits the match to the start of a word, as in " onclick=".
    EXPECT_FALSE(html.contains(QRegularExpression("\\son[a-z]+\\s*=", QRegularExpression::CaseInsensitiveOption)))
        << "no event handlers";

    static const QRegularExpression href("href=\"([^\"]*)\"");
    int links = 0;
    for (auto it = href.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        ++links;
        ASSERT_TRUE(target.startsWith('#')) << target.toStdString();
        // For "#top" the page must contain id="top".
        EXPECT_TRUE(html.contains(QString("id=\"%1\"").arg(target.mid(1)))) << target.toStdString();
    }
    // Without this, a page with no links would pass the loop unexamined.
    EXPECT_GT(links, 0) << "the page opens at its contents";
}

}  // namespace
}  // namespace qv

#include "help_screen_test.moc"
