#include "prediction/execqsl.h"
#include "calculation/calcinterface.h"
#include "calculation/conditions.h"
#include "calculation/mil.h"
#include "calculation/norm.h"
#include "calculation/normrecords.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/inifile.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "frame/runphases.h"
#include "frame/restext.h"
#include "prediction/positionresults.h"
#include "prediction/workpass.h"
#include "position_line/posline.h"
#include "qlist/qslaufloesen.h"

#include <array>
#include <optional>
#include <vector>

namespace {

// One nesting level of pass 1 (level 0 is the Q-list itself). The connection
// counts are summed in double precision and rounded once, when the summary
// position is written, so that fractional quantities are not lost line by line.
struct Level {
    double sum = 0;
    double sumHw = 0;
    double dtr = 0; // accumulated temperature rise of the sub-lists (single precision)
    double zf = 100; // accumulated percentage factor (single precision)
    QString list;    // the list, as the user knows it: "IO (A3)"
    QString path;    // the lists from the Q-list down to this one: "BOARD (A1) > IO (A3)"
    QString differences; // the temperature differences that make dtr: " + Dtu -20 (IO (A3))"
    QString passedAt; // the position at which a count passed what its field holds
    // The items every position of the level adds to its results for dtr and
    // zf (",Dtr=...", ",Zfr=...%"), made once for the level's positions.
    QString resultItems;

    void formResultItems()
    {
        resultItems.clear();
        if (dtr != 0)
            resultItems += QStringLiteral(",Dtr=") + plainNumber(dtr, true);
        if (zf != 100)
            resultItems += QStringLiteral(",Zfr=") + plainNumber(zf, true) + u'%';
    }
};

// The connection count of a list is a whole number of its field.
constexpr double CountLimit = 2147483647.5;

// The list of a head or sub-list line of qpo: its designation and its number.
QString listShown(const QString& line)
{
    QStringView designation;
    for (const QStringView key : {QStringView(u"Typ"), QStringView(u"Yk"), QStringView(u"An")}) {
        designation = GetParamView(line, key);
        if (!designation.isEmpty())
            break;
    }
    const QStringView lnr = GetParamView(line, u"Lnr");
    if (designation.isEmpty())
        return lnr.toString();
    QString shown;
    shown.reserve(designation.size() + lnr.size() + 3);
    shown.append(designation).append(QLatin1StringView(" (")).append(lnr).append(u')');
    return shown;
}

// A position as the user wrote it: its line up to its component data.
QString positionShown(const QString& line)
{
    const qsizetype data = line.indexOf(QLatin1String(",Q,"));
    return data < 0 ? line : line.left(data);
}

// Runs the calculation of one position. A result or an intermediate value out
// of the number range (an exponential of an extreme temperature or stress) is
// the position's values, not a fault of the program: the user is told which
// position, and the run ends as failed rather than in the error dialog.
// position gives the position's text; it is asked only then.
template <typename Position, typename Calculation>
void calculatePosition(const QString& list, Position&& position, Calculation&& calculation)
{
    try {
        calculation();
    } catch (const OverflowError&) {
        ui().messageBox(QStringLiteral("Wert"),
                        txt("Die Ausfallrate der Position %2 in der Q-Liste %1 liegt außerhalb des Zahlenbereichs "
                            "der Rechnung; bitte ihre Werte prüfen (Temperaturen, Eigenerwärmung, Belastung).",
                            "The failure rate of position %2 in Q-list %1 is outside the number range of the "
                            "calculation; please check its values (temperatures, self-heating, stress).")
                            .arg(list, position()),
                        Mb::OKOnly | Mb::Exclamation);
        throw CalculationAborted(QStringLiteral("number range"));
    }
}

// The positions whose temperatures lie outside the plausible ranges, told at
// the end of the pass: each by its list path, the sum that forms its ambient
// temperature and what is wrong; the positions of a list that share the sum
// and the fault are told once, with their count.
class TemperatureRefusals {
public:
    void add(const QString& path, const QString& reason, const QString& position)
    {
        for (Entry& e : mEntries) {
            if (e.path == path && e.reason == reason) {
                ++e.count;
                return;
            }
        }
        mEntries.push_back({path, reason, position, 1});
    }
    bool any() const { return !mEntries.empty(); }
    void tell() const
    {
        constexpr size_t Shown = 20;
        QStringList lines;
        for (size_t i = 0; i < mEntries.size() && i < Shown; ++i) {
            const Entry& e = mEntries[i];
            const QString which = e.count == 1 ? txt("Position %1", "position %1").arg(e.position)
                                               : txt("%1 Positionen", "%1 positions").arg(e.count);
            lines << txt("Q-Liste %1, %2: %3", "Q-list %1, %2: %3").arg(e.path, which, e.reason);
        }
        if (mEntries.size() > Shown)
            lines << txt("... und %1 weitere", "... and %1 more").arg(mEntries.size() - Shown);
        ui().messageBox(QStringLiteral("Temperatur"),
                        txt("Positionen werden nicht gerechnet: die Temperatur, bei der sie gerechnet würden, liegt "
                            "außerhalb der plausiblen Bereiche (Summe der Temperaturdifferenzen Dtu -300 bis 300 K, "
                            "Temperaturen -273.15 bis 300 °C):\n%1\nIhre Ergebnisse fehlen in den Summen; bitte Tu "
                            "und die Dtu der Unterlisten prüfen.",
                            "Positions are not computed: the temperature they would be computed at lies outside the "
                            "plausible ranges (sum of the temperature differences Dtu -300 to 300 K, temperatures "
                            "-273.15 to 300 °C):\n%1\nTheir results are missing from the totals; please check Tu and "
                            "the Dtu of the sub-lists.")
                            .arg(lines.join(u'\n')),
                        Mb::OKOnly | Mb::Exclamation);
    }

private:
    struct Entry {
        QString path, reason, position;
        int count = 0;
    };
    std::vector<Entry> mEntries;
};

// Why a position was refused for its temperature: the sum that forms its
// ambient temperature, its body or junction temperature, and what is wrong.
QString temperatureRefusalReason(const QString& ambientText, const QString& differences)
{
    const QString& r = prog().WorkStr[Slot::R];
    QString sum = QStringLiteral("Tu ") + ambientText + differences;
    const QString own = GetParam(prog().WorkStr[Slot::S], QStringLiteral("Dtu"));
    if (!own.isEmpty())
        sum += QStringLiteral(" + Dtu ") + own;
    const QString tur = GetParam(r, QStringLiteral("Tur"));
    if (!tur.isEmpty())
        sum += QStringLiteral(" = ") + tur + QStringLiteral(" °C");
    for (const char* key : {"Tj", "Tb"}) {
        const QString t = GetParam(r, QLatin1String(key));
        if (!t.isEmpty())
            sum += QStringLiteral(", ") + QLatin1String(key) + u' ' + t + QStringLiteral(" °C");
    }
    return sum + QStringLiteral(": ") + formedTemperatureProblem();
}

void removeKeys(QString& list, const QStringList& keys)
{
    for (const QString& k : keys)
        RemoveParam(list, k);
}

// The class list of the main path: ini section "Hauptweg", key Nw "BAC", the key
// that Source names, split at commas up to the first empty entry.
QStringList mainPathClasses()
{
    const QString ini = prog().IniFile;
    QStringList out;
    if (GetProfileStr(QStringLiteral("Hauptweg"), QStringLiteral("Nw"), 256, ini) != QLatin1String("BAC"))
        return out;
    const QString source = GetProfileStr(QStringLiteral("Hauptweg"), QStringLiteral("Source"), 256, ini);
    const QString list = GetProfileStr(QStringLiteral("Hauptweg"), source, 256, ini);
    if (list == Leer)
        return out;
    for (const QString& e : list.split(u',')) {
        if (e.isEmpty())
            break;
        out << e;
    }
    return out;
}

// Whether key has a value in list. A list without the key's first character
// holds no such key: for a pi key, whose mark most component data lack, one
// search of that character costs less than a look-up.
bool holdsValue(const QString& list, QStringView key)
{
    return list.contains(key.front()) && !GetParamView(list, key).isEmpty();
}

// Values in the stress data take the place of the same keys in the component
// data, and the MIL quality of a position comes from one source only.
void stressOverridesData()
{
    auto& w = prog().WorkStr;
    QString& q = w[Slot::Q];
    QString& s = w[Slot::S];
    // Made once: every position asks for them.
    static const std::array<QString, 6> keys{QStringLiteral("Are"), QStringLiteral("Ari"), QStringLiteral("Kfm"),
                                             QStringLiteral("Qks"), piKey(QStringLiteral("qem")),
                                             QStringLiteral("Qkm")};
    enum { Qem = 4, Qkm = 5 };
    // The stress data are read once for all these keys (they change only
    // after the last is read); a list too long for that is asked key by key.
    // Empty stress data (half the positions of a list, often) hold none.
    std::array<QStringView, 6> read{};
    const bool once =
        s.isEmpty() || GetParamViews(s, {keys[0], keys[1], keys[2], keys[3], keys[4], keys[5]}, read.data());
    const auto given = [&](size_t k) { return !(once ? read[k] : GetParamView(s, keys[k])).isEmpty(); };
    // Empty stress data holds nothing that overrides.
    if (!s.isEmpty()) {
        for (size_t k = 0; k < 4; ++k) {
            if (given(k))
                SetParam(q, keys[k], QString());
        }
    }
    if (given(Qem)) {
        SetParam(s, keys[Qkm], QString());
        SetParam(q, keys[Qem], QString());
        SetParam(q, keys[Qkm], QString());
    } else if (given(Qkm)) {
        SetParam(q, keys[Qem], QString());
        SetParam(q, keys[Qkm], QString());
    } else if (holdsValue(q, keys[Qem])) {
        SetParam(q, keys[Qkm], QString());
    }
}

// Writes the head line of the lines as it stands, into head as well; an empty
// file gives an empty head line, as reading past its end did.
void keepFirst(WorkFilePass& pass, QString& head)
{
    if (pass.atEnd()) {
        head.clear();
        pass.writeLine(head);
        return;
    }
    const qsizetype first = pass.next();
    head = pass.in().line(first);
    pass.keep(first);
}

bool noError()
{
    return GetParamView(prog().WorkStr[Slot::F], QStringLiteral("Err")).isEmpty();
}

struct PassOne {
    const RunValues& values;
    const bool MLahm;
    const bool MHwNw_act;
    const bool M_ARBew;
    bool norm = false;
    QStringList classes{};
    std::vector<Level> levels{};
    bool cancelled = false;
    TemperatureRefusals temperatureRefusals{};
    // The quantity part and the lines written of the positions: kept from
    // position to position, so that each takes the next into its room.
    QString stc{};
    AlternateLines written{};

    // Position i of the lines into line.
    void position(const QpoLines& in, qsizetype i, QString& line)
    {
        Program& p = prog();
        auto& w = p.WorkStr;
        Level& cur = levels.back();
        // The position as it stands in the lines, for a message only.
        const auto shown = [&] { return positionShown(in.line(i)); };
        QString& Stc = stc;
        in.split(i, Stc);
        stressOverridesData();
        if (noError()) {
            w[Slot::R] += cur.resultItems;
            // The operating conditions and the norm's and user list's rates,
            // or what they left of an earlier position alike; whether the
            // conditions allow a rate.
            const bool conditionsHold = calculateOnce(PositionResults::Step::ConditionsAndNorm, [&] {
                calculatePosition(cur.list, shown, [&] { PosBelastung(values, MHwNw_act ? 1 : 0, classes); });
                if (!noError())
                    return false;
                if (norm)
                    calculatePosition(cur.list, shown, [&] { FitNorm(values, M_ARBew ? 1 : 0); });
                return true;
            });
            if (anyErrCode(w[Slot::F], [](QStringView code) { return code == TemperatureOutOfRangeCode; }))
                temperatureRefusals.add(cur.path, temperatureRefusalReason(values.ambientText, cur.differences),
                                        shown());
            if (conditionsHold) {
                // The quantity of Stc is the line's own: Stc holds its value,
                // and a number read from it ends where the value did.
                const double n = readLeadingNumber(GetParamView(w[Slot::R], QStringLiteral("Nev"))) * in.quantity(i);
                cur.sum += n;
                if (MHwNw_act && GetParamView(w[Slot::R], QStringLiteral("Nbw")).isEmpty())
                    cur.sumHw += n;
                if (cur.passedAt.isEmpty() && !(cur.sum < CountLimit && cur.sumHw < CountLimit))
                    cur.passedAt = shown();
            }
        }
        // Removing a key the results do not hold changes nothing. Most
        // results hold no "j" at all, and one search of a character costs
        // less than a look-up.
        if (w[Slot::R].contains(u'j'))
            RemoveParam(w[Slot::R], u"Tjr");
        if (MLahm) {
            static const QStringList dropped{QStringLiteral("Nev"), QStringLiteral("Ar"),  QStringLiteral("A"),
                                             QStringLiteral("Ea1"), QStringLiteral("Ea2"), piKey(QStringLiteral("t"))};
            removeKeys(w[Slot::R], dropped);
        }
        PosFueg(Stc, line);
    }

    static QString where(const Level& level)
    {
        return txt("Q-Liste %1, Position %2", "Q-list %1, position %2")
            .arg(level.list, level.passedAt.isEmpty() ? txt("(Summe der Unterlisten)", "(sum of the sub-lists)")
                                                      : level.passedAt);
    }

    void run(QpoLines& lines)
    {
        Program& p = prog();
        InfoList& info = ui().infoList();
        WorkFilePass pass(lines);
        const QpoLines& in = pass.in();
        info.Add(ResText(QStringLiteral("69"), p.LangNr, true));
        QString head;
        keepFirst(pass, head);
        info.Update(head);
        levels.back().list = listShown(head);
        levels.back().path = levels.back().list;
        QString sumLine;
        while (!pass.atEnd()) {
            const qsizetype i = pass.next();
            if (in.quantity(i) < 0) {
                pass.keep(i);
                continue;
            }
            const QpoLines::Qm qm = in.qm(i);
            if (qm == QpoLines::Qm::None) {
                QString& line = written.next();
                position(in, i, line);
                pass.replace(i, line);
                info.Update(line);
            } else if (qm == QpoLines::Qm::Qsl) {
                const QString& line = in.line(i);
                if (!in.unexpandedSubList(i)) {
                    const Level& above = levels.back();
                    Level next;
                    const QString dtu = GetParam(line, QStringLiteral("Dtu"));
                    next.dtr = dtu.isEmpty() ? above.dtr : toSingle(readLeadingNumber(dtu) + above.dtr);
                    const QString zf = GetParam(line, QStringLiteral("Zf"));
                    next.zf = zf.isEmpty() ? above.zf : toSingle(ValProz(zf) * above.zf / 100);
                    next.list = listShown(line);
                    next.path = above.path + QStringLiteral(" > ") + next.list;
                    next.differences = above.differences;
                    if (!dtu.isEmpty())
                        next.differences += QStringLiteral(" + Dtu ") + dtu + QStringLiteral(" (") + next.list + u')';
                    next.formResultItems();
                    levels.push_back(next);
                }
                pass.keep(i);
            } else if (qm == QpoLines::Qm::Ende) {
                if (levels.size() < 2)
                    throw TarnError(QStringLiteral("Sub-list end without a sub-list: %1").arg(in.line(i)),
                                    ErrNo::SubscriptOutOfRange);
                Level& cur = levels.back();
                QslSumPos(values, cur.sum, cur.sumHw, norm, sumLine, M_ARBew, pass, where(cur));
                info.Update(sumLine);
                pass.keep(i);
                levels.pop_back();
                if (info.Canceled()) {
                    cancelled = true;
                    break;
                }
            } else {
                const QString& line = in.line(i);
                MsgBoxRes(QStringLiteral("70"), Mb::OKOnly, p.LangNr,
                          oemArgs({GetParam(line, QStringLiteral("Qm")), line}));
            }
        }
        Level& top = levels.front();
        QslSumPos(values, top.sum, top.sumHw, norm, sumLine, M_ARBew, pass, where(top));
        info.Update(sumLine);
        pass.finish();
    }
};

// Pass 2: MIL-HDBK-217F over every position, the summary positions included.
bool passTwo(const RunValues& run, bool lean, QpoLines& lines)
{
    auto& w = prog().WorkStr;
    InfoList& info = ui().infoList();
    WorkFilePass pass(lines);
    const QpoLines& in = pass.in();
    info.Add(QString());
    QString head;
    keepFirst(pass, head);
    // The list of each nesting level, to name a position that cannot be computed.
    QStringList lists{listShown(head)};
    bool cancelled = false;
    // Kept from position to position, so that each takes the next into its room.
    AlternateLines written;
    QString Stc;
    while (!pass.atEnd()) {
        const qsizetype i = pass.next();
        if (in.quantity(i) < 0) {
            info.Update(in.line(i));
            pass.keep(i);
            continue;
        }
        const QpoLines::Qm qm = in.qm(i);
        if (qm == QpoLines::Qm::None) {
            in.split(i, Stc);
            calculateOnce(PositionResults::Step::Mil, [&] {
                calculatePosition(lists.back(), [&] { return positionShown(in.line(i)); }, [&] { FitMil(run); });
                return true;
            });
            if (lean) {
                static const QStringList dropped{QStringLiteral("Bacm"), QStringLiteral("Arm"), QStringLiteral("Eam"),
                                                 QStringLiteral("C1m"),  QStringLiteral("C2m"), QStringLiteral("Qkvm"),
                                                 piKey(QStringLiteral("tm")), piKey(QStringLiteral("qm"))};
                removeKeys(w[Slot::R], dropped);
            }
            QString& line = written.next();
            PosFueg(Stc, line);
            info.Update(line);
            pass.replace(i, line);
        } else if (qm == QpoLines::Qm::Ende) {
            if (info.Canceled()) {
                cancelled = true;
                break;
            }
            if (lists.size() > 1)
                lists.removeLast();
            pass.keep(i);
        } else {
            if (qm == QpoLines::Qm::Qsl && !in.unexpandedSubList(i))
                lists << listShown(in.line(i));
            pass.keep(i);
        }
    }
    pass.finish();
    return !cancelled && !info.Canceled();
}

PassesResult passes(const RunValues& run, const PassOptions& options, QpoLines* given)
{
    Program& p = prog();
    InfoList& info = ui().infoList();
    info.Add(p.LangNr == 2 ? QStringLiteral("Calculating the failure rates")
                           : QStringLiteral("Berechnung der Ausfallraten"));
    info.Add(QString());

    PassesResult out;
    // Without a class list the evaluation cannot tell the main path apart.
    const QStringList classes = options.mainPath ? mainPathClasses() : QStringList();
    out.mainPathDropped = options.mainPath && classes.isEmpty();

    PassOne one{run, options.lean, options.mainPath && !out.mainPathDropped, options.weighting};
    one.classes = classes;
    Level top;
    top.zf = run.operatingShare;
    top.formResultItems();
    one.levels.push_back(top);

    one.norm = run.computes(u'1') || run.computes(u'3');

    // A position alike to one before is calculated once: what the passes
    // keep holds for the run's values and these switches, and goes with them.
    std::optional<CacheScope> reuse;
    if (options.reuse) {
        reuse.emplace(positionResults());
        positionResults().keepFor(run, {QString::number(one.MHwNw_act), QString::number(one.M_ARBew),
                                        QString::number(one.norm), classes.join(u',')});
    }

    // The data of a component, and the norm's record and temperature model
    // of its rate, are read once for all its positions.
    CacheScope componentData(componentDataCache());
    CacheScope recordModels(recordModelsCache());

    // The lines the completion left, or else those of the file.
    QpoLines read;
    QpoLines& lines = given ? *given : read;
    {
        PhaseScope phase(QStringLiteral("pass 1"));
        if (!given)
            read = readQpo();
        one.run(lines);
    }
    if (one.cancelled || info.Canceled()) {
        out.result = StepResult::Cancelled;
        return out;
    }
    if (one.temperatureRefusals.any()) {
        one.temperatureRefusals.tell();
        out.temperaturesRefused = true;
    }
    if (!run.computes(u'2'))
        return out;
    PhaseScope phase(QStringLiteral("pass 2"));
    if (!passTwo(run, options.lean, lines))
        out.result = StepResult::Cancelled;
    return out;
}

} // namespace

void QslSumPos(const RunValues& run, double& sum, double& sumHw, bool norm, QString& SumLine, bool M_ARBewertung_act,
               WorkFilePass& out, const QString& where)
{
    Program& p = prog();
    auto& w = p.WorkStr;
    // Quantities that sum beyond the count's field cannot be predicted, and the
    // user is told which list and which position.
    for (const double s : {sum, sumHw}) {
        if (!(s < CountLimit)) {
            ui().messageBox(QStringLiteral("Wert"),
                            txt("Die Anschlusszahl %1 ist zu groß (höchstens 2147483647): %2; bitte die Stückzahlen "
                                "(Stck) prüfen.",
                                "The connection count %1 is too large (at most 2147483647): %2; please check the "
                                "quantities (Stck).")
                                .arg(plainNumber(s), where.isEmpty() ? txt("eine Liste", "a list") : where),
                            Mb::OKOnly | Mb::Exclamation);
            throw CalculationAborted(QStringLiteral("connection count"));
        }
    }
    const int32_t count = toInt32(sum);
    if (count <= 0)
        return;
    const int32_t countHw = toInt32(sumHw);
    QString line = QStringLiteral("Stck=") + QString::number(count) + QStringLiteral(",Q,Bac=5112");
    QString Stc;
    PosTrenn(line, Stc);
    if (!w[Slot::Q].isEmpty() && norm)
        FitNorm(run, M_ARBewertung_act ? 1 : 0);
    // The connections lie at the run's ambient, also below the reference of
    // their rate (which holds at any temperature): the report shows the
    // temperature of the run, not 40 °C for a run at 0 °C.
    const double tref = toSingle(readLeadingNumber(GetParamView(w[Slot::R], QStringLiteral("Tref"))));
    if (tref != 0 && tref != run.ambient)
        w[Slot::R] += QStringLiteral(",Tb=") + run.ambientText;
    PosFueg(Stc, line);
    if (countHw > 0)
        line += QStringLiteral(",Stck_Hw=") + QString::number(countHw);
    out.writeLine(line);
    SumLine = line;
    sum = 0;
    sumHw = 0;
}

PassesResult ExecQsl(const RunValues& run, const PassOptions& options, QpoLines* lines)
{
    ErrPtnr::CallStack(QStringLiteral("[XHAP] Function ExecQsl(MLahm, MHwNw_act, M_ARBewertung_act)"));
    ErrPtnr::CallStackParam(QStringLiteral("MLahm"), options.lean);
    ErrPtnr::CallStackParam(QStringLiteral("MHwNw_act"), options.mainPath);
    ErrPtnr::CallStackParam(QStringLiteral("M_ARBewertung_act"), options.weighting);
    const PassesResult failed{StepResult::Failed, false};
    return ErrPtnr::guarded(QStringLiteral("XHAP"), QStringLiteral("ExecQsl"), failed, [&] {
        try {
            return passes(run, options, lines);
        } catch (const CalculationAborted&) {
            // Message 473 was shown by the look-up; the run ends, the program goes on.
            return failed;
        }
    });
}
