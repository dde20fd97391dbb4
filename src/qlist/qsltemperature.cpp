#include "qlist/qsltemperature.h"
#include "frame/formatters.h"
#include "frame/itemnumber.h"
#include "frame/numbers.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "frame/paramstring.h"
#include "frame/valuecheck.h"
#include "qlist/qslfile.h"
#include "qlist/qslreferences.h"
#include "qlist/qslsublistwalk.h"

#include <QFileInfo>
#include <QStringList>
#include <map>

using namespace qslref;

namespace {

// A number of the refusal in the decimal mark of the user, who typed it.
QString shownNumber(const QString& plain)
{
    return printedStoredFigure(plain, prog().LangNr);
}

// One end of the sums a list opens: its value and the parts that make it, as
// the message names them (" + Dtu -280 (CHANNEL (A6))").
struct Sum {
    double value = 0;
    QString parts;
};

// The smallest and the largest sum from a list down to its positions.
struct Sums {
    Sum low, high;
};

// The difference a line gives itself; 0 when it has none, or one that its own
// check refuses (that check names it).
double ownDifference(const QString& line)
{
    const QString dtu = GetParam(line, QStringLiteral("Dtu"));
    if (dtu.isEmpty())
        return 0;
    const CheckedValue v = checkTemperatureDifference(dtu);
    return v.ok() ? v.value : 0;
}

// The walk over the sub-lists of one line: each list read once, its sums kept.
class SumWalk {
public:
    // Without the database of the letter (a list outside any) nothing below
    // is found, and nothing is asked.
    explicit SumWalk(QString qz)
        : mQz(std::move(qz)), mDatabase(QFileInfo(nativePath(prog().WorkStr[Slot::VqlDbase] + mQz)).isDir())
    {
    }

    // The sub-list the referring line names: its name as the messages give it
    // ("CHANNEL (A6)"; the designation when it is not found) and the sums below
    // it (both 0 when it leads nowhere, closes a circle or lies deeper than a
    // run expands).
    struct Below {
        QString name;
        Sums sums;
    };
    Below below(const QString& line, int depth)
    {
        const ListDesignation d = designationKind(line);
        Below out{d.designation, {}};
        if (!mDatabase || d.kind == 0 || depth > QslLevelsMax)
            return out;
        // A malformed item number leads nowhere; the check of its line names it.
        if (d.kind == 7) {
            QString yk, stand;
            YkNorm(d.designation, yk, stand);
            if (isItemNumberError(yk))
                return out;
        }
        const Reference ref = lookUp(mDatabases, mQz, d.kind, d.designation);
        if (ref.number.isEmpty() || ref.deleted)
            return out;
        out.name = shown(Enclosing{mQz + LnKurz(ref.number), d.designation});
        if (const auto known = mDone.find(ref.number); known != mDone.end()) {
            out.sums = known->second;
            return out;
        }
        QslLineReader file;
        if (mOpen.contains(ref.number) || !mFiles.open(QslPfad(mQz, ref.number), file).isEmpty())
            return out;
        mOpen << ref.number;
        out.sums = ofLines(file, depth);
        mOpen.removeOne(ref.number);
        mDone[ref.number] = out.sums;
        return out;
    }

    // The difference a line adds and its part of a sum's text: a sub-list
    // line's is named by the list it applies to, a position's by the position.
    static Sum ownPart(const QString& line, const QString& name)
    {
        const double own = ownDifference(line);
        if (own == 0)
            return {};
        return {own, QStringLiteral(" + Dtu ") + shownNumber(plainNumber(own)) + QStringLiteral(" (") + name + u')'};
    }

private:
    // The sums of the lines of a list (its file at its first line).
    Sums ofLines(QslLineReader& file, int depth)
    {
        std::vector<QString> lines;
        for (int lineNo = 1; !file.atEnd(); ++lineNo) {
            QString line = QslZeileLesen(file);
            if (lineNo > 2)
                lines.push_back(line.left(line.indexOf(u'!')));
        }
        Sums sums;
        bool first = true;
        for (const QString& line : lines) {
            const QString quantity = GetParam(line, QStringLiteral("Stck"));
            if (quantity.isEmpty() || readLeadingNumber(quantity) < 0)
                continue;
            Sums at;
            if (GetParamView(line, QStringLiteral("Qm")) == QLatin1String("Qsl")) {
                const Below sub = below(line, depth + 1);
                const Sum own = ownPart(line, sub.name);
                at.low = {own.value + sub.sums.low.value, own.parts + sub.sums.low.parts};
                at.high = {own.value + sub.sums.high.value, own.parts + sub.sums.high.parts};
            } else {
                at.low = at.high = ownPart(line, designationIn(line));
            }
            if (first || at.low.value < sums.low.value)
                sums.low = at.low;
            if (first || at.high.value > sums.high.value)
                sums.high = at.high;
            first = false;
        }
        return sums;
    }

    QString mQz;
    bool mDatabase = false;
    ReferenceDatabases mDatabases;
    ListFiles mFiles;
    std::map<QString, Sums> mDone;
    QStringList mOpen; // the lists being walked: a circle adds nothing
};

} // namespace

QString subListTemperatureProblem(const QString& text, const QString& qz)
{
    const QString line = text.left(text.indexOf(u'!'));
    const QString quantity = GetParam(line, QStringLiteral("Stck"));
    if (GetParamView(line, QStringLiteral("Qm")) != QLatin1String("Qsl") || readLeadingNumber(quantity) < 0)
        return QString();
    SumWalk walk(qz);
    const SumWalk::Below below = walk.below(line, 1);
    const Sum own = SumWalk::ownPart(line, below.name);
    for (const Sum& end : {below.sums.low, below.sums.high}) {
        const double sum = toSingle(own.value + end.value);
        const QString plainSum = plainSingle(sum);
        const CheckedValue v = checkTemperatureDifference(plainSum);
        if (v.ok())
            continue;
        QString parts = own.parts + end.parts;
        if (parts.startsWith(QLatin1String(" + ")))
            parts.remove(0, 3);
        // The check quotes the sum as it judged it; the user reads it as typed.
        const QString sumText = shownNumber(plainSum);
        const QString refusal = QString(v.refusal).replace(u'"' + plainSum + u'"', u'"' + sumText + u'"');
        return QStringLiteral("Dtu: ") + refusal + QStringLiteral(": ") + parts + QStringLiteral(" = ") + sumText +
               QStringLiteral(" K");
    }
    return QString();
}
