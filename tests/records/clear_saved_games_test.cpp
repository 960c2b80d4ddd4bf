/*
 * Checks the Clear Saved Games menu item, from the question it asks to what it leaves on disk, in
 * the settings file, in the window and in the sounds played. Each case starts a fresh program,
 * sets the state, scripts the answer before triggering the item, and compares afterwards. A second
 * test follows the numbering from a clear into the next reset, where the order of the settings
 * writes also counts.
 */
#include "core/frm_main.h"
#include "core/look.h"
#include "core/program.h"
#include "records/records_support.h"
#include "support/test_program.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qv {
namespace {

using test::BoxSeen;
using test::Call;
using test::Dialogs;
using test::GameFiles;
using test::Setting;
using test::TestProgram;

// One run of the menu item: the state before, the answer, and what must be left. An empty answer
// means that no box may open, as when Start is disabled.
struct ClearCase {
    const char* name;
    QByteArray settings;
    bool effects;
    bool startEnabled;
    std::optional<bool> answer;
    QStringList filesAfter;
    bool cleared;
    std::vector<QString> sounds;
};

TEST(ClearSavedGames, Roads)
{
    // Game3 is missing, GAME2.TXT differs in letter case, Game5 lies above GameTotal.
    const QStringList files = {"GAME2.TXT", "Game1.txt", "Game4.txt", "Game5.txt"};
    // Game 5 is current and games 1 to 4 count as saved, so a yes removes Game1.txt, GAME2.TXT and
    // Game4.txt, passes over the absent game 3 and leaves Game5.txt.
    const QByteArray four = "GameNumber=5\r\nGameTotal=4\r\n";
    const std::vector<ClearCase> cases = {
        {"yes deletes games 1 to GameTotal", four, true, true, true, {"Game5.txt"}, true,
         {"autoplay.wav/A", "loadgame.wav/A"}},
        {"yes with GameTotal 0 deletes nothing and still renumbers", "GameNumber=1\r\nGameTotal=0\r\n", true, true,
         true, files, true, {"autoplay.wav/A", "loadgame.wav/A"}},
        {"yes with a GameTotal that fell behind deletes every game before the current one",
         "GameNumber=5\r\nGameTotal=2\r\n", true, true, true, {"Game5.txt"}, true, {"autoplay.wav/A", "loadgame.wav/A"}},
        {"no keeps everything", four, true, true, false, files, false, {"autoplay.wav/A", "ribbit.wav/A"}},
        {"yes with sound effects off", four, false, true, true, {"Game5.txt"}, true, {}},
        {"refused while Start is disabled", four, true, false, std::nullopt, files, false, {}},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.writeSettings(c.settings);
        for (const QString& name : files)
            t.writeFile(name, "1\r\n");
        ASSERT_TRUE(t.start());
        Program& p = t.program();
        frmMain& m = p.MainWindow();
        Call(p, {12, 30});
        const QByteArray ini = t.readFile("qv.ini");
        const QString label = m.lblGameNumber->text();
        const qint16 number = p.GameNumber, total = p.GameTotal;
        p.SoundEffects = c.effects;
        m.cmdStart->setEnabled(c.startEnabled);
        // Cues from the start are dropped, so the summary below holds this run alone.
        t.sounds().clear();

        BoxSeen seen;
        {
            std::vector<Dialogs::Action> answers;
            if (c.answer)
                answers.push_back(test::Answer(*c.answer, seen, t.sounds()));
            Dialogs dialogs(std::move(answers));
            m.mnuSavedGamesClear->trigger();
            EXPECT_EQ(dialogs.unexpected(), 0);
        }

        EXPECT_EQ(seen.opened, c.answer.has_value());
        if (seen.opened) {
            EXPECT_EQ(seen.text, "Clear All Saved Games ?");
            EXPECT_EQ(seen.pixelSize, PointsToPixels(14));
            EXPECT_EQ(seen.tag, "Clear");
        }
        EXPECT_EQ(Tag(m.mnuSavedGamesClear), "");
        // The list is sorted by name with capitals before small letters, which is why GAME2.TXT
        // heads the expected files when nothing is deleted.
        EXPECT_EQ(GameFiles(t.folder()), c.filesAfter);
        if (c.cleared) {
            EXPECT_EQ(p.GameTotal, 0);
            EXPECT_EQ(p.GameNumber, 1);
            EXPECT_EQ(m.lblGameNumber->text(), "1");
            EXPECT_EQ(Setting(t, "GameTotal"), "0");
            EXPECT_EQ(Setting(t, "GameNumber"), "1");
        } else {
            EXPECT_EQ(p.GameTotal, total);
            EXPECT_EQ(p.GameNumber, number);
            EXPECT_EQ(m.lblGameNumber->text(), label);
            EXPECT_EQ(t.readFile("qv.ini"), ini);
        }
        EXPECT_EQ(p.CallCount, 2) << "the current game is not touched";
        EXPECT_EQ(p.Called[12], 1);
        EXPECT_EQ(t.sounds().summary(), c.sounds);
    }
}

TEST(ClearSavedGames, WritesGameTotalBeforeGameNumberAndTheNextResetSavesGameOne)
{
    TestProgram t;
    // Neither GameTotal nor GameNumber is in these settings, as a key already there could keep its
    // place and hide the order of the writes.
    t.writeSettings("Speed=500\r\n");
    ASSERT_TRUE(t.start());
    Program& p = t.program();
    frmMain& m = p.MainWindow();
    p.GameNumber = 3;
    p.GameTotal = 2;
    t.writeFile("Game1.txt", "1\r\n");
    t.writeFile("Game2.txt", "2\r\n");
    Call(p, {33});
    BoxSeen seen;
    {
        Dialogs dialogs({test::Answer(true, seen, t.sounds())});
        m.mnuSavedGamesClear_Click();
    }
    const QByteArray ini = t.readFile("qv.ini");
    // indexOf gives -1 for text it does not find, and a missing GameTotal would then pass the
    // order check below, so both must be found first.
    ASSERT_GE(ini.indexOf("GameTotal=0"), 0) << ini.toStdString();
    ASSERT_GE(ini.indexOf("GameNumber=1"), 0) << ini.toStdString();
    EXPECT_LT(ini.indexOf("GameTotal=0"), ini.indexOf("GameNumber=1"));
    EXPECT_TRUE(GameFiles(t.folder()).isEmpty());

    {
        Dialogs dialogs({test::Answer(true, seen, t.sounds())});
        m.mnuReset_Click();
    }
    // The clear left the called 33 in place; this reset stores it as game 1 and moves on to game
    // 2.
    EXPECT_EQ(t.readFile("Game1.txt"), "33\r\n");
    EXPECT_EQ(m.lblGameNumber->text(), "2");
}

}  // namespace
}  // namespace qv
