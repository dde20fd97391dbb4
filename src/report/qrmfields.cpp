#include "report/qrmfields.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"

#include <optional>

namespace {

const QString kQrmLine = QString(11, u' ') + QStringLiteral("QRM:  ");
// A "QRM:" line takes further entries until it is longer than this.
constexpr int kQrmWidth = 80;

// An empty key (what is left of an item "/") names no value.
bool carries(const QString& stress, const QString& key)
{
    return !key.isEmpty() && !GetParam(stress, key).isEmpty();
}

// The text of a missing field item; nothing when the stress data carry it. A "/"
// at the start or the end of an item is dropped and the rest looked at again, so
// an item "/" asks for a field without a name.
std::optional<QString> missingField(QString item, const QString& stress, int language)
{
    for (;;) {
        const qsizetype slash = item.indexOf(u'/');
        if (slash < 0) {
            if (carries(stress, item))
                return std::nullopt;
            return item;
        }
        if (slash == 0 || slash == item.size() - 1) {
            item.remove(slash, 1);
            continue;
        }
        const QString a = item.left(slash);
        const QString b = item.mid(slash + 1);
        if (carries(stress, a) || carries(stress, b))
            return std::nullopt;
        return a + (language == 1 ? QStringLiteral(" oder ") : QStringLiteral(" or ")) + b;
    }
}

void setLine(QStringList& Poz, int i, const QString& text)
{
    while (Poz.size() <= i)
        Poz << QString();
    Poz[i] = text;
}

QString rtrimmed(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

} // namespace

void QrmFeld(const QString& fields, QStringList& Poz, int16_t& Apz)
{
    Program& p = prog();
    const QString list = rtrimmed(fields);
    QStringList missing;
    for (int n = 1;; ++n) {
        const QString item = ListItem(list, n);
        if (item.isEmpty())
            break;
        if (const std::optional<QString> text = missingField(item.trimmed(), p.WorkStr[Slot::S], p.LangDruck))
            missing << *text;
    }
    if (missing.isEmpty()) {
        setLine(Poz, Apz + 1, QString());
        setLine(Poz, Apz + 2, kQrmLine);
        Apz = int16_t(Apz + 2);
        return;
    }
    // The count moves on by an empty line; the first entry then finds an empty
    // last line and opens its "QRM:" line behind a further empty one.
    ++Apz;
    setLine(Poz, Apz, QString());
    for (const QString& field : missing) {
        const QString entry = field + QStringLiteral(" = __________");
        const QString last = rtrimmed(Poz[Apz]);
        if (!last.isEmpty() && last.size() <= kQrmWidth) {
            Poz[Apz] += QStringLiteral("    ") + entry;
        } else {
            setLine(Poz, ++Apz, QString());
            setLine(Poz, ++Apz, kQrmLine + entry);
        }
    }
}
