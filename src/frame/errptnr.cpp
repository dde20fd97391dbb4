/*
 * Keeps a call history and turns an error into a protocol, a file entry and an error dialog.
 * Procedures add their calls and parameters to the history held in prog(). OnError, or LogError
 * when nobody can be asked, builds the dialog content from the exception, the history, the time
 * and the platform. BuildProtocol writes that content as text, which is appended to a size-capped
 * file beside the program or, failing that, in the user's data folder. OnError then asks the user
 * through ui() what to do. Clock and platform can be set from outside, so a protocol can carry a
 * fixed time and system.
 */
#include "frame/errptnr.h"
#include "frame/cleanup.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/interaction.h"
#include "frame/links.h"
#include "frame/outputfiles.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaType>
#include <QObject>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVersionNumber>
#include <cstdio>
#include <new>
#include <stdexcept>

#ifndef TARN_VERSION
// Used only when the build defines no version; defaultProgInfo reads it when the configuration has
// none.
#define TARN_VERSION "0.0.0"
#endif

namespace {

// Set by setClock; when empty, the system's local time is used.
std::function<QDateTime()> gClock;
// Set by setPlatform; when empty, currentPlatform asks QSysInfo.
std::optional<ErrPtnr::PlatformInfo> gPlatform;

QDateTime now()
{
    return gClock ? gClock() : QDateTime::currentDateTime();
}

int secondOfDay(const QTime& time)
{
    // An invalid time gives -1. For example, 13:05:07 gives 46800 + 300 + 7 = 47107.
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : -1;
}

// The time of a history line, as the second of the day: busy loops (a merge)
// call this for every record, so the local time is asked once per second, and
// the history makes it text only when it is read.
int stamp()
{
    // A set clock is asked on every call, so a fixed clock gives a fixed stamp.
    if (gClock)
        return secondOfDay(gClock().time());
    static qint64 second = -1;
    static int local = -1;
    const qint64 s = QDateTime::currentMSecsSinceEpoch() / 1000;
    // The epoch second is cheap to read; the local time is converted again only when that second
    // has moved on.
    if (s != second) {
        second = s;
        local = secondOfDay(QDateTime::currentDateTime().time());
    }
    return local;
}

const QString Separator = QString(70, u'-');
const QString Indent = QString(10, u' ');
// Lines end with CR LF in the protocol text, in the file and in the splitting done by PrintLines.
const QString Crlf = QStringLiteral("\r\n");
// The title line of a protocol in either language; trimming the protocol file
// cuts only before a separator followed by one of them.
const QString TitleGerman = QStringLiteral("F E H L E R P R O T O K O L L vom ErrorPartner");
const QString TitleEnglish = QStringLiteral("E R R O R   P R O T O C O L   by ErrorPartner");
// Each start is the separator, a line break and the first letters of a title, as Latin-1 bytes;
// the file's bytes are searched for these.
const std::array<QByteArray, 2> ProtocolStarts = {(QString(70, u'-') + QStringLiteral("\r\nF E H L E R")).toLatin1(),
                                                  (QString(70, u'-') + QStringLiteral("\r\nE R R O R")).toLatin1()};

// The first start of a protocol at from or after it; -1 when there is none.
qsizetype protocolStartFrom(const QByteArray& all, qsizetype from)
{
    // Both starts are searched and the nearer one is kept: a German start at 500 and an English
    // one at 300 give 300.
    qsizetype first = -1;
    for (const QByteArray& start : ProtocolStarts) {
        const qsizetype at = all.indexOf(start, from);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    return first;
}

bool isArray(const QVariant& v)
{
    const int t = v.typeId();
    // Lists count as arrays, and so does any other variant that converts to a list, except
    // strings, byte arrays, maps, hashes and QObject pointers.
    return t == QMetaType::QVariantList || t == QMetaType::QStringList || t == QMetaType::QByteArrayList ||
           (v.canConvert<QVariantList>() && t != QMetaType::QString && t != QMetaType::QByteArray &&
            t != QMetaType::QVariantMap && t != QMetaType::QVariantHash && !v.canConvert<QObject*>());
}

} // namespace

namespace ErrPtnr {

// ---- history

void CallStack(const QString& signature)
{
    // Each call adds one history line with the current second of the day and the signature.
    prog().ErrHistory.addCall(stamp(), signature);
}

void CallStackParam(const QString& paramName, const QVariant& value)
{
    CallHistory& h = prog().ErrHistory;
    // The common kinds straight from the variant; numbers become text only
    // when the history is read.
    const void* data = value.constData();
    // Strings and 32- and 64-bit integers go into the history as they are; any other kind is
    // turned into text now by parameterValueText.
    switch (value.typeId()) {
    case QMetaType::QString: h.addParam(paramName, *static_cast<const QString*>(data)); return;
    case QMetaType::Int: h.addParam(paramName, qint64(*static_cast<const int*>(data))); return;
    case QMetaType::LongLong: h.addParam(paramName, qint64(*static_cast<const qlonglong*>(data))); return;
    default: h.addParam(paramName, parameterValueText(value)); return;
    }
}

void CallStackTextParam(const QString& paramName, const QString& value)
{
    prog().ErrHistory.addParam(paramName, value);
}

void CallStackNumberParam(const QString& paramName, qint64 value)
{
    prog().ErrHistory.addParam(paramName, value);
}

QString parameterValueText(const QVariant& value)
{
    // The common kinds first: every call of a busy procedure records its
    // parameters, and the tests below are costly.
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong: return value.toString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: break;
    }
    // The order matters: a list is named an array before the null and empty tests, and an invalid
    // variant shows as "[EMPTY]".
    if (isArray(value))
        return QStringLiteral("[ARRAY]");
    if (value.typeId() == QMetaType::Nullptr)
        return QStringLiteral("[NULL]");
    if (!value.isValid())
        return QStringLiteral("[EMPTY]");
    // Only a pointer type flagged as a QObject pointer is named this way. A null one shows
    // "[NOTHING]"; otherwise the class name shows, e.g. "[OBJECT:QTimer]".
    if (value.canConvert<QObject*>() && (value.metaType().flags() & QMetaType::PointerToQObject)) {
        const QObject* o = value.value<QObject*>();
        if (!o)
            return QStringLiteral("[NOTHING]");
        return QStringLiteral("[OBJECT:%1]").arg(QString::fromLatin1(o->metaObject()->className()));
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    // Doubles keep 15 significant digits and floats 7, so 1.0/3 shows as 0.333333333333333.
    case QMetaType::Float: return QString::number(value.toDouble(), 'g', value.typeId() == QMetaType::Float ? 7 : 15);
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    default: return value.toString();
    }
}

QStringList history()
{
    return prog().ErrHistory.lines();
}

QString LPSTRToVBString(const QString& text)
{
    // Returns the text before the first null character, and an empty text when there is none.
    // currentPlatform ends its text with such a null.
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? QString() : text.left(zero);
}

// ---- protocol

bool ErrorDialogContent::showsButton(int index) const
{
    // Repeat (0) and leave (2) never show; continue needs bit 2, end bit 8.
    switch (index) {
    // For example, contBits 10 (8 + 2) shows both continue and end, while 2 shows only continue.
    case 1: return (contBits & 2) != 0;
    case 3: return (contBits & 8) != 0;
    default: return false;
    }
}

QString BuildProtocol(const ErrorDialogContent& c)
{
    // Language 2 writes the English titles and date form; any other language writes German.
    const bool english = c.language == 2;
    auto in = [english](const char* german, const char* inEnglish) {
        return QString::fromUtf8(english ? inEnglish : german);
    };
    QStringList l;
    l << Separator << (english ? TitleEnglish : TitleGerman) << Separator << c.caption << Separator
      << in("Fehlerbeschreibung:", "Error description:").toUpper();
    // Each of the four titles is paired with c.values in order: the error, module, procedure and
    // line, as contentOf fills them.
    for (int i = 0; i < 4; ++i)
        l << Indent + in(ErrorTitles[i], ErrorTitlesEnglish[i]) + u'\t' + c.values[i];
    l << Indent + in("Datum/Uhrzeit:", "Date/time:") + u'\t' + shortDate(c.when.date(), english ? 2 : 1) +
             QStringLiteral(" / ") + c.when.toString(QStringLiteral("hh:mm:ss"));
    l << Separator << in("CallStack:", "Call stack:").toUpper();
    for (const QString& e : c.callStack)
        l << Indent + e;
    l << Separator << in("SYSTEMINFO:", "SYSTEM INFO:");
    l << Indent + in("Plattform:", "Platform:") + u'\t' + c.platform.name;
    l << Indent + QStringLiteral("Version:\t%1.%2").arg(c.platform.major).arg(c.platform.minor);
    // Only the low 16 bits of the build number are written, so 70000 prints as 70000 - 65536 =
    // 4464.
    l << Indent + QStringLiteral("Build:\t%1   ").arg(c.platform.build & 0xFFFF) +
             LPSTRToVBString(c.platform.servicePack);
    l << Separator;
    // The joined lines get a final CR LF, so the protocol ends with a line break.
    return l.join(Crlf) + Crlf;
}

QString programDirectory()
{
    // A configured program file wins over the path of the running executable.
    QString file = prog().ProgramFile;
    if (file.isEmpty())
        file = QCoreApplication::applicationFilePath();
    QString dir = QFileInfo(file).absolutePath();
    // The directory always ends with a slash, so the file names below can be appended directly.
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString programBaseName()
{
    // A set program name is used as it is; otherwise the file name is used without its last
    // suffix.
    if (!prog().ProgramName.isEmpty())
        return prog().ProgramName;
    const QString file = prog().ProgramFile.isEmpty() ? QCoreApplication::applicationFilePath() : prog().ProgramFile;
    return QFileInfo(file).completeBaseName();
}

QString protocolFile()
{
    return programDirectory() + programBaseName() + QStringLiteral(".EPT");
}

QString savedProtocolFile()
{
    return programDirectory() + programBaseName() + QStringLiteral(".ERR");
}

ProtocolWrite AppendProtocolTo(const QString& file, const QString& protocol, qint64 cap)
{
    // The protocol is converted by toAnsi, with a CR LF after it that separates it from the next
    // protocol.
    const QByteArray entry = toAnsi(protocol + Crlf);
    QFile f(file);
    const qint64 size = f.exists() ? f.size() : 0;
    // With a cap of 1 000 000 and a 2 000-byte entry, a 998 000-byte file is appended to, but a
    // 999 000-byte file goes the trimming way.
    if (size + entry.size() <= cap) {
        // In one piece: a protocol cut by a full disk is taken out again.
        if (appendToFile(file, entry))
            return {file, false};
        // A failed append gives an empty file name, which AppendProtocol takes as failure.
        return {};
    }
    // Over the cap: keep the newest protocols in about half of it, cut only at
    // the start of a protocol, and replace the file atomically.
    QByteArray all;
    // An unreadable file counts as empty.
    if (f.open(QIODevice::ReadOnly)) {
        all = f.readAll();
        f.close();
    }
    all += entry;
    // The search starts cap/2 bytes before the end. With a cap of 1 000 000 and 1 200 000 bytes it
    // starts at 700 000, and everything from the first protocol start found there is kept. When
    // none is found, only the new entry is kept.
    const qsizetype from = protocolStartFrom(all, all.size() - cap / 2);
    all = all.mid(from < 0 ? all.size() - entry.size() : from);
    if (replaceFile(file, all))
        return {file, false};
    return {};
}

ProtocolWrite AppendProtocol(const QString& protocol, qint64 cap)
{
    const QString name = programBaseName() + QStringLiteral(".EPT");
    ProtocolWrite w = AppendProtocolTo(protocolFile(), protocol, cap);
    if (!w.file.isEmpty())
        return w;
    // When the program directory takes nothing, the user's application data folder gets the same
    // file name; the folder is created if needed.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!dir.isEmpty() && QDir().mkpath(dir)) {
        w = AppendProtocolTo(QDir(dir).filePath(name), protocol, cap);
        w.fallback = true;
    }
    // fallback is set whenever the program directory failed, even when the second place failed
    // too. OnError tells these cases apart by the empty file name.
    if (w.file.isEmpty())
        w.fallback = true;
    return w;
}

QStringList PrintLines(const QString& protocol)
{
    QStringList out;
    // A CR LF is added so that the loop also finds the last line.
    const QString all = protocol + Crlf;
    qsizetype pos = 0;
    for (qsizetype end = all.indexOf(Crlf, pos); end >= 0; pos = end + 2, end = all.indexOf(Crlf, pos)) {
        // A blank is added so that every word, the last one too, ends at a blank and keeps it.
        const QString line = all.mid(pos, end - pos) + u' ';
        QString outLine;
        qsizetype count = 0;
        qsizetype w = 0;
        while (w < line.size()) {
            const qsizetype blank = line.indexOf(u' ', w);
            const QString word = line.mid(w, blank - w + 1);
            w = blank + 1;
            // Words are kept whole. A word that would pass 73 characters starts a new line
            // indented by 20 blanks, and the count restarts at 0 after the indent, so a
            // continuation line can reach 93 characters.
            if (count + word.size() > 73) {
                if (!outLine.isEmpty())
                    out << outLine;
                outLine = QString(20, u' ');
                count = 0;
            }
            outLine += word;
            count += word.size();
        }
        if (!outLine.isEmpty())
            out << outLine;
    }
    return out;
}

void PrintProtocol(const QString& protocol)
{
    const std::shared_ptr<ProtocolPrinter>& printer = links<ProtocolPrinting>().printer;
    QString error;
    // A failed print that gives no error text passes silently; only a given error text is shown.
    if (!printer->printLines(PrintLines(protocol), &error) && !error.isEmpty())
        ui().messageBox(QStringLiteral("ErrPtnr.print"),
                        (prog().LangNr == 2 ? QStringLiteral("The error protocol could not be printed: ")
                                            : QStringLiteral("Das Fehlerprotokoll konnte nicht gedruckt werden: ")) +
                            error,
                        Mb::OKOnly | Mb::Exclamation);
}

void SaveProtocol(const QString& protocol)
{
    // The file is the program's name with ".ERR", beside the program, written with native
    // separators for the messages.
    const QString file = QDir::toNativeSeparators(savedProtocolFile());
    // An existing file is overwritten only after Yes; any other answer leaves without writing.
    if (QFileInfo::exists(file) &&
        ui().messageBox(QStringLiteral("ErrPtnr.overwrite"),
                        txt("Vorhandene Datei '%1' überschreiben ?", "Overwrite the existing file '%1' ?").arg(file),
                        Mb::YesNo) != Mb::Yes)
        return;
    QString error;
    if (replaceFile(file, toAnsi(protocol + Crlf), &error)) {
        ui().messageBox(QStringLiteral("ErrPtnr.saved"),
                        txt("Das Fehlerprotokoll wurde in die Datei '%1' geschrieben !",
                            "The error protocol was written to the file '%1' !")
                            .arg(file),
                        Mb::OKOnly);
        return;
    }
    ui().messageBox(QStringLiteral("ErrPtnr.saved"),
                    txt("Das Fehlerprotokoll konnte nicht in die Datei '%1' geschrieben werden: %2",
                        "The error protocol could not be written to the file '%1': %2")
                        .arg(file, error),
                    Mb::OKOnly | Mb::Exclamation);
}

// ---- handler

std::pair<int, QString> describe(const std::exception& error)
{
    // A TarnError keeps its own number and text, and bad_alloc and out_of_range get fixed ones.
    // Any other exception gets number 0 and its what() text, read in the local 8-bit encoding.
    if (const auto* t = dynamic_cast<const TarnError*>(&error))
        return {t->number(), t->message()};
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return {7, QStringLiteral("Out of memory")};
    if (dynamic_cast<const std::out_of_range*>(&error))
        return {ErrNo::SubscriptOutOfRange, QStringLiteral("Subscript out of range")};
    return {0, QString::fromLocal8Bit(error.what())};
}

namespace {
QString defaultProgInfo()
{
    // The program as its main window names it ("TARN 1.0"); without a version
    // in the configuration, by its file and build version, in capitals as the
    // windows write it.
    if (!GetParam(prog().Cf, QStringLiteral("Vers")).isEmpty())
        return ExpandText(ResStr(1557, 0, prog().LangNr)).trimmed();
    const QVersionNumber v = QVersionNumber::fromString(QStringLiteral(TARN_VERSION));
    // A program named "tarn" with version 1.2.3 gives "TARN  V1.2.3".
    return programBaseName().toUpper() +
           QStringLiteral("  V%1.%2.%3").arg(v.segmentAt(0)).arg(v.segmentAt(1)).arg(v.segmentAt(2));
}
} // namespace

namespace {
ErrorDialogContent contentOf(const QString& module, const QString& procedure, const std::exception& error,
                             int contBits, int line)
{
    Program& p = prog();
    const auto [number, description] = describe(error);

    ErrorDialogContent c;
    // values[0] joins the number and the text, e.g. "6 (Overflow)" for an OverflowError.
    c.values = {QStringLiteral("%1 (%2)").arg(number).arg(description), module, procedure, QString::number(line)};
    // The program text is made once and kept in prog() for later errors.
    if (p.ProgInfo.isEmpty())
        p.ProgInfo = defaultProgInfo();
    c.caption = p.ProgInfo + txt(" - Fehlermeldung", " - Error message");
    c.title = c.caption;
    c.language = p.LangNr == 2 ? 2 : 1;
    c.callStack = p.ErrHistory.lines();
    c.contBits = contBits;
    c.when = now();
    c.platform = currentPlatform();
    return c;
}
} // namespace

void LogError(const QString& module, const QString& procedure, const std::exception& error)
{
    // All answers are allowed and the line is 0, since nothing is asked.
    const QString protocol = BuildProtocol(contentOf(module, procedure, error, AllAnswers, 0));
    // Nobody can be asked: when no file takes the protocol, the terminal is all
    // that is left.
    if (AppendProtocol(protocol).file.isEmpty())
        std::fprintf(stderr, "tarn: the error protocol could not be written to any file:\n%s\n",
                     qPrintable(protocol));
}

void LogCleanupError(const QString& module, const QString& procedure, const std::exception& error,
                     const QString& lost) noexcept
{
    try {
        // The lost text is appended to the description and the error's number is kept, e.g.
        // "Overflow; " followed by what was lost.
        const auto [number, description] = describe(error);
        LogError(module, procedure, TarnError(description + QStringLiteral("; ") + lost, number));
    } catch (const std::exception& e) {
        // The protocol itself cannot be made: the terminal is all that is left.
        std::fprintf(stderr, "tarn: %s in %s.%s (%s); the error protocol failed: %s\n", error.what(),
                     qPrintable(module), qPrintable(procedure), qPrintable(lost), e.what());
    }
}

void noteEndPending() noexcept
{
    // OnError reads this flag after writing its protocol and then answers EndProgram without
    // asking.
    prog().EndPending = true;
}

int OnError(const QString& module, const QString& procedure, const std::exception& error, int contBits, int line)
{
    const int number = describe(error).first;
    // Override cursors stack, and each restore removes one, so the loop empties the stack. Only a
    // GUI application has such cursors.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    // The user's file to mend: said as such, and the procedure is left.
    if (const auto* refused = dynamic_cast<const FileRefusedError*>(&error)) {
        ui().messageBox(QStringLiteral("qsldatei"), refused->message(), Mb::OKOnly | Mb::Exclamation);
        // A refused file writes no protocol and asks nothing.
        return LeaveProcedure;
    }
    ErrorDialogContent c = contentOf(module, procedure, error, contBits, line);

    const QString protocol = BuildProtocol(c);
    const ProtocolWrite w = AppendProtocol(protocol);
    // "End" was answered already, in a cleanup on this error's way here.
    if (prog().EndPending)
        return EndProgram;
    // The comment tells the user where the protocol went when it missed the program directory, or
    // that it went nowhere.
    if (w.fallback && !w.file.isEmpty())
        c.comment = txt("Das Programmverzeichnis ist nicht beschreibbar; das Fehlerprotokoll wurde an '%1' angehängt.",
                        "The program directory cannot be written; the error protocol was appended to '%1'.")
                        .arg(QDir::toNativeSeparators(w.file));
    else if (w.file.isEmpty())
        c.comment = txt("Das Fehlerprotokoll konnte in keine Datei geschrieben werden.",
                        "The error protocol could not be written to any file.");

    ui().beep();
    Question q;
    // The question key is "module.procedure".
    q.key = module + u'.' + procedure;
    q.text = QStringLiteral("%1 in %2.%3").arg(c.values[0], module, procedure);
    const ::Answer a = ui().askError(q, c, ErrorParams{number, line, contBits, protocol, w.file});
    // Without a person (batch) there is no choice: the procedure is left.
    if (a.cancelled)
        return LeaveProcedure;
    // Any answer code outside the range from Repeat to EndProgram becomes LeaveProcedure.
    return (a.code >= Repeat && a.code <= EndProgram) ? a.code : LeaveProcedure;
}

ErrorAction actionFor(int answer)
{
    switch (answer) {
    // Only Repeat and EndProgram have actions of their own; any other code, unknown ones too,
    // means leaving.
    case Repeat: return ErrorAction::RunAgain;
    case EndProgram: return ErrorAction::End;
    default: return ErrorAction::Leave;
    }
}

void setClock(std::function<QDateTime()> clock)
{
    gClock = std::move(clock);
}

void setPlatform(std::optional<PlatformInfo> platform)
{
    gPlatform = std::move(platform);
}

PlatformInfo currentPlatform()
{
    // A set platform is returned unchanged.
    if (gPlatform)
        return *gPlatform;
    PlatformInfo info;
    info.name = QSysInfo::prettyProductName();
    // A kernel version such as "6.5.0-14" gives major 6, minor 5 and build 0.
    const QVersionNumber k = QVersionNumber::fromString(QSysInfo::kernelVersion());
    info.major = k.segmentAt(0);
    info.minor = k.segmentAt(1);
    info.build = k.segmentAt(2);
    // At most 127 characters, followed by a null, which LPSTRToVBString cuts at when the protocol
    // is built.
    info.servicePack = QSysInfo::kernelVersion().left(127) + QChar(0);
    return info;
}

} // namespace ErrPtnr
