#include "frame/interaction.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The batch log is ANSI: what a message shows must still be legible there.
TEST(BatchLog, WritesThePiOfAKeyAsAProfileWritesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pr.err"));
    BatchInteraction batch(path);
    batch.log(QString::fromUtf8("Meldung Profil: \u03c0q1em: \"0\" is no pi factor; Tu: \"4<ESC>0\"; 45 \u00b0C"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Meldung Profil: {pi}q1em: \"0\" is no pi factor; Tu: \"4<ESC>0\"; 45 \xb0"
                                      "C\r\n"));
}
