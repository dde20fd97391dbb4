// The parameter popup of the Q-list editor: the parameters a line offers,
// their marks, and the value chosen or typed written into the line.
#include "qlist_ui/qslparampopup.h"
#include "qlist_ui/qsledittext.h"
#include "component_entry/parammarks.h"
#include "dialogue/beprogein.h"
#include "frame/database.h"
#include "frame/editvar.h"
#include "frame/entrycheck.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "position_line/posline.h"
#include "qlist/positionsupply.h"
#include "qlist/qsltemperature.h"

using namespace qsledittext;

namespace {
// The parameters of the component's class, marked in the popup.
QString classParameterList(const QslParamPopup::ClassParameters& classParameters, const QString& identity)
{
    QString bac, tec;
    QString classList = classParameters(identity, bac, tec);
    if (tec.isEmpty())
        tec = QStringLiteral("0000");
    if (classList.startsWith(u','))
        classList.remove(0, 1);
    // The chip parameter belongs to the classes of chips in thin-film
    // technology only.
    if (!(tec.endsWith(u'3') && bac.startsWith(u'1'))) {
        const qsizetype at = classList.indexOf(QLatin1String("Chpf"));
        if (at == 0)
            classList = classList.size() < 6 ? QString() : classList.mid(5);
        else if (at > 1)
            classList.remove(at, 5);
    }
    return classList;
}

// The key of the popup as a file stores it: "{pi}qem" with the pi mark.
QString storedKey(const QString& key)
{
    return parameterKey(key).replace(QLatin1String("{pi}"), QString(PiMark));
}

// The value of key in list, found in whatever spelling of its pi mark the list
// holds it ("ãqem", "πqem", "{pi}qem"); empty when the list lacks it.
QString valueInAnySpelling(const QString& list, const QString& key)
{
    const QString spelled = parameterKey(key);
    for (const QStringView item : QStringView(list).split(u',')) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq > 0 && parameterKey(item.left(eq)) == spelled)
            return item.mid(eq + 1).trimmed().toString();
    }
    return QString();
}

// key set to value in list (empty: removed): every item of the key in any
// spelling goes, and the value stands once, under the stored spelling.
void setInAnySpelling(QString& list, const QString& key, const QString& value)
{
    const QString spelled = parameterKey(key);
    QStringList kept;
    for (const QString& item : list.split(u',')) {
        const qsizetype eq = item.indexOf(u'=');
        if (!(eq > 0 && parameterKey(QStringView(item).left(eq)) == spelled))
            kept << item;
    }
    list = kept.join(u',');
    SetParam(list, storedKey(key), value);
}

// The new "key=value" of the parameter chosen: from its own selection menu, or
// typed ("key=" removes it); empty or "ABBRUCH" when nothing changes. The
// value shown is the one the line holds, whatever the spelling of its key.
QString askParameterValue(const Program& p, const QString& line, const QString& chosen, const QString& list,
                          const frmEdit::SaveCheck& saveCheck)
{
    if (chosen == QLatin1String("Rw"))
        return QStringLiteral("Rw=1");
    const QString current = valueInAnySpelling(toStored(line), chosen);
    QString pop;
    if (p.AbkRs && p.AbkRs->findFirst(QStringLiteral("Abk"), chosen))
        pop = p.AbkRs->text(QStringLiteral("Pop"));
    if (pop.startsWith(u'@') && pop.contains(u',')) {
        const qsizetype comma = pop.indexOf(u',');
        const QString code = frmBEProgEin::RunWahlBacsonst(pop.mid(comma + 1), pop.mid(1, comma - 1), 5, nullptr, 1);
        return code == QLatin1String("ABBRUCH") ? code : chosen + u'=' + code;
    }
    // OK with an empty value removes the parameter from the line.
    QString result;
    if (frmEdit::EditVar(chosen, current, result, list, nullptr, false, std::nullopt, std::nullopt, saveCheck) == 0 &&
        result.isEmpty())
        result = chosen + u'=';
    return result;
}
} // namespace

std::optional<QslParamPopup> QslParamPopup::open(const QString& text, int row, const ClassParameters& classParameters)
{
    const Program& p = prog();
    QslParamPopup popup;
    // 1. The line without its comment, and the parameters it offers
    popup.mLine = text;
    const qsizetype bang = popup.mLine.indexOf(u'!');
    if (bang >= 0) {
        popup.mComment = popup.mLine.mid(bang);
        popup.mLine = popup.mLine.left(bang);
    }
    const QString& line = popup.mLine;
    if (line.startsWith(QLatin1String("Stck="))) {
        popup.mPosition = true;
        popup.mSubList = line.contains(QLatin1String(",Qm=Qsl"));
        popup.mList = p.AbkListen[5];
    } else if (row == 0 && (line.startsWith(QLatin1String("Typ")) || line.startsWith(QLatin1String("Yk")) ||
                            line.startsWith(QLatin1String("An")))) {
        popup.mList = p.AbkListen[4];
    } else {
        return std::nullopt;
    }
    // An empty parameter list has nothing to offer.
    if (popup.mList.isEmpty() || popup.mList.startsWith(u','))
        return std::nullopt;
    // 2. The line split, and the parameters of the component's class
    PosTrenn(toStored(line), popup.mStc);
    popup.mIdentity = p.WorkStr[Slot::Ident];
    popup.mSection = p.WorkStr[Slot::S];
    const QString classList = popup.mSubList ? QString() : classParameterList(classParameters, popup.mIdentity);
    // 3. The items: the key as the user writes it ("πqem", not "{pi}qem"), its
    // mark and its name
    for (const QString& item : popup.mList.split(u',')) {
        if (item.isEmpty())
            break;
        const qsizetype eq = item.indexOf(u'=');
        const QString abk = eq >= 0 ? item.left(eq) : item;
        QString name;
        if (p.AbkRs && p.AbkRs->findFirst(QStringLiteral("Abk"), abk))
            name = p.AbkRs->text(p.LangNr == 2 ? 2 : 1);
        const QString shownKey = toShown(abk).replace(QLatin1String("{pi}"), QString(PiChar));
        popup.mCaptions << shownKey + u'\t' + (popup.mSubList ? parammarks::ofSubList(p, abk) : parammarks::ofComponent(p, abk, classList)) + name;
        popup.mTags << abk + u',' + (eq >= 0 ? item.mid(eq + 1) : item);
    }
    return popup;
}

QString QslParamPopup::storedLineWith(const QString& item) const
{
    const qsizetype eq = item.indexOf(u'=');
    const QString key = eq >= 0 ? item.left(eq) : item;
    const QString value = eq >= 0 ? item.mid(eq + 1) : QString();
    if (!mPosition) {
        QString line = toStored(mLine);
        setInAnySpelling(line, key, value);
        return line;
    }
    QString section = mSection;
    setInAnySpelling(section, key, value);
    if (section.startsWith(u','))
        section.remove(0, 1);
    QString line = mStc + u',' + mIdentity;
    if (!section.isEmpty())
        line += QStringLiteral(",S,") + section;
    return line;
}

QString QslParamPopup::lineWith(const QString& key) const
{
    QString line = mLine;
    // A sub-list line's temperature difference is checked with those it is
    // summed with below it, and a position's operating voltage against its
    // component, as the save check of the list does.
    frmEdit::SaveCheck saveCheck;
    if (mSubList)
        saveCheck = [this](const QString& item) {
            return subListTemperatureProblem(storedLineWith(item), prog().WorkStr[Slot::Qz]);
        };
    else if (mPosition && key == QLatin1String("Ub"))
        saveCheck = [this](const QString& item) { return positionSupplyProblem(storedLineWith(item)); };
    const QString result = key.isEmpty() ? QString() : askParameterValue(prog(), line, key, mList, saveCheck);
    if (!result.isEmpty() && result != QLatin1String("ABBRUCH"))
        line = storedLineWith(result);
    line += mComment;
    line.replace(QLatin1String("{pi}"), QString(PiChar));
    return toShown(line);
}
