#include "frame/callhistory.h"

#include <utility>

void CallHistory::addCall(const QString& stamp, const QString& signature)
{
    pushFront(Entry{Kind::Call, stamp, signature, 0});
}

void CallHistory::addParam(const QString& name, const QString& text)
{
    addBelowNewest(Entry{Kind::Text, name, text, 0});
}

void CallHistory::addParam(const QString& name, qint64 number)
{
    addBelowNewest(Entry{Kind::Number, name, QString(), number});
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
        return e.first + u' ' + e.second;
    const QString text = e.kind == Kind::Number ? QString::number(e.number) : e.second;
    return u'\t' + e.first + QLatin1String(":\t") + text;
}

// The oldest entry goes when the ring is full.
void CallHistory::pushFront(Entry&& e)
{
    mFront = (mFront + Size - 1) % Size;
    mRing[mFront] = std::move(e);
    if (mCount < Size)
        ++mCount;
}

void CallHistory::addBelowNewest(Entry&& e)
{
    if (mCount == 0) {
        pushFront(std::move(e));
        return;
    }
    Entry newest = std::exchange(mRing[mFront], std::move(e));
    pushFront(std::move(newest));
}
