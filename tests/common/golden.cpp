/*
 * Compares output with a checked-in file and, on a difference, builds a message naming the first
 * differing line and showing the lines from there on both sides. With TARN_UPDATE_GOLDEN set, the
 * file is first overwritten with the output, so the comparison then passes.
 */
#include "common/golden.h"
#include "common/testutil.h"

#include <QList>
#include <gtest/gtest.h>

namespace testutil {

namespace {
QString shownLines(const QList<QByteArray>& lines, qsizetype from, int count)
{
    QString out;
    for (qsizetype k = from; k < lines.size() && k < from + count; ++k)
        out += QStringLiteral("  %1| %2\n").arg(k + 1, 6).arg(QString::fromUtf8(lines[k]));
    // A side that ended before the difference shows this marker, as when the other has an extra
    // trailing line.
    if (from >= lines.size())
        out += QStringLiteral("  (end of text)\n");
    return out;
}
} // namespace

QString firstDifference(const QByteArray& expected, const QByteArray& actual, int context)
{
    if (expected == actual)
        return QString();
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    return QStringLiteral("first difference in line %1 (expected %2 lines, got %3)\nexpected:\n%4actual:\n%5")
        .arg(line + 1)
        .arg(want.size())
        .arg(got.size())
        .arg(shownLines(want, line, context), shownLines(got, line, context));
}

void expectGolden(const QByteArray& actual, const QString& path)
{
    if (qEnvironmentVariableIsSet("TARN_UPDATE_GOLDEN"))
        writeFile(path, actual);
    const QString difference = firstDifference(readFile(path), actual);
    EXPECT_TRUE(difference.isEmpty()) << "differs from " << path.toStdString() << ": " << difference.toStdString();
}

} // namespace testutil
