/*
 * Operates the option menus and checks four results together: the marks and controls in the
 * window, the value stored in qv.ini, whether Stop is enabled, and the sounds played. Options
 * reduces the window to a map of named flags, so a test states the flags it expects to change and
 * any other change fails the comparison. Further tests cover a disabled Start button, a hidden
 * window, keyboard focus and a settings file that cannot be written. The round trips at the end
 * load the written file into a second Program and expect the same map.
 */
#include "core/frm_main.h"
#include "core/program.h"
#include "core/settings.h"
#include "core/widgets.h"
#include "platform/profile.h"
#include "support/ordinary_user.h"
#include "support/test_program.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>

#include <gtest/gtest.h>


#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace qv {
namespace {

using test::TestProgram;
using State = std::map<std::string, bool>;

// The on/off options as the window shows them.
State Options(Program& p)
{
    // isHidden() reports a widget's own flag, whether or not its window is on screen. That lets a
    // started program be compared with one that has merely loaded its settings. "lastCallLow"
    // stands for a top of 466, the place picLastCall takes while the zoom picture is shown;
    // otherwise it is at 408.
    frmMain& w = p.MainWindow();
    return {
        {"effects", p.SoundEffects},
        {"effectsOn", w.mnuSoundEffectsOn->isChecked()},
        {"effectsOff", w.mnuSoundEffectsOff->isChecked()},
        {"autoOn", w.mnuAutoPlayOn->isChecked()},
        {"autoOff", w.mnuAutoPlayOff->isChecked()},
        {"callerOn", w.mnuCallerOn->isChecked()},
        {"callerOff", w.mnuCallerOff->isChecked()},
        {"zoom", !w.picZoom->isHidden()},
        {"zoomChecked", w.mnuZoom->isChecked()},
        {"lastCallLow", w.picLastCall->y() == 466},
        {"pattern", !w.imgPattern->isHidden()},
        {"patternName", !w.lblPattern->isHidden()},
        {"patternOn", w.mnuPatternOn->isChecked()},
        {"patternOff", w.mnuPatternOff->isChecked()},
        {"hideChecked", w.mnuHideButtons->isChecked()},
        {"controlsHidden", w.cmdStart->isHidden() && w.cmdStop->isHidden() && w.HScroll1->isHidden() &&
                               w.picSpeed->isHidden() && w.picS->isHidden() && w.picF->isHidden()},
    };
}

// Reads the value from the file on disk, so it proves what was written and not what the program
// holds in memory.
QString Stored(const TestProgram& t, const char* key)
{
    return ReadProfileString(t.path("qv.ini"), "Controls", key);
}

// How a handler is reached: a click on the menu item (which flips a checkable item's mark
// before the handler sees it) or a direct call.
enum class Via { Click, Call };

// GoogleTest finds this overload by the argument's type and uses it in failure messages.
void PrintTo(Via via, std::ostream* os)
{
    *os << (via == Via::Click ? "click" : "call");
}

// trigger() goes through the action's signal, so that path also proves the handler is connected.
// The direct call reaches the handler with the mark unflipped, and both ways must end in the same
// state.
void Operate(frmMain& w, QAction* item, void (frmMain::*handler)(), Via via)
{
    if (via == Via::Click)
        item->trigger();
    else
        (w.*handler)();
}

struct ToggleCase {
    // Also the source of the test's name, so it must stay unique after CaseName has replaced its
    // punctuation and blanks.
    const char* what;
    QByteArray settings;
    // Item and handler are pointers to members because the table is built before any window
    // exists; they are bound to the test's own window later.
    QAction* frmMain::*item;
    void (frmMain::*handler)();
    const char* key;
    State changed;         // options that differ afterwards
    const char* written;   // the key's value afterwards, "" when not written
    bool stopEnabled;
    std::vector<QString> sounds;
};

void PrintTo(const ToggleCase& c, std::ostream* os)
{
    *os << c.what;
}

// Runs each table row twice, once by click and once by direct call.
class Toggles : public ::testing::TestWithParam<std::tuple<ToggleCase, Via>> {};

TEST_P(Toggles, SwitchWriteAndSound)
{
    const auto& [c, via] = GetParam();
    TestProgram t;
    t.writeSettings(c.settings);
    ASSERT_TRUE(t.start());
    // Drops whatever the start played, leaving the handler's own sounds for the comparison.
    t.sounds().clear();
    frmMain& w = t.program().MainWindow();
    // The expectation is the state after the start with the row's changes laid over it. An option
    // that moves without being listed in the row therefore fails the test.
    State expected = Options(t.program());
    for (const auto& [name, on] : c.changed)
        expected[name] = on;

    Operate(w, w.*c.item, c.handler, via);

    EXPECT_EQ(Options(t.program()), expected);
    EXPECT_EQ(Stored(t, c.key), QString::fromLatin1(c.written));
    EXPECT_EQ(w.cmdStop->isEnabled(), c.stopEnabled);
    EXPECT_EQ(t.sounds().summary(), c.sounds);
}

// The two items of the autoplay, caller and pattern pairs act as one switch: choosing On while
// autoplay is on turns it off. Without an AutoPlay key neither mark is set, so turning it on
// changes "autoOn" alone. The pattern starts hidden although On is checked, so the row that shows
// it lists no mark. The sound effects items do not toggle: On while on stays on and plays its
// sound again.
const ToggleCase ToggleCases[] = {
    {"autoplay on, On turns it off", "AutoPlay=True\r\n", &frmMain::mnuAutoPlayOn, &frmMain::mnuAutoPlayOn_Click,
     "AutoPlay", {{"autoOn", false}, {"autoOff", true}}, "False", false, {"select.wav/A"}},
    {"autoplay off, Off turns it on", "AutoPlay=False\r\n", &frmMain::mnuAutoPlayOff, &frmMain::mnuAutoPlayOff_Click,
     "AutoPlay", {{"autoOn", true}, {"autoOff", false}}, "True", true, {"select.wav/A"}},
    {"autoplay neither checked, Off turns it on", "", &frmMain::mnuAutoPlayOff, &frmMain::mnuAutoPlayOff_Click,
     "AutoPlay", {{"autoOn", true}}, "True", true, {"select.wav/A"}},
    {"autoplay neither checked, On turns it on", "", &frmMain::mnuAutoPlayOn, &frmMain::mnuAutoPlayOn_Click,
     "AutoPlay", {{"autoOn", true}}, "True", true, {"select.wav/A"}},
    {"autoplay silent without effects", "BeepSwitch=False\r\nAutoPlay=True\r\n", &frmMain::mnuAutoPlayOff,
     &frmMain::mnuAutoPlayOff_Click, "AutoPlay", {{"autoOn", false}, {"autoOff", true}}, "False", false, {}},
    {"caller off, On turns it on", "", &frmMain::mnuCallerOn, &frmMain::mnuCallerOn_Click, "CallerOn",
     {{"callerOn", true}, {"callerOff", false}}, "True", false, {"select.wav/A"}},
    {"caller on, On turns it off", "CallerOn=True\r\n", &frmMain::mnuCallerOn, &frmMain::mnuCallerOn_Click,
     "CallerOn", {{"callerOn", false}, {"callerOff", true}}, "False", false, {"select.wav/A"}},
    {"caller silent without effects", "BeepSwitch=False\r\n", &frmMain::mnuCallerOff, &frmMain::mnuCallerOff_Click,
     "CallerOn", {{"callerOn", true}, {"callerOff", false}}, "True", false, {}},
    {"pattern hidden under a checked On, On shows it", "", &frmMain::mnuPatternOn, &frmMain::mnuPatternOn_Click,
     "PatternDisplay", {{"pattern", true}, {"patternName", true}}, "True", false, {"ribbit.wav/A"}},
    {"pattern shown, Off hides it, sound without effects", "PatternDisplay=True\r\nBeepSwitch=False\r\n",
     &frmMain::mnuPatternOff, &frmMain::mnuPatternOff_Click, "PatternDisplay",
     {{"pattern", false}, {"patternName", false}, {"patternOn", false}, {"patternOff", true}}, "False", false,
     {"ribbit.wav/A"}},
    {"zoom on", "", &frmMain::mnuZoom, &frmMain::mnuZoom_Click, "Zoom",
     {{"zoom", true}, {"zoomChecked", true}, {"lastCallLow", true}}, "True", false, {"ribbit.wav/A"}},
    {"zoom off, silent without effects", "Zoom=True\r\nBeepSwitch=False\r\n", &frmMain::mnuZoom,
     &frmMain::mnuZoom_Click, "Zoom", {{"zoom", false}, {"zoomChecked", false}, {"lastCallLow", false}}, "False",
     false, {}},
    {"hide controls", "", &frmMain::mnuHideButtons, &frmMain::mnuHideButtons_Click, "HideButtons",
     {{"hideChecked", true}, {"controlsHidden", true}}, "True", false, {}},
    {"show controls again", "HideButtons=True\r\n", &frmMain::mnuHideButtons, &frmMain::mnuHideButtons_Click,
     "HideButtons", {{"hideChecked", false}, {"controlsHidden", false}}, "False", false, {}},
    {"effects On while on plays again", "", &frmMain::mnuSoundEffectsOn, &frmMain::mnuSoundEffectsOn_Click,
     "BeepSwitch", {}, "True", false, {"loadgame.wav/A"}},
    {"effects Off", "", &frmMain::mnuSoundEffectsOff, &frmMain::mnuSoundEffectsOff_Click, "BeepSwitch",
     {{"effects", false}, {"effectsOn", false}, {"effectsOff", true}}, "False", false, {"autoplay.wav/A"}},
    {"effects Off while off plays again", "BeepSwitch=False\r\n", &frmMain::mnuSoundEffectsOff,
     &frmMain::mnuSoundEffectsOff_Click, "BeepSwitch", {}, "False", false, {"autoplay.wav/A"}},
    {"effects On from off", "BeepSwitch=False\r\n", &frmMain::mnuSoundEffectsOn, &frmMain::mnuSoundEffectsOn_Click,
     "BeepSwitch", {{"effects", true}, {"effectsOn", true}, {"effectsOff", false}}, "True", false,
     {"loadgame.wav/A"}},
};

// GoogleTest accepts only letters, digits and underscores here, so "zoom off, silent without
// effects" becomes "zoom_off__silent_without_effects_by_click". The suffix keeps the two runs of a
// row apart.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<ToggleCase, Via>>& info)
{
    std::string name;
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (const char* c = std::get<0>(info.param).what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + (std::get<1>(info.param) == Via::Click ? "_by_click" : "_by_call");
}

INSTANTIATE_TEST_SUITE_P(Cases, Toggles,
                         ::testing::Combine(::testing::ValuesIn(ToggleCases), ::testing::Values(Via::Click, Via::Call)),
                         CaseName);

TEST(OptionMenus, AutoPlayAndCallerDoNothingWhileStartIsDisabled)
{
    TestProgram t;
    t.writeSettings("AutoPlay=True\r\n");
    ASSERT_TRUE(t.start());
    t.sounds().clear();
    frmMain& w = t.program().MainWindow();
    // The file is compared as raw bytes, so even rewriting the same values in another form would
    // be noticed.
    const QByteArray before = t.readFile("qv.ini");
    const State options = Options(t.program());
    w.cmdStart->setEnabled(false);

    // A click flips a checkable item's mark before the handler runs, so doing nothing here
    // includes putting the mark back. The comparison with the earlier options covers that.
    for (QAction* item : {w.mnuAutoPlayOn, w.mnuAutoPlayOff, w.mnuCallerOn, w.mnuCallerOff})
        item->trigger();
    w.mnuAutoPlayOn_Click();
    w.mnuCallerOff_Click();

    EXPECT_EQ(Options(t.program()), options);
    EXPECT_FALSE(w.cmdStop->isEnabled());
    EXPECT_EQ(t.readFile("qv.ini"), before);
    EXPECT_TRUE(t.sounds().plays.empty());
}

TEST(OptionMenus, WhileTheWindowIsHiddenAutoPlayAndCallerAreSilent)
{
    TestProgram t;
    // Settings are loaded without starting the program, so the window exists but has not been
    // shown.
    LoadSettings(t.program());
    frmMain& w = t.program().MainWindow();
    // Rules out the other cause of silence: with effects on, the missing sounds can be put down to
    // the hidden window.
    ASSERT_TRUE(t.program().SoundEffects);
    w.mnuAutoPlayOn_Click();
    w.mnuCallerOn_Click();
    EXPECT_TRUE(w.mnuAutoPlayOn->isChecked());
    EXPECT_TRUE(w.mnuCallerOn->isChecked());
    EXPECT_TRUE(t.sounds().plays.empty());
}

TEST(OptionMenus, ZoomOnOffOnMovesTheLastNumberAndWritesEachTime)
{
    TestProgram t;
    ASSERT_TRUE(t.start());
    frmMain& w = t.program().MainWindow();
    std::vector<int> tops;
    std::vector<QString> written;
    // Zoom starts off, so the three clicks give on, off, on. Position and file are read inside the
    // loop because the next click overwrites both.
    for (int i = 0; i < 3; ++i) {
        w.mnuZoom->trigger();
        tops.push_back(w.picLastCall->y());
        written.push_back(Stored(t, "Zoom"));
        EXPECT_EQ(w.picLastCall->x(), 560);
    }
    EXPECT_EQ(tops, (std::vector<int>{466, 408, 466}));
    EXPECT_EQ(written, (std::vector<QString>{"True", "False", "True"}));
}

TEST(OptionMenus, HideControlsTurnsKeyPreviewOnInBothDirections)
{
    TestProgram t;
    ASSERT_TRUE(t.start());
    frmMain& w = t.program().MainWindow();
    ASSERT_FALSE(w.keyPreview());
    // Enabled by hand, as it is disabled after this start; hiding and showing the controls must
    // leave that state alone.
    w.cmdStop->setEnabled(true);

    w.mnuHideButtons->trigger();
    EXPECT_TRUE(w.keyPreview());
    // Showing the controls again does not take key preview back: it stays on after the second
    // click.
    w.mnuHideButtons->trigger();
    EXPECT_TRUE(w.keyPreview());
    EXPECT_FALSE(w.cmdStart->isHidden());
    EXPECT_TRUE(w.cmdStop->isEnabled());

    // The other direction starts from controls hidden by the settings, so here the first click is
    // the one that shows them.
    TestProgram shown;
    shown.writeSettings("HideButtons=True\r\n");
    ASSERT_TRUE(shown.start());
    shown.program().MainWindow().mnuHideButtons->trigger();
    EXPECT_TRUE(shown.program().MainWindow().keyPreview());
}

TEST(OptionMenus, FocusGoesToStartOrToTheWindow)
{
    TestProgram t;
    ASSERT_TRUE(t.start());
    frmMain& w = t.program().MainWindow();
    w.activateWindow();
    // focusWidget() returns null while the application has no active window, so the window is made
    // active before focus is examined.
    QApplication::setActiveWindow(&w);

    w.mnuZoom->trigger();
    EXPECT_EQ(QApplication::focusWidget(), w.cmdStart);

    // Hides the Start button too. A hidden widget cannot hold the focus, so from here on the
    // handlers are expected to give it to the window itself.
    w.mnuHideButtons->trigger();
    w.mnuZoom->trigger();
    EXPECT_EQ(QApplication::focusWidget(), &w);
    w.mnuAutoPlayOff->trigger();
    w.mnuCallerOff->trigger();
    EXPECT_EQ(QApplication::focusWidget(), &w);
}

// A settings file that cannot be replaced: the options still switch, and nobody is told.
void ExpectOptionsWorkWithoutTheFile(TestProgram& t)
{
    // A failed ASSERT returns from this helper, not from the test that called it.
    ASSERT_TRUE(t.start());
    frmMain& w = t.program().MainWindow();
    const State before = Options(t.program());

    w.mnuAutoPlayOn->trigger();
    w.mnuCallerOn->trigger();
    w.mnuZoom->trigger();
    w.mnuPatternOn->trigger();
    w.mnuHideButtons->trigger();
    w.mnuSoundEffectsOff->trigger();

    const State after = Options(t.program());
    // "pattern" is compared and not "patternOn", because the On mark is already set at the start
    // and does not change when the pattern appears.
    for (const char* name : {"autoOn", "callerOn", "zoom", "pattern", "hideChecked"})
        EXPECT_NE(after.at(name), before.at(name)) << name;
    EXPECT_FALSE(t.program().SoundEffects);
    // Goes through the application's top-level widgets, as a message box opened by the program
    // would be unknown to the test.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(top) && top->isVisible());
}

TEST(OptionMenus, SettingsPathThatIsNotAFileIsLeftAlone)
{
    TestProgram t;
    // A folder of that name occupies the path, so it can be neither opened as a file nor replaced
    // by one.
    ASSERT_TRUE(QDir(t.folder()).mkdir("qv.ini"));
    ExpectOptionsWorkWithoutTheFile(t);
    EXPECT_TRUE(QDir(t.path("qv.ini")).isEmpty());
}

TEST(OptionMenus, ReadOnlySettingsFileKeepsItsOldValues)
{
    TestProgram t;
    t.writeSettings("AutoPlay=False\r\n");
    // Set before the start, so the file can be read throughout but never written.
    QFile::setPermissions(t.path("qv.ini"), QFile::ReadOwner);
    // Permission bits do not stop a superuser, who could write the read-only file regardless. The
    // test needs an ordinary user for the bits to count, and stops if that fails.
    test::AsOrdinaryUser user({t.folder()});
    ASSERT_EQ(user.failure(), "");
    ExpectOptionsWorkWithoutTheFile(t);
    // The test supplied just the AutoPlay line; the section header in front of it comes from
    // writeSettings.
    EXPECT_EQ(t.readFile("qv.ini"), "[Controls]\r\nAutoPlay=False\r\n");
    QFile::setPermissions(t.path("qv.ini"), QFile::ReadOwner | QFile::WriteOwner);
}

TEST(OptionMenus, ReadOnlyFolderLeavesNoSettingsFile)
{
    TestProgram t;
    // Remembered because permissions stay on the disk after the test, and the folder needs its old
    // ones back.
    const auto writable = QFile::permissions(t.folder());
    test::AsOrdinaryUser user({t.folder()});
    ASSERT_EQ(user.failure(), "");
    // Read and execute are kept so that the folder can still be listed and entered. Without the
    // write bit no file can be created in it.
    QFile::setPermissions(t.folder(), QFile::ReadOwner | QFile::ExeOwner);
    ExpectOptionsWorkWithoutTheFile(t);
    EXPECT_FALSE(t.exists("qv.ini"));
    // Removing a folder's entries takes write permission on the folder, so it is given back while
    // the test still runs.
    QFile::setPermissions(t.folder(), writable);
}

struct RoundTrip {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    QByteArray settings;
    // The menu clicks that take the window from the loaded settings to the state that has to
    // survive.
    std::function<void(frmMain&)> clicks;
};

void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.what;
}

class OptionsRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(OptionsRoundTrip, AFreshProgramReadsBackTheSameState)
{
    const RoundTrip& c = GetParam();
    TestProgram t;
    t.writeSettings(c.settings);
    ASSERT_TRUE(t.start());
    c.clicks(t.program().MainWindow());
    const State written = Options(t.program());

    // The second program shares nothing with the first but the folder, so a matching state must
    // have come through qv.ini. It gets a sound player of its own and is never started.
    Program fresh(t.folder(), std::make_unique<RecordingSoundPlayer>());
    LoadSettings(fresh);
    EXPECT_EQ(Options(fresh), written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsRoundTrip,
    ::testing::Values(
        RoundTrip{"all_on_from_no_file", "",
                  [](frmMain& w) {
                      // Autoplay has no mark yet, and either item then turns it on, so Off serves
                      // as well as On. The same holds for the pattern item below.
                      w.mnuAutoPlayOff->trigger();
                      w.mnuCallerOn->trigger();
                      w.mnuZoom->trigger();
                      w.mnuPatternOff->trigger();
                      w.mnuHideButtons->trigger();
                      w.mnuSoundEffectsOn->trigger();
                  }},
        RoundTrip{"all_off_from_all_on",
                  "AutoPlay=True\r\nCallerOn=True\r\nZoom=True\r\nPatternDisplay=True\r\nHideButtons=True\r\n",
                  [](frmMain& w) {
                      // Everything starts on here, so the On items for autoplay and the pattern
                      // turn their options off.
                      w.mnuAutoPlayOn->trigger();
                      w.mnuCallerOff->trigger();
                      w.mnuZoom->trigger();
                      w.mnuPatternOn->trigger();
                      w.mnuHideButtons->trigger();
                      w.mnuSoundEffectsOff->trigger();
                  }},
        RoundTrip{"switched_twice", "",
                  [](frmMain& w) {
                      // Two passes do not lead back to the state without a file. Autoplay goes
                      // from unmarked to on and then to off with its Off mark set, which the
                      // second program can learn only from a stored "False".
                      for (int i = 0; i < 2; ++i) {
                          w.mnuAutoPlayOn->trigger();
                          w.mnuCallerOff->trigger();
                          w.mnuZoom->trigger();
                          w.mnuPatternOn->trigger();
                          w.mnuHideButtons->trigger();
                      }
                      // These two set a state instead of toggling, so the last call decides:
                      // effects end up on, and that is what the file must say.
                      w.mnuSoundEffectsOff_Click();
                      w.mnuSoundEffectsOn_Click();
                  }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace qv
