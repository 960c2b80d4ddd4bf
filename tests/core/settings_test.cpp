/*
 * Checks what LoadSettings takes from qv.ini, which defaults it falls back to and what it writes
 * back, and then how the two banners look after a full start. Snapshot turns the state of the
 * program and its window into a map of texts, and Defaults is that map for a start without a file.
 * A case names just the entries that differ, so an unwanted effect on another entry fails the
 * comparison too. Banners are compared pixel by pixel with a reference picture drawn by
 * DrawBanner.
 */
#include "core/look.h"
#include "core/settings.h"

#include "core/draw_banner.h"
#include "core/frm_main.h"
#include "core/program.h"
#include "core/widgets.h"
#include "platform/profile.h"
#include "support/test_program.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>

namespace qv {
namespace {

using State = std::map<std::string, std::string>;

std::string Flag(bool on)
{
    return on ? "1" : "0";
}

std::string Text(const QString& s)
{
    return s.toStdString();
}

// Everything the settings load sets, as text, so that one comparison shows every difference.
State Snapshot(Program& p)
{
    frmMain& w = p.MainWindow();
    // Visibility is read with isHidden(), since LoadSettings alone does not show the window:
    // isVisible() is false for every child of a window that isn't shown, while isHidden() tells
    // whether the widget itself was hidden.
    return {
        {"speed", std::to_string(w.HScroll1->value())},
        {"timer", std::to_string(w.Timer1->interval())},
        {"callerOn", Flag(w.mnuCallerOn->isChecked())},
        {"callerOff", Flag(w.mnuCallerOff->isChecked())},
        {"autoOn", Flag(w.mnuAutoPlayOn->isChecked())},
        {"autoOff", Flag(w.mnuAutoPlayOff->isChecked())},
        {"stopEnabled", Flag(w.cmdStop->isEnabled())},
        {"zoomShown", Flag(!w.picZoom->isHidden())},
        {"zoomChecked", Flag(w.mnuZoom->isChecked())},
        {"lastCall", std::to_string(w.picLastCall->x()) + "," + std::to_string(w.picLastCall->y())},
        {"patternShown", Flag(!w.imgPattern->isHidden())},
        {"patternNameShown", Flag(!w.lblPattern->isHidden())},
        {"patternOn", Flag(w.mnuPatternOn->isChecked())},
        {"patternOff", Flag(w.mnuPatternOff->isChecked())},
        {"FontWinner", std::to_string(p.FontWinner)},
        {"ColorWinner", std::to_string(p.ColorWinner)},
        {"FontPayOut", std::to_string(p.FontPayOut)},
        {"ColorPayOut", std::to_string(p.ColorPayOut)},
        {"LeadPayOut", std::to_string(p.LeadPayOut)},
        {"LeadWinner", std::to_string(p.LeadWinner)},
        {"LastWinner", Text(p.LastWinner)},
        {"LastPayOut", Text(p.LastPayOut)},
        {"GameNumber", std::to_string(p.GameNumber)},
        {"gameNumberLabel", Text(w.lblGameNumber->text())},
        {"GameTotal", std::to_string(p.GameTotal)},
        {"hideChecked", Flag(w.mnuHideButtons->isChecked())},
        {"controlsHidden", Flag(w.cmdStart->isHidden() && w.cmdStop->isHidden() && w.HScroll1->isHidden() &&
                                w.picSpeed->isHidden() && w.picS->isHidden() && w.picF->isHidden())},
        {"keyPreview", Flag(w.keyPreview())},
        {"SoundEffects", Flag(p.SoundEffects)},
        {"effectsOn", Flag(w.mnuSoundEffectsOn->isChecked())},
        {"effectsOff", Flag(w.mnuSoundEffectsOff->isChecked())},
    };
}

// The state after a start without any settings file.
State Defaults()
{
    // The keys must be the same as in Snapshot, because comparing the maps compares the keys too.
    // Some pairs are not opposites here: neither AutoPlay item is checked, and the pattern's On
    // item is checked while the pattern itself is hidden.
    return {
        {"speed", "500"}, {"timer", "500"},
        {"callerOn", "0"}, {"callerOff", "1"},
        {"autoOn", "0"}, {"autoOff", "0"}, {"stopEnabled", "0"},
        {"zoomShown", "0"}, {"zoomChecked", "0"}, {"lastCall", "560,408"},
        {"patternShown", "0"}, {"patternNameShown", "0"}, {"patternOn", "1"}, {"patternOff", "0"},
        {"FontWinner", "14"}, {"ColorWinner", "15"}, {"FontPayOut", "20"}, {"ColorPayOut", "15"},
        {"LeadPayOut", "1"}, {"LeadWinner", "1"}, {"LastWinner", ""}, {"LastPayOut", ""},
        {"GameNumber", "1"}, {"gameNumberLabel", "1"}, {"GameTotal", "0"},
        {"hideChecked", "0"}, {"controlsHidden", "0"}, {"keyPreview", "0"},
        {"SoundEffects", "1"}, {"effectsOn", "1"}, {"effectsOff", "0"},
    };
}

// Reads the bytes unchanged, line ends included. The Texts cases call this while they are being
// built, before a test body runs, so QV_FIXTURES must already be set in the environment by then.
QByteArray Fixture(const QString& name)
{
    QFile f(qEnvironmentVariable("QV_FIXTURES") + "/settings/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

TEST(LoadSettings, WithoutSettingsFileTakesEveryDefaultAndWritesNothing)
{
    test::TestProgram t;
    LoadSettings(t.program());

    EXPECT_EQ(Snapshot(t.program()), Defaults());
    EXPECT_EQ(t.program().IniFile, t.path("qv.ini"));
    EXPECT_FALSE(t.exists("qv.ini"));
    EXPECT_TRUE(t.sounds().plays.empty());
    EXPECT_FALSE(t.program().MainWindow().isVisible());
}

struct KeyCase {
    const char* what;
    QByteArray lines;  // under [Controls]
    State changed;     // the entries that differ from the defaults
};

// GoogleTest finds this overload by argument type and prints the case's description in a failure
// instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.what;
}

class LoadSettingsKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LoadSettingsKeys, AppliesTheStoredValue)
{
    const KeyCase& c = GetParam();
    test::TestProgram t;
    t.writeSettings(c.lines);
    LoadSettings(t.program());

    // Lays the case's entries over the defaults: "caller True" turns callerOn to 1 and callerOff
    // to 0, and all the other entries must still have their default values.
    State expected = Defaults();
    for (const auto& [name, value] : c.changed)
        expected[name] = value;
    EXPECT_EQ(Snapshot(t.program()), expected);
    EXPECT_TRUE(t.sounds().plays.empty());
}

// GoogleTest takes only letters, digits and underscores in these names, and each must be unique
// within its suite, so two descriptions may not differ in punctuation alone. "lead-ins off"
// becomes "lead_ins_off". The cast is needed because isalnum is undefined for negative char
// values.
std::string TestName(const char* what)
{
    std::string name;
    for (const char* c = what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// The words are matched with their letter case, and each key has its own rule for other values.
// CallerOn and HideButtons need exactly "True"; BeepSwitch works the other way round, and only
// "False" turns the effects off. AutoPlay has three outcomes: a missing key checks neither item,
// "True" checks On, and another value such as "true" checks Off. Zoom also moves the last call
// picture down by 58, from y 408 to 466.
INSTANTIATE_TEST_SUITE_P(
    Switches, LoadSettingsKeys,
    ::testing::Values(
        KeyCase{"caller True", "CallerOn=True\r\n", {{"callerOn", "1"}, {"callerOff", "0"}}},
        KeyCase{"caller lower case true is off", "CallerOn=true\r\n", {}},
        KeyCase{"autoplay True leaves Stop alone", "AutoPlay=True\r\n", {{"autoOn", "1"}}},
        KeyCase{"autoplay False checks Off", "AutoPlay=False\r\n", {{"autoOff", "1"}}},
        KeyCase{"autoplay lower case true checks Off", "AutoPlay=true\r\n", {{"autoOff", "1"}}},
        KeyCase{"zoom True", "Zoom=True\r\n",
                {{"zoomShown", "1"}, {"zoomChecked", "1"}, {"lastCall", "560,466"}}},
        KeyCase{"zoom other value changes nothing", "Zoom=TRUE\r\n", {}},
        KeyCase{"pattern True", "PatternDisplay=True\r\n", {{"patternShown", "1"}, {"patternNameShown", "1"}}},
        KeyCase{"pattern False", "PatternDisplay=False\r\n", {{"patternOn", "0"}, {"patternOff", "1"}}},
        KeyCase{"hide True", "HideButtons=True\r\n",
                {{"hideChecked", "1"}, {"controlsHidden", "1"}, {"keyPreview", "1"}}},
        KeyCase{"hide lower case true", "HideButtons=true\r\n", {}},
        KeyCase{"beep False turns effects off", "BeepSwitch=False\r\n",
                {{"SoundEffects", "0"}, {"effectsOn", "0"}, {"effectsOff", "1"}}},
        KeyCase{"beep lower case false keeps effects on", "BeepSwitch=false\r\n", {}},
        KeyCase{"beep unknown keeps effects on", "BeepSwitch=off\r\n", {}}),
    [](const auto& info) { return TestName(info.param.what); });

// A refused value leaves the default and is not moved to the nearest limit: FontWinner=7 gives 14,
// not 8. The limits are tried from both sides, such as 22 and 23 for FontPayOut, or 32767 and
// 32768 for the counters. The whole text must be a plain number, so "7 games" is not read as 7,
// and "+3" is refused as well. Key names, unlike the switch words, match in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Numbers, LoadSettingsKeys,
    ::testing::Values(
        KeyCase{"banner looks", "FontWinner=8\r\nColorWinner=0\r\nFontPayOut=22\r\nColorPayOut=9\r\n",
                {{"FontWinner", "8"}, {"ColorWinner", "0"}, {"FontPayOut", "22"}, {"ColorPayOut", "9"}}},
        KeyCase{"lead-ins off", "LeadPayOut=0\r\nLeadWinner=0\r\n", {{"LeadPayOut", "0"}, {"LeadWinner", "0"}}},
        KeyCase{"keys in other letter cases", "LEADPAYOUT=0\r\nleadwinner=0\r\nLASTPAYOUT=Ten\r\ngamenumber=9\r\n",
                {{"LeadPayOut", "0"}, {"LeadWinner", "0"}, {"LastPayOut", "Ten"}, {"GameNumber", "9"},
                 {"gameNumberLabel", "9"}}},
        KeyCase{"counters", "GameNumber=42\r\nGameTotal=41\r\n",
                {{"GameNumber", "42"}, {"gameNumberLabel", "42"}, {"GameTotal", "41"}}},
        KeyCase{"counters at the 16-bit limit", "GameNumber=32767\r\nGameTotal=32767\r\n",
                {{"GameNumber", "32767"}, {"gameNumberLabel", "32767"}, {"GameTotal", "32767"}}},
        KeyCase{"font sizes out of range", "FontWinner=7\r\nFontPayOut=23\r\n", {}},
        KeyCase{"colours out of range", "ColorWinner=16\r\nColorPayOut=-1\r\n", {}},
        KeyCase{"lead-in flags other than 0 or 1", "LeadPayOut=2\r\nLeadWinner=-1\r\n", {}},
        KeyCase{"values that are not whole numbers", "FontWinner=12.5\r\nColorWinner=+3\r\nFontPayOut=1e1\r\n"
                                                   "LeadWinner=0x0\r\nGameNumber=7 games\r\nGameTotal=abc\r\n",
                {}},
        KeyCase{"game number 0 or negative", "GameNumber=0\r\nGameTotal=-1\r\n", {}},
        KeyCase{"counters beyond 16 bits", "GameNumber=32768\r\nGameTotal=99999999999999999999999\r\n", {}}),
    [](const auto& info) { return TestName(info.param.what); });

// The fixtures are whole files, while writeSettings adds the section line itself, so mid(12) drops
// the 12 bytes of "[Controls]\r\n". For the long text, mid(23, 254) skips 11 bytes more, the
// length of "LastWinner=", and takes the first 254 characters of the value. A fixture with another
// first line or key order would break these offsets.
INSTANTIATE_TEST_SUITE_P(
    Texts, LoadSettingsKeys,
    ::testing::Values(
        KeyCase{"padded and quoted texts", Fixture("quoted.ini").mid(12),
                {{"LastWinner", "Padded Name"}, {"LastPayOut", "$5 Each"}}},
        KeyCase{"blanks inside quotes stay", Fixture("quoted-inner.ini").mid(12),
                {{"LastWinner", "  Kept Inside  "}, {"LastPayOut", "Single"}}},
        KeyCase{"300 characters come back as 254", Fixture("long-text.ini").mid(12),
                {{"LastWinner", Text(QString::fromLatin1(Fixture("long-text.ini").mid(23, 254)))}}}),
    [](const auto& info) { return TestName(info.param.what); });

struct SpeedCase {
    const char* stored;
    int speed;
    // True where the stored value moves the bar away from its default of 500. A stored 500 or a
    // refused text leaves the bar there, and the file must then keep its bytes.
    bool writtenBack;
};

void PrintTo(const SpeedCase& c, std::ostream* os)
{
    *os << "Speed=" << c.stored;
}

class LoadSettingsSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(LoadSettingsSpeed, SetsTheBarAndWritesBackOnlyAChange)
{
    const SpeedCase& c = GetParam();
    test::TestProgram t;
    // Sound effects on from the file: the speed is applied before they are, so still silent.
    t.writeSettings("Speed=" + QByteArray(c.stored) + "\r\nBeepSwitch=True\r\n");
    // Taken as raw bytes, so that a changed line end or key order would show as well as a changed
    // value.
    const QByteArray before = t.readFile("qv.ini");
    LoadSettings(t.program());

    frmMain& w = t.program().MainWindow();
    EXPECT_EQ(w.HScroll1->value(), c.speed);
    EXPECT_EQ(w.Timer1->interval(), c.speed);
    if (c.writtenBack)
        EXPECT_EQ(ReadProfileString(t.path("qv.ini"), "Controls", "Speed"), QString::number(c.speed));
    else
        EXPECT_EQ(t.readFile("qv.ini"), before);
    EXPECT_TRUE(t.sounds().plays.empty());
    EXPECT_TRUE(t.program().SoundEffects);
}

// The accepted range is 1 to 7000, and a value outside it gives 500 rather than the nearest limit.
// 70000 is a useful case because cutting it to 16 bits would give 4464, which lies inside the
// range; it has to be refused as a whole.
INSTANTIATE_TEST_SUITE_P(Cases, LoadSettingsSpeed,
                         ::testing::Values(SpeedCase{"7000", 7000, true}, SpeedCase{"7001", 500, false},
                                           SpeedCase{"1", 1, true}, SpeedCase{"", 500, false},
                                           SpeedCase{"1000", 1000, true}, SpeedCase{"500", 500, false},
                                           SpeedCase{"0", 500, false}, SpeedCase{"-20", 500, false},
                                           SpeedCase{"fast", 500, false}, SpeedCase{"70000", 500, false}));

// The speed is written into the same file that the later keys are read from. The write must
// therefore replace its own line in place and keep the section line, the order, the line ends and
// the CallerOn entry.
TEST(LoadSettings, WritesBackTheSpeedBeforeReadingTheNextKey)
{
    test::TestProgram t;
    t.writeSettings("Speed=1000\r\nCallerOn=True\r\n");
    LoadSettings(t.program());
    EXPECT_EQ(t.readFile("qv.ini"), "[Controls]\r\nSpeed=1000\r\nCallerOn=True\r\n");
}

TEST(LoadSettings, FullFileGivesItsWholeState)
{
    test::TestProgram t;
    t.writeFile("qv.ini", Fixture("full.ini"));
    LoadSettings(t.program());

    // With all these keys in one file, no setting may disturb another. Entries not listed below
    // must keep their defaults, for example stopEnabled at 0 although AutoPlay is on.
    State expected = Defaults();
    for (const auto& [name, value] : State{
             {"speed", "1000"}, {"timer", "1000"}, {"callerOn", "1"}, {"callerOff", "0"}, {"autoOn", "1"},
             {"zoomShown", "1"}, {"zoomChecked", "1"}, {"lastCall", "560,466"}, {"patternShown", "1"},
             {"patternNameShown", "1"}, {"FontWinner", "18"}, {"ColorWinner", "11"}, {"FontPayOut", "22"},
             {"ColorPayOut", "14"}, {"LastWinner", "Mary Jones"}, {"LastPayOut", "$250 Jackpot"},
             {"GameNumber", "42"}, {"gameNumberLabel", "42"}, {"GameTotal", "41"}, {"hideChecked", "1"},
             {"controlsHidden", "1"}, {"keyPreview", "1"}, {"SoundEffects", "0"}, {"effectsOn", "0"},
             {"effectsOff", "1"}})
        expected[name] = value;
    EXPECT_EQ(Snapshot(t.program()), expected);
}

// A banner as DrawBanner draws `line` on a fresh picture of the banner's size, font and colour.
QImage Expected(const PictureBox& banner, double points, int colorIndex, const QString& line)
{
    // The reference shares the banner's size, back colour and font, which leaves the points, the
    // colour and the text to be compared. The copied font brings the banner's own size with it, so
    // the expected points are set after it; otherwise the banner would be measured against itself.
    PictureBox reference(nullptr);
    reference.resize(banner.size());
    reference.setBackColor(banner.backColor());
    reference.setTextFont(banner.textFont());
    reference.setFontPoints(points);
    reference.show();
    DrawBanner(reference, colorIndex, line);
    return reference.surface();
}

// Looks for an exact match, so a pixel blended with the background at the edge of a letter doesn't
// count.
bool HasColor(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

// The lines are the complete expected texts, lead-in included, and an empty line means that
// nothing is drawn. Points and colours are the values in effect after the range checks, not those
// in the file: FontWinner=40 is expected as 14.
struct BannerCase {
    const char* what;
    QByteArray lines;
    QString winnerLine;
    double winnerPoints;
    int winnerColor;
    QString payOutLine;
    double payOutPoints;
    int payOutColor;
};

void PrintTo(const BannerCase& c, std::ostream* os)
{
    *os << c.what;
}

class StartUpBanners : public ::testing::TestWithParam<BannerCase> {};

TEST_P(StartUpBanners, DrawTheirLinesInTheirColourAndSize)
{
    const BannerCase& c = GetParam();
    test::TestProgram t;
    t.writeSettings(c.lines);
    // A full start is needed here, not LoadSettings alone, because the test looks at the banners
    // as start-up leaves them.
    ASSERT_TRUE(t.start());

    frmMain& w = t.program().MainWindow();
    const QImage winner = w.picWinner->surface();
    const QImage payOut = w.picPayOut->surface();
    EXPECT_EQ(winner, Expected(*w.picWinner, c.winnerPoints, c.winnerColor, c.winnerLine));
    EXPECT_EQ(payOut, Expected(*w.picPayOut, c.payOutPoints, c.payOutColor, c.payOutLine));
    // Two blank pictures would also be equal, so the comparison with Expected can't show that
    // DrawBanner drew anything. The text colour must therefore appear for a line with text and be
    // absent for an empty one.
    EXPECT_EQ(HasColor(winner, PaletteColor(c.winnerColor)), !c.winnerLine.isEmpty());
    EXPECT_EQ(HasColor(payOut, PaletteColor(c.payOutColor)), !c.payOutLine.isEmpty());
}

// An empty winner still shows "Last Winner:  ", since the lead-in is drawn by itself. The banner
// stays blank only when the lead-in is off as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpBanners,
    ::testing::Values(
        BannerCase{"no settings file", "", "Last Winner:  ", 14, 15, "Current Game:  ", 20, 15},
        BannerCase{"texts with lead-ins", "FontWinner=10\r\nColorWinner=11\r\nFontPayOut=16\r\nColorPayOut=14\r\n"
                                          "LastWinner=Mary\r\nlastPayOut=$50\r\n",
                   "Last Winner:  Mary", 10, 11, "Current Game:  $50", 16, 14},
        BannerCase{"lead-ins off", "LeadPayOut=0\r\nLeadWinner=0\r\nLastWinner=Mary\r\nlastPayOut=$50\r\n",
                   "Mary", 14, 15, "$50", 20, 15},
        BannerCase{"winner lead-in off and empty", "LeadWinner=0\r\n", "", 14, 15, "Current Game:  ", 20, 15},
        BannerCase{"out of range looks take the defaults", "FontWinner=40\r\nColorWinner=99\r\nLastWinner=Bo\r\n",
                   "Last Winner:  Bo", 14, 15, "Current Game:  ", 20, 15}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(StartUpBanners, PayOutLeadInIsNotTakenFromTheGameList)
{
    test::TestProgram t;
    // The game list has an entry with nothing before its equals sign. Its text, "Special Game",
    // must not replace "Current Game:  " in the pay-out banner.
    t.writeFile("games.ini", "=Special Game\r\n1=One Line\r\n");
    t.writeSettings("lastPayOut=$50\r\n");
    ASSERT_TRUE(t.start());
    frmMain& w = t.program().MainWindow();
    EXPECT_EQ(w.picPayOut->surface(), Expected(*w.picPayOut, 20, 15, "Current Game:  $50"));
}

}  // namespace
}  // namespace qv
