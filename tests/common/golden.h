#pragma once
#include <QByteArray>
#include <QString>

// Checked-in expected output ("golden files") under tests/fixtures/.
namespace testutil {

// Compares actual with the file at path, byte for byte. On a difference the
// test fails with the file's name, the number of the first line that differs
// and a few lines of both sides from there, so that a wrong number is seen
// without a tool. TARN_UPDATE_GOLDEN=1 writes actual into the file instead:
// the change of the file is then to be reviewed line by line before it is
// committed (docs/testing.md).
void expectGolden(const QByteArray& actual, const QString& path);

// The first lines where expected and actual differ, for a failure message:
// the line number and up to context lines of each side from there on; empty
// when they are equal.
QString firstDifference(const QByteArray& expected, const QByteArray& actual, int context = 6);

} // namespace testutil
