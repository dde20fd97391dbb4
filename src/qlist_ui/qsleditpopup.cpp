// The Q-list editor's parameter popup: the parameters a line offers, their
// marks, and the value chosen or typed written into the line.
#include "qlist_ui/qsledit.h"
#include "qlist_ui/qsledittext.h"
#include "dialogue/beprogein.h"
#include "frame/database.h"
#include "frame/editvar.h"
#include "frame/entrycheck.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "position_line/posline.h"
#include "qlist/qldb.h"

#include <optional>

using namespace qsledittext;

namespace {
// The parameters a line offers: a position line those of the stress data
// (a sub-list's line marks the parameters it passes down), the head line those
// of the component data.
struct PopupKind {
    bool position = false;
    bool subList = false;
    QString list;
};

// Nullopt for a line that offers no parameters.
std::optional<PopupKind> popupKind(const Program& p, const QString& line, int row)
{
    PopupKind k;
    if (line.startsWith(QLatin1String("Stck="))) {
        k.position = true;
        k.subList = line.contains(QLatin1String(",Qm=Qsl"));
        k.list = p.AbkListen[5];
    } else if (row == 0 && (line.startsWith(QLatin1String("Typ")) || line.startsWith(QLatin1String("Yk")) ||
                            line.startsWith(QLatin1String("An")))) {
        k.list = p.AbkListen[4];
    } else {
        return std::nullopt;
    }
    // An empty parameter list has nothing to offer.
    if (k.list.isEmpty() || k.list.startsWith(u','))
        return std::nullopt;
    return k;
}

// The parameters of the component's class, marked in the popup.
QString classParameterList(const QslEditServices& services, const QString& identity)
{
    QString bac, tec;
    QString classList = services.classParameters(identity, bac, tec);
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

// The mark of a parameter in the popup: passed down to a sub-list, shown for
// information, special, used by the handbook model, or one of the class.
QString parameterMarker(const Program& p, const QString& abk, bool subList, const QString& classList)
{
    const QString comma = QStringLiteral(",");
    if (subList)
        return InListe(p.QslParam, abk, comma) ? QStringLiteral("  >>     ") : QString(13, u' ');
    if (InListe(p.InfoParam, abk, comma))
        return QStringLiteral("   i         ");
    if (InListe(p.SonderParam, abk, comma))
        return QStringLiteral("   *        ");
    if (InListe(p.MilParam, abk, comma))
        return QStringLiteral("  Mil       ");
    if (InListe(classList, abk, comma))
        return QStringLiteral("  >>     ");
    return QString(13, u' ');
}

// The popup's captions (key, mark, name) and their tags "key,value".
struct PopupItems {
    QStringList captions, tags;
};

PopupItems popupItems(const Program& p, const PopupKind& kind, const QString& classList)
{
    PopupItems items;
    for (const QString& item : kind.list.split(u',')) {
        if (item.isEmpty())
            break;
        const qsizetype eq = item.indexOf(u'=');
        const QString abk = eq >= 0 ? item.left(eq) : item;
        QString text;
        if (p.AbkRs && p.AbkRs->findFirst(QStringLiteral("Abk"), abk))
            text = p.AbkRs->text(p.LangNr == 2 ? 2 : 1);
        // A pi factor's key as the user writes it: "πqem", not "{pi}qem".
        const QString shownKey = toShown(abk).replace(QLatin1String("{pi}"), QString(PiChar));
        items.captions << shownKey + u'\t' + parameterMarker(p, abk, kind.subList, classList) + text;
        items.tags << abk + u',' + (eq >= 0 ? item.mid(eq + 1) : item);
    }
    return items;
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
QString askParameterValue(const Program& p, const QString& line, const QString& chosen, const QString& list)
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
    if (frmEdit::EditVar(chosen, current, result, list, nullptr, false) == 0 && result.isEmpty())
        result = chosen + u'=';
    return result;
}
} // namespace

void QslEditModel::ParamPopup()
{
    Program& p = prog();
    // 1. The line without its comment, and what it offers
    QString line = mAktbtText;
    QString comment;
    const qsizetype bang = line.indexOf(u'!');
    if (bang >= 0) {
        comment = line.mid(bang);
        line = line.left(bang);
    }
    const std::optional<PopupKind> kind = popupKind(p, line, mRow);
    if (!kind) {
        ui().beep();
        return;
    }
    QString stc;
    PosTrenn(toStored(line), stc);
    const QString identity = p.WorkStr[Slot::Ident];
    QString section = p.WorkStr[Slot::S];
    const QString classList = kind->subList ? QString() : classParameterList(mServices, identity);

    // 2. The popup
    const PopupItems items = popupItems(p, *kind, classList);
    Question q;
    q.key = QStringLiteral("up");
    q.choices = items.captions;
    const Answer a = ui().askQslPopup(q, *this, PopupParams{items.tags, {}, {}});
    const QString chosen = a.cancelled ? QString() : a.text.section(u',', 0, 0);

    // 3. The new value into the stress data of a position, or into the line
    const QString result = chosen.isEmpty() ? QString() : askParameterValue(p, line, chosen, kind->list);
    if (!result.isEmpty() && result != QLatin1String("ABBRUCH")) {
        const qsizetype eq = result.indexOf(u'=');
        const QString key = eq >= 0 ? result.left(eq) : result;
        const QString value = eq >= 0 ? result.mid(eq + 1) : QString();
        if (kind->position) {
            setInAnySpelling(section, key, value);
            if (section.startsWith(u','))
                section.remove(0, 1);
            line = stc + u',' + identity;
            if (!section.isEmpty())
                line += QStringLiteral(",S,") + section;
        } else {
            line = toStored(line);
            setInAnySpelling(line, key, value);
        }
    }
    line += comment;
    line.replace(QLatin1String("{pi}"), QString(PiChar));
    setAktBT(toShown(line));
}
