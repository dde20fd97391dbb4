#include "report/fehlpos.h"
#include "frame/outputfiles.h"
#include "frame/workslots.h"
#include "calculation/systdb.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/codepage.h"
#include "printing/printjob.h"
#include "qlist/qslfile.h"
#include "report/druckkopf.h"
#include "report/linefacts.h"
#include "report/qpolines.h"
#include "report/reporttext.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace {

const QChar kErrorMark(149);
const QChar kWarningMark(187);
const QString kEndPos = QStringLiteral("EndPos");

QString designationOf(const QString& line)
{
    // Sorted once for the head of every sub-list.
    static const ParamKeys<3> designation{{u"Typ", u"Yk", u"An"}};
    std::array<ParamLookUp, 3> keys{{{designation.keys[0], {}}, {designation.keys[1], {}}, {designation.keys[2], {}}}};
    if (lookUpFreshParams(line, keys.data(), keys.size(), &designation.table)) {
        QString d;
        d.reserve(keys[0].value.size() + keys[1].value.size() + keys[2].value.size() + 2);
        d += keys[0].value;
        d += u' ';
        d += keys[1].value;
        d += u' ';
        d += keys[2].value;
        return d;
    }
    return GetParam(line, QStringLiteral("Typ")) + u' ' + GetParam(line, QStringLiteral("Yk")) + u' ' +
           GetParam(line, QStringLiteral("An"));
}

// The codes of the "Err" (or "Warn") items of a text in their order, as
// GetParam gives each when the one before is taken out.
QStringList codesOf(const QString& text, const char16_t* key = u"Err")
{
    if (text.size() <= LookedUpLength)
        return paramValues(text, key);
    const QString name = QString::fromUtf16(key);
    QStringList codes;
    QString rest = text;
    for (QString code = GetParam(rest, name); !code.isEmpty(); code = GetParam(rest, name)) {
        codes << code;
        SetParam(rest, name, QString());
    }
    return codes;
}

// The line as the list shows it: without its "Aufl" item.
QString withoutAufl(const QString& line)
{
    // Nearly no line holds the key: one without its text anywhere keeps every
    // item, found by a look for its rare "l" instead of a walk over the items.
    if (line.size() <= LookedUpLength && !holdsText(line, u"Aufl=", 3))
        return line;
    QString shown = line;
    if (!removeParams(shown, {u"Aufl"}))
        SetParam(shown, QStringLiteral("Aufl"), QString());
    return shown;
}

// The lines of bytes as QslLineReader reads them from a file that holds them:
// a line ends at CR LF, CR or LF (a CR alone inside a stored line excepted),
// and bytes behind the last line end are a line of their own.
QStringList linesAsRead(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if ((c != '\r' && c != '\n') || crInsideStoredLine(bytes, begin, i))
            continue;
        lines << fromAnsi(QByteArray::fromRawData(bytes.constData() + begin, i - begin));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    if (begin < bytes.size())
        lines << fromAnsi(QByteArray::fromRawData(bytes.constData() + begin, bytes.size() - begin));
    return lines;
}

// Whether line i of qpo can give an entry of the error list or open or close
// a sub-list: any but a position or another line without an "Err" item (it
// finds none when its text lacks "Err="; a line too long for the one-pass
// look-up is looked at).
bool mayBeListed(const QpoLines& qpo, qsizetype i)
{
    const QpoLines::Qm Qm = qpo.qm(i);
    return Qm == QpoLines::Qm::Qsl || Qm == QpoLines::Qm::Ende || qpo.length(i) > LookedUpLength ||
           qpo.contains(i, QLatin1StringView("Err="));
}

// Whether the text reads back from the file as it stands: no character that
// the code page maps to another one, and no line end.
bool readsBackAsItIs(const QString& text)
{
    // Nearly every character is a printable one below 0x80: one comparison
    // each lets it pass.
    for (const QChar c : text) {
        const unsigned u = c.unicode();
        if (u - 0x20u < 0x60u)
            continue;
        if (u < 0x20 ? (u == u'\r' || u == u'\n') : (u < 0xA0 || u > 0xFF))
            return false;
    }
    return true;
}

// The lines of the error list as its file holds them, kept compactly: a line
// of characters up to U+00FF (nearly every one) as its bytes one after the
// other, any other as its text. The list of a large Q-list holds an entry of
// several lines for each faulty position, and a text for each line would
// stand in the report's heap beside its qpo.
class ErrorLines {
public:
    void append(const QString& line)
    {
        if (QtPrivate::isLatin1(line)) {
            appendLatin1(line);
        } else {
            mWide << line;
            mLines.push_back({quint32(mBytes.size()), qint32(mWide.size() - 1)});
        }
    }
    // A line known to hold characters up to U+00FF only: its characters are
    // its bytes (the code page keeps every one below 256), appended without a
    // text between.
    void appendLatin1(const QString& line)
    {
        appendAnsi(mBytes, line);
        mLines.push_back({quint32(mBytes.size()), -1});
    }
    void append(const QStringList& lines)
    {
        for (const QString& line : lines)
            append(line);
    }
    qsizetype size() const { return qsizetype(mLines.size()); }
    QString at(qsizetype i) const
    {
        const Line& l = mLines[size_t(i)];
        if (l.wide >= 0)
            return mWide[l.wide];
        const quint32 begin = i == 0 ? 0 : mLines[size_t(i - 1)].end;
        return QString::fromLatin1(mBytes.constData() + begin, qsizetype(l.end - begin));
    }

private:
    struct Line {
        quint32 end;  // where its bytes end in mBytes
        qint32 wide;  // its place in mWide, or -1
    };
    QByteArray mBytes;
    std::vector<Line> mLines;
    QStringList mWide;
};

// The characters of a printed line of the error list: a longer text is cut
// into lines as TextUmbruch cuts it, behind a blank, comma or hyphen.
constexpr qsizetype PrintedWidth = 86;

// Prints the error list: the lines of "fehl", as kept by FehlPos, or read from
// the file when none are kept.
void printErrorList(const RunValues& run, const ErrorLines* kept)
{
    ErrPtnr::CallStack(QStringLiteral("[XAQP] Sub AusFehlPos()"));
    ErrPtnr::guarded(QStringLiteral("XAQP"), QStringLiteral("AusFehlPos"), false, [&] {
        Program& p = prog();
        ErrorLines read;
        if (!kept) {
            QslLineReader in;
            const QString fehl = scratchFile(Slot::Tp2, QStringLiteral("fehl"));
            if (!in.open(fehl))
                throw TarnError(QStringLiteral("File not found: %1").arg(fehl), ErrNo::FileNotFound);
            while (!in.atEnd())
                read.append(in.readPhysicalLine());
        }
        const ErrorLines& lines = kept ? *kept : read;
        ui().infoList().Add(msgAnsi(211, p.LangNr));
        QString kind = QStringLiteral("Fehl");
        DruckKopf(run, kind, true, false, false);

        // One entry is printed as a block that never splits across pages; its
        // size is not limited. Its lines are cut from the texts of the entry,
        // kept meanwhile.
        QStringList texts;
        std::vector<QStringView> block;
        // The print state is looked up again after each new page (see
        // DruckBlock).
        PrintState* s = &printState();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            texts << lines.at(i);
            QStringView text = texts.back();
            while (text.size() > PrintedWidth)
                block.push_back(cutFirstLine(text, PrintedWidth, u" ,-"));
            block.push_back(text);
            if (block.back() != kEndPos)
                continue;
            block.pop_back();
            if (PrPlatz(*s, double(block.size()) + 0.5)) {
                PrNeueSeite(false, false);
                PrKopf();
                PrFont(9, false, false, QStringLiteral("Courier New"));
                s = &printState();
            }
            PrLf(*s, 0.5);
            for (const QStringView l : block) {
                PrTextLine(*s, l);
                PrLf(*s, 1);
            }
            block.clear();
            texts.clear();
        }
        PrNeueSeite(true, false);
        return true;
    });
}

} // namespace

QString errorCodeText(const QString& code)
{
    // The column of the print language, its name made once for the languages
    // a run prints in.
    const int language = prog().LangDruck;
    static const std::array<QString, 3> columns{QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2")};
    const QString column = language >= 0 && language < int(columns.size()) ? columns[size_t(language)]
                                                                             : QStringLiteral("M") + QString::number(language);
    return DalesXls(QStringLiteral("ERWA"), QStringLiteral("Fecode"), code, column);
}

namespace {

// The error list as it was written: its lines, and what it counts.
struct WrittenErrorList {
    ErrorLines lines;
    int errors = 0;
    int warnings = 0;
};

// The file "fehl" as it is written, with the lines it holds and the texts it
// takes from the system database.
struct ErrorListFile {
    QslLineWriter out;
    ErrorLines& lines;
    int ld;
    QHash<QString, QString> codeTexts;
    QString lastDesignation, lastInSubList;
    // The lines as read back of the texts that do not read back as they
    // stand: chiefly the code lines, which begin with the error mark and
    // repeat the text of their code.
    QHash<QString, QStringList> readBack;

    // The bytes of the file as they are written: the list is shown and
    // printed from them, not read back.
    void writeLine(const QString& text)
    {
        out.writeLine(text);
        if (readsBackAsItIs(text)) {
            lines.appendLatin1(text);
            return;
        }
        const auto known = readBack.constFind(text);
        if (known != readBack.constEnd()) {
            lines.append(*known);
            return;
        }
        const QStringList read = linesAsRead(toAnsi(text) + "\r\n");
        lines.append(read);
        // The first few texts are kept: the code lines come again and again,
        // a designation out of the code page mostly once.
        constexpr qsizetype kKeptTexts = 256;
        if (readBack.size() < kKeptTexts)
            readBack.insert(text, read);
    }
    // The text of each code, asked of the system database once for this
    // list: the database is only read while a report runs.
    const QString& codeText(const QString& code)
    {
        auto known = codeTexts.constFind(code);
        if (known == codeTexts.constEnd())
            known = codeTexts.insert(code, errorCodeText(code));
        return *known;
    }
    // The line that names the sub-list of an entry; the entries of one
    // sub-list follow one another.
    const QString& inSubList(const QString& designation)
    {
        if (lastInSubList.isNull() || designation != lastDesignation) {
            lastInSubList = msgAnsi(212, ld, {designation});
            lastDesignation = designation;
        }
        return lastInSubList;
    }
};

// Line i of qpo into the work string line, unless it is passed over (it cannot
// be part of the list); the string ends as the last line either way.
bool takeLine(const QpoLines& qpo, qsizetype i, QString& line)
{
    const bool passedOver = stepOnLine(qpo, i, line, [&] { return qpo.quantity(i) < 0 || !mayBeListed(qpo, i); });
    if (passedOver && i != qpo.size() - 1)
        return false;
    line = qpo.line(i);
    return !passedOver;
}

// Writes "fehl": every position of qpo with an error code, and every sub-list
// whose stand was warned about, each as an entry that ends in EndPos.
WrittenErrorList writeErrorList(Program& p, int ld)
{
    // 1. The file "fehl" and the lines of qpo
    const QString fehl = scratchFile(Slot::Tp2, QStringLiteral("fehl"));
    deleteFile(nativePath(fehl));
    WrittenErrorList result;
    ErrorListFile file{{}, result.lines, ld, {}, {}, {}, {}};
    if (!file.out.open(fehl))
        throw TarnError(QStringLiteral("Cannot write %1").arg(fehl), ErrNo::PathFileAccess);
    const std::shared_ptr<const QpoLines> qpo = reportQpoOrNotFound();
    auto writeLine = [&](const QString& text) { file.writeLine(text); };
    auto codeText = [&](const QString& code) -> const QString& { return file.codeText(code); };
    auto inSubList = [&](const QString& designation) -> const QString& { return file.inSubList(designation); };

    // 2. An entry for each position with an error and each sub-list whose stand
    // was warned about. Designations of the open sub-lists, innermost last; no
    // depth limit.
    std::vector<QString> stack;
    int& errors = result.errors;
    int& warnings = result.warnings;
    // Line 0 is the head line of the Q-list.
    QString& line = p.WorkStr[Slot::Line];
    for (qsizetype i = 1; i < qpo->size(); ++i) {
        if (!takeLine(*qpo, i, line))
            continue;
        const QpoLines::Qm Qm = qpo->qm(i);
        // Each key is looked for by its first letter, seldom met in a line.
        const bool lookedUp = line.size() <= LookedUpLength;
        const QString err = lookedUp ? firstParamValue(line, u"Err").toString() : GetParam(line, QStringLiteral("Err"));
        const QString warn = lookedUp ? firstParamValue(line, u"Warn").toString() : GetParam(line, QStringLiteral("Warn"));
        if (Qm == QpoLines::Qm::Qsl && !qpo->unexpandedSubList(i)) {
            stack.push_back(designationOf(line));
            if (warn.isEmpty())
                continue;
        } else if (Qm == QpoLines::Qm::Ende) {
            if (!stack.empty())
                stack.pop_back();
            continue;
        }
        bool written = false;
        if (!err.isEmpty()) {
            // The line as the run's list shows it and as the user writes it:
            // its keys are the same in both languages ("Stck=", not "Pcs=").
            writeLine(withoutAufl(line));
            ++errors;
            if (!stack.empty())
                writeLine(inSubList(stack.back()));
            for (const QString& code : codesOf(line))
                writeLine(kErrorMark + u' ' + codeText(code));
            // The warnings of the position by their texts too, not left as
            // bare codes in its line ("Warn=K1Mil"); a sub-list's "Stand" has
            // its own part below. A line whose first warning is empty has
            // none to list.
            for (const QString& code : warn.isEmpty() ? QStringList() : codesOf(line, u"Warn"))
                if (!(Qm == QpoLines::Qm::Qsl && code == QLatin1String("Stand")))
                    writeLine(kWarningMark + u' ' + codeText(code));
            written = true;
        }
        if (Qm == QpoLines::Qm::Qsl && warn == QLatin1String("Stand")) {
            const QString shown = withoutAufl(line);
            const QString text = codeText(warn);
            writeLine(shown);
            ++warnings;
            if (stack.size() > 1)
                writeLine(inSubList(stack[stack.size() - 2]));
            writeLine(kWarningMark + u' ' + text);
            written = true;
        }
        if (written)
            writeLine(kEndPos);
    }
    file.out.close();
    return result;
}

} // namespace

ErrorListAnswer FehlPos(const RunValues& run, bool ADruck, const QString& ProgFehlFile)
{
    ErrPtnr::CallStack(QStringLiteral("[XAQP] Function FehlPos$(ADruck As Boolean, ProgFehlFile$)"));
    ErrPtnr::CallStackParam(QStringLiteral("ADruck"), ADruck);
    ErrPtnr::CallStackParam(QStringLiteral("ProgFehlFile"), ProgFehlFile);
    return ErrPtnr::guarded(QStringLiteral("XAQP"), QStringLiteral("FehlPos"), ErrorListAnswer::GoOn,
                            [&]() -> ErrorListAnswer {
        Program& p = prog();
        // 1. The list written to "fehl"
        const WrittenErrorList written = writeErrorList(p, p.LangDruck);
        if (written.errors == 0 && written.warnings == 0)
            return ErrorListAnswer::GoOn;
        const ErrorLines& lines = written.lines;

        // 2. The list shown
        InfoList& list = ui().infoList();
        list.Add(msgAnsi(213, p.LangNr));
        for (qsizetype i = 0; i < lines.size(); ++i)
            list.Add(lines.at(i));

        // 3. Printed or written to the run's error file; the user decides
        // whether a run with questions goes on
        if (ADruck) {
            if (!ProgFehlFile.isEmpty())
                AusFileAsciiFehlPos(ProgFehlFile);
            else
                printErrorList(run, &lines);
            return ErrorListAnswer::GoOn;
        }
        if (MsgBoxRes(QStringLiteral("12"), 4, p.LangNr) == 6)
            printErrorList(run, &lines);
        if (MsgBoxRes(QStringLiteral("13"), 4, p.LangNr) == 7)
            return ErrorListAnswer::StopReport;
        return ErrorListAnswer::GoOn;
    });
}

void AusFehlPos(const RunValues& run)
{
    printErrorList(run, nullptr);
}

void AusFileAsciiFehlPos(const QString& ProgFehlFile)
{
    ErrPtnr::CallStack(QStringLiteral("[XERGFILE] Public Sub AusFileAsciiFehlPos(ProgFehlFile$)"));
    ErrPtnr::CallStackParam(QStringLiteral("ProgFehlFile"), ProgFehlFile);
    ErrPtnr::guarded(QStringLiteral("XERGFILE"), QStringLiteral("AusFileAsciiFehlPos"), false, [&] {
        QslLineReader in;
        const QString fehl = scratchFile(Slot::Tp2, QStringLiteral("fehl"));
        if (!in.open(fehl))
            throw TarnError(QStringLiteral("File not found: %1").arg(fehl), ErrNo::FileNotFound);
        OutputFile out(nativePath(ProgFehlFile));
        if (!out.open())
            throw TarnError(QStringLiteral("Cannot write %1: %2").arg(ProgFehlFile, out.errorString()),
                            ErrNo::PathFileAccess);
        ui().infoList().Add(msgAnsi(211, prog().LangNr));
        QString collector;
        while (!in.atEnd()) {
            const QString line = in.readPhysicalLine().trimmed();
            if (line != kEndPos) {
                collector += line + QString(5, u' ');
                continue;
            }
            if (!out.write(toAnsi(collector.trimmed() + QStringLiteral("\r\n"))))
                break;
            collector.clear();
        }
        if (!out.commit())
            throw TarnError(QStringLiteral("Cannot write %1: %2").arg(ProgFehlFile, out.errorString()),
                            ErrNo::PathFileAccess);
        return true;
    });
}

void FehlText(QStringList& lines, int16_t& count)
{
    auto add = [&](QString text) {
        while (lines.size() <= count + 1)
            lines << QString();
        lines[count + 1] = std::move(text);
        ++count;
    };
    // The text of a code behind the indent and its mark, made in one string.
    auto marked = [](QChar mark, const QString& text) {
        QString line;
        line.reserve(13 + text.size());
        line.resize(11, u' ');
        line += mark;
        line += u' ';
        line += text;
        return line;
    };
    const QString& F = prog().WorkStr[Slot::F];
    // Most positions have no error or warning code at all.
    if (F.isEmpty())
        return;
    for (const QString& code : codesOf(F))
        add(marked(kErrorMark, errorCodeText(code)));
    // Every "Warn=" in F, wherever it stands, up to the comma behind it.
    QStringView rest = F;
    for (qsizetype at = rest.indexOf(QLatin1StringView("Warn=")); at >= 0;
         at = rest.indexOf(QLatin1StringView("Warn="))) {
        rest = rest.sliced(at + 5);
        const qsizetype comma = rest.indexOf(u',');
        const QString text = errorCodeText(rest.first(comma < 0 ? rest.size() : comma).toString());
        add(text.isEmpty() ? QString() : marked(kWarningMark, text));
    }
}
