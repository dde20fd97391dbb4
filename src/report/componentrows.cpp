#include "report/componentrows.h"
#include "frame/paramstring.h"
#include "frame/valuecheck.h"
#include "frame/workslots.h"
#include "report/linefacts.h"
#include "report/qpolines.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace {

// The letter and the value, made in one string.
QString keyOf(char16_t letter, QStringView value)
{
    QString key(value.size() + 1, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(key.data());
    to[0] = letter;
    std::copy_n(value.utf16(), value.size(), to + 1);
    return key;
}

} // namespace

QString mergeKey(QStringView identity)
{
    std::array<ParamLookUp, 3> keys{{{u"Yk", {}}, {u"An", {}}, {u"Typ", {}}}};
    if (lookUpParams(identity, keys.data(), keys.size())) {
        if (!keys[0].value.isEmpty())
            return keyOf(u'S', keys[0].value);
        if (!keys[1].value.isEmpty())
            return keyOf(u'A', keys[1].value);
        if (!keys[2].value.isEmpty())
            return keyOf(u'T', keys[2].value);
        return QString();
    }
    const QString list = identity.toString();
    const QString yk = GetParam(list, QStringLiteral("Yk"));
    if (!yk.isEmpty())
        return QLatin1Char('S') + yk;
    const QString an = GetParam(list, QStringLiteral("An"));
    if (!an.isEmpty())
        return QLatin1Char('A') + an;
    const QString typ = GetParam(list, QStringLiteral("Typ"));
    if (!typ.isEmpty())
        return QLatin1Char('T') + typ;
    return QString();
}

// A class code whose group part could leave the work directory is counted
// like a position without a class code.
bool usableGroup(const QString& group)
{
    for (QChar c : group)
        if (!c.isLetterOrNumber())
            return false;
    return !group.isEmpty();
}

qint64 componentRowsAtLeast(const QpoLines& qpo)
{
    QSet<QString> keys;
    QString text;
    std::array<QStringView, 8> parts;
    for (qsizetype i = 1; i < qpo.size(); ++i) {
        if (qpo.qm(i) != QpoLines::Qm::None || isLockedQuantity(qpo.quantity(i)) || !qpo.sections(i, text, parts))
            continue;
        std::array<ParamLookUp, 1> bac{{{u"Bac", {}}}};
        if (!lookUpParams(parts[size_t(Slot::Q - Slot::Ident + 1)], bac.data(), bac.size()))
            continue;
        const QString group = bac[0].value.left(2).toString();
        if (usableGroup(group))
            keys.insert(group + QChar(0) + mergeKey(parts[size_t(Slot::Ident - Slot::Ident + 1)]));
    }
    return keys.size();
}
