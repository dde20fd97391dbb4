/*
 * Prints the Q-data feedback form into the open print job: a head, one block for each position of
 * the scratch file "pol", then a page of fill-in fields and return addresses. Positions whose
 * quantity counts as locked are skipped. A sub-list position ends with a "QPR:" line. Any other
 * position gets the "QRM:" lines that QrmFeld builds from the QRM column of its record. The
 * heading is printed once, just before the first block that is printed.
 */
#include "report/qrm.h"
#include "frame/workslots.h"
#include "calculation/systdb.h"
#include "frame/errors.h"
#include "frame/inifile.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "printing/printjob.h"
#include "position_line/posline.h"
#include "qlist/qslfile.h"
#include "report/druckkopf.h"
#include "report/paramtext.h"
#include "report/positionen.h"
#include "report/printroutines.h"
#include "report/qrmfields.h"
#include "report/reportstate.h"
#include "report/reporttext.h"
#include "frame/valuecheck.h"

namespace {

// Pads Poz with empty strings until index i exists, then sets it; for example, with Poz of size 1
// and i 3, three empty lines are added first.
void setLine(QStringList& Poz, int i, const QString& text)
{
    while (Poz.size() <= i)
        Poz << QString();
    Poz[i] = text;
}

// A block for each position of "pol": a sub-list, or a component with its QRM
// fields; the heading above the first one.
void printPositionBlocks(const RunValues& run, bool M_ARSoList, bool M_ARBew)
{
    Program& p = prog();
    const QString pol = scratchFile(Slot::Tp2, QStringLiteral("pol"));
    QslLineReader in;
    if (!in.open(pol))
        throw TarnError(QStringLiteral("File not found: %1").arg(pol), ErrNo::FileNotFound);
    bool first = true;
    while (!in.atEnd()) {
        QString line = in.readPhysicalLine();
        // A skipped position prints nothing and does not set off the heading.
        if (isLockedQuantity(numParam(line, QStringLiteral("Stck"))))
            continue;
        QString Stc;
        QStringList Poz{QString()};
        int16_t Apz = 0;
        if (GetParam(line, QStringLiteral("Qm")) == QLatin1String("Qsl")) {
            SetParam(line, QStringLiteral("Hier"), QString());
            PosTrenn(line, Stc);
            AusQsPos(run, Stc, Poz, Apz);
            // The "QPR:" line goes one past the last line the sub-list left, indented by 11
            // blanks.
            setLine(Poz, ++Apz, QString(11, u' ') + QStringLiteral("QPR:"));
        } else {
            PosTrenn(line, Stc);
            AusBtPos(run, Stc, Poz, Apz);
            QString fields;
            // Reads the QRM field list of the component's record; QrmFeld then appends a fill-in
            // entry for each item the stress data lack.
            LesSin(p.WorkStr[Slot::Q], 0, QStringLiteral("QRM"), fields, {}, {}, {}, 1);
            QrmFeld(fields, Poz, Apz);
        }
        // When every position is skipped, no heading is printed at all.
        if (first) {
            double lines = 0;
            DruckUeberschrift(QStringLiteral("QRM"), lines, false, true, M_ARSoList, M_ARBew);
            first = false;
        }
        ReportBlock block(Poz.begin(), Poz.end());
        DruckBlock(block, Apz, false);
    }
    in.close();
}

// The form page, with the addresses of ini section "qrmadr".
void printFormPage(const RunValues& run)
{
    Program& p = prog();
    const int ld = p.LangDruck;
    PrintState& s = printState();
    PrNeueSeite(false, false);
    PrKopf();
    PrFont(8.5, true, false, QStringLiteral("Arial"));
    PrLf(0.5);
    ParamText(run, QStringLiteral("QD"), true, false);
    PrLf(1);
    // The rule runs from the left to the right margin, 0.45 of a line height below the current
    // position.
    const double ruleY = s.currentY + 0.45 * s.PrZeilenHoehe;
    PrLinie(0, 9, s.PrLinks, ruleY, s.PrRechts, ruleY);

    PrFont(8.5, true);
    PrLf(1.5);
    PrTextSym(s.PrLinks, s.currentY, msgAnsi(260, ld));
    PrLf(12);
    PrTextSym(s.PrLinks, s.currentY, msgAnsi(261, ld));
    PrLf(15);
    // Message 262 holds comma-separated captions, each printed on its own line with space below
    // it.
    for (const QString& caption : msgAnsi(262, ld).split(u',')) {
        PrText(caption);
        PrLf(2);
    }
    PrLf(2);
    PrText(msgAnsi(263, ld));

    // Without a key, the section's key names come back separated by NUL characters, and empty
    // parts are dropped.
    const QString keys = GetProfileStr(QStringLiteral("qrmadr"), std::nullopt, 1024, p.IniFile);
    // A missing section reads as the placeholder "leer", which is no key.
    QStringList names = keys.split(QChar(0), Qt::SkipEmptyParts);
    if (names == QStringList{QStringLiteral("leer")})
        names.clear();
    if (!names.isEmpty()) {
        PrFont(8.5, false);
        for (const QString& key : names) {
            QString value = GetProfileStr(QStringLiteral("qrmadr"), key, 128, p.IniFile);
            // A key whose value reads "leer" still takes its own, empty, line.
            if (value == QLatin1String("leer"))
                value.clear();
            // The addresses stand 5000 units right of the left margin.
            PrTextSym(s.PrLinks + 5000, s.currentY, value);
            PrLf(1);
        }
        PrLf(2);
        PrFont(8.5, true);
    } else {
        // Without addresses, the same blank space is left so the closing text stays low on the
        // page.
        PrLf(12);
    }
    PrText(msgAnsi(264, ld));
    PrNeueSeite(true, false);
}

} // namespace

void DruckQrm(const RunValues& run, bool M_ARSoList, bool M_ARBew)
{
    // 1. The head
    QString kind = QStringLiteral("QRM");
    DruckKopf(run, kind, true, false, M_ARBew);
    PrFont(7.5, true, false, QStringLiteral("Courier New"));
    // 2. A block for each position of "pol": a sub-list, or a component with its
    // QRM fields
    printPositionBlocks(run, M_ARSoList, M_ARBew);
    // 3. The form page, with the addresses of ini section "qrmadr"
    printFormPage(run);
}
