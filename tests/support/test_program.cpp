/*
 * Builds a throwaway program folder with stub sound files and runs a Program on it. Settings must
 * be written before start() to count at start-up, and tests then look at the recorded sounds, the
 * files and the end count.
 */
#include "support/test_program.h"

#include "core/startup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qv::test {

TestProgram::TestProgram(bool withVoices)
{
    EXPECT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath("Sounds");
    QDir(dir_.path()).mkpath("caller");
    for (const char* name : {"select", "autoplay", "hit", "tictictic", "startgame", "loadgame", "ribbit"})
        writeFile(QString("Sounds/%1.wav").arg(name), "RIFF");
    if (withVoices) {
        for (int n = 1; n <= 75; ++n)
            writeFile(QString("caller/%1.wav").arg(n), "RIFF");
        writeFile("caller/getset.wav", "RIFF");
        writeFile("caller/letswait.wav", "RIFF");
    }
    auto sounds = std::make_unique<RecordingSoundPlayer>();
    // The raw pointer is taken before the move, which empties `sounds`; the player now belongs to
    // the Program.
    sounds_ = sounds.get();
    program_ = std::make_unique<Program>(dir_.path(), std::move(sounds));
    program_->EndProgram = [this] { ++ends_; };
}

// program_ is declared last and so destroyed first, while the folder and the counter its callback
// uses still exist.
TestProgram::~TestProgram() = default;

void TestProgram::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile f(path(name));
    // A failed assertion returns from this function only; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(bytes);
}

QByteArray TestProgram::readFile(const QString& name) const
{
    QFile f(path(name));
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TestProgram::exists(const QString& name) const
{
    return QFile::exists(path(name));
}

bool TestProgram::start()
{
    return Main(*program_);
}

void TestProgram::writeSettings(const QByteArray& controlsLines) const
{
    writeFile("qv.ini", "[Controls]\r\n" + controlsLines);
}

}  // namespace qv::test
