/*
 * Checks file lookup against a real temporary folder: taking the name off a path, finding a file
 * whatever the letter case asked for, and locating the running program's folder. The fixture fills
 * a fresh folder before each of its tests. The tables then pair a requested name with the name as
 * stored, an empty one meaning that nothing may be found. ResolveFile, FileExists and
 * FolderListing are asked about the same entries, so their answers have to agree.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FileNameOf, IsTheTextAfterTheLastSlash)
{
    // Only the forward slash separates folders. A path that ends in one has an empty name, and the
    // backslash in the last row is an ordinary character of the name.
    const std::pair<QString, QString> cases[] = {
        {"/opt/qv/Sounds/hit.wav", "hit.wav"},
        {"hit.wav", "hit.wav"},
        {"/hit.wav", "hit.wav"},
        {"/opt/qv/Sounds/", ""},
        {"", ""},
        {"caller\\12.wav", "caller\\12.wav"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(FileNameOf(path), name) << path.toStdString();
}

class ResolveFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QDir root(dir_.path());
        ASSERT_TRUE(root.mkpath("Sounds"));
        // A folder named like a sound file catches a lookup that goes by the name without looking
        // at the kind of entry.
        ASSERT_TRUE(root.mkpath("folder.wav"));
        for (const char* name :
             {"Hit.wav", ".hidden.wav", "star*.wav", "Sounds/Ribbit.WAV", "Ärger.wav", "TicTicTic.wav"}) {
            QFile f(root.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name;
        }
        // QFile::link takes the target first: Link.wav leads to a file and is found, Folder.lnk
        // leads to a folder and is not.
        ASSERT_TRUE(QFile::link(root.filePath("Hit.wav"), root.filePath("Link.wav")));
        ASSERT_TRUE(QFile::link(root.filePath("Sounds"), root.filePath("Folder.lnk")));
    }

    QString at(const QString& name) const { return dir_.path() + '/' + name; }

    QTemporaryDir dir_;
};

TEST_F(ResolveFileTest, FindsPlainFilesWithoutRegardToCase)
{
    // Hidden names and names with wildcard characters are refused even when such a file exists, as
    // .hidden.wav and star*.wav do. Case folding reaches past ASCII, so "äRGER.WAV" finds
    // "Ärger.wav", but "Arger.wav" does not: a letter without its accent is another letter.
    const std::pair<QString, QString> cases[] = {
        {"Hit.wav", "Hit.wav"},
        {"hit.wav", "Hit.wav"},
        {"HIT.WAV", "Hit.wav"},
        {"Sounds/ribbit.wav", "Sounds/Ribbit.WAV"},
        {"missing.wav", ""},
        {"folder.wav", ""},
        {"FOLDER.WAV", ""},
        {"Sounds", ""},
        {".hidden.wav", ""},
        {".HIDDEN.wav", ""},
        {"star*.wav", ""},
        {"*.wav", ""},
        {"h?t.wav", ""},
        {"Sounds/", ""},
        {"Nowhere/hit.wav", ""},
        {"äRGER.WAV", "Ärger.wav"},
        {"Arger.wav", ""},
        // More letters than are worth trying spelling by spelling: one pass over the folder.
        {"tictictic.WAV", "TicTicTic.wav"},
        {"TICTICTIC.wav", "TicTicTic.wav"},
        {"tictictoc.wav", ""},
        // A link counts as the file it names.
        {"LINK.WAV", "Link.wav"},
        {"folder.LNK", ""},
    };
    for (const auto& [name, found] : cases) {
        const QString expected = found.isEmpty() ? QString() : at(found);
        EXPECT_EQ(ResolveFile(at(name)), expected) << name.toStdString();
        EXPECT_EQ(FileExists(at(name)), !found.isEmpty()) << name.toStdString();
    }
    EXPECT_FALSE(FileExists(""));
}

// One listing serves many names, each answered as ResolveFile answers it: the exact letter case
// first, then the least name, and a file deleted after the listing is no longer found.
TEST_F(ResolveFileTest, AFolderListingAnswersAsResolveFile)
{
    // No stored name is exactly "GAME1.TXT", so the least of the three game1 spellings answers.
    // Capitals sort before small letters, which puts "Game1.txt" before "gAME1.txt" and that
    // before "game1.TXT".
    for (const char* name : {"game1.TXT", "Game1.txt", "gAME1.txt", "GAME2.txt"}) {
        QFile f(at(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name;
    }
    const FolderListing listing(dir_.path());
    const std::pair<QString, QString> cases[] = {
        {"missing.wav", ""}, {"game1.TXT", "game1.TXT"}, {"Game1.txt", "Game1.txt"}, {"GAME1.TXT", "Game1.txt"},
        {"game2.txt", "GAME2.txt"}, {"hit.WAV", "Hit.wav"}, {"folder.wav", ""}, {".hidden.wav", ""},
        {"*.wav", ""}, {"Sounds/Ribbit.WAV", ""}, {"", ""},
    };
    for (const auto& [name, found] : cases) {
        const QString expected = found.isEmpty() ? QString() : at(found);
        EXPECT_EQ(listing.resolve(name), expected) << name.toStdString();
        // A listing covers one folder and finds nothing for a name with a slash, while ResolveFile
        // follows the path into Sounds. That row therefore holds for the listing alone.
        if (!name.contains('/'))
            EXPECT_EQ(ResolveFile(at(name)), expected) << name.toStdString();
    }

    ASSERT_TRUE(QFile::remove(at("GAME2.txt")));
    ASSERT_TRUE(QFile::remove(at("Game1.txt")));
    // The listing was taken before the removals, so a name it remembers must still be checked on
    // disk before it is returned.
    EXPECT_EQ(listing.resolve("game2.txt"), "");
    EXPECT_EQ(listing.resolve("Game1.txt"), at("gAME1.txt"));
    EXPECT_EQ(ResolveFile(at("Game1.txt")), at("gAME1.txt"));
}

TEST_F(ResolveFileTest, FindsARelativePathInTheWorkingFolder)
{
    // The working folder belongs to the whole process, so it is put back before the fixture
    // deletes the folder it points to.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    EXPECT_EQ(ResolveFile("HIT.wav"), "Hit.wav");
    EXPECT_FALSE(FileExists(".hidden.wav"));
    QDir::setCurrent(before);
}

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable)
{
    // Linux keeps /proc/self/exe as a link to the running program. Both sides are made canonical,
    // so links along the way make no difference.
    const QString exe = QFile::symLinkTarget("/proc/self/exe");
    EXPECT_EQ(QFileInfo(ProgramFolderOfExecutable()).canonicalFilePath(), QFileInfo(exe).canonicalPath());
}

}  // namespace
}  // namespace qv
