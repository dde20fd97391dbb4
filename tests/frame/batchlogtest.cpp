#include "frame/interaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

// The batch log is ANSI, which has no pi: a factor's key is written with the
// pi mark as the Q-list and component files hold it (code 227, "ã" in
// Windows-1252), the spelling a line, a record and a profile take, not as
// "{pi}", which a line refuses, or "?".
TEST(BatchLog, WritesThePiOfAKeyAsTheFilesHoldIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pr.err"));
    BatchInteraction batch(path);
    batch.log(QString::fromUtf8("Meldung Profil: \u03c0q1em: \"0\" is no pi factor; Tu: \"4<ESC>0\"; 45 \u00b0C"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Meldung Profil: \xe3q1em: \"0\" is no pi factor; Tu: \"4<ESC>0\"; 45 \xb0"
                                      "C\r\n"));
}

// A log that cannot take a line (a folder stands under its name) does not
// swallow it: the line goes to the error output with the file and the reason.
TEST(BatchLog, ALineTheLogCannotTakeGoesToTheErrorOutputWithTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pr.err"));
    ASSERT_TRUE(QDir().mkpath(path));
    const QString caught = dir.filePath(QStringLiteral("stderr.txt"));
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int into = ::open(QFile::encodeName(caught).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(into, 0);
    ::dup2(into, 2);
    BatchInteraction batch(path);
    batch.log(QStringLiteral("Meldung 487: printout not made"));
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(into);
    QFile f(caught);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString said = QString::fromLocal8Bit(f.readAll());
    EXPECT_TRUE(said.contains(path)) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromLocal8Bit(std::strerror(EISDIR)))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Meldung 487: printout not made"))) << said.toStdString();
}
