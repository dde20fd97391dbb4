#include "qlist/printqsl.h"
#include "frame/interaction.h"
#include "frame/workslots.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "printing/archiv.h"
#include "printing/printjob.h"
#include "printing/printoutput.h"
#include "qlist/qldb.h"
#include "qlist/qslfilestate.h"
#include "qlist/qsllinecheck.h"
#include "qlist/qslsublistwalk.h"
#include "qlist/qslfile.h"
#include "qlist/qslsuch.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// The designation of the page head: item number, else user number, else type.
QString headDesignation(const QString& head)
{
    if (const QString yk = GetParam(head, QStringLiteral("Yk")); !yk.isEmpty())
        return QStringLiteral("Yk:  ") + yk;
    if (const QString an = GetParam(head, QStringLiteral("An")); !an.isEmpty())
        return QStringLiteral("An:  ") + an;
    return QStringLiteral("Typ:  ") + GetParam(head, QStringLiteral("Typ"));
}

bool isPlainNumber(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

QString printedPositionLine(const QString& line, int qslDruck)
{
    QString rest = line;
    QString comment;
    if (const qsizetype bang = rest.indexOf(u'!'); bang >= 0) {
        comment = rest.mid(bang);
        rest.truncate(bang);
    }
    QString tail;
    if (const qsizetype s = rest.indexOf(QLatin1String(",S,")); s >= 0) {
        tail = rest.mid(s);
        rest.truncate(s);
    }
    const QString& identity = rest;
    QString out = FormStr(GetParam(line, QStringLiteral("Stck")), -7, QStringLiteral(" "));
    const QString qm = GetParam(identity, QStringLiteral("Qm"));
    if (qm == QLatin1String("Qsl"))
        out += QStringLiteral(",Qsl");
    else if (qm == QLatin1String("Mod"))
        out += QStringLiteral(",Mod");
    else
        out += QStringLiteral(",Bt ");
    if (qslDruck >= 2)
        out += u',' + FormStr(GetParam(identity, QStringLiteral("Sl")), 12, QStringLiteral(" "));
    if (qslDruck == 1 || qslDruck == 3) {
        const std::pair<const char*, const char*> columns[] = {{"Typ", ",Typ="}, {"Yk", ",Yk ="}, {"An", ",An ="}};
        for (const auto& [key, label] : columns) {
            const QString value = GetParam(identity, QLatin1String(key));
            if (!value.isEmpty())
                out += QLatin1String(label) + FormStr(value, 20, QStringLiteral(" "));
        }
    }
    return out + tail + comment;
}

namespace {

// The pages of a Q-list printout: a head on each, and the lines, long lines
// going on, without indentation, on the following lines. The archive copy is
// decided by the head line of the list.
class QslPages {
public:
    explicit QslPages(PrintState& s) : mState(s) {}
    QString archiveTitle;
    bool archiveCopy = false;

    // The first page, headed by the list's head line.
    void start(const QString& headLine, const QString& Qz, const QString& Ln)
    {
        // A head over the limit of a line is refused below: its keys are read
        // from its start.
        const QString head = headLine.left(QslLineMax);
        mHeadTitle = ResText(QStringLiteral("167"), prog().LangNr, true);
        mHeadRight = headDesignation(head) + QString(10, u' ') + Qz + QStringLiteral("   ") + u' ' +
                     QString::number(qint64(readLeadingNumber(Ln)));
        pageHead();
        if (mState.ArchivAktiv) {
            archiveTitle = ArchivBez(head, QStringLiteral("QSL"), Qz, Ln);
            archiveCopy = !archiveTitle.isEmpty();
        }
    }

    void printLine(QString line)
    {
        for (;;) {
            QString rest;
            const int width = std::max<int>(1, mState.PrSpalten);
            if (line.size() > width)
                TextUmbruch(line, width, QStringLiteral(" -,"), rest);
            if (PrPlatz(1)) {
                PrNeueSeite(false, archiveCopy);
                pageHead();
            }
            PrText(line);
            PrLf();
            if (rest.isEmpty())
                break;
            line = rest;
        }
    }

private:
    void pageHead() const
    {
        PrKopf(mHeadTitle, mHeadRight);
        PrFont(9, false);
    }

    PrintState& mState;
    QString mHeadTitle, mHeadRight;
};

// The lines of the Q-list file at path (of letter Qz, number Ln), each
// checked: a line the program cannot take is printed as it stands, with what
// is wrong with it below, and told. False when there was one.
bool printQslLines(QslPages& pages, QslLineReader& file, const QString& path, const QString& Qz, const QString& Ln)
{
    bool usable = true;
    for (int lineNo = 1; !file.atEnd(); ++lineNo) {
        QString line = QslZeileLesen(file);
        if (lineNo == 1)
            pages.start(line, Qz, Ln);
        const QslLineCheck check = checkQslLine(lineNo, line);
        if (!check.fine()) {
            tellQslLineFault(path, lineNo, line, check);
            usable = false;
            pages.printLine(shownQslLine(line));
            pages.printLine(QStringLiteral("*** ") + txt("Zeile %1: %2", "Line %1: %2").arg(lineNo).arg(check.reason));
            continue;
        }
        if (!GetParam(line, QStringLiteral("Stck")).isEmpty())
            line = printedPositionLine(line, prog().QslDruckNr);
        pages.printLine(line);
    }
    return usable;
}

} // namespace

bool DruckQsl(const QString& Ln, bool ADruck)
{
    Program& p = prog();
    // 1. The sub-lists as a prediction takes them: one it refuses refuses the
    // printout too; missing ones, and circles, are told and fail it.
    const SubListFaults subLists = QslUnterlistenPruefen(Ln);
    if (subLists.refused)
        return false;
    // 2. A print area the paper cannot hold (message 442): nothing is printed.
    if (!PrInit())
        return false;
    PrintState& s = printState();
    const QString Qz = p.WorkStr[Slot::Qz];
    const QString path = QslPfad(Qz, Ln);
    QslLineReader file;
    if (!file.openQslFile(path))
        throw TarnError(QStringLiteral("File not found: %1").arg(path), ErrNo::FileNotFound);
    // 3. The lines, and the circles of the sub-lists below them.
    QslPages pages(s);
    bool usable = true;
    if (QFileInfo(nativePath(path)).size() == 0) {
        MsgBoxRes(QStringLiteral("112"), 0, p.LangNr, oemArgs({path}));
    } else {
        usable = printQslLines(pages, file, path, Qz, Ln);
        for (const QString& cycle : subLists.cycles) {
            usable = false;
            pages.printLine(QStringLiteral("*** ") +
                            txt("Die Q-Liste enthält sich selbst: %1", "The Q-list contains itself: %1").arg(cycle));
        }
    }
    file.close();
    // 4. The job ends, with its archive copy when the head asked for one.
    PrNeueSeite(true, pages.archiveCopy);
    (void)PrAusgabe(pages.archiveTitle, ADruck ? 1 : 0); // a failure is read below
    // A printout, PDF or archive copy that could not be written (its message
    // said why) is a printout not made.
    return usable && subLists.missing.isEmpty() && !s.outputFailed;
}

QString PrintQSL(const QString& desc, bool ADruck)
{
    ErrPtnr::CallStack(QStringLiteral("[EQSL] Function PrintQSL(desc As String, ADruck As Boolean) As String"));
    ErrPtnr::CallStackParam(QStringLiteral("ADruck"), ADruck);
    ErrPtnr::CallStackParam(QStringLiteral("desc"), desc);
    bool usable = true;
    const bool done = ErrPtnr::guarded(QStringLiteral("EQSL"), QStringLiteral("PrintQSL"), false, [&] {
        Program& p = prog();
        const QString Qz = p.WorkStr[Slot::Qz];
        const std::pair<const char*, int> keys[] = {{"Ln", 1}, {"Typ", 2}, {"Yk", 7}, {"An", 4}};
        QString found;
        for (const auto& [key, kind] : keys) {
            QString value = GetParam(desc, QLatin1String(key));
            if (value.isEmpty())
                continue;
            // A number given without its leading zeros names the same Q-list.
            if (kind == 1 && isPlainNumber(value) && value.size() < 5)
                value = LnFormat(long(readLeadingNumber(value)));
            {
                const OpenQlDb db(p.WorkStr[Slot::VqlDbase] + Qz, 0);
                if (!db)
                    continue;
                found = SuchLn_Db(Qz, db.slot(), kind, value, QStringLiteral("2")).found;
            }
            if (!found.isEmpty())
                break;
        }
        if (found.isEmpty() || found == QLatin1String("ERROR")) {
            MsgBoxRes(QStringLiteral("162"), 0, p.LangNr, oemArgs({desc, Qz}));
            return false;
        }
        // A list that a prediction refuses is not printed either: marked
        // deleted, it stands in no database; named otherwise in its row, it
        // would be filed under a name the database gives another list. An
        // empty file is told by the printout (message 112).
        if (QslDateiStatus(QslPfad(Qz, found)) != QLatin1String("LEER") &&
            !usableQslState(Qz, found, desc).isEmpty()) {
            usable = false;
            return true;
        }
        usable = DruckQsl(found, ADruck);
        return true;
    });
    if (!done)
        return QStringLiteral("ABBRUCH");
    return usable ? QString() : QStringLiteral("FEHLER");
}
