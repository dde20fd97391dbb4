#pragma once
#include "common/testutil.h"
#include "component_file/btdatei.h"
#include "component_file/btlock.h"
#include "component_file/btopen.h"
#include "frame/markers.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A message text in German, with its arguments put in, as the program shows it.
inline QString msg(const char* id, const QStringList& args = {})
{
    return ResText(QLatin1String(id), 1, true, args);
}

// A fresh internal component file (groups 11, 12 and 41, empty index) in a
// temporary folder, with the program state pointing at it and short lock pauses.
class CompFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        lockWait() = LockWait{};
        lockWait().pauseMs = 5;
        bin = tmp.filePath(QStringLiteral("int"));
        QDir().mkpath(bin);
        QDir().mkpath(tmp.filePath(QStringLiteral("tp2")));
        QDir::setCurrent(tmp.path());
        Program& p = sp.program();
        p.LangNr = 1;
        p.Cf = QStringLiteral("L=1,Tp1=tp1,Tp2=tp2,Bin=") + bin + QStringLiteral(",G11=1,G12=1,G41=1");
        QString header;
        ASSERT_TRUE(InitInh(bin, header));
        ASSERT_TRUE(InitBtDatei());
    }
    void TearDown() override { lockWait() = LockWait{}; }

    QString path(const QString& rel) const { return bin + u'/' + rel; }
    // A second-level index page as many leaf splits leave it: its first `low`
    // entries name the leaves 0001, 0002, ... under keys below every key the
    // tests insert ("A000", ...), and its last one is the free marker that
    // names leaf 0000, as in a fresh index.
    static QByteArray filledSecondLevel(int low)
    {
        QByteArray page;
        for (int i = 0; i < low; ++i)
            page += QStringLiteral("A%1").arg(i, 3, 10, QChar(u'0')).leftJustified(18, u' ').toLatin1() + "T0" +
                    QByteArray::number(i + 1).rightJustified(4, '0');
        page += QByteArray(19, char(EndeZeichenCode)) + "00000";
        return page.leftJustified(2400, char(EndeZeichenCode));
    }
    QString header() const { return QString::fromLatin1(testutil::readFile(path(QStringLiteral("abi")))); }

    QTemporaryDir tmp;
    testutil::ScriptedProgram sp;
    QString bin;
};
