#include "core/frm_main.h"
#include "core/program.h"
#include "core/widgets.h"
#include "support/test_program.h"

#include <QDir>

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
    const QStringList before = QDir(t.folder()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_TRUE(t.start());
    EXPECT_EQ(QDir(t.folder()).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_EQ(t.program().MainWindow().lblGameNumber->text(), "1");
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
