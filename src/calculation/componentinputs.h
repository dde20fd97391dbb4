#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>

// A value of a parameter string by where it stands: the same place in every
// string of the same text, so that it serves each copy of the text that a
// position reads anew.
struct TextSlice {
    qint32 from = -1; // -1: the key is missing (a null view)
    qint32 size = 0;

    // The value in text, which holds the text the slice was taken from.
    QStringView in(const QString& text) const
    {
        return from < 0 ? QStringView() : QStringView(text).sliced(from, size);
    }
};

// The leading one, two, three and four characters of a class code (Bac) as
// numbers, by the leading-number rule.
struct ClassNumbers {
    int16_t first = 0, two = 0, three = 0, four = 0;
};
ClassNumbers classNumbersOf(QStringView bac);

// What the rate models read of a component's data (a record's Q section or
// one sub-component entry) at every position, read once for the text: the
// positions of a list repeat a few components, and each step would otherwise
// look each key up again in a long section. Everything here depends on the
// text alone.
struct ComponentInputs {
    // False for a text so long that a look-up may refuse it: the steps then
    // read each key where they always did, so that the refusal comes where it
    // always came.
    bool read = false;
    TextSlice bac, tec, are, vf, ari, asic, hisch, qks; // the norm's
    TextSlice bacm, kfm, arem, qem, qkm;               // the handbook's (qem: its pi key)
    TextSlice umax, imax, nmax;                        // the ratings its stress factors read
    ClassNumbers classes; // of Bac
};

// The longest text read ahead: a key standing further on is refused by a
// look-up (an overflow), and is to be refused where a step reads it.
inline constexpr qsizetype LongestReadAhead = 32766;

// The inputs of data, read in one walk over it; not read (read false) for a
// text longer than LongestReadAhead.
ComponentInputs readComponentInputs(const QString& data);

// The value of key in data as in holds it (in read of data's text), or, where
// in was not read, looked up now.
QStringView componentValue(const QString& data, const ComponentInputs& in, TextSlice ComponentInputs::*slice,
                           QStringView key);
