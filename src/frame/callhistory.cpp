#include "frame/callhistory.h"

#include <QTime>

#include <utility>

namespace {

// "hh:mm:ss" as the time shows it; a call without a time has an empty stamp.
QString stampText(qint64 secondOfDay)
{
    if (secondOfDay < 0)
        return QString();
    return QTime::fromMSecsSinceStartOfDay(int(secondOfDay) * 1000).toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

void CallHistory::addCall(int secondOfDay, const QString& signature)
{
    Entry& e = pushFront();
    e.kind = Kind::Call;
    e.number = secondOfDay;
    e.second = signature;
}

void CallHistory::addParam(const QString& name, const QString& text)
{
    Entry& e = slotBelowNewest();
    e.kind = Kind::Text;
    e.first = name;
    e.second = text;
}

void CallHistory::addParam(const QString& name, qint64 number)
{
    Entry& e = slotBelowNewest();
    e.kind = Kind::Number;
    e.first = name;
    e.second = QString();
    e.number = number;
}

QStringList CallHistory::lines() const
{
    QStringList out;
    out.reserve(mCount);
    for (int i = 0; i < mCount; ++i)
        out.append(line(mRing[(mFront + i) % Size]));
    return out;
}

QString CallHistory::line(const Entry& e) const
{
    if (e.kind == Kind::Call)
        return stampText(e.number) + u' ' + e.second;
    const QString text = e.kind == Kind::Number ? QString::number(e.number) : e.second;
    return u'\t' + e.first + QLatin1String(":\t") + text;
}

// The oldest entry's slot when the ring is full: what it held is overwritten.
CallHistory::Entry& CallHistory::pushFront()
{
    mFront = mFront == 0 ? Size - 1 : mFront - 1;
    if (mCount < Size)
        ++mCount;
    return mRing[mFront];
}

CallHistory::Entry& CallHistory::slotBelowNewest()
{
    if (mCount == 0)
        return pushFront();
    // The newest entry moves up into the new front slot; its old slot is the
    // one below it.
    Entry& below = mRing[mFront];
    Entry& front = pushFront();
    std::swap(front.kind, below.kind);
    front.first.swap(below.first);
    front.second.swap(below.second);
    std::swap(front.number, below.number);
    return below;
}
