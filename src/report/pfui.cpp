#include "report/pfui.h"
#include "calculation/runvalues.h"
#include "frame/outputfiles.h"
#include "frame/workslots.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/interaction.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "position_line/posline.h"
#include "qlist/qslfile.h"
#include "report/commas.h"
#include "report/componentrows.h"
#include "report/groupmerge.h"
#include "report/linefacts.h"
#include "report/listing.h"
#include "report/printroutines.h"
#include "report/qpolines.h"
#include "report/reportstate.h"
#include "report/reporttext.h"
#include "frame/valuecheck.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kSortLimit = 100;

QString tp2File(const QString& name)
{
    return nativePath(scratchFile(Slot::Tp2, name));
}

QStringList readLines(const QString& designPath)
{
    QStringList lines;
    QslLineReader in;
    if (!in.open(designPath))
        throw TarnError(QStringLiteral("Cannot read %1: %2").arg(designPath, in.errorString()), ErrNo::PathFileAccess);
    while (!in.atEnd())
        lines << in.readPhysicalLine();
    in.close();
    return lines;
}

// Replaces a work file by the lines in one piece.
void writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toAnsi(line) + "\r\n";
    QString error;
    if (!replaceFile(path, bytes, &error))
        throw TarnError(QStringLiteral("Cannot write %1: %2").arg(path, error), ErrNo::PathFileAccess);
}

// The line's bytes with the line end, made in the room bytes has.
void setLineBytes(QByteArray& bytes, const QString& line)
{
    bytes.resize(0);
    appendAnsi(bytes, line);
    bytes.append("\r\n", 2);
}

void writeBytes(CheckedFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) < 0)
        throw TarnError(QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()),
                        ErrNo::PathFileAccess);
}

void appendLine(CheckedFile& file, const QString& line)
{
    // Room kept from line to line.
    static QByteArray bytes;
    setLineBytes(bytes, line);
    writeBytes(file, bytes);
}

// Share in percent of quantity units of the current line (R section in
// WorkStr 8) in the total of method m, as a single; 0 when the total is 0.
// maxOnly: the run shows maximum values only.
// The share of a rate pair as GetParamPair reads it.
float percentOf(const ReportState& s, double quantity, int m, bool maxOnly, double valueMin, double valueMax)
{
    double value = 0;
    if (maxOnly) {
        const double total = s.FitSumOk[size_t(m)][2];
        value = total > 0 ? quantity * valueMax * 100 / total : 0;
    } else {
        const double total = s.FitSumOk[size_t(m)][0];
        value = total > 0 ? quantity * (valueMin + valueMax) / 2 * 100 / total : 0;
    }
    return float(value);
}

float percentOf(double quantity, int m, bool maxOnly)
{
    const ParamPair pair = GetParamPair(prog().WorkStr[Slot::R], resultKey(m));
    return percentOf(reportState(), quantity, m, maxOnly, pair.valueMin, pair.valueMax);
}

// The line with the share of method m set in its R section; the share in
// percent comes back. The work strings hold the split line afterwards.
QString withPercent(const GroupLine& line, int m, bool maxOnly, float& percent)
{
    Program& p = prog();
    QString Stc;
    splitGroupLine(line, Stc);
    percent = percentOf(readLeadingNumber(GetParam(Stc, QStringLiteral("Stck"))), m, maxOnly);
    SetParam(p.WorkStr[Slot::R], percentKey(m), plainSingle(percent));
    QString out;
    PosFueg(Stc, out);
    return out;
}


// A merged line split once for the shares of every method. Each method's
// line is what PosFueg joins after SetParam put the share into R: the
// sections as the join leaves them (a leading comma taken off) are kept, and
// the line is put together from them with the share behind R, where SetParam
// appends a key the section does not hold. Only a section that may hold the
// key, or is too long to be sure SetParam does not throw, goes through
// SetParam. The work strings are set only when asked (the table row reads
// them, and the last line's are left behind).
class SplitForShares {
public:
    // rates: the line's rates as the merge read them, the values GetParamPair
    // gives of the R section.
    SplitForShares(const GroupLine& line, const ComputedRates& rates) : mState(reportState()), mRates(rates)
    {
        splitGroupLine(line, mStc);
        const auto& w = prog().WorkStr;
        mIdent = w[Slot::Ident];
        for (size_t k = 0; k < JoinedSlots.size(); ++k) {
            QString& section = mSections[k];
            section = w[JoinedSlots[k]];
            if (section.startsWith(u','))
                section.remove(0, 1);
        }
        mR = w[Slot::R];
        // The share keys all begin so: R is searched for them only when it
        // holds this (rarely), not once for each method.
        mMayHoldShare = mR.size() > LookedUpLength || holdsText(mR, u"Pro", 0);
        mQuantity = quantityOfStc(mStc);
    }
    double quantity() const { return mQuantity; }
    const QString& Stc() const { return mStc; }

    // The line of method m with its share set; percent the share.
    const QString& withPercent(int m, bool maxOnly, float& percent)
    {
        const size_t r = size_t(m - 1);
        percent = percentOf(mState, mQuantity, m, maxOnly, mRates.bounds[2 * r], mRates.bounds[2 * r + 1]);
        const QString share = plainSingle(percent);
        const QString& key = percentKey(m);
        if (mR.size() <= LookedUpLength && !share.isEmpty() && !(mMayHoldShare && holdsText(mR, key, 0))) {
            // R and the share item behind it, the leading comma taken off.
            const QStringView R = QStringView(mR).sliced(mR.startsWith(u',') ? 1 : 0);
            const qsizetype size = (mR.isEmpty() ? 0 : R.size() + 1) + key.size() + 1 + share.size();
            mShareR = QString(size, Qt::Uninitialized);
            char16_t* to = reinterpret_cast<char16_t*>(mShareR.data());
            if (!mR.isEmpty()) {
                to = put(to, R);
                *to++ = u',';
            }
            to = put(to, key);
            *to++ = u'=';
            put(to, share);
        } else {
            mShareR = mR;
            SetParam(mShareR, key, share);
            if (mShareR.startsWith(u','))
                mShareR.remove(0, 1);
        }
        join();
        return mLine;
    }

    // The work strings as PosFueg of the last line left them.
    void setWorkStrings() const
    {
        auto& w = prog().WorkStr;
        w[Slot::Ident] = mIdent;
        for (size_t k = 0; k < JoinedSlots.size(); ++k)
            w[JoinedSlots[k]] = section(k);
    }

private:
    static char16_t* put(char16_t* to, QStringView text)
    {
        return std::copy_n(text.utf16(), text.size(), to);
    }

    const QString& section(size_t k) const { return JoinedSlots[k] == Slot::R ? mShareR : mSections[k]; }

    // The line in one piece of the length it has, in the room of the last
    // one when nothing else holds it.
    void join()
    {
        JoinedSections sections;
        for (size_t k = 0; k < JoinedSlots.size(); ++k)
            sections[k] = section(k);
        const qsizetype size = joinedSize(mStc, mIdent, sections);
        if (mLine.isDetached() && mLine.capacity() >= size)
            mLine.resize(size);
        else
            mLine = QString(size, Qt::Uninitialized);
        writeJoined(reinterpret_cast<char16_t*>(mLine.data()), mStc, mIdent, sections);
    }

    QString mStc;
    QString mIdent;
    std::array<QString, 6> mSections;
    QString mR;
    QString mShareR;
    QString mLine;
    double mQuantity = 0;
    bool mMayHoldShare = true;
    const ReportState& mState;
    ComputedRates mRates;
};

// Whether PosTrenn of the line, which PosFueg joined from the work strings,
// gives those work strings again: the line starts with its quantity item (no
// comma in it), is short enough for the quantity to be cut out by the items,
// has a Q section, and holds no section marker but those the join put
// between its sections (a section's text holding one would be cut there).
bool splitsAsJoined(const QString& line)
{
    static constexpr char16_t Markers[] = {u'Q', u'Z', u'S', u'F', u'R', u'B'};
    const auto& w = prog().WorkStr;
    if (line.size() > LookedUpLength || !line.startsWith(QLatin1String("Stck=")) || w[Slot::Q].isEmpty())
        return false;
    int sections = 0;
    for (const int slot : {Slot::Q, Slot::Z, Slot::S, Slot::F, Slot::R, Slot::B})
        sections += w[slot].isEmpty() ? 0 : 1;
    const char16_t* c = reinterpret_cast<const char16_t*>(line.constData());
    const qsizetype n = line.size();
    int markers = 0;
    auto isMarker = [](char16_t letter) {
        return std::find(std::begin(Markers), std::end(Markers), letter) != std::end(Markers);
    };
    // A marker begins at a comma: the commas are found a block at a time.
    Commas<char16_t> commas(c, n);
    for (qsizetype i = commas.next(); i + 2 < n; i = commas.next())
        if (c[i + 2] == u',' && isMarker(c[i + 1]))
            ++markers;
    return markers == sections;
}

// The line of the split just joined into the result file's component list,
// with the work strings holding its split: set from the split where splitting
// the line again gives the same, else split again. A line that starts with
// its quantity item (no comma in Stc) has the quantity of Stc; another is read
// from the line. False when the quantity is locked and nothing was set.
bool addTableRow(const ComponentRankingFiles& files, const SplitForShares& split, const QString& line)
{
    const bool quantityFirst = !split.Stc().contains(u',');
    if (isLockedQuantity(quantityFirst ? split.quantity() : numParam(line, QStringLiteral("Stck"))))
        return false;
    split.setWorkStrings();
    if (quantityFirst && splitsAsJoined(line)) {
        files.tableRow(line, split.Stc());
        return true;
    }
    QString Stc;
    PosTrenn(line, Stc);
    files.tableRow(line, Stc);
    return true;
}

bool hasTotal(int m)
{
    return reportState().FitSumOk[size_t(m)][0] > 0;
}

// SetParam(line, "Stck", quantity) of a line that starts with its quantity
// item: the quantity's value replaced.
bool startsWithQuantity(const QString& line, const QString& quantity)
{
    return line.startsWith(QLatin1String("Stck=")) && !quantity.contains(u',');
}

QString lineWithQuantity(const QString& line, const QString& quantity)
{
    if (!startsWithQuantity(line, quantity)) {
        QString changed = line;
        SetParam(changed, QStringLiteral("Stck"), quantity);
        return changed;
    }
    const qsizetype comma = line.indexOf(u',', 1);
    const QStringView rest = comma < 0 ? QStringView() : QStringView(line).sliced(comma);
    QString changed;
    changed.reserve(5 + quantity.size() + rest.size());
    changed += QLatin1String("Stck=");
    changed += quantity;
    changed += rest;
    return changed;
}

// Line i of qpo with the quantity in place of its own. Its sections are those
// of the qpo line: the split takes the quantity item out, and nothing else.
GroupLine groupLineOf(qsizetype i, const QString& line, const QString& quantity)
{
    if (startsWithQuantity(line, quantity))
        return GroupLine::ofQpo(i, quantity);
    return GroupLine::ofText(lineWithQuantity(line, quantity));
}

QString textOf(const GroupLine& line)
{
    if (line.qpoLine < 0)
        return line.text();
    return lineWithQuantity(keptGroupFiles()->qpo->line(line.qpoLine), line.quantity());
}

// The line with another quantity.
GroupLine withQuantity(const GroupLine& line, const QString& quantity)
{
    if (line.qpoLine >= 0 && !quantity.contains(u','))
        return GroupLine::ofQpo(line.qpoLine, quantity);
    QString text = textOf(line);
    SetParam(text, QStringLiteral("Stck"), quantity);
    return GroupLine::ofText(text);
}

} // namespace

QString methodSuffix(int m)
{
    static const std::array<QString, 4> s = {QString(), QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("m")};
    return s[size_t(m)];
}

QString percentKey(int m)
{
    static const std::array<QString, 4> k = {QString(), QStringLiteral("Pros"), QStringLiteral("Proa"),
                                             QStringLiteral("Prom")};
    return k[size_t(m)];
}

void ComponentRankingFiles::open()
{
    for (int m = 1; m <= 3; ++m) {
        for (auto* set : {&pfuibt, &filebt}) {
            CheckedFile& f = (*set)[size_t(m)];
            const QString name = (set == &pfuibt ? QStringLiteral("pfuibt") : QStringLiteral("filebt")) + methodSuffix(m);
            f.setFileName(tp2File(name));
            deleteFile(f.fileName());
            if (!f.openAppending())
                throw TarnError(QStringLiteral("Cannot write %1: %2").arg(f.fileName(), f.errorString()),
                                ErrNo::PathFileAccess);
        }
    }
}

void ComponentRankingFiles::close()
{
    for (int m = 1; m <= 3; ++m) {
        closeWorkFile(pfuibt[size_t(m)]);
        closeWorkFile(filebt[size_t(m)]);
    }
}

void PfuiQsDatei(const RunValues& run)
{
    Program& p = prog();
    const double limit = run.sublistLimit;
    ui().infoList().Add(msgAnsi(256, p.LangNr));

    std::array<QStringList, 4> out;
    const QStringList pol = readLines(scratchFile(Slot::Tp2, QStringLiteral("pol")));
    auto isSublist = [](const QString& line) { return GetParam(line, QStringLiteral("Qm")) == QLatin1String("Qsl"); };
    bool any = false;
    for (const QString& line : pol)
        any = any || (isSublist(line) && numParam(line, QStringLiteral("Stck")) > 0);
    if (any) {
        for (const QString& line : pol) {
            if (!(isSublist(line) && !isLockedQuantity(numParam(line, QStringLiteral("Stck")))))
                continue;
            // Each method starts from the unchanged line, so a line carries only
            // its own method's share.
            for (int m = 1; m <= 3; ++m) {
                if (!hasTotal(m))
                    continue;
                float percent = 0;
                const QString withShare = withPercent(GroupLine::ofText(line), m, run.maxValuesOnly, percent);
                if (percent >= limit)
                    out[size_t(m)] << withShare;
            }
        }
    }
    for (int m = 1; m <= 3; ++m)
        writeLines(tp2File(QStringLiteral("pfuiqs") + methodSuffix(m)), out[size_t(m)]);
}

namespace {

// The group files of a run, each opened at its first line and open to the end;
// or, when a caller keeps them, the group files in memory.
class GroupFileSet {
public:
    explicit GroupFileSet(KeptGroupFiles* kept) : mKept(kept) {}

    // A position of qpo into the file of its group with its effective quantity.
    void add(const QString& group, const QpoLines& qpo, qsizetype i, const QString& head, double effective)
    {
        const QString effectiveText = plainNumber(effective);
        if (mKept && startsWithQuantity(head, effectiveText))
            keptFile(group).push_back(GroupLine::ofQpo(i, effectiveText));
        else if (mKept)
            keptFile(group).push_back(groupLineOf(i, qpo.line(i), effectiveText));
        else
            appendLine(groupFile(group), lineWithQuantity(qpo.line(i), effectiveText));
    }

    void close()
    {
        for (auto& [group, file] : mGroupFiles)
            closeWorkFile(*file);
        // The lines kept without the room their growth left: a group of a
        // large list holds tens of thousands of them.
        for (std::vector<GroupLine>* lines : std::as_const(mKeptFiles))
            lines->shrink_to_fit();
    }

private:
    CheckedFile& groupFile(const QString& group)
    {
        std::unique_ptr<CheckedFile>& f = mGroupFiles[group];
        if (!f) {
            f = std::make_unique<CheckedFile>(tp2File(QStringLiteral("gr.") + group));
            if (!f->openAppending())
                throw TarnError(QStringLiteral("Cannot write %1: %2").arg(f->fileName(), f->errorString()),
                                ErrNo::PathFileAccess);
        }
        return *f;
    }

    std::vector<GroupLine>& keptFile(const QString& group)
    {
        std::vector<GroupLine>*& f = mKeptFiles[group];
        if (!f)
            f = &mKept->files[scratchFile(Slot::Tp2, QStringLiteral("gr.") + group)];
        return *f;
    }

    KeptGroupFiles* mKept;
    std::map<QString, std::unique_ptr<CheckedFile>> mGroupFiles;
    // Asked for every position: hashed, not ordered.
    QHash<QString, std::vector<GroupLine>*> mKeptFiles;
};

// The quantity and the group (the first two digits of the code) of a position.
struct QuantityAndGroup {
    double quantity = 0;
    QString group;
};

// From the facts of its line, else from the line split into the work strings
// (lastSplit keeps which line the work strings hold).
QuantityAndGroup quantityAndGroup(const QpoLines& qpo, QpoFacts& facts, qsizetype i, PendingSplit& lastSplit)
{
    if (const LineFacts* f = facts.of(i)) {
        QuantityAndGroup known{f->quantity, f->bac().left(2)};
        lastSplit.set(i);
        return known;
    }
    lastSplit.cancel();
    QString Stc;
    qpo.split(i, Stc);
    return {readLeadingNumber(GetParam(Stc, QStringLiteral("Stck"))),
            GetParam(prog().WorkStr[Slot::Q], QStringLiteral("Bac")).left(2)};
}

} // namespace

void GruppenDateien(double& unassigned)
{
    Program& p = prog();
    // 1. No group file of an earlier run
    QDir tp2(nativePath(p.WorkStr[Slot::Tp2]));
    for (const QString& name : tp2.entryList({QStringLiteral("gr.*")}, QDir::Files))
        deleteFile(tp2.filePath(name));
    unassigned = 0;
    // Multiplier per nesting level; level 0 is the Q-list itself. There is no
    // fixed depth.
    std::vector<float> multiplier{1.0f};

    // 2. The lines of qpo, and the group files kept in memory when a caller keeps them
    QString error;
    const std::shared_ptr<const QpoLines> qpo = reportQpo(error);
    if (!qpo)
        throw TarnError(QStringLiteral("Cannot read %1: %2").arg(scratchFile(Slot::Tp2, QStringLiteral("qpo")), error),
                        ErrNo::PathFileAccess);
    KeptGroupFiles* kept = keptGroupFiles();
    if (kept) {
        kept->files.clear();
        kept->qpo = qpo;
    }
    if (qpo->size() == 0)
        return;
    // 3. Each position into the file of its group with its quantity times those
    // of the sub-lists around it; a position of no group counts as unassigned
    GroupFileSet groupFiles(kept);
    const std::shared_ptr<QpoFacts> facts = reportFacts(qpo);
    PendingSplit lastSplit(*qpo);
    ui().infoList().Update(qpo->left(0, ListRecordLength));
    for (qsizetype i = 1; i < qpo->size(); ++i) {
        if (isLockedQuantity(qpo->quantity(i)))
            continue;
        // The start of the line shows the progress; the whole text is made
        // only for a line that does not start with its quantity item.
        const QString head = qpo->left(i, ListRecordLength);
        ui().infoList().Update(head);
        const QpoLines::Qm qm = qpo->qm(i);
        if (qm == QpoLines::Qm::None) {
            const QuantityAndGroup position = quantityAndGroup(*qpo, *facts, i, lastSplit);
            const double effective = double(multiplier.back()) * position.quantity;
            if (usableGroup(position.group))
                groupFiles.add(position.group, *qpo, i, head, effective);
            else
                unassigned += effective;
        } else if (qm == QpoLines::Qm::Qsl) {
            // A sub-list that was not found has no closing line.
            if (!qpo->unexpandedSubList(i))
                multiplier.push_back(float(qpo->quantity(i)) * multiplier.back());
        } else if (qm == QpoLines::Qm::Ende) {
            if (multiplier.size() > 1)
                multiplier.pop_back();
        }
    }
    // 4. The files closed, and the work strings left as the last split left them
    groupFiles.close();
    lastSplit.finish();
}

namespace {

// The lines of a group file, kept in memory or read from the file.
const std::vector<GroupLine>& groupFileLines(const QString& path, std::vector<GroupLine>* keptLines,
                                             std::vector<GroupLine>& read)
{
    if (keptLines)
        return *keptLines;
    for (const QString& line : readLines(path))
        read.push_back(GroupLine::ofText(line));
    return read;
}

} // namespace

void PfuiBtDatei(const RunValues& run, const QString& path, ComponentRankingFiles& files)
{
    // 1. The lines of the group file, kept in memory or read
    std::vector<GroupLine>* keptLines = nullptr;
    if (KeptGroupFiles* kept = keptGroupFiles()) {
        const auto file = kept->files.find(path);
        if (file != kept->files.end())
            keptLines = &file->second;
    }
    std::vector<GroupLine> read;
    const std::vector<GroupLine>& lines = groupFileLines(path, keptLines, read);

    // 2. The lines of the same component merged
    const std::vector<MergedEntry> entries = mergedEntries(lines, keptLines ? keptGroupFiles() : nullptr);

    // 3. Each merged line with its share into the component files, and into the
    // ranking when the share reaches the limit
    std::vector<GroupLine> merged;
    merged.reserve(entries.size());
    const std::array<bool, 4> total{false, hasTotal(1), hasTotal(2), hasTotal(3)};
    const bool anyTotal = total[1] || total[2] || total[3];
    // A line's bytes, their room kept from line to line.
    QByteArray bytes;
    for (const MergedEntry& e : entries) {
        merged.push_back(withQuantity(e.line, plainNumber(e.quantity)));
        if (!anyTotal)
            continue;
        SplitForShares split(merged.back(), e.rates);
        // Whether the work strings hold what the last method's line left.
        bool workStringsSet = false;
        for (int m = 1; m <= 3; ++m) {
            if (!total[size_t(m)])
                continue;
            float percent = 0;
            const QString& withShare = split.withPercent(m, run.maxValuesOnly, percent);
            // The line goes to both files of the method as the same bytes,
            // converted once.
            setLineBytes(bytes, withShare);
            writeBytes(files.filebt[size_t(m)], bytes);
            workStringsSet = files.tableRow && m == files.tableMethod && addTableRow(files, split, withShare);
            if (percent >= run.componentLimit)
                writeBytes(files.pfuibt[size_t(m)], bytes);
        }
        if (!workStringsSet)
            split.setWorkStrings();
    }

    // 4. The merged lines back in memory or into the file
    if (keptLines) {
        *keptLines = std::move(merged);
        return;
    }
    QStringList texts;
    for (const GroupLine& line : merged)
        texts << line.text();
    writeLines(nativePath(path), texts);
}

void SortPfui(const RunValues& run, const QString& kind, bool ADruck)
{
    Program& p = prog();
    if (kind == QLatin1String("bt"))
        ui().infoList().Add(msgAnsi(265, p.LangNr));
    const QString& norm = run.methods;
    struct Method {
        QChar digit;
        int m;
    };
    for (const Method& method : {Method{u'1', 1}, Method{u'2', 3}, Method{u'3', 2}}) {
        if (!norm.contains(method.digit))
            continue;
        const QString path = tp2File(QStringLiteral("pfui") + kind + methodSuffix(method.m));
        if (!QFile::exists(path) || QFileInfo(path).size() == 0)
            continue;
        QStringList lines = readLines(scratchFile(Slot::Tp2, QStringLiteral("pfui") + kind + methodSuffix(method.m)));
        if (lines.size() > kSortLimit) {
            writeLines(path, {QStringLiteral("ABBRUCH") + QString::number(kSortLimit)});
            if (!ADruck)
                MsgBoxRes(QStringLiteral("438"), 0, p.LangNr,
                          {QString::number(kSortLimit), QStringLiteral("\n") + msgOem(439, p.LangNr)});
            return;
        }
        const qsizetype n = lines.size();
        lines.prepend(QString()); // SortListe counts from 1
        SortListe(lines, int16_t(n), QStringLiteral("-") + percentKey(method.m), QString());
        lines.removeFirst();
        writeLines(path, lines);
    }
}
