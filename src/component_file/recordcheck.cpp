#include "component_file/recordcheck.h"
#include "component_file/btdatei.h"
#include "component_file/btmessages.h"
#include "component_file/btrecord.h"
#include "frame/entrycheck.h"
#include "frame/links.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/valuecheck.h"

#include <QVarLengthArray>

#include <cfloat>
#include <cmath>

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 32 || c.unicode() == 127;
}

// A value that is a number as a whole (sign, digits, point, exponent), so that a
// designation such as "1N4148" is not taken for one.
bool wholeNumber(QStringView value)
{
    const QStringView v = value.trimmed();
    if (v.isEmpty())
        return false;
    qsizetype i = 0;
    if (v[i] == u'+' || v[i] == u'-')
        ++i;
    bool digits = false;
    while (i < v.size() && v[i].isDigit()) {
        ++i;
        digits = true;
    }
    if (i < v.size() && v[i] == u'.') {
        ++i;
        while (i < v.size() && v[i].isDigit()) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (i < v.size() && (v[i] == u'E' || v[i] == u'e')) {
        ++i;
        if (i < v.size() && (v[i] == u'+' || v[i] == u'-'))
            ++i;
        bool exponent = false;
        while (i < v.size() && v[i].isDigit()) {
            ++i;
            exponent = true;
        }
        if (!exponent)
            return false;
    }
    return i == v.size();
}

// A whole number without exponent and of fewer than 39 characters stays below
// 10^38, within single precision; only other numbers need reading.
bool plainlySmall(QStringView value)
{
    return value.size() < 39 && value.indexOf(u'E') < 0 && value.indexOf(u'e') < 0;
}

// A comma-separated item of a text and the place of its first "=" in it, -1
// where it holds none.
struct DataItem {
    QStringView text;
    qsizetype eq = -1;
};

// The comma-separated items of text as QString::split gives them, empty ones
// included, as views, each with its first "=": found in one walk over the
// text, as every record a run reads is checked.
void splitItems(QStringView text, QVarLengthArray<DataItem, 32>& items)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype from = 0;
    qsizetype eq = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == u',') {
            items.append({text.mid(from, i - from), eq});
            from = i + 1;
            eq = -1;
        } else if (s[i] == u'=' && eq < 0) {
            eq = i - from;
        }
    }
    items.append({text.mid(from), eq});
}

// key.trimmed(): a key whose ends are printable ASCII characters, as nearly
// all are, has nothing to trim.
QStringView trimmedKey(QStringView key)
{
    const auto printable = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; };
    if (key.isEmpty() || (printable(key.front()) && printable(key.back())))
        return key;
    return key.trimmed();
}

// The entries of a sub-component section (the text behind ",Z,"), each
// beginning with "Bac=".
QStringList splitSubComponentEntries(QStringView z)
{
    QStringList entries;
    qsizetype from = z.indexOf(QStringView(u"Bac="));
    while (from >= 0) {
        qsizetype next = z.indexOf(QStringView(u",Bac="), from);
        entries << z.mid(from, next < 0 ? -1 : next - from).toString();
        from = next < 0 ? -1 : next + 1;
    }
    return entries;
}

// The data of a record: the text before its description (behind ",B,"), which
// is free text; the data items are read as numbers by the calculation.
QStringView dataOf(QStringView record)
{
    if (const qsizetype b = sectionMark(record, u'B'); b >= 0)
        return record.first(b);
    return record;
}

// recordValueProblem of the data of a record (dataOf).
QString dataValueProblem(QStringView data)
{
    // The calculation reads the data items in single precision.
    QVarLengthArray<DataItem, 32> items;
    splitItems(data, items);
    for (qsizetype n = 0; n < items.size(); ++n) {
        const QStringView item = items[n].text;
        const qsizetype eq = items[n].eq;
        if (eq < 0)
            continue;
        const QStringView key = trimmedKey(item.left(eq));
        const QStringView value = item.mid(eq + 1);
        // A key holds the pi mark in a record as in a line: written "{pi}qem"
        // the calculation would not read it.
        // Only a key that begins with a brace is written so: the others pass
        // without a refusal text built for nothing.
        if (key.startsWith(u'{'))
            if (const QString braced = bracedKeyRefusal(key, true); !braced.isEmpty())
                return key.toString() + QStringLiteral(": ") + braced;
        // "K1=0,5" splits into "K1=0" and a bare "5": merged, it would read 0.
        const bool splitByComma =
            n + 1 < items.size() && items[n + 1].eq < 0 && wholeNumber(value) && wholeNumber(items[n + 1].text);
        const QString joined = splitByComma ? value.toString() + u',' + items[n + 1].text.toString() : QString();
        // A value of the line table is checked as a Q-list line's, so that a
        // record takes nothing that a typed line could not hold.
        if (const ValueCheck check = parameterCheck(key)) {
            const CheckedValue v = check(splitByComma ? QStringView(joined) : value);
            if (!v.ok())
                return QString(key.toString()).replace(PiMark, PiChar) + QStringLiteral(": ") + v.refusal;
            continue;
        }
        if (!wholeNumber(value))
            continue;
        if (splitByComma)
            return key.toString() + QStringLiteral(": ") + checkNumber(joined).refusal;
        if (plainlySmall(value))
            continue;
        const double v = readLeadingNumber(value);
        if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
            return btText(QStringLiteral("Zahl außerhalb des zulässigen Bereichs: @1=@2"),
                          QStringLiteral("Number out of range: @1=@2"),
                          {item.left(eq).toString(), value.trimmed().toString()});
    }
    return QString();
}

} // namespace

QString recordValueProblem(QStringView record)
{
    return dataValueProblem(dataOf(record));
}

QString recordDataProblem(const QString& record)
{
    // The data of the component and of each sub-component, without the
    // description: as the calculation reads them; found once for both checks.
    QStringView data = dataOf(record);
    if (QString problem = dataValueProblem(data); !problem.isEmpty())
        return problem;
    const qsizetype q = sectionMark(data, u'Q');
    if (q < 0)
        return QString();
    data = data.mid(q + 3);
    const qsizetype z = sectionMark(data, u'Z');
    const QString main = data.left(z < 0 ? data.size() : z).toString();
    const RecordCheckLinks& checks = links<RecordCheckLinks>();
    // A model name the system database lacks gives the component no rate of
    // the handbook.
    if (const QString bacm = GetParam(main, QStringLiteral("Bacm")); !bacm.isEmpty())
        if (const QString problem = checks.milModelProblem(bacm); !problem.isEmpty())
            return QStringLiteral("Bacm: ") + problem;
    // A class that is computed with its number of units has no rate without it.
    QStringList parts{main};
    if (z >= 0)
        parts << splitSubComponentEntries(data.mid(z + 3));
    for (const QString& part : std::as_const(parts)) {
        const QString problem = checks.multipleFactorProblem(part);
        if (!problem.isEmpty())
            return QStringLiteral("Vf: ") + problem;
    }
    return QString();
}

int longestRecord()
{
    // Into an empty block, as the store places records: block + record < limit.
    return BlockLimit - 1;
}

QString recordRefusal(const QString& record, const QString& cf)
{
    if (const QString form = recordFormRefusal(record); !form.isEmpty())
        return form;
    if (const QString problem = recordDataProblem(record); !problem.isEmpty())
        return problem;
    return recordGroupRefusal(record, cf);
}

QString recordFormRefusal(const QString& record)
{
    for (qsizetype i = 0; i < record.size(); ++i)
        if (isControl(record[i]))
            return btText(QStringLiteral("Steuerzeichen (Code @1) an Stelle @2 nicht zulässig"),
                          QStringLiteral("Control character (code @1) at position @2 not allowed"),
                          {QString::number(record[i].unicode()), QString::number(i + 1)});

    // The items are looked at in place: a merge checks every record.
    QStringView identity = record;
    if (const qsizetype q = sectionMark(identity, u'Q'); q >= 0)
        identity.truncate(q); // as identityPart
    QVarLengthArray<DataItem, 32> items;
    splitItems(identity, items);
    bool designation = false;
    for (const auto& [item, eq] : std::as_const(items)) {
        if (eq < 0)
            continue;
        const QStringView key = item.left(eq).trimmed();
        if (key != QLatin1String("Typ") && key != QLatin1String("Yk") && key != QLatin1String("An"))
            continue;
        if (item.mid(eq + 1).trimmed().isEmpty())
            return btText(QStringLiteral("Leere Bezeichnung @1= nicht zulässig"),
                          QStringLiteral("Empty designation @1= not allowed"), {key.toString()});
        designation = true;
    }
    if (!designation)
        return btText(QStringLiteral("Keine Bezeichnung (Typ=, Yk= oder An=)"),
                      QStringLiteral("No designation (Typ=, Yk= or An=)"));

    if (record.size() > longestRecord())
        return btText(QStringLiteral("Datensatz zu lang: @1 Zeichen, ein Block fasst höchstens @2"),
                      QStringLiteral("Record too long: @1 characters, a block holds at most @2"),
                      {QString::number(record.size()), QString::number(longestRecord())});

    return QString();
}

QString recordGroupRefusal(const QString& record, const QString& cf)
{
    const QString bac = GetParam(record, QStringLiteral("Bac"));
    const QString group = bac.left(2);
    const bool digits = group.size() == 2 && group[0].isDigit() && group[1].isDigit();
    // The group's key without a text of its own: this runs for every record of a merge.
    const QChar groupKey[3] = {u'G', digits ? group[0] : QChar(), digits ? group[1] : QChar()};
    if (!digits || group.toInt() < 11 || GetParam(cf, QString::fromRawData(groupKey, 3)).isEmpty())
        return btText(QStringLiteral("Bauelemente-Gruppe @1 (Bac=@2) ist nicht konfiguriert"),
                      QStringLiteral("Component group @1 (Bac=@2) is not configured"), {group, bac});
    return QString();
}

QString refusedRecordText(const QString& record, const QString& problem)
{
    return btText(QStringLiteral("Bauteildatensatz @1 der Bauteildatei: @2. Eine Prognose rechnet nicht mit ihm; "
                                 "bitte den Datensatz im Bauteileditor berichtigen."),
                  QStringLiteral("Component record @1 of the component file: @2. A prediction does not compute "
                                 "with it; please correct the record in the component editor."),
                  {shownValue(identityPart(record)), problem});
}
