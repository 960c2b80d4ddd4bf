/*
 * Implements one dialog that edits a banner's text, font size, text colour and lead-in, and serves
 * both the payout and the winner banner. A constant BannerTwin table supplies the layout,
 * captions, settings keys and pointers to members, so the handlers need no test for which dialog
 * they are in. Open first runs BannerPrefill, which loads the stored values and runs the change
 * handlers while the dialog is hidden, and then shows it. Font size, colour and lead-in are stored
 * as soon as they change; the text is stored and the banner redrawn on OK.
 */
#include "banners/frm_banner_dialog.h"

#include "core/draw_banner.h"
#include "core/frm_main.h"
#include "core/frm_pictures.h"
#include "core/look.h"
#include "core/program.h"
#include "core/sound_cues.h"
#include "core/widgets.h"
#include "platform/profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <limits>

namespace qv {

// One label's look and the BannerDialog pointer that is to receive it. The pointer to member lets
// the twins assign names differently: "Font Color:" is Label3 in the payout dialog and Label4 in
// the winner dialog.
struct LabelPlace {
    QLabel* BannerDialog::*member;
    const char* name;
    QRect geometry;
    const char* caption;
    double points;  // 0: the window font
};

// Position and steps of one scroll bar. The range is not here, because both twins share it and the
// constructor passes it to MakeBar.
struct BarPlace {
    QRect geometry;
    int singleStep;
    int pageStep;
    int loaded;  // the value when the dialog is loaded
};

// Everything in which the payout and the winner dialogs differ.
struct BannerTwin {
    const char* objectName;
    QSize client;
    QColor background;  // invalid: the system's button face
    double fontPoints;
    std::array<LabelPlace, 4> labels;
    QRect text1;
    BarPlace size;
    BarPlace color;
    QRect check1;
    QRect ok;
    QRect cancel;
    std::array<const char*, 6> tabOrder;

    // Pointers to members select this twin's banner in the main window and its fields in Program;
    // they are applied to the live objects at each use, so the tables themselves hold no state.
    PictureBox* frmMain::*banner;
    QString Program::*text;
    qint16 Program::*font;
    qint16 Program::*colorIndex;
    qint16 Program::*lead;
    const char* textKey;
    const char* fontKey;
    const char* colorKey;
    const char* leadKey;

    bool launcherCue;  // ribbit.wav just before the dialog is shown
    // The preview's back colour: `backOnSpecial` for text colour `special`, else `back`.
    int special;
    // Palette indexes, like `special`. Both tables choose them so that the text never has the
    // index of its background: payout text 15 lies on 8 and any other colour on 15; winner text 1
    // lies on 15 and any other on 1.
    int backOnSpecial;
    int back;
    const char* leadIn;
};

namespace {

// The initialisers are positional, so their order must follow the fields of BannerTwin;
// neighbouring fields of the same type would swap without a compile error.
const BannerTwin PayoutTwin = {
    "frmPayout",
    {308, 323},
    QColor(),
    8.25,
    {{
        {&BannerDialog::Label1, "Label1", {8, 16, 289, 25}, "Enter Payout Amount for Current Game:", 0},
        {&BannerDialog::Label2, "Label2", {8, 96, 81, 17}, "Font Size:", 9.75},
        {&BannerDialog::Label3, "Label3", {8, 128, 89, 25}, "Font Color:", 9.75},
        {&BannerDialog::Label4, "Label4", {8, 176, 185, 17}, "Use \"Current Game:\" Lead-In:", 0},
    }},
    {8, 48, 289, 41},
    {{96, 96, 73, 17}, 2, 2, 20},
    {{96, 128, 73, 17}, 1, 1, 0},
    {200, 176, 17, 17},
    {24, 256, 113, 49},
    {168, 256, 113, 49},
    {"cmdOK", "cmdCancel", "Text1", "HScroll1", "HScroll2", "Check1"},
    &frmMain::picPayOut,
    &Program::LastPayOut,
    &Program::FontPayOut,
    &Program::ColorPayOut,
    &Program::LeadPayOut,
    "lastPayOut",
    "FontPayOut",
    "ColorPayOut",
    "LeadPayOut",
    false,
    15,
    8,
    15,
    "Current Game: ",
};

// The labels are listed in screen order, which here puts Label4 before Label3. The tab order also
// differs from the payout dialog: it begins at Text1 and visits Check1 between the two bars.
const BannerTwin WinnerTwin = {
    "frmWinner",
    {308, 321},
    QColor(0xC0, 0xC0, 0xC0),
    9.75,
    {{
        {&BannerDialog::Label1, "Label1", {16, 16, 273, 33}, "Enter Winner Name:", 0},
        {&BannerDialog::Label2, "Label2", {16, 88, 81, 17}, "Font Size:", 0},
        {&BannerDialog::Label4, "Label4", {16, 120, 81, 17}, "Font Color:", 0},
        {&BannerDialog::Label3, "Label3", {16, 160, 193, 25}, "Use \"Last Winner:\" Lead-in:", 0},
    }},
    {16, 48, 273, 33},
    {{96, 88, 65, 17}, 2, 1, 16},
    {{96, 120, 65, 17}, 1, 1, 7},
    {208, 160, 17, 17},
    {24, 240, 113, 49},
    {168, 240, 113, 49},
    {"Text1", "cmdOK", "cmdCancel", "HScroll1", "Check1", "HScroll2"},
    &frmMain::picWinner,
    &Program::LastWinner,
    &Program::FontWinner,
    &Program::ColorWinner,
    &Program::LeadWinner,
    "LastWinner",
    "FontWinner",
    "ColorWinner",
    "LeadWinner",
    true,
    1,
    15,
    1,
    "Last Winner:  ",
};

QScrollBar* MakeBar(QWidget* parent, const char* name, const BarPlace& place, int minimum, int maximum)
{
    auto* bar = new HorizontalBar(parent);
    bar->setObjectName(name);
    bar->setGeometry(place.geometry);
    // The range has to be set before the value, since setValue() clamps to the range in force:
    // with Qt's default of 0 to 99 replaced by 8 to 22, a loaded value of 20 stands.
    bar->setRange(minimum, maximum);
    bar->setSingleStep(place.singleStep);
    bar->setPageStep(place.pageStep);
    bar->setValue(place.loaded);
    // A drag takes effect when the thumb is released.
    bar->setTracking(false);
    return bar;
}

}  // namespace

// Keeps references to `program` and `twin`, so both must outlive the dialog; the two tables in
// this file are constants with static lifetime.
BannerDialog::BannerDialog(Program& program, const BannerTwin& twin, QWidget* parent)
    : ModalDialog(parent),
      program_(program),
      twin_(twin)
{
    setObjectName(twin.objectName);
    setFixedSize(twin.client);
    setFont(PointFont("Arial", twin.fontPoints));
    SetBackColor(this, twin.background.isValid() ? twin.background : QApplication::palette().color(QPalette::Button));

    for (const LabelPlace& place : twin.labels) {
        auto* label = new QLabel(QString::fromLatin1(place.caption), this);
        label->setObjectName(place.name);
        label->setGeometry(place.geometry);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        if (place.points > 0)
            label->setFont(PointFont("Arial", place.points));
        this->*place.member = label;
    }

    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(twin.text1);
    // QLineEdit stops at 32767 characters by default and would cut longer text; this lifts the
    // limit as far as an int allows.
    Text1->setMaxLength(std::numeric_limits<int>::max());
    Text1->setFont(PointFont("Arial", twin.size.loaded));

    HScroll1 = MakeBar(this, "HScroll1", twin.size, 8, 22);
    HScroll2 = MakeBar(this, "HScroll2", twin.color, 0, 15);

    Check1 = new QCheckBox(this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(twin.check1);
    Check1->setChecked(true);

    cmdOK = new PictureButton(this, ArtPicture("face_ok"), DarkBlue);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(twin.ok);
    cmdCancel = new PictureButton(this, ArtPicture("face_cancel"), DarkBlue);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(twin.cancel);

    // Links neighbours pairwise, five links for six controls. findChild() searches by object name,
    // so the controls must already be created and named, and the names in the table must match.
    for (size_t i = 1; i < twin.tabOrder.size(); ++i)
        setTabOrder(findChild<QWidget*>(twin.tabOrder[i - 1]), findChild<QWidget*>(twin.tabOrder[i]));
    // The dialog's Activate step: the keyboard goes into Text1 as it is shown.
    setOpeningFocus(Text1);

    // Connected after the bars and the check box have their first values; earlier, those values
    // would run the handlers and overwrite the stored settings before BannerPrefill could read
    // them.
    connect(HScroll1, &QScrollBar::valueChanged, this, &BannerDialog::HScroll1_Change);
    connect(HScroll2, &QScrollBar::valueChanged, this, &BannerDialog::HScroll2_Change);
    connect(Check1, &QCheckBox::toggled, this, &BannerDialog::Check1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &BannerDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &BannerDialog::cmdCancel_Click);
    setCloseRoad([this] { cmdCancel_Click(); });
}

BannerDialog::~BannerDialog() = default;

void BannerDialog::BannerPrefill()
{
    {
        // setValue() emits nothing when the value stays the same, so a stored colour 0 in the
        // payout dialog would not run the handler. Blocking the signal and calling the handler
        // directly runs it exactly once in either case.
        const QSignalBlocker quiet(HScroll2);
        HScroll2->setValue(program_.*twin_.colorIndex);
    }
    HScroll2_Change(HScroll2->value());

    Text1->setText(program_.*twin_.text);
    // The stored text comes up selected, so typing replaces it and an arrow key keeps it.
    Text1->selectAll();

    {
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setValue(program_.*twin_.font);
    }
    // Passes the bar's value rather than the stored one, so an out-of-range setting is corrected:
    // a stored 40 becomes 22 in the bar, in Program and in the settings file.
    HScroll1_Change(HScroll1->value());

    {
        const QSignalBlocker quiet(Check1);
        // Any stored value other than 1 counts as off and is written back as 0.
        Check1->setChecked(program_.*twin_.lead == 1);
    }
    Check1_Click();
}

// Prefilling comes before ShowModal because the handlers use isVisible() to tell the program's own
// changes from the user's and stay silent while the dialog is hidden.
void BannerDialog::Open()
{
    BannerPrefill();
    if (twin_.launcherCue)
        PlayEffect(program_, program_.SndRibbit);
    ShowModal(program_, *this);
}

void BannerDialog::writeKey(const char* key, const QString& value) const
{
    WriteProfileString(program_.IniFile, "Controls", key, value);
}

void BannerDialog::HScroll1_Change(int value)
{
    // Repeats the bar's limits because this is a public slot that can be called with any number: 5
    // gives 8 and 30 gives 22.
    const int points = std::max(std::min(value, 22), 8);
    Text1->setFont(PointFont("Arial", points));
    (program_.MainWindow().*twin_.banner)->setFontPoints(points);
    program_.*twin_.font = static_cast<qint16>(points);
    writeKey(twin_.fontKey, QString::number(points));
    if (isVisible())
        PlayEffect(program_, program_.SndRibbit);
}

void BannerDialog::HScroll2_Change(int value)
{
    // The new colour is stored and shown in the preview here; the banner itself is given it when
    // cmdOK_Click draws.
    program_.*twin_.colorIndex = static_cast<qint16>(value);
    QPalette preview = Text1->palette();
    preview.setColor(QPalette::Text, PaletteColor(value));
    preview.setColor(QPalette::Base, PaletteColor(value == twin_.special ? twin_.backOnSpecial : twin_.back));
    Text1->setPalette(preview);
    writeKey(twin_.colorKey, QString::number(value));
    if (isVisible())
        PlayEffect(program_, program_.SndRibbit);
}

void BannerDialog::Check1_Click()
{
    const qint16 lead = Check1->isChecked() ? 1 : 0;
    program_.*twin_.lead = lead;
    writeKey(twin_.leadKey, QString::number(lead));
    if (isVisible())
        PlayEffect(program_, program_.SndSelect);
}

void BannerDialog::cmdOK_Click()
{
    const QString text = Text1->text();
    const QString line = Check1->isChecked() ? QString::fromLatin1(twin_.leadIn) + text : text;
    // The lead-in goes into the drawn line but not into the stored text, so it is not added twice
    // at the next opening: "$50" is drawn as "Current Game: $50" and stored as "$50". Empty text
    // with the box checked draws the lead-in alone.
    DrawBanner(*(program_.MainWindow().*twin_.banner), program_.*twin_.colorIndex, line);
    program_.*twin_.text = text;
    writeKey(twin_.textKey, text);
    done(QDialog::Accepted);
    PlayEffect(program_, program_.SndTicTicTic);
}

// Drops just the edited text. Font size, colour and lead-in were already stored by their handlers
// and stay as they are.
void BannerDialog::cmdCancel_Click()
{
    done(QDialog::Rejected);
    PlayEffect(program_, program_.SndRibbit);
}

frmPayout::frmPayout(Program& program, QWidget* parent) : BannerDialog(program, PayoutTwin, parent) {}

frmWinner::frmWinner(Program& program, QWidget* parent) : BannerDialog(program, WinnerTwin, parent) {}

}  // namespace qv
