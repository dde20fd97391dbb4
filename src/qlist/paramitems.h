#pragma once
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// The items of a parameter string ("key=value" parts between ","), found in
// one pass as places in the string, so that a line's keys are looked up one
// after another without searching the string again for each, and with no
// string made. A plain key (not a "{...}" key) is found as GetParamView finds
// it: at the start of an item and followed by "=", its first occurrence; its
// value ends at the item's "," (the last one before the string's closing
// mark) and is trimmed. The string must outlive the items. Strings of more
// than MaxItemsListSize characters are left to the look-ups of paramstring,
// which refuse places beyond it.
class ParamItems {
public:
    static constexpr qsizetype MaxItemsListSize = 32766;

    explicit ParamItems(QStringView list);
    qsizetype size() const { return mItems.size(); }
    // The text of item i before its first "=" (empty for an item without one).
    QStringView key(qsizetype i) const;
    // The first item of key, or -1.
    qsizetype find(QStringView key) const;
    // The value of item i (one with a key), as GetParamView gives it.
    QStringView value(qsizetype i) const;
    // The value of key, as GetParamView gives it: a null view when absent.
    QStringView value(QStringView key) const;
    // The value of item i as typedParamValue reads it: with the items behind it
    // that begin with a digit and hold no "=" (a decimal comma typed into a
    // number), joined in joined when there are such.
    QStringView typedValue(qsizetype i, QString& joined) const;
    // Where item i begins in the string.
    qsizetype begin(qsizetype i) const { return mItems[i].begin; }
    // The one character of item i when it is that character alone with a ","
    // behind it, else 0: an item i > 0 of that kind stands as a section's
    // marker (",S,") stands.
    char16_t lone(qsizetype i) const
    {
        const Item& it = mItems[i];
        return it.end - it.begin == 1 && it.end < mList.size() ? mList[it.begin].unicode() : u'\0';
    }

private:
    struct Item {
        qsizetype begin; // its first character
        qsizetype eq;    // its first "=", or -1
        qsizetype end;   // its "," or the string's end
    };
    QStringView mList;
    QVarLengthArray<Item, 24> mItems;
};
