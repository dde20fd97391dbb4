#include "prediction/specialratelist.h"
#include "frame/program.h"
#include "frame/valuecheck.h"
#include "workbook/workbook.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Column (from 1) whose name in row 1 is name; 0 when none.
int columnOf(const Worksheet& sheet, const QString& name)
{
    for (int c = 1; c <= sheet.lastColumn(); ++c)
        if (sheet.text(1, c).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return 0;
}

// A version that is a number, read as every number of the program is read.
std::optional<double> wholeNumber(const QString& text)
{
    const CheckedValue v = checkNumber(text);
    if (!v.ok())
        return std::nullopt;
    return v.value;
}

// The highest of the versions: by value when all of them are numbers (the
// column is then a number column), otherwise by text.
QString highestVersion(const std::vector<QString>& versions)
{
    const bool numeric =
        std::all_of(versions.begin(), versions.end(), [](const QString& v) { return wholeNumber(v).has_value(); });
    return *std::max_element(versions.begin(), versions.end(), [numeric](const QString& a, const QString& b) {
        if (numeric)
            return *wholeNumber(a) < *wholeNumber(b);
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

QString SpecialRateList::keyOf(const QString& designation, const QString& kind)
{
    return designation.toUpper() + QChar(0) + kind.toUpper();
}

std::optional<QString> SpecialRateList::rate(const QString& designation, const QString& kind) const
{
    const auto it = rates.constFind(keyOf(designation, kind));
    if (it == rates.constEnd())
        return std::nullopt;
    return *it;
}

namespace {

// The columns of the sheet "AR", from 1.
struct RateColumns {
    int name = 0, rate = 0, kind = 0;
};

// The rows of the sheet "AR" into list.rates; the refusal of the first row
// that cannot be taken (naming the list shown, the sheet and the row), or an
// empty text.
QString readRateRows(const Worksheet& ar, const RateColumns& columns, const QString& shown, SpecialRateList& list)
{
    auto atRow = [&](int r, const QString& what) {
        return txt("Die Sonder-Ausfallratenliste %1, Tabellenblatt \"AR\", Zeile %2: %3",
                   "The special failure-rate list %1, sheet \"AR\", row %2: %3")
            .arg(shown, QString::number(r), what);
    };
    // The row of each designation and kind, so that a second row of the same
    // is refused naming both: the run would take one of the two rates unseen.
    QHash<QString, int> rowOf;
    for (int r = 2; r <= ar.lastRow(); ++r) {
        const QString rate = ar.text(r, columns.rate).trimmed();
        // A row without a rate gives nothing to set; the position keeps its data.
        if (rate.isEmpty())
            continue;
        // A rate is read as every rate of the program is: a text cell "1,500"
        // could mean 1.5 or 1500, and is refused with the row, as anything else
        // that is not a rate, rather than being used as one of them.
        const CheckedValue checked = checkRate(rate);
        if (!checked.ok())
            return atRow(r, checked.refusal);
        // A rate is looked up by the kind of the position's designation: a row
        // of another kind would never be found, and its rate never used.
        const QString kind = ar.text(r, columns.kind).trimmed();
        if (kind.compare(QLatin1String("S"), Qt::CaseInsensitive) != 0 &&
            kind.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0 &&
            kind.compare(QLatin1String("T"), Qt::CaseInsensitive) != 0)
            return atRow(r, txt("die Art \"%1\" in der Spalte \"TSA\" ist keine der Arten S (Sachnummer), A "
                                "(Anwendernummer) oder T (Typ).",
                                "the kind \"%1\" in the column \"TSA\" is none of the kinds S (item number), A "
                                "(user number) or T (type).")
                                .arg(kind));
        const QString designation = ar.text(r, columns.name);
        const QString key = SpecialRateList::keyOf(designation, kind);
        if (const auto first = rowOf.constFind(key); first != rowOf.constEnd())
            return txt("Die Sonder-Ausfallratenliste %1, Tabellenblatt \"AR\", Zeilen %2 und %3: die Bezeichnung "
                       "\"%4\" (Art %5) steht zweimal, mit den Ausfallraten %6 und %7; eine Bezeichnung hat eine "
                       "Zeile.",
                       "The special failure-rate list %1, sheet \"AR\", rows %2 and %3: the designation \"%4\" "
                       "(kind %5) stands twice, with the failure rates %6 and %7; a designation has one row.")
                .arg(shown, QString::number(*first), QString::number(r), designation, kind.toUpper(),
                     list.rates.value(key), rate);
        rowOf.insert(key, r);
        list.rates.insert(key, rate);
    }
    return QString();
}

} // namespace

std::optional<SpecialRateList> readSpecialRateList(const QString& path, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&](const QString& message) -> std::optional<SpecialRateList> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    QString reason;
    const std::optional<Workbook> book = Workbook::open(path, &reason);
    if (!book)
        return fail(txt("Die Sonder-Ausfallratenliste kann nicht gelesen werden.\n%1",
                        "The special failure-rate list cannot be read.\n%1")
                        .arg(reason));
    auto missing = [&](const QString& sheet, const QString& column) {
        return fail(txt("Der Sonder-Ausfallratenliste %1 fehlt im Tabellenblatt \"%2\" die Spalte \"%3\".",
                        "The special failure-rate list %1 lacks the column \"%3\" in its sheet \"%2\".")
                        .arg(shown, sheet, column));
    };

    // The sheets "VERS$" and "AR$" of the list are the worksheets "VERS" and "AR".
    const Worksheet* vers = book->sheet(QStringLiteral("VERS"));
    const Worksheet* ar = book->sheet(QStringLiteral("AR"));
    for (const auto& [sheet, name] : {std::pair{vers, "VERS"}, std::pair{ar, "AR"}})
        if (!sheet)
            return fail(txt("Der Sonder-Ausfallratenliste %1 fehlt das Tabellenblatt \"%2\".",
                            "The special failure-rate list %1 has no sheet \"%2\".")
                            .arg(shown, QLatin1String(name)));

    SpecialRateList list;
    const int versionColumn = columnOf(*vers, QStringLiteral("Version"));
    if (versionColumn == 0)
        return missing(QStringLiteral("VERS"), QStringLiteral("Version"));
    std::vector<QString> versions;
    for (int r = 2; r <= vers->lastRow(); ++r) {
        const QString v = vers->text(r, versionColumn).trimmed();
        if (!v.isEmpty())
            versions.push_back(v);
    }
    if (!versions.empty())
        list.version = (QStringLiteral("000") + highestVersion(versions)).right(3);

    const int nameColumn = columnOf(*ar, QStringLiteral("Bezeichnung"));
    const int rateColumn = columnOf(*ar, QStringLiteral("AR"));
    const int kindColumn = columnOf(*ar, QStringLiteral("TSA"));
    for (const auto& [column, name] :
         {std::pair{nameColumn, "Bezeichnung"}, std::pair{rateColumn, "AR"}, std::pair{kindColumn, "TSA"}})
        if (column == 0)
            return missing(QStringLiteral("AR"), QLatin1String(name));
    if (const QString problem = readRateRows(*ar, {nameColumn, rateColumn, kindColumn}, shown, list);
        !problem.isEmpty())
        return fail(problem);
    return list;
}
