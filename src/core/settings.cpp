/*
 * Reads the Controls keys of qv.ini as text and applies them to the Program fields and to the main
 * window's menus, speed bar and banners. Numbers pass through one strict check, and an unusable
 * one is replaced by its key's default. LoadSettings sets IniFile before its first read;
 * StoredGameNumber reads through the same path, so it has to be called after that.
 */
#include "core/settings.h"

#include "core/board.h"
#include "core/draw_banner.h"
#include "core/frm_main.h"
#include "core/game.h"
#include "core/look.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"
#include "platform/profile.h"

#include <QAction>
#include <QScrollBar>

#include <optional>

namespace qv {

namespace {

constexpr int SpeedDefault = 500;
constexpr int SpeedKeptMax = 7000;

// A whole number in decimal: an optional leading minus and digits, nothing else.
std::optional<qint64> WholeNumber(const QString& value)
{
    const qsizetype digitsFrom = value.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Refuses both an empty text and a lone minus.
    if (value.size() == digitsFrom)
        return std::nullopt;
    // toLongLong alone would also accept surrounding blanks and a leading plus, so " 500" and
    // "+500" are refused here.
    for (qsizetype i = digitsFrom; i < value.size(); ++i) {
        if (value.at(i) < QLatin1Char('0') || value.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Digits alone can still overflow 64 bits; such a text counts as no number.
    if (!ok)
        return std::nullopt;
    return number;
}

// The stored number when it is a whole number within lo..hi.
std::optional<qint16> NumberWithin(const QString& value, int lo, int hi)
{
    const std::optional<qint64> number = WholeNumber(value);
    if (!number || *number < lo || *number > hi)
        return std::nullopt;
    // The range check comes before the narrowing: 40000 against 1..32767 is refused, not wrapped
    // to a negative. This holds as long as lo and hi themselves fit in 16 bits.
    return static_cast<qint16>(*number);
}

// The stored number when it is a whole number within lo..hi; the key's default otherwise
// (missing, empty, not a number or out of range).
qint16 NumberIn(const QString& value, int lo, int hi, int fallback)
{
    // A value out of range is not moved to the nearest limit: a font size of 30 in 8..22 with
    // default 14 gives 14, not 22. The fallback itself is not checked against the range.
    return NumberWithin(value, lo, hi).value_or(static_cast<qint16>(fallback));
}

constexpr int GameNumberFirst = 1;

bool IsTrue(const QString& value)
{
    // The match is exact and case-sensitive, so "true" and "1" do not count.
    return value == QLatin1String("True");
}

// The menu pair of an On/Off option: "True" checks On, any other stored value checks Off, and a
// missing or empty value only clears On.
void ApplyOnOff(const QString& value, QAction* on, QAction* off)
{
    if (IsTrue(value)) {
        on->setChecked(true);
        off->setChecked(false);
        return;
    }
    on->setChecked(false);
    if (!value.isEmpty())
        off->setChecked(true);
}

}  // namespace

void LoadSettings(Program& program)
{
    InitSoundPaths(program);
    InitBoardPositions(program);
    program.IniFile = program.PathOf("qv.ini");

    // IniFile is looked up at each call, so it must be set before the first one. A missing key is
    // handled as an empty text below.
    auto read = [&program](const char* key) {
        return ReadProfileString(program.IniFile, QStringLiteral("Controls"), QLatin1String(key));
    };

    // The speed bar's change handler runs (and writes Speed back) only when the value differs.
    QString value = read("Speed");
    const int speed = NumberIn(value, 1, SpeedKeptMax, SpeedDefault);
    frmMain& main = program.MainWindow();
    main.HScroll1->setValue(speed);

    ApplyOnOff(read("CallerOn"), main.mnuCallerOn, main.mnuCallerOff);
    ApplyOnOff(read("AutoPlay"), main.mnuAutoPlayOn, main.mnuAutoPlayOff);

    if (IsTrue(read("Zoom"))) {
        main.picLastCall->move(main.picLastCall->x(), 466);
        main.picZoom->show();
        main.mnuZoom->setChecked(true);
    }

    value = read("PatternDisplay");
    // An empty value hides the picture only; the label and both menu checks keep the state the
    // window gave them.
    if (value.isEmpty()) {
        main.imgPattern->hide();
    } else {
        const bool on = IsTrue(value);
        main.imgPattern->setVisible(on);
        main.lblPattern->setVisible(on);
        main.mnuPatternOn->setChecked(on);
        main.mnuPatternOff->setChecked(!on);
    }

    program.FontWinner = NumberIn(read("FontWinner"), 8, 22, 14);
    main.picWinner->setFontPoints(program.FontWinner);
    program.ColorWinner = NumberIn(read("ColorWinner"), 0, 15, 15);
    main.picWinner->setForeColor(PaletteColor(program.ColorWinner));
    program.FontPayOut = NumberIn(read("FontPayOut"), 8, 22, 20);
    main.picPayOut->setFontPoints(program.FontPayOut);
    program.ColorPayOut = NumberIn(read("ColorPayOut"), 0, 15, 15);
    main.picPayOut->setForeColor(PaletteColor(program.ColorPayOut));
    program.LeadPayOut = NumberIn(read("leadPayOut"), 0, 1, 1);
    program.LeadWinner = NumberIn(read("leadWinner"), 0, 1, 1);

    program.LastWinner = read("LastWinner");
    // The lead flag is read before this because it decides the text: with "Table 4" stored, 1
    // shows "Last Winner:  Table 4" and 0 shows "Table 4" alone.
    DrawBanner(*main.picWinner, program.ColorWinner,
               program.LeadWinner == 1 ? QStringLiteral("Last Winner:  ") + program.LastWinner
                                       : program.LastWinner);
    program.LastPayOut = read("LastPayOut");
    DrawBanner(*main.picPayOut, program.ColorPayOut,
               program.LeadPayOut == 1 ? QStringLiteral("Current Game:  ") + program.LastPayOut : program.LastPayOut);

    // A stored 0 or 40000 gives 1, just as a missing key does.
    program.GameNumber = NumberIn(read("GameNumber"), GameNumberFirst, LargestGameNumber, GameNumberFirst);
    main.lblGameNumber->setText(QString::number(program.GameNumber));
    program.GameTotal = NumberIn(read("GameTotal"), 0, LargestGameNumber, 0);

    if (IsTrue(read("HideButtons"))) {
        main.mnuHideButtons->setChecked(true);
        main.HideControls();
        main.setKeyPreview(true);
    } else {
        main.mnuHideButtons->setChecked(false);
    }

    // The test is the reverse of the other switches: only the exact text "False" turns effects
    // off, so a missing key leaves them on.
    program.SoundEffects = read("BeepSwitch") != QLatin1String("False");
    main.mnuSoundEffectsOn->setChecked(program.SoundEffects);
    main.mnuSoundEffectsOff->setChecked(!program.SoundEffects);
}

std::optional<qint16> StoredGameNumber(const Program& program)
{
    // Reads the file again because program.GameNumber cannot tell a stored 1 from the default 1.
    return NumberWithin(ReadProfileString(program.IniFile, QStringLiteral("Controls"), QStringLiteral("GameNumber")),
                        GameNumberFirst, LargestGameNumber);
}

}  // namespace qv
