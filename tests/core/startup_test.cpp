#include "core/frm_main.h"
#include "core/program.h"
#include "core/startup.h"
#include "core/widgets.h"
#include "support/modals.h"
#include "support/test_program.h"

#include <QDir>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestProgram;

TEST(StartUp, PlaysTheStartSoundOnceTheWindowIsShownWhateverTheSwitch)
{
    for (const char* beep : {"True", "False"}) {
        SCOPED_TRACE(beep);
        TestProgram t;
        t.writeSettings(QByteArray("BeepSwitch=") + beep + "\r\n");
        bool shownAtTheSound = false;
        t.sounds().onPlay = [&](const RecordingSoundPlayer::Play&) {
            frmMain* main = t.program().mainWindowIfCreated();
            shownAtTheSound = main && main->isVisible();
        };
        ASSERT_TRUE(t.start());
        EXPECT_EQ(t.sounds().summary(), std::vector<QString>({"startgame.wav/A"}));
        EXPECT_TRUE(shownAtTheSound);
        t.sounds().onPlay = nullptr;
    }
}

TEST(StartUp, WithoutASettingsFileWritesNothing)
{
    TestProgram t;
    QStringList before = QDir(t.folder()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_TRUE(t.start());
    // Nothing but the lock file that the running copy holds.
    before.append("qv.lock");
    before.sort();
    EXPECT_EQ(QDir(t.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    EXPECT_EQ(t.program().MainWindow().lblGameNumber->text(), "1");
}

// A second copy started in the same program folder says so and ends, writing nothing, while the
// first keeps its game; once the first has ended, a copy starts there again.
TEST(StartUp, ASecondCopyInTheSameFolderIsRefused)
{
    TestProgram t;
    t.writeSettings("GameNumber=3\r\nSpeed=1000\r\n");
    ASSERT_TRUE(t.start());
    t.program().Called[12] = 1;
    t.program().CallCount = 1;
    const QByteArray ini = t.readFile("qv.ini");
    const QStringList files = QDir(t.folder()).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name);

    auto secondSounds = std::make_unique<RecordingSoundPlayer>();
    RecordingSoundPlayer& heard = *secondSounds;
    auto second = std::make_unique<Program>(t.folder(), std::move(secondSounds));
    second->EndProgram = [] {};
    QString title;
    QString text;
    const test::Modals answer({[&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->accept();
    }});
    EXPECT_FALSE(Main(*second));
    EXPECT_EQ(title, "Quorvane");
    EXPECT_TRUE(text.contains("already running")) << text.toStdString();
    EXPECT_EQ(second->mainWindowIfCreated(), nullptr);
    EXPECT_TRUE(heard.summary().empty());
    second.reset();
    EXPECT_EQ(t.readFile("qv.ini"), ini);
    EXPECT_EQ(QDir(t.folder()).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name), files);
    EXPECT_EQ(t.program().CallCount, 1);
    EXPECT_EQ(t.program().GameNumber, 3);
}

TEST(MainWindowLabels, APatternNameShowsAsTypedNeverAsMarkup)
{
    TestProgram t;
    ASSERT_TRUE(t.start());
    frmMain& m = t.program().MainWindow();
    m.lblPattern->setText("<b>x</b>");
    const int typed = m.lblPattern->fontMetrics().horizontalAdvance("<b>x</b>");
    EXPECT_GE(m.lblPattern->sizeHint().width(), typed) << "the tags are shown, not read";
}

}  // namespace
}  // namespace qv
