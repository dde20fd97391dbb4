// The popup of a grid of the component editor: its own items, the parameters
// a grid takes with the marks of their kind, and what an answer chose.
#include "component_editor/btparampopup.h"
#include "component_editor/bteditlinks.h"
#include "component_entry/parammarks.h"
#include "frame/database.h"
#include "frame/links.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/workslots.h"

BtParamPopup::BtParamPopup(int g, bool newItem, const QString& keys, int recordKind, const QString& pick)
    : mNewItem(newItem)
{
    addParameterItems(g, keys);
    addOwnItems(g, recordKind, pick);
}

// The parameter items: the caption (the key as the user writes it, a marker of
// its kind when a new item is chosen, its text) and the tag (the key and its
// default).
void BtParamPopup::addParameterItems(int g, const QString& keys)
{
    Program& p = prog();
    QString mil;
    if (g == 2 && mNewItem) {
        const QString bac = GetParam(p.WorkStr[Slot::Q], QStringLiteral("Bac"));
        const QString tec = GetParam(p.WorkStr[Slot::Q], QStringLiteral("Tec"));
        mil = links<BtEditLinks>().milParameters(QStringLiteral("Bac=") + bac + QStringLiteral(",Tec=") + tec);
    }
    for (const QString& item : keys.split(u',')) {
        if (item.isEmpty())
            break;
        const qsizetype eq = item.indexOf(u'=');
        const QString key = eq >= 0 ? item.left(eq) : item;
        // The norm takes the multiple factor Kf from a position's stress data
        // only: a record's Kf would be shown without ever being applied, so
        // none is offered for a record (the list of keys still finds old ones).
        if (g == 2 && key == QLatin1String("Kf"))
            continue;
        QString text;
        if (p.AbkRs && p.AbkRs->findFirst(QStringLiteral("Abk"), key))
            text = p.AbkRs->text(p.LangNr == 2 ? 2 : 1);
        QString marker;
        if (g == 2 && mNewItem)
            marker = parammarks::ofComponent(p, key, mil);
        // A pi factor's key as the user writes it: "πqem", not "{pi}qem".
        mParamCaptions << QString(key).replace(QLatin1String("{pi}"), QString(PiChar)) + u'\t' + marker + text;
        mParamTags << key + u',' + (eq >= 0 ? item.mid(eq + 1) : item);
    }
}

// The popup's own items for the record shown: edit, new (the parameter items),
// delete, transfer.
void BtParamPopup::addOwnItems(int g, int recordKind, const QString& pick)
{
    bool showEdit = true, showNew = false, showDel = true, showTrans = true;
    if (mNewItem) {
        showEdit = showDel = showTrans = false;
        showNew = true;
    } else {
        if (recordKind == 2)
            showEdit = showDel = false;
        if (pick.isEmpty() || g != 1)
            showTrans = false;
    }
    const char* const tags[] = {"edit", "new", "del", "trans"};
    const int numbers[] = {1, 2, 3, 37};
    const bool show[] = {showEdit, showNew, showDel, showTrans};
    for (int k = 0; k < 4; ++k) {
        if (!show[k])
            continue;
        mTags << QString::fromLatin1(tags[k]);
        mCaptions << ResStr(1661, numbers[k], prog().LangNr);
    }
}

BtParamPopup::Choice BtParamPopup::chosen(const Answer& a) const
{
    Choice c;
    if (a.cancelled || a.text.isEmpty())
        return c;
    if (mTags.contains(a.text) && a.text != QLatin1String("new"))
        c.command = a.text;
    else if (mNewItem && mParamTags.contains(a.text))
        c.parameter = a.text.section(u',', 0, 0);
    return c;
}
