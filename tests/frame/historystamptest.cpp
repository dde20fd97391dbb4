#include "common/testutil.h"
#include "frame/callhistory.h"
#include "frame/errptnr.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace testutil;

namespace {

// The history keeps a call's time as a number and writes it only when it is
// read: the text must be the one the clock's time itself gives.
TEST(HistoryStampTest, CallTimesReadAsTheClockShowsThem)
{
    struct Case {
        QTime time; // an invalid time stands for a clock without one
        const char* line;
    };
    const Case cases[] = {
        {QTime(0, 0, 0), "00:00:00 [M] Sub P()"},      {QTime(0, 0, 7, 900), "00:00:07 [M] Sub P()"},
        {QTime(9, 5, 3), "09:05:03 [M] Sub P()"},      {QTime(12, 0, 0), "12:00:00 [M] Sub P()"},
        {QTime(23, 59, 59, 999), "23:59:59 [M] Sub P()"}, {QTime(), " [M] Sub P()"},
    };
    ScriptedProgram sp;
    for (const Case& c : cases) {
        const QDateTime when = c.time.isValid() ? QDateTime(QDate(2024, 3, 5), c.time) : QDateTime();
        ErrPtnr::setClock([when] { return when; });
        ErrPtnr::CallStack(QStringLiteral("[M] Sub P()"));
        ErrPtnr::CallStackParam(QStringLiteral("a"), 1);
        const QStringList h = ErrPtnr::history();
        ASSERT_GE(h.size(), 2);
        EXPECT_EQ(h[0], QString::fromLatin1(c.line)) << qPrintable(c.time.toString());
        EXPECT_EQ(h[1], QStringLiteral("\ta:\t1"));
    }
    ErrPtnr::setClock({});
}

// Without a clock of its own the history stamps the local time; a call made
// within the same second as another shows the same stamp, and stamps a time
// of the day.
TEST(HistoryStampTest, LocalTimeStampsLookLikeTheTimeOfDay)
{
    ScriptedProgram sp;
    const QTime before = QTime::currentTime();
    ErrPtnr::CallStack(QStringLiteral("[M] Sub Q()"));
    const QTime after = QTime::currentTime();
    const QString line = ErrPtnr::history().value(0);
    ASSERT_TRUE(line.endsWith(QStringLiteral(" [M] Sub Q()"))) << qPrintable(line);
    const QTime stamped = QTime::fromString(line.left(8), QStringLiteral("hh:mm:ss"));
    ASSERT_TRUE(stamped.isValid()) << qPrintable(line);
    const QTime from(before.hour(), before.minute(), before.second());
    if (from <= after) { // not across midnight
        EXPECT_TRUE(stamped >= from && stamped <= after) << qPrintable(line);
    }
}

} // namespace
