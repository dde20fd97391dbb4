#include "calculation/systdb.h"
#include "frame/numbers.h"

#include <QVariant>

// What a look-up hands to its caller's variables, as the field is stored.

namespace {
// A field the database holds as a number (not as a text).
bool isNumberField(const QVariant& field)
{
    const int type = field.typeId();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
}
} // namespace

void LesSinValue::assignNull()
{
    if (mText)
        mText->clear();
    if (mStored)
        *mStored = QVariant();
}

void LesSinValue::assign(const QVariant& value)
{
    assign(value, readOf(value));
}

LesSinValue::Read LesSinValue::readOf(const QVariant& value)
{
    Read r;
    r.null = value.isNull();
    if (!r.null) {
        r.text = storedRateText(value);
        r.number = toSingle(isNumberField(value) ? value.toDouble() : readLeadingNumber(value.toString()));
    }
    return r;
}

void LesSinValue::assign(const QVariant& value, const Read& read)
{
    if (mStored)
        *mStored = value;
    if (read.null) {
        assignNull();
        return;
    }
    if (mText)
        *mText = read.text;
    if (mNumber)
        *mNumber = read.number;
}

void LesSinValue::clear()
{
    if (mText)
        mText->clear();
    if (mNumber)
        *mNumber = 0;
    if (mStored)
        *mStored = QVariant();
}

QString storedRateText(const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    if (!isNumberField(stored))
        return stored.toString();
    // As the user reads and types a rate ("0.4", not ".4"), with every digit
    // the check needs to judge the value stored (1E9 + 1.2E-7 is above the limit).
    return exactNumber(stored.toDouble());
}
