/*
 * Checks reading and writing single keys of ini text, first on byte arrays and then on files. The
 * text tests compare every byte after a write and then read the value back, which holds writer and
 * reader to the same idea of sections, keys and line ends. The file tests cover what surrounds the
 * text: links, permissions, missing folders, FIFOs and devices, and the old file staying as it was
 * when a write fails.
 */
#include "platform/profile.h"

#include "support/fifo.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace qv {
namespace {

// The line end also follows the last line, so the same sample can be built with CR LF or with LF.
QByteArray Lines(std::initializer_list<QByteArray> lines, const QByteArray& eol)
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + eol;
    return out;
}

// One text mixes encodings: the "Caf" line holds Latin-1 bytes, the "Payout" and "Wide" lines
// UTF-8, and each must read correctly beside the others. Some literals are split in two because a
// hex escape would otherwise swallow the following "e" or "50" as more digits.
QByteArray SampleText(const QByteArray& eol)
{
    return Lines({"; written by hand",
                  "[Other]",
                  "Speed=111",
                  "Key=other",
                  "",
                  "[controls]",
                  "  SPEED  =  1000  ",
                  "Quoted=\"  padded  \"",
                  "Single='x'",
                  "Mismatched=\"abc'",
                  "Lone=\"",
                  "Inner=a \"b\" c",
                  "Empty=",
                  "Blank=   ",
                  "Long=" + QByteArray(300, 'L'),
                  "Exact=" + QByteArray(254, 'E'),
                  "Caf\xc9=Cr\xe8me br\xfbl\xe9" "e",
                  "Payout=\xe2\x82\xac" "50 Jackpot",
                  "Wide=" + QByteArray("\xc3\xa9").repeated(300),
                  "NoEquals",
                  ";Commented=1",
                  "Twice=first",
                  "Twice=second",
                  "[Next]",
                  "Key=next"},
                 eol);
}

struct ReadCase {
    const char* section;
    QString key;
    QString expected;
};

// The parameter is the line end, so the whole table of reads runs once for each style.
class ProfileRead : public testing::TestWithParam<QByteArray> {};

TEST_P(ProfileRead, FindsValuesByNameWithoutRegardToCase)
{
    // One pair of matching quotes is taken off and the spaces inside it stay; mismatched or lone
    // quotes are part of the value. Values stop at 254 characters, counted after decoding: "Wide"
    // stores 300 letters in 600 bytes and still gives 254 letters. The first of two equal keys
    // wins. "Key" is empty in Controls although the sections before and after it have one, so a
    // search must end with its section.
    const ReadCase cases[] = {
        {"Controls", "speed", "1000"},
        {"CONTROLS", "Speed", "1000"},
        {"Other", "SPEED", "111"},
        {"Controls", "Quoted", "  padded  "},
        {"Controls", "Single", "x"},
        {"Controls", "Mismatched", "\"abc'"},
        {"Controls", "Lone", "\""},
        {"Controls", "Inner", "a \"b\" c"},
        {"Controls", "Empty", ""},
        {"Controls", "Blank", ""},
        {"Controls", "Long", QString(254, 'L')},
        {"Controls", "Exact", QString(254, 'E')},
        {"Controls", QString::fromLatin1("caf\xe9"), QString::fromLatin1("Cr\xe8me br\xfbl\xe9" "e")},
        {"Controls", "Payout", QString::fromUtf8("\xe2\x82\xac" "50 Jackpot")},
        {"Controls", "Wide", QString(254, QChar(0xe9))},
        {"Controls", "Twice", "first"},
        {"Controls", "NoEquals", ""},
        {"Controls", "Commented", ""},
        {"Controls", ";Commented", ""},
        {"Controls", "Key", ""},
        {"Controls", "Absent", ""},
        {"Missing", "Speed", ""},
        {"Next", "key", "next"},
    };
    const QByteArray text = SampleText(GetParam());
    for (const ReadCase& c : cases)
        EXPECT_EQ(ReadProfileStringFromText(text, c.section, c.key), c.expected)
            << c.section << " / " << c.key.toStdString();
}

// Test names allow only letters, digits and underscores, so the line end is named by its length:
// two bytes are CR LF, one is LF.
INSTANTIATE_TEST_SUITE_P(LineBreaks, ProfileRead, testing::Values(QByteArray("\r\n"), QByteArray("\n")),
                         [](const auto& info) { return info.param.size() == 2 ? "CrLf" : "Lf"; });

TEST(ProfileRead, MissingFileReadsEmpty)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadProfileString(dir.filePath("none.ini"), "Controls", "Speed"), "");
    // A path that names a folder reads as empty too.
    EXPECT_EQ(ReadProfileString(dir.path(), "Controls", "Speed"), "");
}

// The before and after fields hold the complete text, so a change outside the key shows up as
// well.
struct WriteCase {
    const char* name;
    QByteArray before;
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

TEST(ProfileWrite, ChangesOnlyTheKeyAndKeepsEveryOtherByte)
{
    // Everything up to the equals sign is kept and everything behind it replaced: "  SPEED = 1000
    // " becomes "  SPEED =2000". Added lines take the line end the text already uses, and CR LF
    // where it has none, as with "[Controls]" alone. A last line without an end gets one before a
    // section is added. A refused write returns the text unchanged.
    const WriteCase cases[] = {
        {"replaces the value, keeping the key as stored",
         "[Other]\r\nSpeed=1\r\n\r\n[Controls]\r\n; note\r\n  SPEED = 1000  \r\nZoom=True\r\n",
         "controls", "Speed", "2000",
         "[Other]\r\nSpeed=1\r\n\r\n[Controls]\r\n; note\r\n  SPEED =2000\r\nZoom=True\r\n"},
        {"replaces in a file with LF line ends and none after its last line",
         "[Controls]\nSpeed=1", "Controls", "Speed", "7", "[Controls]\nSpeed=7"},
        {"adds a key after the section's last line, before blank lines",
         "[Controls]\nZoom=True\n\n[Next]\nA=1\n", "Controls", "Speed", "5",
         "[Controls]\nZoom=True\nSpeed=5\n\n[Next]\nA=1\n"},
        {"adds a key to a section that ends the file without a line end",
         "[Controls]", "Controls", "Speed", "5", "[Controls]\r\nSpeed=5\r\n"},
        {"adds a section to a file without a final line end",
         "[Other]\nA=1", "Controls", "Speed", "5", "[Other]\nA=1\n[Controls]\nSpeed=5\n"},
        {"creates section and key in an empty text, with CR LF",
         "", "Controls", "Speed", "500", "[Controls]\r\nSpeed=500\r\n"},
        {"never takes a comment for the key",
         ";Speed=1\r\n[Controls]\r\n;Speed=2\r\n", "Controls", "Speed", "3",
         ";Speed=1\r\n[Controls]\r\n;Speed=2\r\nSpeed=3\r\n"},
        {"writes an empty value", "[Controls]\r\nLastWinner=Ann\r\n", "Controls", "LastWinner", "",
         "[Controls]\r\nLastWinner=\r\n"},
        {"writes text beyond ASCII as UTF-8", "", "Controls", "LastWinner", QString::fromUtf8("Ren\xc3\xa9 \xe2\x82\xac" "5"),
         "[Controls]\r\nLastWinner=Ren\xc3\xa9 \xe2\x82\xac" "5\r\n"},
        {"refuses a value that would break the line", "[Controls]\r\nA=1\r\n", "Controls", "A", "x\r\n[Evil]",
         "[Controls]\r\nA=1\r\n"},
        {"refuses a key that could not be read back", "[Controls]\r\nA=1\r\n", "Controls", "A=B", "x",
         "[Controls]\r\nA=1\r\n"},
    };
    for (const WriteCase& c : cases) {
        const QByteArray after = WriteProfileStringInText(c.before, c.section, c.key, c.value);
        EXPECT_EQ(after, c.after) << c.name;
        // An unchanged text means the write was refused, so the value asked for is not there to be
        // read back.
        if (after != c.before) {
            EXPECT_EQ(ReadProfileStringFromText(after, c.section, c.key), c.value) << c.name;
        }
    }
}

TEST(ProfileText, AByteOrderMarkIsSkippedOnReadingAndKeptOnWriting)
{
    // The UTF-8 mark stands directly before the first bracket. If it were not skipped,
    // "[Controls]" would not be recognised as a section line and its keys would be lost.
    const QByteArray bom = "\xef\xbb\xbf";
    const QByteArray text = bom + "[Controls]\r\nGameNumber=7\r\nSpeed=900\r\n";
    EXPECT_EQ(ReadProfileStringFromText(text, "Controls", "GameNumber"), "7");
    EXPECT_EQ(ReadProfileStringFromText(text, "Controls", "Speed"), "900");

    // In the last row the second mark stays in front of "[Controls]", so neither reader nor writer
    // takes that line for a section. The write adds a new section at the end, and reading gives 5,
    // not the 1 above it.
    const WriteCase cases[] = {
        {"replaces a key of the first section", text, "Controls", "GameNumber", "8",
         bom + "[Controls]\r\nGameNumber=8\r\nSpeed=900\r\n"},
        {"adds a key to the first section", text, "Controls", "Zoom", "True",
         bom + "[Controls]\r\nGameNumber=7\r\nSpeed=900\r\nZoom=True\r\n"},
        {"adds a section after the others", bom + "[Other]\nA=1\n", "Controls", "Speed", "5",
         bom + "[Other]\nA=1\n[Controls]\nSpeed=5\n"},
        {"fills a file that holds only the mark", bom, "Controls", "Speed", "5", bom + "[Controls]\r\nSpeed=5\r\n"},
        {"skips one mark only, as the reader does", bom + bom + "[Controls]\r\nSpeed=1\r\n", "Controls", "Speed", "5",
         bom + bom + "[Controls]\r\nSpeed=1\r\n[Controls]\r\nSpeed=5\r\n"},
    };
    for (const WriteCase& c : cases) {
        const QByteArray after = WriteProfileStringInText(c.before, c.section, c.key, c.value);
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(ReadProfileStringFromText(after, c.section, c.key), c.value) << c.name;
    }
}

// A file that cannot be opened gives empty bytes, which differ from the non-empty texts the tests
// expect.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because a failing ASSERT leaves the function without a value.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(ProfileFile, WriteCreatesTheFileAndReadsBack)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("qv.ini");
    ASSERT_TRUE(WriteProfileString(ini, "Controls", "Speed", "500"));
    // The second write has to find the section made by the first and put its key after Speed.
    ASSERT_TRUE(WriteProfileString(ini, "Controls", "GameNumber", "2"));
    EXPECT_EQ(ReadAll(ini), "[Controls]\r\nSpeed=500\r\nGameNumber=2\r\n");
    EXPECT_EQ(ReadProfileString(ini, "controls", "gamenumber"), "2");
}

// A write replaces the file whole: a settings file that is a link stays a link to the file it
// names, the file keeps its permissions, and no hidden file of the write is left beside it.
TEST(ProfileFile, WriteReplacesTheFileItselfAndLeavesNothingBeside)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("settings/real.ini");
    ASSERT_TRUE(QDir(dir.path()).mkdir("settings"));
    WriteAll(real, "[Controls]\r\nSpeed=500\r\n");
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Owner-only permissions are set on purpose: a replacement file made with default ones would
    // show in the comparison below.
    ASSERT_TRUE(QFile::setPermissions(real, owner));
    // Read back from the file and not taken from the value just set, because Qt also reports the
    // current user's own permission bits.
    const QFileDevice::Permissions permissions = QFile::permissions(real);
    const QString ini = dir.filePath("qv.ini");
    ASSERT_TRUE(QFile::link(real, ini));

    ASSERT_TRUE(WriteProfileString(ini, "Controls", "Speed", "900"));
    EXPECT_EQ(QFileInfo(ini).symLinkTarget(), real);
    EXPECT_EQ(ReadAll(real), "[Controls]\r\nSpeed=900\r\n");
    EXPECT_EQ(QFile::permissions(real), permissions);
    // Hidden is in the filter so that a temporary file with a leading dot would be seen, both
    // beside the link and beside the real file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"qv.ini", "settings"}));
    EXPECT_EQ(QDir(dir.filePath("settings")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"real.ini"}));
}

TEST(ProfileFile, WriteIntoAMissingFolderFailsAndCreatesNothing)
{
    QTemporaryDir dir;
    EXPECT_FALSE(WriteProfileString(dir.filePath("gone/qv.ini"), "Controls", "Speed", "1"));
    EXPECT_FALSE(QFile::exists(dir.filePath("gone")));
    // A target that is itself a folder must fail in the same way.
    EXPECT_FALSE(WriteProfileString(dir.path(), "Controls", "Speed", "1"));
}

// A FIFO or a device under the settings file's name reads as a missing file, and a write leaves it
// alone.
TEST(ProfileFile, OnlyARegularFileIsRead)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("qv.ini");
    ASSERT_TRUE(test::MakeFifo(ini));
    // The text handed to the helper would give 666 if it were read as settings, so the empty
    // result shows that none of it was.
    const QString value = test::ReadBesideFifo(
        ini, [&ini] { return ReadProfileString(ini, "Controls", "Speed"); }, "[Controls]\r\nSpeed=666\r\n");
    EXPECT_EQ(value, "");
    EXPECT_FALSE(WriteProfileString(ini, "Controls", "Speed", "1"));

    const QString zero = dir.filePath("zero.ini");
    // /dev/zero never comes to an end, so code that read it whole would not return.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    EXPECT_EQ(ReadProfileString(zero, "Controls", "Speed"), "");
    EXPECT_FALSE(WriteProfileString(zero, "Controls", "Speed", "1"));
    EXPECT_EQ(QFile::symLinkTarget(zero), "/dev/zero");
}

// A write made as a user without special rights, so that file permissions hold
// even when the tests run as the superuser.
bool WriteAsOrdinaryUser(const QString& file, const QString& section, const QString& key, const QString& value)
{
    // File permissions already bind a user other than root, so no second process is needed.
    if (geteuid() != 0)
        return WriteProfileString(file, section, key, value);
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights.
    const pid_t child = fork();
    if (child == 0) {
        // The group has to go first: once the user id has changed, the process may no longer
        // change its group.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        // _exit ends the child at once, without running the exit handlers or flushing the output
        // buffers it copied from the test process. Status 0 is a write that succeeded, 1 one that
        // failed, and 2 above means the rights could not be dropped.
        _exit(WriteProfileString(file, section, key, value) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Status 2 is reported apart from 1; otherwise a child that never tried to write would count
    // as the failure the caller expects.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not drop privileges";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct PermissionCase {
    const char* name;
    QFileDevice::Permissions folder;
    QFileDevice::Permissions file;
};

TEST(ProfileFile, WriteThatCannotBeMadeReturnsFalseAndKeepsTheOldFile)
{
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions readAll = P::ReadOwner | P::ReadGroup | P::ReadOther;
    const QFileDevice::Permissions enterAll = P::ExeOwner | P::ExeGroup | P::ExeOther;
    const QFileDevice::Permissions writeAll = P::WriteOwner | P::WriteGroup | P::WriteOther;
    // In the first row the folder would allow the file to be swapped for a new one, yet its
    // read-only state must be respected. In the second the file itself is writable, but no new
    // file can be made beside it.
    const PermissionCase cases[] = {
        {"read-only file", readAll | enterAll | writeAll, readAll},
        {"read-only folder", readAll | enterAll, readAll | writeAll},
    };
    for (const PermissionCase& c : cases) {
        QTemporaryDir dir;
        const QString ini = dir.filePath("qv.ini");
        const QByteArray old = "; mine\r\n[Controls]\r\nSpeed=900\r\n";
        // The text goes in before the permissions, which would later keep an ordinary user from
        // writing it.
        WriteAll(ini, old);
        ASSERT_TRUE(QFile::setPermissions(ini, c.file));
        ASSERT_TRUE(QFile::setPermissions(dir.path(), c.folder));

        EXPECT_FALSE(WriteAsOrdinaryUser(ini, "Controls", "Speed", "100")) << c.name;
        EXPECT_EQ(ReadAll(ini), old) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"qv.ini"}) << c.name;

        // Write permission on the folder is needed again for the temporary folder to be emptied
        // and deleted.
        QFile::setPermissions(dir.path(), readAll | enterAll | writeAll);
    }
}

}  // namespace
}  // namespace qv
