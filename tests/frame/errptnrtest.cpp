/*
 * Tests the error handler `ErrPtnr`: its history of calls and parameters, the error protocol
 * written to the ".EPT" file, and how errors raised in cleanups are routed. They also cover the
 * answers of the error dialog in `guarded` and the protocol buttons that save, mail and print.
 * `ErrPtnrTest` points the program into a temporary directory and fixes the clock and the platform
 * data, so protocols can be compared byte for byte. It also records the launcher's calls and
 * redirects `XDG_DATA_HOME`, and `TearDown` restores each of these. Dialogs are answered by
 * `ScriptedProgram` scripts, and protocols are read back from disk through `fromAnsi`.
 */
#include "common/testlinks.h"
#include "common/testutil.h"
#include "frame/cleanup.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/launcher.h"
#include "frame/protocolmail.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testutil;

namespace {

// The fixed moment every history entry and protocol carries, so expected texts can be written out
// in full.
const QDateTime kWhen(QDate(2024, 3, 5), QTime(14, 3, 22));
// The 70-dash separator line that frames each section of a protocol.
const QString Sep = QString(70, u'-');

class ErrPtnrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The protocol file lives in this directory, so nothing can run without it.
        ASSERT_TRUE(dir.isValid());
        Program& p = sp.program();
        p.ProgramFile = dir.filePath(QStringLiteral("tarn"));
        p.ProgramName = QStringLiteral("tarn");
        p.IniFile = dir.filePath(QStringLiteral("tarn.ini"));
        // Every timestamp in the history and the protocols comes from this clock.
        ErrPtnr::setClock([] { return kWhen; });
        // The service pack text carries a zero character followed by junk; the protocol must show
        // only the part before the zero.
        ErrPtnr::setPlatform(ErrPtnr::PlatformInfo{QStringLiteral("Windows NT"), 5, 1, 0x10A28,
                                                   QStringLiteral("Service Pack 3") + QChar(0) + QStringLiteral("xx")});
        // Records opened URLs instead of starting programs, for the mail test.
        setLauncher(&rec);
        oldDataHome = qgetenv("XDG_DATA_HOME");
        // The user-data fallback for protocols then lands under the temporary directory; the old
        // value is restored in `TearDown`.
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("userdata")).toLocal8Bit());
    }
    void TearDown() override
    {
        // Clock, platform and launcher are process-wide, so they are reset for the tests that do
        // not use this fixture.
        ErrPtnr::setClock({});
        ErrPtnr::setPlatform(std::nullopt);
        setLauncher(nullptr);
        qputenv("XDG_DATA_HOME", oldDataHome);
    }

    // A failure of PosFueg in XHAP at statement 50030, answered with `answer`.
    int failPosFueg(int answer = ErrPtnr::ContinueNext)
    {
        // `OnError` shows an error dialog keyed "module.procedure"; the scripted button decides
        // its return value.
        sp.ui().expect(QuestionKind::Error, "XHAP.PosFueg", Answer::button(answer));
        // Offers every answer and passes statement 50030, which the protocol shows as its line
        // number.
        return ErrPtnr::OnError(QStringLiteral("XHAP"), QStringLiteral("PosFueg"),
                                TarnError(QStringLiteral("Datei nicht gefunden: Prüf.txt"), ErrNo::FileNotFound),
                                ErrPtnr::AllAnswers, 50030);
    }
    QString ept() const { return dir.filePath(QStringLiteral("tarn.EPT")); }

    ScriptedProgram sp;
    QTemporaryDir dir;
    RecordingLauncher rec;
    QByteArray oldDataHome;
    ReplacedLinks testLinks;
};

// Indented call-stack lines of a protocol.
QStringList callStackLines(const QString& protocol)
{
    // Protocols use CRLF line ends.
    const QStringList lines = protocol.split(QStringLiteral("\r\n"));
    // Without a "CALLSTACK:" line, indexOf gives -1 and the collection starts at the first line.
    const qsizetype from = lines.indexOf(QStringLiteral("CALLSTACK:")) + 1;
    QStringList out;
    // Collection stops at the next separator, or at the end if there is none.
    for (qsizetype i = from; i < lines.size() && lines[i] != Sep; ++i)
        out << lines[i];
    return out;
}

TEST_F(ErrPtnrTest, ProtocolHoldsNewest40Of41Entries)
{
    // 41 calls are recorded into a history that keeps 40 entries.
    for (int i = 0; i < 41; ++i)
        ErrPtnr::CallStack(QStringLiteral("[M] Sub P%1()").arg(i));
    const QStringList h = ErrPtnr::history();
    ASSERT_EQ(h.size(), 40);
    // Newest first: P40 heads the list and P1 ends it, while P0, the oldest, has been dropped.
    EXPECT_EQ(h.first(), "14:03:22 [M] Sub P40()");
    EXPECT_EQ(h.last(), "14:03:22 [M] Sub P1()");

    failPosFueg();
    const QStringList lines = callStackLines(fromAnsi(readFile(ept())));
    ASSERT_EQ(lines.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("          14:03:22 [M] Sub P%1()").arg(40 - i));
}

// An owner whose cleanup fails: its finish is the ordinary way out and
// reports to the caller; left without it, its destructor cleans up and writes
// the failure to the protocol.
struct FailingCleanup {
    bool finished = false;
    // Static so the destructor's lambda can call it without capturing `this`.
    static void close() { throw TarnError(QStringLiteral("disk full while closing"), ErrNo::PathFileAccess); }
    void finish()
    {
        // Set before `close` throws, so the destructor does not close a second time after a failed
        // finish.
        finished = true;
        close();
    }
    ~FailingCleanup()
    {
        // Only an owner that was never finished hands its close to `cleanupStep`, which keeps the
        // error out of the destructor and writes it to the protocol.
        if (!finished)
            cleanupStep(QStringLiteral("Owner"), QStringLiteral("close"), QStringLiteral("its last lines are lost"),
                        [] { close(); });
    }
};

// Left by an ordinary exit, the finish's error reaches the caller like any
// other, and nothing is written behind its back.
TEST_F(ErrPtnrTest, ACleanupErrorOnAnOrdinaryExitGoesToTheCaller)
{
    QString caught;
    try {
        FailingCleanup owner;
        owner.finish();
    } catch (const TarnError& e) {
        caught = e.message();
    }
    EXPECT_EQ(caught, QStringLiteral("disk full while closing"));
    // No protocol file is written, because the error went to the caller.
    EXPECT_FALSE(QFileInfo::exists(ept()));
}

// Left by an error, the first error goes on to the caller and the cleanup's
// own is kept in the error protocol, naming where it happened and what was
// lost: neither ends the program nor vanishes.
TEST_F(ErrPtnrTest, ACleanupErrorWhileAnotherUnwindsGoesToTheProtocol)
{
    QString caught;
    try {
        FailingCleanup owner;
        // While this error unwinds, the owner's destructor fails a second time.
        throw TarnError(QStringLiteral("the first error"));
    } catch (const TarnError& e) {
        caught = e.message();
    }
    EXPECT_EQ(caught, QStringLiteral("the first error"));
    const QString protocol = fromAnsi(readFile(ept()));
    // The protocol line joins the cleanup's error and the loss text with "; ".
    EXPECT_TRUE(protocol.contains(QStringLiteral("disk full while closing; its last lines are lost")))
        << protocol.toStdString();
    EXPECT_TRUE(protocol.contains(QStringLiteral("Owner"))) << protocol.toStdString();
    EXPECT_TRUE(protocol.contains(QStringLiteral("close"))) << protocol.toStdString();
    EXPECT_TRUE(sp.ui().asked.isEmpty()); // nobody is asked while the first error travels
}

// A destructor never throws: an owner left without its finish and without an
// error cleans up quietly for the caller, and the failure is in the protocol.
TEST_F(ErrPtnrTest, ACleanupErrorOfAnUnfinishedOwnerGoesToTheProtocolNotTheCaller)
{
    bool thrown = false;
    try {
        // The owner goes out of scope normally without `finish`, so its destructor cleans up and
        // the failure must not reach the catch below.
        FailingCleanup owner;
    } catch (const TarnError&) {
        thrown = true;
    }
    EXPECT_FALSE(thrown);
    EXPECT_TRUE(fromAnsi(readFile(ept())).contains(QStringLiteral("its last lines are lost")));
}

// "End" answered inside a cleanup while an error unwinds is not an error of
// the cleanup: the handler of the first error ends the program without asking.
TEST_F(ErrPtnrTest, EndAnsweredInACleanupWhileAnErrorUnwindsEndsTheProgram)
{
    struct EndingCleanup {
        ~EndingCleanup()
        {
            // Ending the program from inside a cleanup step raises `ProgramEndRequested`, not a
            // `TarnError`.
            cleanupStep(QStringLiteral("Owner"), QStringLiteral("close"), QStringLiteral("nothing"),
                        [] { throw ProgramEndRequested(); });
        }
    };
    auto body = [] {
        EndingCleanup owner;
        throw TarnError(QStringLiteral("the first error"));
        // Never reached; it gives the lambda an int result, as `guarded` expects of a body.
        return 0;
    };
    // `ProgramEndRequested` leaves `guarded` instead of being turned into the failure result -1.
    EXPECT_THROW(ErrPtnr::guarded(QStringLiteral("M"), QStringLiteral("P"), -1, body), ProgramEndRequested);
    EXPECT_TRUE(sp.ui().asked.isEmpty());
    // The first error is still written down.
    EXPECT_TRUE(fromAnsi(readFile(ept())).contains(QStringLiteral("the first error")));
}

TEST_F(ErrPtnrTest, ParametersStandBelowTheirSignatureLastFirst)
{
    ErrPtnr::CallStack(QStringLiteral("[M] Sub Before()"));
    ErrPtnr::CallStack(QStringLiteral("[M] Sub P(a, b, c)"));
    // Parameters may be any QVariant: integers, text and bool are turned into text, with bool
    // written as "True"/"False".
    ErrPtnr::CallStackParam(QStringLiteral("a"), 1);
    ErrPtnr::CallStackParam(QStringLiteral("b"), QStringLiteral("x"));
    ErrPtnr::CallStackParam(QStringLiteral("c"), true);
    // Each parameter is placed directly below its call, so the last one recorded stands first.
    // Parameter lines start with a tab and carry no time.
    EXPECT_EQ(ErrPtnr::history(), (QStringList{"14:03:22 [M] Sub P(a, b, c)", "\tc:\tTrue", "\tb:\tx", "\ta:\t1",
                                               "14:03:22 [M] Sub Before()"}));
}

TEST_F(ErrPtnrTest, ParameterEntriesCountTowardsTheLimit)
{
    ErrPtnr::CallStack(QStringLiteral("[M] Sub Old()"));
    // 1 old call, 39 more and 1 parameter make 41 entries, so the parameter pushes out the oldest
    // call.
    for (int i = 0; i < 39; ++i)
        ErrPtnr::CallStack(QStringLiteral("[M] Sub P%1()").arg(i));
    ErrPtnr::CallStackParam(QStringLiteral("x"), 7);
    const QStringList h = ErrPtnr::history();
    ASSERT_EQ(h.size(), 40);
    EXPECT_EQ(h[1], "\tx:\t7");
    EXPECT_FALSE(h.contains("14:03:22 [M] Sub Old()"));
}

// However the calls and their parameters mix and however often the history
// has been filled over, it reads as the newest 40 entries, each call's
// parameters below it, the last recorded first.
TEST_F(ErrPtnrTest, HistoryKeepsTheNewestEntriesInOrderWhileItFillsOver)
{
    QStringList expected;
    // Models the history: trims to 39 before inserting so it never exceeds 40, puts calls at the
    // top and puts parameters right below the newest call.
    auto enter = [&](qsizetype at, const QString& line) {
        while (expected.size() > 39)
            expected.removeLast();
        // qMin covers the empty history: a parameter recorded before any call goes to position 0.
        expected.insert(qMin(at, expected.size()), line);
    };
    // A parameter with no call before it must still be recorded.
    ErrPtnr::CallStackParam(QStringLiteral("first"), 5); // before any call
    enter(1, QStringLiteral("\tfirst:\t5"));
    // 130 calls with 0 to 4 parameters each fill the 40 places many times over.
    for (int i = 0; i < 130; ++i) {
        ErrPtnr::CallStack(QStringLiteral("[M] Sub P%1()").arg(i));
        enter(0, QStringLiteral("14:03:22 [M] Sub P%1()").arg(i));
        for (int k = 0; k < i % 5; ++k) {
            // Values cycle by (i + k) % 5 through an integer, text, a bool, 2^40 (beyond 32 bits)
            // and a negative number, each with the text expected for it.
            const std::pair<QVariant, QString> values[] = {{i * 10 + k, QString::number(i * 10 + k)},
                                                           {QStringLiteral("s%1").arg(k), QStringLiteral("s%1").arg(k)},
                                                           {k == 1, k == 1 ? "True" : "False"},
                                                           {qlonglong(1) << 40, "1099511627776"},
                                                           {-7, "-7"}};
            const auto& [value, text] = values[(i + k) % 5];
            ErrPtnr::CallStackParam(QStringLiteral("p%1").arg(k), value);
            enter(1, QStringLiteral("\tp%1:\t").arg(k) + text);
        }
        // Checked after every call, so the first call where order or trimming goes wrong is
        // reported.
        ASSERT_EQ(ErrPtnr::history(), expected) << "after call " << i;
    }
}

struct ValueRow {
    const char* name;
    // A factory rather than a value, so the object row can wrap the QTimer that the test creates.
    std::function<QVariant(QObject*)> value;
    QString expected;
};
void PrintTo(const ValueRow& r, std::ostream* os) { *os << r.name; }
class ParamValueText : public ::testing::TestWithParam<ValueRow> {};

TEST_P(ParamValueText, DescribesTheValue)
{
    // A concrete QObject subclass, so the object row can check that its class name is reported.
    QTimer object;
    EXPECT_EQ(ErrPtnr::parameterValueText(GetParam().value(&object)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ParamValueText,
    ::testing::Values(
        ValueRow{"array", [](QObject*) { return QVariant(QVariantList{1, 2}); }, "[ARRAY]"},
        ValueRow{"textArray", [](QObject*) { return QVariant(QStringList{"a"}); }, "[ARRAY]"},
        ValueRow{"null", [](QObject*) { return QVariant::fromValue(nullptr); }, "[NULL]"},
        ValueRow{"empty", [](QObject*) { return QVariant(); }, "[EMPTY]"},
        ValueRow{"integer", [](QObject*) { return QVariant(-12); }, "-12"},
        ValueRow{"text", [](QObject*) { return QVariant(QStringLiteral("A,B")); }, "A,B"},
        ValueRow{"emptyText", [](QObject*) { return QVariant(QString()); }, ""},
        ValueRow{"double", [](QObject*) { return QVariant(2.5); }, "2.5"},
        ValueRow{"falseValue", [](QObject*) { return QVariant(false); }, "False"},
        ValueRow{"nothing", [](QObject*) { return QVariant::fromValue<QObject*>(nullptr); }, "[NOTHING]"},
        ValueRow{"object", [](QObject* o) { return QVariant::fromValue(o); }, "[OBJECT:QTimer]"}),
    [](const auto& i) { return std::string(i.param.name); });

struct ZeroRow {
    const char* name;
    QString text;
    QString expected;
};
void PrintTo(const ZeroRow& r, std::ostream* os) { *os << r.name; }
class ZeroTerminated : public ::testing::TestWithParam<ZeroRow> {};

TEST_P(ZeroTerminated, CutsAtTheFirstZero)
{
    EXPECT_EQ(ErrPtnr::LPSTRToVBString(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ZeroTerminated,
    ::testing::Values(ZeroRow{"cut", QStringLiteral("SP2") + QChar(0) + QStringLiteral("junk"), "SP2"},
                      ZeroRow{"noZeroGivesEmpty", QStringLiteral("SP2"), ""},
                      ZeroRow{"leadingZero", QString(QChar(0)) + QStringLiteral("SP2"), ""},
                      ZeroRow{"empty", QString(), ""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ErrPtnrTest, ForcedErrorAppendsTheExactProtocol)
{
    sp.program().ProgInfo = QStringLiteral("TARN  V2.5.10");
    ErrPtnr::CallStack(QStringLiteral("[XHAP] Sub PosFueg(Stc$, Pos$)"));
    ErrPtnr::CallStackParam(QStringLiteral("Stc"), QStringLiteral("S1"));
    ErrPtnr::CallStackParam(QStringLiteral("Pos"), 7);
    // With `ContinueNext` scripted, `OnError` returns that same answer.
    EXPECT_EQ(failPosFueg(), ErrPtnr::ContinueNext);

    const QString s = Sep + QStringLiteral("\r\n");
    // The German protocol, recorded parameters included, is compared byte for byte.
    const QString expected =
        s + "F E H L E R P R O T O K O L L vom ErrorPartner\r\n" + s + "TARN  V2.5.10 - Fehlermeldung\r\n" + s +
        "FEHLERBESCHREIBUNG:\r\n"
        "          Fehler-Nr:\t53 (Datei nicht gefunden: Prüf.txt)\r\n"
        "          Modul:\tXHAP\r\n"
        "          Prozedur:\tPosFueg\r\n"
        "          Zeilen-Nr.:\t50030\r\n"
        "          Datum/Uhrzeit:\t05.03.2024 / 14:03:22\r\n" +
        s +
        "CALLSTACK:\r\n"
        "          14:03:22 [XHAP] Sub PosFueg(Stc$, Pos$)\r\n"
        "          \tPos:\t7\r\n"
        "          \tStc:\tS1\r\n" +
        s +
        "SYSTEMINFO:\r\n"
        "          Plattform:\tWindows NT\r\n"
        "          Version:\t5.1\r\n"
        "          Build:\t2600   Service Pack 3\r\n" + // 0x10A28: the low 16 bits are 2600
        s + "\r\n";
    const QByteArray bytes = readFile(ept());
    EXPECT_EQ(bytes, toAnsi(expected));
    // Ü is stored as one byte in the file, where UTF-8 would need two.
    EXPECT_TRUE(bytes.contains("Pr\xFC" "f.txt")); // ANSI, one byte per character

    // The dialog received the same protocol, and a beep.
    ASSERT_EQ(sp.ui().asked.size(), 1);
    // The dialog's copy has no final CRLF; the file adds one to end with an empty line.
    EXPECT_EQ(paramsOf<ErrorParams>(sp.ui().asked[0]).protocol + "\r\n", expected);
    // Exactly one beep goes with the dialog.
    EXPECT_EQ(sp.ui().beeps, 1);
}

// Under the English interface the protocol is English, its date with the month
// named: "03-05-2024" left the reader to guess which is the day.
TEST_F(ErrPtnrTest, EnglishInterfaceWritesTheProtocolInEnglish)
{
    sp.program().LangNr = 2;
    sp.program().ProgInfo = QStringLiteral("TARN  V2.5.10");
    ErrPtnr::CallStack(QStringLiteral("[XHAP] Sub PosFueg(Stc$, Pos$)"));
    EXPECT_EQ(failPosFueg(), ErrPtnr::ContinueNext);

    const QString s = Sep + QStringLiteral("\r\n");
    const QString expected =
        s + "E R R O R   P R O T O C O L   by ErrorPartner\r\n" + s + "TARN  V2.5.10 - Error message\r\n" + s +
        "ERROR DESCRIPTION:\r\n"
        "          Error no.:\t53 (Datei nicht gefunden: Prüf.txt)\r\n"
        "          Module:\tXHAP\r\n"
        "          Procedure:\tPosFueg\r\n"
        "          Line no.:\t50030\r\n"
        "          Date/time:\t5 Mar 2024 / 14:03:22\r\n" +
        s +
        "CALL STACK:\r\n"
        "          14:03:22 [XHAP] Sub PosFueg(Stc$, Pos$)\r\n" +
        s +
        "SYSTEM INFO:\r\n"
        "          Platform:\tWindows NT\r\n"
        "          Version:\t5.1\r\n"
        "          Build:\t2600   Service Pack 3\r\n" +
        s + "\r\n";
    // The error text stays as raised; only the labels and the date format follow the language.
    EXPECT_EQ(readFile(ept()), toAnsi(expected));
    ASSERT_EQ(sp.ui().asked.size(), 1);
    EXPECT_EQ(paramsOf<ErrorParams>(sp.ui().asked[0]).protocol + "\r\n", expected);

    // A protocol file over its cap is cut at the start of an English protocol too.
    const QByteArray one = readFile(ept());
    // Text before the first protocol, followed by three protocols, puts the file over the cap
    // given below.
    writeFile(ept(), "not a protocol\r\n" + one + one + one);
    // An empty protocol with a cap of three protocols makes the append cut the file; it must
    // return the protocol path as the file it wrote.
    ASSERT_EQ(ErrPtnr::AppendProtocolTo(ept(), QString(), 3 * one.size()).file, ept());
    // The leading text is gone, and the file now begins at a separator followed by an English
    // header.
    EXPECT_TRUE(readFile(ept()).startsWith((Sep + "\r\nE R R O R").toLatin1()));
}

TEST_F(ErrPtnrTest, TwoErrorsAreSeparatedByAnEmptyLine)
{
    failPosFueg();
    const QByteArray first = readFile(ept());
    failPosFueg();
    const QByteArray both = readFile(ept());
    // The fixed clock makes both protocols identical, so the second append exactly doubles the
    // file.
    ASSERT_EQ(both.size(), 2 * first.size());
    EXPECT_TRUE(both.startsWith(first));
    // Between the two protocols stands an empty line, found exactly once.
    EXPECT_EQ(both.count((Sep + "\r\n\r\n" + Sep + "\r\nF E H L E R").toLatin1()), 1);
    EXPECT_TRUE(both.endsWith((Sep + "\r\n\r\n").toLatin1()));
}

TEST_F(ErrPtnrTest, FirstErrorNamesTheProgramAndLaterErrorsKeepIt)
{
    failPosFueg();
    // `ProgInfo` is empty until the first error fills it as "TARN  V" followed by three numbers.
    const QString info = sp.program().ProgInfo;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^TARN  V\\d+\\.\\d+\\.\\d+$")).match(info).hasMatch())
        << info.toStdString();
    // Renaming the program afterwards must not change `ProgInfo`.
    sp.program().ProgramName = QStringLiteral("other");
    failPosFueg();
    EXPECT_EQ(sp.program().ProgInfo, info);
    EXPECT_TRUE(paramsOf<ErrorParams>(sp.ui().asked[1]).protocol.contains(info + " - Fehlermeldung\r\n"));
}

TEST_F(ErrPtnrTest, UnwritableProgramDirectoryUsesTheUserDataDirectoryWithoutASecondError)
{
    // A plain file where the program directory should be: nothing can be
    // created there, whatever the rights of the test user.
    writeFile(dir.filePath("blocker"), "x");
    // blocker is a file, so blocker/tarn can never be a directory.
    sp.program().ProgramFile = dir.filePath("blocker/tarn");
    QString comment;
    sp.ui().expect(QuestionKind::Error, "XHAP.PosFueg", [&](const Question& q) {
        comment = modelOf<ErrPtnr::ErrorDialogContent>(q)->comment;
        return Answer::button(1);
    });
    EXPECT_EQ(ErrPtnr::OnError("XHAP", "PosFueg", TarnError("x", 5)), 1);
    EXPECT_EQ(sp.ui().asked.size(), 1);
    // The dialog's comment names the fallback file between single quotes.
    const QString fallback = comment.section('\'', 1, 1);
    EXPECT_TRUE(fallback.startsWith(dir.filePath("userdata"))) << comment.toStdString();
    EXPECT_TRUE(fallback.endsWith("tarn.EPT"));
    // The fallback file holds a complete German protocol.
    EXPECT_TRUE(readFile(fallback).contains("F E H L E R P R O T O K O L L"));
}

// A file the user has to mend (a folder where a Q-list file should be) is
// told in a message box, on every path that meets it: no error window that
// offers to end the program, no protocol of a fault; the procedure is left.
TEST_F(ErrPtnrTest, AFileToMendIsToldInAMessageBox)
{
    QString told;
    sp.ui().expect(QuestionKind::Message, "qsldatei", [&](const Question& q) {
        told = q.text;
        return Answer::button(Mb::OK);
    });
    // A `FileRefusedError` raises a message box keyed "qsldatei" instead of the error dialog, and
    // `OnError` returns `LeaveProcedure`.
    EXPECT_EQ(ErrPtnr::OnError("XHAP", "PrognoseQsl", FileRefusedError("Die Datei qsl/A0/00/03 ist ein Ordner.")),
              ErrPtnr::LeaveProcedure);
    EXPECT_EQ(told, "Die Datei qsl/A0/00/03 ist ein Ordner.");
    EXPECT_TRUE(sp.ui().allUsed());
    // No protocol file is written for a file refused this way.
    EXPECT_FALSE(QFile::exists(ept()));
}

TEST_F(ErrPtnrTest, NoWritableDirectoryAtAllOnlySaysSo)
{
    writeFile(dir.filePath("blocker"), "x");
    sp.program().ProgramFile = dir.filePath("blocker/tarn");
    // The user-data fallback is pointed under the same file, so both places fail.
    qputenv("XDG_DATA_HOME", dir.filePath("blocker").toLocal8Bit());
    QString comment;
    // "*" accepts the error dialog under any key.
    sp.ui().expect(QuestionKind::Error, "*", [&](const Question& q) {
        comment = modelOf<ErrPtnr::ErrorDialogContent>(q)->comment;
        return Answer::button(3);
    });
    // `OnError` still returns the answer of the dialog, here button 3.
    EXPECT_EQ(ErrPtnr::OnError("XHAP", "PosFueg", TarnError("x", 5)), 3);
    // The comment only states that no file could be written, and no second error dialog follows.
    EXPECT_EQ(comment, "Das Fehlerprotokoll konnte in keine Datei geschrieben werden.");
}

TEST_F(ErrPtnrTest, ProtocolFileOverTheCapKeepsTheNewestWholeProtocols)
{
    ErrPtnr::ErrorDialogContent c;
    c.when = kWhen;
    // Numbered protocols give each append a text that can be found again.
    auto protocolNo = [&](int i) {
        c.values[0] = QStringLiteral("error %1").arg(i);
        return ErrPtnr::BuildProtocol(c);
    };
    // The +2 is the CRLF each append adds after a protocol.
    const qint64 one = protocolNo(0).size() + 2;
    // Room for four protocols.
    const qint64 cap = 4 * one;
    // A line that is no protocol at the start must go when the file is cut.
    writeFile(ept(), "not a protocol\r\n");
    for (int i = 1; i <= 9; ++i)
        ASSERT_EQ(ErrPtnr::AppendProtocolTo(ept(), protocolNo(i), cap).file, ept());
    const QByteArray bytes = readFile(ept());
    // After nine appends the file keeps only whole protocols, the newest ones.
    EXPECT_LE(bytes.size(), cap);
    EXPECT_TRUE(bytes.startsWith((Sep + "\r\nF E H L E R").toLatin1()));
    EXPECT_TRUE(bytes.endsWith(toAnsi(protocolNo(9) + "\r\n")));
    EXPECT_TRUE(bytes.contains("error 8"));
    EXPECT_FALSE(bytes.contains("error 1\r\n"));
    EXPECT_FALSE(bytes.contains("not a protocol"));
}

struct ContRow {
    const char* name;
    int contBits;
    // Whether each of the dialog's four buttons 0 to 3 is shown.
    std::array<bool, 4> shown;
};
void PrintTo(const ContRow& r, std::ostream* os) { *os << r.name; }
class ContinueButtons : public ::testing::TestWithParam<ContRow> {};

TEST_P(ContinueButtons, FollowBitsTwoAndEight)
{
    ErrPtnr::ErrorDialogContent c;
    c.contBits = GetParam().contBits;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c.showsButton(i), GetParam().shown[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Bits, ContinueButtons,
                         ::testing::Values(ContRow{"all", 255, {false, true, false, true}},
                                           ContRow{"continueOnly", 2, {false, true, false, false}},
                                           ContRow{"endOnly", 8, {false, false, false, true}},
                                           ContRow{"repeatAndLeaveBitsIgnored", 1 | 4, {false, false, false, false}}),
                         [](const auto& i) { return std::string(i.param.name); });

struct GuardRow {
    const char* name;
    std::optional<int> answer; // nullopt: no person (cancelled)
    int expected;              // result of the guarded procedure; -99: program ends
    int runs;
};
void PrintTo(const GuardRow& r, std::ostream* os) { *os << r.name; }
class GuardedProcedure : public ::testing::TestWithParam<GuardRow> {
protected:
    ScriptedProgram sp;
};

TEST_P(GuardedProcedure, ActsOnTheAnswer)
{
    QTemporaryDir dir;
    // `guarded` writes a protocol beside the program file, so the program file is placed in a
    // temporary directory.
    sp.program().ProgramFile = dir.filePath("tarn");
    const GuardRow& row = GetParam();
    sp.ui().expect(QuestionKind::Error, "M.P", row.answer ? Answer::button(*row.answer) : Answer::cancel());
    int runs = 0;
    auto body = [&] {
        // Only the first run fails, so answering "repeat" lets the second run return 42.
        if (++runs == 1)
            throw TarnError("first run fails", 5);
        return 42;
    };
    if (row.expected == -99) {
        // "End" raises `ProgramEndRequested` out of `guarded` rather than returning a value.
        EXPECT_THROW(ErrPtnr::guarded(QStringLiteral("M"), QStringLiteral("P"), -1, body), ProgramEndRequested);
    } else {
        // Otherwise `guarded` returns either the body's value or the -1 passed in as its failure
        // result.
        EXPECT_EQ(ErrPtnr::guarded(QStringLiteral("M"), QStringLiteral("P"), -1, body), row.expected);
    }
    EXPECT_EQ(runs, row.runs);
}

INSTANTIATE_TEST_SUITE_P(Answers, GuardedProcedure,
                         ::testing::Values(GuardRow{"repeat", 0, 42, 2}, GuardRow{"continueReturnsFailure", 1, -1, 1},
                                           GuardRow{"leaveReturnsFailure", 2, -1, 1},
                                           GuardRow{"endUnwinds", 3, -99, 1},
                                           GuardRow{"noPersonLeaves", std::nullopt, -1, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- protocol buttons

struct SaveRow {
    const char* name;
    bool exists;
    std::optional<int> overwrite; // the answer to the overwrite question
    bool replaced;
};
void PrintTo(const SaveRow& r, std::ostream* os) { *os << r.name; }
class SaveProtocol : public ErrPtnrTest, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(SaveProtocol, WritesTheSavedProtocol)
{
    const SaveRow& row = GetParam();
    // The saved protocol goes to "tarn.ERR" beside the program file.
    const QString err = dir.filePath("tarn.ERR");
    if (row.exists)
        writeFile(err, "old");
    // The overwrite question is scripted only when the row expects it, so `allUsed` checks it was
    // asked.
    if (row.overwrite)
        sp.ui().expect(QuestionKind::Message, "ErrPtnr.overwrite", Answer::button(*row.overwrite));
    if (row.replaced)
        sp.ui().expect(QuestionKind::Message, "ErrPtnr.saved", Answer::button(Mb::OK));
    ErrPtnr::SaveProtocol(QStringLiteral("line 1\r\nÄ\r\n"));
    // When written, Ä becomes the single ANSI byte 0xC4 and one more CRLF is added; after a "No"
    // the old file stays untouched.
    EXPECT_EQ(readFile(err), row.replaced ? QByteArray("line 1\r\n\xC4\r\n\r\n") : QByteArray("old"));
    EXPECT_TRUE(sp.ui().allUsed());
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveProtocol,
                         ::testing::Values(SaveRow{"new", false, std::nullopt, true},
                                           SaveRow{"existingKeptOnNo", true, Mb::No, false},
                                           SaveRow{"existingReplacedOnYes", true, Mb::Yes, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ErrPtnrTest, SaveFailureIsReportedNotRaised)
{
    writeFile(dir.filePath("blocker"), "x");
    // The save cannot create its file under a plain file.
    sp.program().ProgramFile = dir.filePath("blocker/tarn");
    QString text;
    sp.ui().expect(QuestionKind::Message, "ErrPtnr.saved", [&](const Question& q) {
        text = q.text;
        return Answer::button(Mb::OK);
    });
    // The failure is told in the "saved" message rather than thrown.
    EXPECT_NO_THROW(ErrPtnr::SaveProtocol(QStringLiteral("p\r\n")));
    EXPECT_TRUE(text.contains("konnte nicht")) << text.toStdString();
}

struct MailRow {
    const char* name;
    QByteArray ini;
    QString address;
};
void PrintTo(const MailRow& r, std::ostream* os) { *os << r.name; }
class HotlineMail : public ErrPtnrTest, public ::testing::WithParamInterface<MailRow> {};

TEST_P(HotlineMail, ChoosesTheAddress)
{
    writeFile(sp.program().IniFile, GetParam().ini);
    // The address is read from key `HotlineMail` of section `[fewe]` in the ini file, trimmed;
    // when the key is blank or missing, or the file is absent, `DefaultHotlineMail` is used.
    EXPECT_EQ(ErrPtnr::HotlineAddress(), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HotlineMail,
    ::testing::Values(MailRow{"given", "[fewe]\r\nHotlineMail=help@tarn.test\r\n", "help@tarn.test"},
                      MailRow{"trimmed", "[fewe]\r\nHotlineMail=  help@tarn.test  \r\n", "help@tarn.test"},
                      MailRow{"blankGivesDefault", "[fewe]\r\nHotlineMail=   \r\n", ErrPtnr::DefaultHotlineMail},
                      // Mended: the reader's "leer" of a missing key is no address.
                      MailRow{"missingKeyGivesDefault", "[fewe]\r\nWebSite=x\r\n", ErrPtnr::DefaultHotlineMail},
                      MailRow{"missingFileGivesDefault", QByteArray(), ErrPtnr::DefaultHotlineMail}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ErrPtnrTest, MailPutsTheProtocolOnTheClipboardAndOpensTheMailProgram)
{
    writeFile(sp.program().IniFile, "[fewe]\r\nHotlineMail=help@tarn.test\r\n");
    QString shown;
    sp.ui().expect(QuestionKind::Message, "ErrPtnr.mail", [&](const Question& q) {
        shown = q.text;
        return Answer::button(Mb::OK);
    });
    ErrPtnr::MailProtocol(QStringLiteral("the protocol\r\n"));
    // Two paragraphs; the message box breaks their lines between words.
    EXPECT_EQ(shown.split("\r\n"), (QStringList{shown.section("\r\n", 0, 0), QString(), shown.section("\r\n", 2, 2)}));
    EXPECT_TRUE(shown.startsWith("Es wird jetzt Ihr Standard-Email-Programm aufgerufen."));
    // The protocol goes to the clipboard unchanged, for pasting into the mail.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the protocol\r\n");
    // Only one URL is opened: a mailto link to the configured address.
    EXPECT_EQ(rec.opened, QStringList{"mailto:help@tarn.test"});
}

struct WrapRow {
    const char* name;
    QString protocol;
    QStringList printed;
};
void PrintTo(const WrapRow& r, std::ostream* os) { *os << r.name; }
class PrintWrap : public ::testing::TestWithParam<WrapRow> {};

TEST_P(PrintWrap, WrapsAt73Columns)
{
    // Each printed line ends with a blank, and the final line break yields one last line holding
    // only a blank.
    EXPECT_EQ(ErrPtnr::PrintLines(GetParam().protocol), GetParam().printed);
}

// Eight characters plus the joining blank take up nine columns.
const QString Word9 = QStringLiteral("abcdefgh"); // with its blank: 9 columns
const QString Indent20 = QString(20, u' ');

INSTANTIATE_TEST_SUITE_P(
    Lines, PrintWrap,
    ::testing::Values(
        // The final line break and the added one give an empty last line: one blank.
        WrapRow{"shortLine", "a b\r\n", {"a b ", " "}},
        // 8 words of 9 columns are 72; the 9th would reach 81 and starts a continuation line.
        WrapRow{"wrapsWithIndent20",
                QStringList(9, Word9).join(' ') + "\r\n",
                {QStringList(8, Word9).join(' ') + ' ', Indent20 + Word9 + ' ', " "}},
        // A continuation line counts from 0: eight more words fit behind the 20 blanks (93 columns).
        WrapRow{"continuationReaches93",
                QStringList(16, Word9).join(' ') + "\r\n",
                {QStringList(8, Word9).join(' ') + ' ', Indent20 + QStringList(8, Word9).join(' ') + ' ', " "}},
        WrapRow{"longWordStandsAlone", QString(80, u'x') + " y\r\n", {Indent20 + QString(80, u'x') + ' ', Indent20 + "y ", " "}},
        WrapRow{"emptyProtocolLine", "a\r\n\r\nb\r\n", {"a ", " ", "b ", " "}}),
    [](const auto& i) { return std::string(i.param.name); });

// Stands in for the printer: it records the lines handed over and fails with the text `fails`
// whenever that is not empty.
class RecordingPrinter : public ErrPtnr::ProtocolPrinter {
public:
    bool printLines(const QStringList& l, QString* error) override
    {
        lines = l;
        if (!fails.isEmpty())
            *error = fails;
        return fails.isEmpty();
    }
    QStringList lines;
    QString fails;
};

TEST_F(ErrPtnrTest, PrintHandsTheWrappedLinesToThePrinter)
{
    const auto printer = std::make_shared<RecordingPrinter>();
    // Installs the printer through the replaced links, which `ReplacedLinks` restores after the
    // test.
    testLinks.edit<ErrPtnr::ProtocolPrinting>().printer = printer;
    ErrPtnr::PrintProtocol(QStringLiteral("x\r\n"));
    EXPECT_EQ(printer->lines, (QStringList{"x ", " "}));
    // A printout that succeeds raises no message.
    EXPECT_TRUE(sp.ui().asked.isEmpty());
}

TEST_F(ErrPtnrTest, AFailedPrintoutIsToldInTheInterfaceLanguage)
{
    const auto printer = std::make_shared<RecordingPrinter>();
    printer->fails = QStringLiteral("no paper");
    testLinks.edit<ErrPtnr::ProtocolPrinting>().printer = printer;
    // The printer's own error text is appended to the message in German (1) and in English (2).
    for (const auto& [language, text] : {std::pair{1, "Das Fehlerprotokoll konnte nicht gedruckt werden: no paper"},
                                         std::pair{2, "The error protocol could not be printed: no paper"}}) {
        sp.program().LangNr = language;
        // Each pass scripts a fresh message, and `allUsed` confirms it was shown before its text
        // is checked.
        sp.ui().expect(QuestionKind::Message, "ErrPtnr.print", Answer::button(Mb::OK));
        ErrPtnr::PrintProtocol(QStringLiteral("x\r\n"));
        ASSERT_TRUE(sp.ui().allUsed());
        EXPECT_EQ(sp.ui().asked.last().text, QString::fromUtf8(text));
    }
}

} // namespace
