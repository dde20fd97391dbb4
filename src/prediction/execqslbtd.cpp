#include "prediction/execqslbtd.h"
#include "frame/workslots.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/inifile.h"
#include "frame/paths.h"
#include "frame/runphases.h"
#include "prediction/recordsread.h"
#include "prediction/specialratelist.h"
#include "prediction/workpass.h"
#include "report/reportstate.h"
#include "position_line/posline.h"
#include "qlist/qslaufloesen.h"
#include "qlist/qslsuch.h"

#include "component_file/btreads.h"
#include "component_file/btrecord.h"
#include "component_file/btsuch.h"
#include "component_file/recordcheck.h"
#include "frame/valuecheck.h"

#include <algorithm>
#include <array>

namespace {

// The word of the Q-list layer for a search or expansion that did not go through.
const QString QslStopped = QStringLiteral("ABBRUCH");

// The run does not compute with a record whose value it refuses: computed, the
// value would give a rate that looks sound, or drop the position from a total.
void tellRecordRefused(const RecordRead& read, const QString& position)
{
    ui().messageBox(QStringLiteral("Wert"),
                    refusedRecordText(read.record, read.problem) + u'\n' +
                        QStringLiteral("Position: ") + shownValue(position),
                    Mb::OKOnly | Mb::Exclamation);
}

// The record's Q section into the work string slot, its characters written
// into room, which the completion keeps from position to position: the
// position's split clears the slot, so a string made anew for every position
// cost an allocation each. An empty or null section is taken as it is, so that
// the slot is null exactly where the section is.
void takeSection(QString& slot, QString& room, QStringView section)
{
    if (section.isEmpty()) {
        slot = section.toString();
        return;
    }
    const qsizetype size = section.size();
    if (room.data_ptr().needsDetach() || room.data_ptr().freeSpaceAtEnd() + room.size() < size)
        room = QString(size + size / 2 + 16, Qt::Uninitialized); // room for a longer one later
    QString::DataPointer& d = room.data_ptr();
    d.size = size;
    std::copy_n(section.utf16(), size, d.data());
    d.data()[size] = u'\0';
    slot = room;
}

// Completes position i of the expanded lines (split into the work strings) with
// its component record into line. False when the component file could not be
// read or the record holds a value the run refuses (the user was told).
bool completePosition(const QpoLines& lines, qsizetype i, QString& line, bool lean, const SpecialRateList* special,
                      bool& drop, RecordsRead& recordsRead, QString& sectionRoom)
{
    Program& p = prog();
    auto& w = p.WorkStr;
    QString Stc;
    lines.split(i, Stc);
    const QString ownIdentity = w[Slot::Ident];

    const RecordRead* read = recordsRead.recordOf(ownIdentity, i);
    if (!read)
        return false;
    if (!read->problem.isEmpty()) {
        tellRecordRefused(*read, Stc + u',' + ownIdentity);
        return false;
    }
    QStringView recordType;
    if (read->record.isEmpty()) {
        w[Slot::F] += QStringLiteral(",Err=Btd");
    } else if (read->record == QLatin1String("FehlerYk")) {
        w[Slot::F] += QStringLiteral(",Err=FehlerYk");
    } else {
        // The sections of the record, as BtdTrenn gave them.
        takeSection(w[Slot::Q], sectionRoom, read->q());
        w[Slot::Z] = read->z;
        w[Slot::B] = read->b;
        recordType = read->type();
        drop = drop || read->drop;
    }
    w[Slot::Ident] = ownIdentity;
    // The identity is searched for its own type only where the record has one to give.
    if (!recordType.isEmpty() && GetParamView(ownIdentity, QStringLiteral("Typ")).isEmpty()) {
        QString typed = QStringLiteral("Typ=");
        typed.append(recordType).append(u',').append(ownIdentity);
        w[Slot::Ident] = typed;
    }
    if (special) {
        // The position's own designation: item number, else user number, else type.
        QString designation = GetParam(ownIdentity, QStringLiteral("Yk"));
        QString kind = QStringLiteral("S");
        if (designation.isEmpty()) {
            designation = GetParam(ownIdentity, QStringLiteral("An"));
            kind = QStringLiteral("A");
        }
        if (designation.isEmpty()) {
            designation = GetParam(ownIdentity, QStringLiteral("Typ"));
            kind = QStringLiteral("T");
        }
        if (const std::optional<QString> rate = special->rate(designation, kind))
            SetParam(w[Slot::S], QStringLiteral("Arx"), *rate);
    }
    if (lean)
        w[Slot::B].clear();
    PosFueg(Stc, line);
    return true;
}

// The positions of the expanded list (lines that are neither markers nor
// sub-list references) and the sub-lists of its top level.
ExpandedCounts countsOf(const QpoLines& lines)
{
    ExpandedCounts counts;
    int level = 0;
    // Line 0 is the head.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QpoLines::Qm qm = lines.qm(i);
        if (qm == QpoLines::Qm::Ende) {
            level = qMax(0, level - 1);
            continue;
        }
        if (isLockedQuantity(lines.quantity(i)))
            continue;
        if (qm == QpoLines::Qm::None)
            ++counts.positions;
        if (qm != QpoLines::Qm::Qsl)
            continue;
        counts.topSubLists += level == 0;
        // A sub-list that was not expanded has no closing line.
        level += !lines.unexpandedSubList(i);
    }
    return counts;
}

// 1. The special failure-rate list, when the run uses one. False when it
// cannot be read: computing without it would give other rates than the user
// asked for.
bool readSpecialList(std::optional<SpecialRateList>& special)
{
    Program& p = prog();
    // The connect string named the old engine's spreadsheet driver; the
    // workbook reader needs none, so the value is read for its place only.
    (void)GetProfileStr(QStringLiteral("versionen"), QStringLiteral("Excel"), 128, p.IniFile);
    QString error;
    special = readSpecialRateList(nativePath(p.SonderArDatei), &error);
    if (!special) {
        ui().messageBox(QStringLiteral("SonderAR"), error, Mb::OKOnly | Mb::Exclamation);
        return false;
    }
    if (special->version)
        reportState().SonderArVersion = *special->version;
    else
        ui().messageBox(QStringLiteral("SonderARVersion"),
                        QStringLiteral("Keine Versionsangabe in der Ausfallratenliste !"), Mb::OKOnly);
    return true;
}

// 2. The Q-list of the control list found and expanded into "qpo"; number
// receives its number.
StepResult findAndExpand(QString& number, QStringList* cycles, QStringList* missing)
{
    Program& p = prog();
    InfoList& info = ui().infoList();
    QString path, status;
    QslSuch(QStringLiteral("Pro"), p.WorkStr[Slot::Qz], number, path, status);
    if (path.isEmpty() || status == QslStopped)
        return StepResult::Failed;

    info.Update(ResText(QStringLiteral("65"), p.LangNr, true));
    PhaseScope phase(QStringLiteral("expansion"));
    const bool stopped = QslAufloesen(number, path, cycles, missing) == QslStopped;
    if (info.Canceled())
        return StepResult::Cancelled;
    if (stopped)
        return StepResult::Failed;
    return StepResult::Done;
}

// 3. The expanded list, read once for the count and the completion. False when
// the caller's count check ends the run.
bool readExpanded(QpoLines& lines, const std::function<bool(const ExpandedCounts&)>& expanded)
{
    QString unread;
    const bool read = lines.read(WorkFilePass::qpoPath(), unread);
    if (expanded && !expanded(countsOf(lines)))
        return false;
    if (!read)
        throw TarnError(QStringLiteral("File not found: %1").arg(WorkFilePass::qpoPath()), ErrNo::FileNotFound);
    return true;
}

// The positions of every designation text of the lines, counted into the
// records read with their places, by which the completion finds each text's
// hash again. A line not laid out in its sections is not counted (its record
// is then kept for good); the work strings are not touched.
void countPositions(const QpoLines& lines, RecordsRead& recordsRead)
{
    QString text;
    QStringView identity;
    recordsRead.expectPositions(lines.size() - 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.qm(i) != QpoLines::Qm::None || isLockedQuantity(lines.quantity(i)) || !lines.identity(i, text, identity))
            continue;
        recordsRead.countPosition(identity, i);
    }
}

// 4. Every position completed with its component record, in one pass over
// "qpo"; head receives the head line. Cancelled at an "Ende" line when the user
// cancelled; Failed when the component file could not be read or a record
// holds a value the run refuses.
StepResult completePositions(QpoLines& lines, QString& head, bool lean, const SpecialRateList* special)
{
    InfoList& info = ui().infoList();
    head.clear();
    PhaseScope phase(QStringLiteral("completion"));
    RecordsRead recordsRead;
    countPositions(lines, recordsRead);
    // The components of the positions lie in few blocks and index pages.
    const ComponentReadScope keepReads(CompletionReadBytes);
    WorkFilePass pass(lines);
    const QpoLines& in = pass.in();
    // An empty file gives an empty head line, as reading past its end did.
    if (pass.atEnd()) {
        pass.writeLine(head);
    } else {
        const qsizetype first = pass.next();
        head = in.line(first);
        pass.keep(first);
    }
    // Kept from position to position, so that each takes the next into its room.
    AlternateLines written;
    QString sectionRoom;
    while (!pass.atEnd()) {
        const qsizetype i = pass.next();
        if (isLockedQuantity(in.quantity(i))) {
            pass.keep(i);
            continue;
        }
        const QpoLines::Qm qm = in.qm(i);
        if (qm == QpoLines::Qm::Qsl) {
            QString subList = in.line(i);
            SetParam(subList, QStringLiteral("Aufl"), QString());
            pass.replace(i, subList);
            continue;
        }
        if (qm == QpoLines::Qm::Ende) {
            if (info.Canceled()) {
                pass.finish();
                return StepResult::Cancelled;
            }
            pass.keep(i);
            continue;
        }
        if (qm != QpoLines::Qm::None) {
            pass.keep(i);
            continue;
        }
        bool drop = false;
        QString& line = written.next();
        if (!completePosition(in, i, line, lean, special, drop, recordsRead, sectionRoom)) {
            pass.finish();
            return StepResult::Failed;
        }
        if (!drop) {
            pass.replace(i, line);
            info.Update(line);
        }
    }
    pass.finish();
    return StepResult::Done;
}

StepResult run(bool MLahm, QString& Lnr, bool M_ARSoList_act, QString& head, QStringList* cycles,
               const std::function<bool(const ExpandedCounts&)>& expanded, QpoLines* completed, QStringList* missing)
{
    Program& p = prog();
    InfoList& info = ui().infoList();
    // 1. The special failure-rate list
    std::optional<SpecialRateList> special;
    if (M_ARSoList_act && !readSpecialList(special))
        return StepResult::Failed;
    // 2. The Q-list found and expanded
    QString number;
    if (const StepResult expansion = findAndExpand(number, cycles, missing); expansion != StepResult::Done)
        return expansion;
    // 3. The expanded list read and counted
    QpoLines lines;
    if (!readExpanded(lines, expanded))
        return StepResult::Failed;
    Lnr = number;
    info.Update(ResText(QStringLiteral("105"), p.LangNr, true));
    // 4. The positions completed
    const StepResult completion = completePositions(lines, head, MLahm, special ? &*special : nullptr);
    if (completion == StepResult::Failed)
        return StepResult::Failed;
    // 5. The completed lines handed on
    if (completion == StepResult::Cancelled || info.Canceled())
        return StepResult::Cancelled;
    if (completed)
        *completed = std::move(lines);
    return StepResult::Done;
}

} // namespace

StepResult ExecQslBtd(bool MLahm, QString& Lnr, bool M_ARSoList_act, QString& head, QStringList* cycles,
                      const std::function<bool(const ExpandedCounts&)>& expanded, QpoLines* completed, QStringList* missing)
{
    ErrPtnr::CallStack(QStringLiteral("[XHAP] Function ExecQslBtd(MLahm, Lnr$, M_ARSoList_act)"));
    ErrPtnr::CallStackParam(QStringLiteral("MLahm"), MLahm);
    ErrPtnr::CallStackParam(QStringLiteral("Lnr"), Lnr);
    ErrPtnr::CallStackParam(QStringLiteral("M_ARSoList_act"), M_ARSoList_act);
    return ErrPtnr::guarded(QStringLiteral("XHAP"), QStringLiteral("ExecQslBtd"), StepResult::Failed,
                            [&] { return run(MLahm, Lnr, M_ARSoList_act, head, cycles, expanded, completed, missing); });
}
