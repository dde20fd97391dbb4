#pragma once
#include "frame/interaction.h"

#include <QString>
#include <QStringList>

// The popup of a grid of the component editor (the designations 1, the
// component data 2, the further data 3): its own items (edit, delete and,
// while the editor picks a designation for a Q-list, transfer) for the row
// clicked, or, for a new item, the parameters the grid takes. A parameter of
// the component data shows its kind beside it: "i" information, "*" special,
// "Mil" the handbook model's, ">>" the MIL model's of the class in the work
// strings.
class BtParamPopup {
public:
    // The popup of grid g; newItem offers the parameters (a right click, the
    // Insert key) rather than the items for the row. keys is the grid's
    // "key=mask" list, recordKind the file of the record shown (2 external:
    // no edit, no delete), pick the editor's mode ("replace", "add" or empty:
    // no transfer).
    BtParamPopup(int g, bool newItem, const QString& keys, int recordKind, const QString& pick);

    // No item at all: the popup is not shown.
    bool empty() const { return mTags.isEmpty(); }
    // The captions of the popup's own items, and what the window is given: the
    // items' tags, the parameters' captions and tags.
    const QStringList& captions() const { return mCaptions; }
    PopupParams params() const { return PopupParams{mTags, mParamCaptions, mParamTags}; }

    // What the answer chose: one of the popup's own items ("edit", "del",
    // "trans"), or the key of a parameter (its tag is "key,default").
    struct Choice {
        QString command;
        QString parameter;
    };
    [[nodiscard]] Choice chosen(const Answer& a) const;

private:
    void addParameterItems(int g, const QString& keys);
    void addOwnItems(int g, int recordKind, const QString& pick);

    bool mNewItem = false;
    QStringList mTags, mCaptions;
    QStringList mParamCaptions, mParamTags;
};
