/*
 * Tests how text in the games.ini format becomes a GameList, first from byte arrays in memory and
 * then from files in a program folder. A table of cases runs through one parameterised test, which
 * checks the count and then compares the whole list, so a stray entry fails as surely as a missing
 * one. Lists too long for the table get tests of their own. The last group works through a
 * TestProgram and reads the gameList left in its program.
 */
#include "core/game_list.h"

#include "support/fifo.h"
#include "support/test_program.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace qv {
namespace {

struct ExpectedRow {
    int row;
    const char* key;
    const char* name;
};

// The count is kept apart from the rows because an item can be counted and still leave its row
// empty: "alone" followed by "1=One" has count 2 but one filled row, row 2.
struct ParseCase {
    const char* what;
    QByteArray text;
    int count;
    std::vector<ExpectedRow> rows;  // every other row of 1..200 must be empty
};

void ExpectRows(const GameList& list, const std::vector<ExpectedRow>& expected)
{
    for (int n = 0; n <= GameList::Rows; ++n) {
        // An unlisted row keeps these null strings, and Qt compares null and empty strings as
        // equal, so either form passes. Row 0 is checked as well.
        QString key;
        QString name;
        for (const ExpectedRow& e : expected) {
            if (e.row == n) {
                key = QString::fromUtf8(e.key);
                name = QString::fromUtf8(e.name);
            }
        }
        EXPECT_EQ(list.row(n).key, key) << "row " << n;
        EXPECT_EQ(list.row(n).name, name) << "row " << n;
    }
}

// A test name made of the letters and digits of a case's description.
std::string TestName(const char* what)
{
    std::string name;
    // Google Test accepts just letters, digits and underscores here, so "last '=' splits" becomes
    // "last_____splits". Descriptions must still differ after this, since test names have to be
    // unique. The cast matters because isalnum is undefined for negative char values.
    for (const char* c = what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

class ParseGameListTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseGameListTest, CountsAndStoresEntries)
{
    const ParseCase& c = GetParam();
    const GameList list = ParseGameList(c.text);
    EXPECT_EQ(list.count, c.count);
    ExpectRows(list, c.rows);
}

// Rows follow the position of an item, not its key. A lone \xe9 is not valid UTF-8 and is expected
// as the same letter that \xc3\xa9 gives. The last byte-order mark is a separate literal because a
// hex escape would otherwise swallow the 1 of "1=One".
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseGameListTest,
    ::testing::Values(
        ParseCase{"empty file", "", 0, {}},
        ParseCase{"only a heading", "[Games]\r\n", 0, {}},
        ParseCase{"heading then entries", "[Games]\r\n1=One Line\r\n2=Two Lines\r\n", 2,
                  {{1, "1", "One Line"}, {2, "2", "Two Lines"}}},
        ParseCase{"last '=' splits", "a=b=c\n", 1, {{1, "a=b", "c"}}},
        ParseCase{"empty key", "=Name\n", 1, {{1, "", "Name"}}},
        ParseCase{"empty name", "key=\n", 1, {{1, "key", ""}}},
        ParseCase{"item without '=' is counted and shifts the rest", "alone\r\n1=One\r\n", 2,
                  {{2, "1", "One"}}},
        ParseCase{"empty line is an empty entry", "1=One\r\n\r\n2=Two\r\n", 3,
                  {{1, "1", "One"}, {3, "2", "Two"}}},
        ParseCase{"nothing between two commas", "1=One,,2=Two", 3, {{1, "1", "One"}, {3, "2", "Two"}}},
        ParseCase{"unquoted comma splits", "1=Corners, Four\n", 2, {{1, "1", "Corners"}}},
        ParseCase{"unquoted comma, second part with '='", "1=A,b=B\n", 2, {{1, "1", "A"}, {2, "b", "B"}}},
        ParseCase{"quoted item keeps comma and '='", "\"1=Corners, Four\"\n\"x=y=z\"\n", 2,
                  {{1, "1", "Corners, Four"}, {2, "x=y", "z"}}},
        ParseCase{"text after the closing quote is dropped", "\"1=A\" junk,2=B\n", 2,
                  {{1, "1", "A"}, {2, "2", "B"}}},
        ParseCase{"an unclosed quote ends at the line end", "\"1=A, B\n2=C\n", 2,
                  {{1, "1", "A, B"}, {2, "2", "C"}}},
        ParseCase{"blanks before dropped, after '=' kept, at the end dropped", "   1=  Spaced  \t\n", 1,
                  {{1, "1", "  Spaced"}}},
        ParseCase{"anything starting with '[' is skipped", "[a]\n1=One\n[b, 2=Two\n  [c]\n", 2,
                  {{1, "1", "One"}, {2, "2", "Two"}}},
        ParseCase{"a quoted '[' item is skipped too", "\"[x]\"\n1=One\n", 1, {{1, "1", "One"}}},
        ParseCase{"lone CR and LF end lines too", "1=One\r2=Two\n3=Three", 3,
                  {{1, "1", "One"}, {2, "2", "Two"}, {3, "3", "Three"}}},
        ParseCase{"8-bit text", "1=Caf\xe9\n", 1, {{1, "1", "Caf\xc3\xa9"}}},
        ParseCase{"UTF-8 text", "1=Caf\xc3\xa9 Card\n\xc3\xa9=x\n", 2,
                  {{1, "1", "Caf\xc3\xa9 Card"}, {2, "\xc3\xa9", "x"}}},
        ParseCase{"a byte-order mark before a heading", "\xef\xbb\xbf[Games]\r\n1=One\r\n2=Two\r\n", 2,
                  {{1, "1", "One"}, {2, "2", "Two"}}},
        ParseCase{"a byte-order mark before the first entry", "\xef\xbb\xbf" "1=One\r\n", 1, {{1, "1", "One"}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return TestName(info.param.what); });

QByteArray Entries(int from, int to)
{
    QByteArray text;
    for (int n = from; n <= to; ++n)
        text += QByteArray::number(n) + "=Game " + QByteArray::number(n) + "\r\n";
    return text;
}

TEST(ParseGameList, StoresRowsUpTo199AndCountsEveryItem)
{
    // The heading is not counted, so item n falls in row n. Items 200 to 205 raise the count to
    // 205 but leave no text behind.
    const GameList list = ParseGameList("[Games]\r\n" + Entries(1, 205));
    EXPECT_EQ(list.count, 205);
    EXPECT_EQ(list.row(199).key, "199");
    EXPECT_EQ(list.row(199).name, "Game 199");
    EXPECT_TRUE(list.row(200).key.isEmpty());
    EXPECT_TRUE(list.row(200).name.isEmpty());
    EXPECT_TRUE(list.row(201).name.isEmpty());
}

TEST(ParseGameList, CountStopsAtThe16BitLimit)
{
    // Commas alone separate empty items, so this text holds more items than 32767, the largest
    // signed 16-bit value. The count has to stay there instead of turning negative.
    QByteArray text(40000, ',');
    const GameList list = ParseGameList(text);
    EXPECT_EQ(list.count, 32767);
    EXPECT_TRUE(list.row(1).name.isEmpty());
}

TEST(LoadGameList, ReadsGamesIniOfTheProgramFolder)
{
    test::TestProgram t;
    // With QV_FIXTURES unset the path starts at "/games", and the assertion below ends the test
    // before anything is loaded.
    QFile fixture(qEnvironmentVariable("QV_FIXTURES") + "/games/stock.ini");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    t.writeFile("games.ini", fixture.readAll());

    // The program is not started first, so the list checked below comes from this call.
    LoadGameList(t.program());

    const GameList& list = t.program().gameList;
    EXPECT_EQ(list.count, 25);
    EXPECT_EQ(list.row(1).name, "Regular Bingo");
    EXPECT_EQ(list.row(2).name, "One Line");
    // Row 25 carries key 24: the fixture's keys and rows are out of step, which a lookup by key
    // would get wrong.
    EXPECT_EQ(list.row(25).key, "24");
    EXPECT_EQ(list.row(25).name, "Blackout");
}

TEST(LoadGameList, MissingOrUnreadableFileGivesAnEmptyList)
{
    test::TestProgram missing;
    // A count left over from before shows that a failed load clears the list instead of leaving it
    // alone.
    missing.program().gameList.count = 7;
    LoadGameList(missing.program());
    EXPECT_EQ(missing.program().gameList.count, 0);

    test::TestProgram directory;
    // A folder under the file's name exists but cannot be read as a file, whatever rights the test
    // runs with.
    ASSERT_TRUE(QDir(directory.folder()).mkdir("games.ini"));
    LoadGameList(directory.program());
    EXPECT_EQ(directory.program().gameList.count, 0);
    EXPECT_TRUE(directory.program().gameList.row(1).name.isEmpty());

    test::TestProgram fifo;
    // Opening a FIFO for reading normally waits for a writer, so a load that treated it as a plain
    // file could hang. The bait text holds one entry, and a count of 1 would reveal that it had
    // been read.
    ASSERT_TRUE(test::MakeFifo(fifo.path("games.ini")));
    const int count = test::ReadBesideFifo(
        fifo.path("games.ini"),
        [&fifo] {
            LoadGameList(fifo.program());
            return fifo.program().gameList.count;
        },
        "1=Bait\r\n");
    EXPECT_EQ(count, 0) << "a FIFO reads as a missing file";
}

TEST(LoadGameList, StartUpGoesOnWithoutGamesIni)
{
    test::TestProgram t;
    ASSERT_TRUE(t.start());
    EXPECT_EQ(t.program().gameList.count, 0);
    EXPECT_TRUE(t.program().mainWindowIfCreated() != nullptr);
}

}  // namespace
}  // namespace qv
