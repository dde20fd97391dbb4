/*
 * Tests the print output path end to end: a job is started with PrInit, pages are written, and
 * PrAusgabe sends them out in one of three modes (negative discards, 1 prints directly, 0 or no
 * argument goes through the preview). Each test checks what reached the fixture's printer counters
 * or a PDF device, what came back in the title, and that the spool page file is gone. Further
 * groups cover result-file names from WahlErgDatei, printouts held by HeldPrintout, the test page,
 * and the archive (ArchivStart, ArchivSpeichern, ArchivBez). UI questions are queued on sp.ui() in
 * the order the code must ask them, and allUsed() confirms each was shown. PDFs are read back with
 * the poppler tools pdfinfo and pdftotext.
 */
#include "frame/database.h"
#include "frame/workslots.h"
#include "frame/markers.h"
#include "frame/paths.h"
#include "printfixture.h"
#include "printing/archiv.h"
#include "frame/outputfiles.h"
#include "printing/printoutput.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <sys/resource.h>

namespace {

// Page count of a PDF file, read back with pdfinfo (0 when it cannot be read).
int pdfPages(const QString& file)
{
    // pdfinfo runs as a child process; a run over 30 seconds or a non-zero exit gives 0, so a
    // page-count check fails instead of hanging.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return 0;
    // Only the "Pages:" line is read. For example, "Pages:          3" gives mid(6) "          3",
    // which trimmed parses to 3; an unparsable rest gives 0 through toInt.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    // Output without a "Pages:" line counts as unreadable.
    return 0;
}

using testutil::pdfText;

// Both tools must be on the search path; the tests that read PDFs back call FAIL() without them
// rather than skipping.
bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Keeps a copy of a PDF for a person to look at when TARN_KEEP_PDF names a folder.
void keepForLooking(const QString& file, const QString& name)
{
    // An unset or empty variable keeps nothing, so normal runs leave no copies behind.
    const QString dir = qEnvironmentVariable("TARN_KEEP_PDF");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // An earlier copy is removed first because QFile::copy does not overwrite an existing target.
    QFile::remove(QDir(dir).filePath(name));
    QFile::copy(file, QDir(dir).filePath(name));
}

// Adds two helpers to PrintFixture: paths inside the fixture's temporary folder, and a PDF device
// in place of the printer.
class Output : public PrintFixture {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // The unique_ptr hands the new device to printState(), and whatever device was set before is
    // destroyed.
    void usePdfPrinter(const QString& file) { printState().device = std::make_unique<PdfPrintDevice>(file); }
};

// Direct mode on a PDF device: every written page lands in the file, the title stays empty on
// success, and both page counters return to 0.
TEST_F(Output, DirectPrintoutOnAPdfPrinterWritesEveryPage)
{
    if (!havePoppler())
        FAIL() << "pdfinfo not installed (scripts/install-deps.sh installs poppler-utils)";
    const QString pdf = path(QStringLiteral("job.pdf"));
    usePdfPrinter(pdf);
    // PrInit must succeed before any page is written.
    ASSERT_TRUE(PrInit());
    writeNumberedPages(3);
    QString title;
    // Mode 1 is the direct printout, with no preview question queued.
    EXPECT_TRUE(PrAusgabe(title, 1));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(pdfPages(pdf), 3);
    EXPECT_TRUE(pdfText(pdf).contains(QLatin1String("Page 3")));
    // pageFilePath() is the job's spool file; after a successful output it must be gone.
    EXPECT_FALSE(QFileInfo::exists(pageFilePath()));
    EXPECT_EQ(state().PrSeitenZahl, 0);
    EXPECT_EQ(state().PrSeite, 0);
}

// Runs the same empty-job check once for each output mode.
class EmptyJob : public Output, public ::testing::WithParamInterface<int> {};

TEST_P(EmptyJob, ReturnsFalseAndShowsNothing)
{
    ASSERT_TRUE(PrInit());
    PrNeueSeite(); // nothing written: no page
    QString title = QStringLiteral("QSL,An,X,-");
    // An empty job returns false in every mode, leaves the title exactly as passed in, and never
    // begins the printer.
    EXPECT_FALSE(PrAusgabe(title, GetParam()));
    EXPECT_EQ(title, QStringLiteral("QSL,An,X,-"));
    EXPECT_EQ(printer->begun, 0);
    EXPECT_FALSE(QFileInfo::exists(pageFilePath()));
}

// The name generator maps -1 to discard, 1 to direct and 0 to preview.
INSTANTIATE_TEST_SUITE_P(Modes, EmptyJob, ::testing::Values(-1, 1, 0), [](const auto& i) {
    return i.param < 0 ? std::string("discard") : i.param == 1 ? std::string("direct") : std::string("preview");
});

// Discard returns true when pages exist, but they never reach the printer and the title is not
// touched.
TEST_F(Output, DiscardDropsThePagesAndKeepsTheTitle)
{
    ASSERT_TRUE(PrInit());
    writeNumberedPages(2);
    QString title = QStringLiteral("keep");
    EXPECT_TRUE(PrAusgabe(title, -1));
    EXPECT_EQ(title, QStringLiteral("keep"));
    EXPECT_EQ(printer->begun, 0);
    EXPECT_FALSE(QFileInfo::exists(pageFilePath()));
}

TEST_F(Output, APdfThatCannotBeWrittenIsCancelledWithAMessage)
{
    // A regular file named "blocker" makes "blocker/job.pdf" unwritable, because its parent folder
    // cannot be created.
    testutil::writeFile(path(QStringLiteral("blocker")), "not a folder");
    usePdfPrinter(path(QStringLiteral("blocker/job.pdf")));
    ASSERT_TRUE(PrInit());
    writeNumberedPages(1);
    // Message 487 must be shown exactly once; allUsed() below checks that it was consumed.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("487"), Answer::button(Mb::OK));
    QString title;
    EXPECT_TRUE(PrAusgabe(title, 1));
    // A failed write sets the title to "ABBRUCH" and marks outputFailed, unlike a user's cancel
    // (see CancelledPreviewPrintsNothing).
    EXPECT_EQ(title, QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(state().outputFailed) << "a run must not count this printout as done";
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_FALSE(QFileInfo::exists(pageFilePath()));
}

TEST_F(Output, WithoutPrinterTheDirectPrintoutGoesToAPdfInTheResultFolder)
{
    // A null device stands for no printer installed, which sends direct printouts to a PDF file.
    printState().device = nullptr; // no printer installed: the default device
    // ",ResDir=" in Cf sets the result folder the PDF goes to.
    sp.program().Cf = QStringLiteral(",ResDir=") + path(QStringLiteral("results"));
    ASSERT_TRUE(PrInit());
    writeNumberedPages(2);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("pdf"), Answer::button(Mb::OK));
    QString title;
    EXPECT_TRUE(PrAusgabe(title, 1));
    EXPECT_TRUE(title.isEmpty());
    // Exactly one PDF may be made in the result folder.
    const QStringList made = QDir(path(QStringLiteral("results"))).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(made.size(), 1);
    const QString file = QDir(path(QStringLiteral("results"))).filePath(made.first());
    EXPECT_TRUE(isPdfFile(file));
    ASSERT_TRUE(sp.ui().allUsed());
    // The last question asked is the "pdf" message, and its text names the file with native
    // separators.
    EXPECT_TRUE(sp.ui().asked.back().text.contains(QDir::toNativeSeparators(file)));
    // poppler is only asserted here, so a missing pdfinfo fails just the page count and not the
    // earlier checks.
    ASSERT_TRUE(havePoppler()) << "pdfinfo not installed (scripts/install-deps.sh installs poppler-utils)";
    EXPECT_EQ(pdfPages(file), 2);
}

// A printout held until its run decides (HeldPrintout): the PDF of the ended
// job waits under a temporary name, nothing stands under its final name; a
// complete run gives it that name, a failed one removes it and says so, and a
// run that ends without deciding (an error on its way) removes it silently.
enum class RunEnd : uint8_t { Complete, Failed, Undecided };
// One row per way a held run can end: how it ends, whether the final PDF must exist afterwards,
// and which message must be shown.
struct HeldRow {
    const char* name;
    RunEnd end;
    bool kept;
    const char* told; // the message id said, or none
};
// Gives gtest the row's name for failure output instead of a dump of the struct's bytes.
void PrintTo(const HeldRow& r, std::ostream* os) { *os << r.name; }
class HeldPrintoutEnd : public Output, public ::testing::WithParamInterface<HeldRow> {
protected:
    // The temporary files of the folder.
    QStringList partFiles() const
    {
        // QDir::Hidden is included so a part file with a hidden name is still counted.
        return QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    }
};

TEST_P(HeldPrintoutEnd, TakesItsNameOnlyWhenTheRunIsComplete)
{
    const HeldRow& row = GetParam();
    const QString pdf = path(QStringLiteral("job.pdf"));
    usePdfPrinter(pdf);
    // A row with a message id queues that message before the job; the other rows must show none.
    if (row.told)
        sp.ui().expect(QuestionKind::Message, QString::fromLatin1(row.told), Answer::button(Mb::OK));
    {
        // The inner block bounds the held printout's lifetime; leaving it destroys the object,
        // which is what decides the undecided row.
        HeldPrintout held;
        ASSERT_TRUE(PrInit());
        writeNumberedPages(2);
        QString title;
        EXPECT_TRUE(PrAusgabe(title, 1));
        EXPECT_TRUE(title.isEmpty());
        // While the run is undecided, the PDF exists only as a single .part file.
        EXPECT_FALSE(QFileInfo::exists(pdf)) << "the printout stood under its final name before the run decided";
        EXPECT_EQ(partFiles().size(), 1);
        // The undecided row never calls finish, so only the destructor can clean up.
        if (row.end != RunEnd::Undecided) {
            // finish returns true for both outcomes: a complete run renames the part file, a
            // failed one removes it and shows "pdfentfernt".
            EXPECT_TRUE(held.finish(row.end == RunEnd::Complete));
        }
    }
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_EQ(QFileInfo::exists(pdf), row.kept);
    if (row.kept) {
        EXPECT_TRUE(isPdfFile(pdf));
    }
    // No part file may remain after any of the three endings.
    EXPECT_EQ(partFiles(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Runs, HeldPrintoutEnd,
                         ::testing::Values(HeldRow{"complete", RunEnd::Complete, true, nullptr},
                                           HeldRow{"failed", RunEnd::Failed, false, "pdfentfernt"},
                                           HeldRow{"undecided", RunEnd::Undecided, false, nullptr}),
                         [](const auto& i) { return std::string(i.param.name); });

// Answering the preview with "pr mit" prints on the current printer: ended once, and one new page
// for two written pages, i.e. the break between them.
TEST_F(Output, PreviewPrintCommandPrintsOnTheCurrentPrinter)
{
    ASSERT_TRUE(PrInit());
    writeNumberedPages(2);
    sp.ui().expect(QuestionKind::Preview, QStringLiteral("frmPreview"), Answer::word(QStringLiteral("pr mit")));
    QString title;
    // Without a mode argument the job goes through the preview, as the queued Preview question
    // shows.
    EXPECT_TRUE(PrAusgabe(title));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(printer->ended, 1);
    EXPECT_EQ(printer->newPages, 1);
    EXPECT_FALSE(sp.ui().headlessList().title.isEmpty()); // "Printing 2 pages"
    // The progress list gets a title but stays hidden when nothing is shown on screen.
    EXPECT_FALSE(sp.ui().headlessList().visible);
}

// Cancelling the preview sets the title to "ABBRUCH", but unlike a write failure it leaves
// outputFailed unset.
TEST_F(Output, CancelledPreviewPrintsNothing)
{
    ASSERT_TRUE(PrInit());
    writeNumberedPages(2);
    sp.ui().expect(QuestionKind::Preview, QStringLiteral("frmPreview"), Answer::cancel());
    QString title;
    EXPECT_TRUE(PrAusgabe(title));
    EXPECT_EQ(title, QStringLiteral("ABBRUCH"));
    EXPECT_FALSE(state().outputFailed) << "a cancel is the user's choice, no failure";
    EXPECT_EQ(printer->begun, 0);
    EXPECT_FALSE(QFileInfo::exists(pageFilePath()));
}

// Two rounds of PDF from the preview. Round 0 opens in the result folder and proposes
// A0004202.pdf, because counters 00 and 01 already exist. Round 1 opens in the folder chosen in
// round 0 (kept in PdfDir) and proposes A0004200.pdf, as that folder holds no file of the stem.
TEST_F(Output, PdfFromThePreviewProposesTheNextFreeNameAndRemembersTheFolder)
{
    if (!havePoppler())
        FAIL() << "pdfinfo not installed (scripts/install-deps.sh installs poppler-utils)";
    Program& p = sp.program();
    p.PdfPrint = QStringLiteral("Acrobat PDFWriter");
    // ErgLnr "00042" and Qz "A" make the stem A00042; a two-digit counter follows it.
    p.ErgLnr = QStringLiteral("00042");
    p.WorkStr[Slot::Qz] = QStringLiteral("A");
    const QString results = path(QStringLiteral("results"));
    const QString chosen = path(QStringLiteral("chosen"));
    QDir().mkpath(chosen);
    p.Cf = QStringLiteral(",ResDir=") + results;
    testutil::writeFile(results + QStringLiteral("/A0004200.pdf"), "x");
    testutil::writeFile(results + QStringLiteral("/A0004201.pdf"), "x");

    Answer printToPdf = Answer::word(QStringLiteral("pr mit"));
    // toPdf on the preview answer turns "pr mit" into a PDF instead of paper.
    printToPdf.toPdf = true;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(PrInit());
        writeNumberedPages(2);
        sp.ui().expect(QuestionKind::Preview, QStringLiteral("frmPreview"), printToPdf);
        sp.ui().expect(QuestionKind::SaveFile, QStringLiteral("pdfdatei"), [&](const Question& q) {
            EXPECT_EQ(paramsOf<FileParams>(q).dir, round == 0 ? results : chosen);
            EXPECT_EQ(paramsOf<FileParams>(q).file,
                      round == 0 ? QStringLiteral("A0004202.pdf") : QStringLiteral("A0004200.pdf"));
            // Titled and filtered for PDF; a name typed without ".pdf" gets it.
            EXPECT_EQ(q.text, QStringLiteral("PDF-Datei wählen"));
            EXPECT_EQ(paramsOf<FileParams>(q).filter, QStringLiteral("PDF (*.pdf)|*.pdf"));
            // Round 1 answers "/out1" without an extension; the check at the end of the round
            // expects out1.pdf, so ".pdf" must be added.
            return Answer::word(chosen + (round == 0 ? QStringLiteral("/out0.pdf") : QStringLiteral("/out1")));
        });
        QString title;
        EXPECT_TRUE(PrAusgabe(title));
        EXPECT_TRUE(title.isEmpty());
        // PdfErzeugt records that a PDF was made, and PdfDir the folder used, which the next
        // round's dialog starts in.
        EXPECT_TRUE(state().PdfErzeugt);
        EXPECT_EQ(state().PdfDir, chosen);
        EXPECT_EQ(pdfPages(chosen + QStringLiteral("/out%1.pdf").arg(round)), 2);
        EXPECT_EQ(printer->begun, 0); // never on paper
    }
}

// The PDF of a run is offered under the first number that has no PDF, whatever
// result files the Q-list has: an earlier run that printed on paper left
// result files but no PDF.
TEST_F(Output, PdfFromThePreviewProposesTheFirstNumberWithoutAPdf)
{
    // Counters 00 and 01 exist only as .slk files, so for PDFs the first free counter is still 00.
    Program& p = sp.program();
    p.ErgLnr = QStringLiteral("00001");
    p.WorkStr[Slot::Qz] = QStringLiteral("A");
    const QString results = path(QStringLiteral("results"));
    p.Cf = QStringLiteral(",ResDir=") + results;
    testutil::writeFile(results + QStringLiteral("/A0000100.slk"), "earlier run");
    testutil::writeFile(results + QStringLiteral("/A0000101.slk"), "this run");

    Answer printToPdf = Answer::word(QStringLiteral("pr mit"));
    printToPdf.toPdf = true;
    ASSERT_TRUE(PrInit());
    writeNumberedPages(2);
    sp.ui().expect(QuestionKind::Preview, QStringLiteral("frmPreview"), printToPdf);
    QString offered;
    sp.ui().expect(QuestionKind::SaveFile, QStringLiteral("pdfdatei"), [&](const Question& q) {
        offered = paramsOf<FileParams>(q).file;
        // The dialog is cancelled once its proposal is recorded, so no PDF is written.
        return Answer::cancel();
    });
    QString title;
    (void)PrAusgabe(title); // judged by what it printed
    // Result files of another extension do not use up a PDF counter.
    EXPECT_EQ(offered, QStringLiteral("A0000100.pdf"));
    // Only proposed: the name is not taken before the user saves under it.
    EXPECT_FALSE(QFileInfo::exists(results + QStringLiteral("/A0000100.pdf")));
}

// Cancelling the save dialog after choosing PDF in the preview cancels the whole output: the title
// becomes "ABBRUCH" and the printer is never begun.
TEST_F(Output, CancelledSaveDialogCancelsThePdf)
{
    sp.program().PdfPrint = QStringLiteral("TARN Postscript");
    ASSERT_TRUE(PrInit());
    writeNumberedPages(1);
    Answer printToPdf = Answer::word(QStringLiteral("pr mit"));
    printToPdf.toPdf = true;
    sp.ui().expect(QuestionKind::Preview, QStringLiteral("frmPreview"), printToPdf);
    sp.ui().expect(QuestionKind::SaveFile, QStringLiteral("pdfdatei"), Answer::cancel());
    QString title;
    EXPECT_TRUE(PrAusgabe(title));
    EXPECT_EQ(title, QStringLiteral("ABBRUCH"));
    EXPECT_EQ(printer->begun, 0);
}

// The test page goes out as one begin/end pair with no page break. Even with the archive active it
// leaves neither a spool nor an archive page file behind.
TEST_F(Output, TestPageIsOnePagePrintedAtOnce)
{
    state().ArchivAktiv = true; // never archived, never previewed
    PrTestSeite();
    EXPECT_EQ(printer->begun, 1);
    EXPECT_EQ(printer->newPages, 0);
    EXPECT_EQ(printer->ended, 1);
    EXPECT_FALSE(QFileInfo::exists(pageFilePath()));
    EXPECT_FALSE(QFileInfo::exists(archPageFilePath()));
}

// The font sizes of the test page in the decimal mark of the print language,
// the whole sizes without decimals.
TEST_F(Output, TestPageSizesInTheDecimalMarkOfThePrintLanguage)
{
    if (!havePoppler())
        FAIL() << "pdftotext not installed (scripts/install-deps.sh installs poppler-utils)";
    // Print language 1 writes the half size with a comma and language 2 with a period; the whole
    // sizes 10 and 9 appear without decimals in both.
    const struct {
        int language;
        const char* small;
    } cases[] = {{1, "7,5 Pt"}, {2, "7.5 Pt"}};
    for (const auto& c : cases) {
        prog().LangDruck = c.language;
        const QString testPage = path(QStringLiteral("testpage%1.pdf").arg(c.language));
        // Each language gets its own file, so the second round cannot read text left from the
        // first.
        usePdfPrinter(testPage);
        PrTestSeite();
        const QString text = pdfText(testPage);
        for (const char* size : {"10 Pt", "9 Pt", c.small})
            EXPECT_TRUE(text.contains(QLatin1String(size))) << size << " in\n" << text.toStdString();
    }
}

// First checks the test page's text in a one-page PDF. Then it checks that PiMark, in the head and
// in body text (also twice in a row at a line start), comes out as the pi character and never as
// the mark itself.
TEST_F(Output, TestPageAndPiTextAsPdf)
{
    if (!havePoppler())
        FAIL() << "pdftotext not installed (scripts/install-deps.sh installs poppler-utils)";
    const QString testPage = path(QStringLiteral("testpage.pdf"));
    usePdfPrinter(testPage);
    PrTestSeite();
    ASSERT_EQ(pdfPages(testPage), 1);
    const QString text = pdfText(testPage);
    EXPECT_TRUE(text.contains(QLatin1String("Titel")));
    EXPECT_TRUE(text.contains(QLatin1String("Rechts")));
    EXPECT_TRUE(text.contains(QLatin1String("10 Pt")));
    EXPECT_TRUE(text.contains(QLatin1String("7,5 Pt")));
    keepForLooking(testPage, QStringLiteral("testpage.pdf"));

    const QString piJob = path(QStringLiteral("pi.pdf"));
    usePdfPrinter(piJob);
    ASSERT_TRUE(PrInit());
    PrKopf(QStringLiteral("Pi ") + PiMark + QStringLiteral(" in the head"), QStringLiteral("Right"));
    PrTextZS(2, 0);
    PrText("Factor ", PiMark, "T = 1.5");
    PrLf();
    PrText(PiMark, PiMark, " twice at the start");
    PrNeueSeite();
    QString title;
    ASSERT_TRUE(PrAusgabe(title, 1));
    const QString piText = pdfText(piJob);
    // U+03C0 is the Greek small letter pi.
    EXPECT_TRUE(piText.contains(QChar(0x03C0))) << piText.toStdString();
    EXPECT_FALSE(piText.contains(PiMark)) << piText.toStdString();
    keepForLooking(piJob, QStringLiteral("pi.pdf"));
}

// The PDF leaves the spaces of a text out of what it draws (they have no
// outline); a reader of the file must still find them where they were, in
// the monospaced lines and the proportional heads alike.
TEST_F(Output, SpacesReadBackWhereTheyStood)
{
    if (!havePoppler())
        FAIL() << "pdftotext not installed (scripts/install-deps.sh installs poppler-utils)";
    // Four monospaced lines with runs of inner spaces are written twice in Courier New, then a
    // bold Arial head. pdftotext must return each line with its spaces intact.
    const QString pdf = path(QStringLiteral("spaces.pdf"));
    usePdfPrinter(pdf);
    ASSERT_TRUE(PrInit());
    const QStringList mono{QStringLiteral("  Enthalten in QL: L3-0-0-0"), QStringLiteral("13 Integrierte Schaltungen      1 045"),
                           QStringLiteral("Nmw = __________         Ub = __________"),
                           QStringLiteral("Stck=2,Typ=B0007,Sl=R14 R15,Q")};
    PrFont(9, false, false, QStringLiteral("Courier New"));
    for (int i = 0; i < 2; ++i) // the second time from the kept layouts
        for (qsizetype k = 0; k < mono.size(); ++k)
            PrTextZS(int(2 + i * mono.size() + k), 4, mono[k]);
    PrFont(10, true, false, QStringLiteral("Arial"));
    PrTextZS(12, 4, "Mittlere Ausfallraten der Bauelemente-Gruppen");
    PrNeueSeite();
    QString title;
    ASSERT_TRUE(PrAusgabe(title, 1));
    const QString text = pdfText(pdf);
    for (const QString& line : mono)
        EXPECT_EQ(text.count(line), 2) << line.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Mittlere Ausfallraten der Bauelemente-Gruppen"))) << text.toStdString();
}

// ---- result file names

struct NameRow {
    // Test name of the row, used for its parameter name.
    const char* name;
    // Run number; it is padded with zeros or cut to five digits in the file name.
    QString number;
    // Counters of the existing files are zero-padded to two digits.
    int present; // files with the counters 00 .. present-1 exist
    // Expected return value of WahlErgDatei.
    bool found;
    // Expected name, or empty when no counter is free.
    QString proposal;
};
void PrintTo(const NameRow& r, std::ostream* os) { *os << r.name; }
// Stands alone, without PrintFixture: only a scripted program and an empty temporary folder.
class ResultName : public ::testing::TestWithParam<NameRow> {
protected:
    testutil::ScriptedProgram sp;
    QTemporaryDir dir;
};

TEST_P(ResultName, ProposesTheFirstFreeName)
{
    const NameRow& row = GetParam();
    sp.program().WorkStr[Slot::Qz] = QStringLiteral("A");
    for (int k = 0; k < row.present; ++k)
        testutil::writeFile(dir.filePath(QStringLiteral("A%1%2.pdf").arg(row.number.left(5).rightJustified(5, u'0')).arg(k, 2, 10, QChar(u'0'))), "x");
    QString directory = dir.path();
    QString name = QStringLiteral("old");
    // Mode -1 only proposes, with no dialog or hold. On success the folder argument becomes folder
    // + '\\' + name; on failure the folder is unchanged and the name is cleared.
    EXPECT_EQ(WahlErgDatei(directory, row.number, QStringLiteral(".pdf"), name, -1), row.found);
    EXPECT_EQ(name, row.proposal);
    EXPECT_EQ(directory, row.found ? dir.path() + u'\\' + row.proposal : dir.path());
}

// Taking a name (the result file of a run) holds it without making the file,
// so that a copy of the program running at the same time passes on to the next
// number and a killed run leaves no empty file; when none is free the run is
// told the stem, the folder and why.
TEST_P(ResultName, TakesTheFirstFreeNameAndHoldsIt)
{
    const NameRow& row = GetParam();
    sp.program().WorkStr[Slot::Qz] = QStringLiteral("A");
    // Same stem rule as above: the first five characters of the number, zero-padded on the left.
    const QString stem = QStringLiteral("A%1").arg(row.number.left(5).rightJustified(5, u'0'));
    for (int k = 0; k < row.present; ++k)
        testutil::writeFile(dir.filePath(stem + QStringLiteral("%1.slk").arg(k, 2, 10, QChar(u'0'))), "x");
    QString told;
    // Only when all 100 counters are taken is the "ergname" message expected.
    if (!row.found)
        sp.ui().expect(QuestionKind::Message, QStringLiteral("ergname"), [&](const Question& q) {
            told = q.text;
            return Answer::button(Mb::OK);
        });
    QString directory = dir.path();
    QString name;
    ReservedName held;
    // Mode 1 with a ReservedName takes the name and holds it in `held`.
    EXPECT_EQ(WahlErgDatei(directory, row.number, QStringLiteral(".slk"), name, 1, &held), row.found);
    // The rows give PDF names; this test works with .slk files.
    const QString proposal = QString(row.proposal).replace(QStringLiteral(".pdf"), QStringLiteral(".slk"));
    EXPECT_EQ(name, proposal);
    if (row.found) {
        // Holding a name must not create the file.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(proposal)));
        EXPECT_TRUE(held.held());
        // The next run of the same Q-list gets the next number while the name
        // is held, and this one once it is given back.
        QString again = dir.path(), next;
        ReservedName other;
        // With 99 present the held 99 is the last counter, so a second call would find none free
        // and show a message that is not queued.
        if (row.present < 99) {
            EXPECT_TRUE(WahlErgDatei(again, row.number, QStringLiteral(".slk"), next, 1, &other));
            EXPECT_NE(next, proposal);
        }
        // After both holds are released the first free counter is offered again.
        held.release();
        other.release();
        again = dir.path();
        EXPECT_TRUE(WahlErgDatei(again, row.number, QStringLiteral(".slk"), next, 1, &other));
        EXPECT_EQ(next, proposal);
    } else {
        EXPECT_TRUE(told.contains(stem + QStringLiteral("??.slk"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QFileInfo(dir.path()).absoluteFilePath())) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("keine freie Nummer"))) << told.toStdString();
    }
}

// longNumberCut: "1234567" cut to "12345" gives A1234500. lastCounter: 00 to 98 exist, so 99 is
// free. allTaken: 00 to 99 exist, so nothing is found.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResultName,
    ::testing::Values(NameRow{"firstFree", "00042", 0, true, "A0004200.pdf"},
                      NameRow{"twoTaken", "00042", 2, true, "A0004202.pdf"},
                      NameRow{"shortNumberPadded", "42", 1, true, "A0004201.pdf"},
                      NameRow{"longNumberCut", "1234567", 0, true, "A1234500.pdf"},
                      NameRow{"lastCounter", "00042", 99, true, "A0004299.pdf"},
                      NameRow{"allTaken", "00042", 100, false, ""}),
    [](const auto& i) { return std::string(i.param.name); });

// Mode 0 asks through the "ergdatei" save dialog, with the number argument as its text. A cancel
// returns false and keeps the folder; a chosen path replaces the folder argument with the full
// path.
TEST(ResultNameDialog, ConfirmedPathOrUnchangedOnCancel)
{
    testutil::ScriptedProgram sp;
    QString directory = QStringLiteral("/start");
    QString unused;
    sp.ui().expect(QuestionKind::SaveFile, QStringLiteral("ergdatei"), Answer::cancel());
    EXPECT_FALSE(WahlErgDatei(directory, QStringLiteral("Title"), QStringLiteral("A.pdf"), unused, 0));
    EXPECT_EQ(directory, QStringLiteral("/start"));
    sp.ui().expect(QuestionKind::SaveFile, QStringLiteral("ergdatei"), [](const Question& q) {
        EXPECT_EQ(q.text, QStringLiteral("Title"));
        return Answer::word(QStringLiteral("/chosen/B.pdf"));
    });
    EXPECT_TRUE(WahlErgDatei(directory, QStringLiteral("Title"), QStringLiteral("A.pdf"), unused, 0));
    EXPECT_EQ(directory, QStringLiteral("/chosen/B.pdf"));
}

// ---- archive

class Archive : public Output {
protected:
    // Every archive test starts from an ini with archiving on, kinds PROGQL and QSL, archive
    // number 3, type PRT, and archiv/new as the folder.
    void SetUp() override
    {
        sp.program().IniFile = path(QStringLiteral("tarn.ini"));
        writeIni(path(QStringLiteral("archiv/new")));
    }
    // Writes CRLF line ends in Latin-1 bytes.
    void writeIni(const QString& archivDir)
    {
        testutil::writeFile(sp.program().IniFile,
                            QStringLiteral("[archive]\r\nArchivFlag=1\r\nArchivArt=PROGQL,QSL\r\nArchivNr=3\r\n"
                                           "ProgTyp=PRT\r\nArchivDir=%1\r\n")
                                .arg(archivDir)
                                .toLatin1());
    }
    // The file is exactly `size` bytes of `fill`, which lets tests sit on either side of the size
    // limit.
    QString document(const QString& name, int size, char fill)
    {
        const QString file = path(name);
        testutil::writeFile(file, QByteArray(size, fill));
        return file;
    }
    // Queries the search database opened by ArchivStart, so ArchivStart must run first.
    std::vector<QVariantList> rows(const QString& sql)
    {
        return state().ArchivSuchDb->snapshot(sql).rows();
    }
};

// ArchivStart reads the ini, creates the missing folder, the search database, and a data database
// named after ArchivNr (3 here).
TEST_F(Archive, StartCreatesTheFolderAndDatabases)
{
    ArchivStart();
    EXPECT_TRUE(state().ArchivAktiv);
    EXPECT_EQ(state().ArchivNr, 3);
    EXPECT_EQ(state().ProgTyp, QStringLiteral("PRT"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("archiv/new/ArchivSuch.sqlite"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("archiv/new/Archiv3.sqlite"))));
}

// An archive folder that is really a regular file makes the open fail: message 473 is shown, the
// archive turns off, and later stores return false.
TEST_F(Archive, AFailedOpenTurnsTheArchiveOff)
{
    testutil::writeFile(path(QStringLiteral("plainfile")), "x");
    writeIni(path(QStringLiteral("plainfile")));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("473"), Answer::button(Mb::OK));
    ArchivStart();
    EXPECT_FALSE(state().ArchivAktiv);
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_FALSE(ArchivSpeichern(QStringLiteral("QSL,An,X1,A12"), document(QStringLiteral("d"), 200, 'd'),
                                 QStringLiteral("pdf")));
}

TEST_F(Archive, TheDatabaseErrorKeepsItsUmlautsInTheMessage)
{
    // The error description is ANSI text; the message shows OEM arguments.
    testutil::writeFile(path(QStringLiteral("Prüfung")), "x");
    writeIni(path(QStringLiteral("Prüfung")));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("473"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("Prüfung"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    ArchivStart();
    EXPECT_TRUE(sp.ui().allUsed());
}

// Two stores of the same designation, one right after the other, must give two search rows with
// distinct Ref values, each pointing to its own bytes.
TEST_F(Archive, TwoStoresInTheSameSecondGiveTwoRowsWithTheirFiles)
{
    ArchivStart();
    const QString first = document(QStringLiteral("first.pdf"), 101, 'a');
    const QString second = document(QStringLiteral("second.pdf"), 5000, 'b');
    ASSERT_TRUE(ArchivSpeichern(QStringLiteral("QSL,An,X1,A12"), first, QStringLiteral("pdf")));
    ASSERT_TRUE(ArchivSpeichern(QStringLiteral("QSL,An,X1,A12"), second, QStringLiteral("pdf")));
    // Ordering by Ref makes row 0 the first store.
    const auto search = rows(QStringLiteral("SELECT [Ref],[Bezeichnung],[Art],[Doku],[Lnr],[Typ],[Tab] FROM "
                                            "[ArchivSuche] ORDER BY [Ref]"));
    ASSERT_EQ(search.size(), 2u);
    // "QSL,An,X1,A12" is split into the columns Doku, Art, Bezeichnung and Lnr; Typ is the
    // extension argument and Tab the archive number.
    EXPECT_EQ(search[0][1].toString(), QStringLiteral("X1"));
    EXPECT_EQ(search[0][2].toString(), QStringLiteral("An"));
    EXPECT_EQ(search[0][3].toString(), QStringLiteral("QSL"));
    EXPECT_EQ(search[0][4].toString(), QStringLiteral("A12"));
    EXPECT_EQ(search[0][5].toString(), QStringLiteral("pdf"));
    EXPECT_EQ(search[0][6].toInt(), 3);
    for (int i = 0; i < 2; ++i) {
        // File bytes are kept in the data database, looked up by the search row's Ref.
        const auto data = state().ArchivDatDb->snapshot(QStringLiteral("SELECT [Datei] FROM [Daten] WHERE [Ref]=?"),
                                                         {search[i][0]}).rows();
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(data[0][0].toByteArray(), testutil::readFile(i == 0 ? first : second));
    }
}

// A result file of megabytes goes into the archive in pieces from the file,
// not read whole into memory first: storing it touches few pages of memory
// (reading 16 MiB whole touched 4,096 of them), and every byte arrives.
TEST_F(Archive, ALargeFileIsStoredWholeWithoutStandingInMemory)
{
    ArchivStart();
    // 12345 bytes past 16 MiB, so the size is no whole number of large blocks. The pattern varies
    // with position; for example i = 1 gives 7919 >> 8 = 30.
    QByteArray bytes(16 * 1024 * 1024 + 12345, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) >> 8);
    const QString file = path(QStringLiteral("large.slk"));
    testutil::writeFile(file, bytes);
    // Minor page faults from getrusage count memory pages touched for the first time while
    // storing; staying under 1024 rules out holding the file whole.
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    ASSERT_TRUE(ArchivSpeichern(QStringLiteral("PROGQL,Yk,X,A7"), file, QStringLiteral("slk")));
    getrusage(RUSAGE_SELF, &after);
    const long faults = after.ru_minflt - before.ru_minflt;
    EXPECT_LT(faults, 1024) << faults << " page faults while storing";
    const auto data = state().ArchivDatDb->snapshot(QStringLiteral("SELECT [Datei] FROM [Daten]")).rows();
    ASSERT_EQ(data.size(), 1u);
    // EXPECT_TRUE on == avoids printing 16 MiB of bytes on failure.
    EXPECT_TRUE(data[0][0].toByteArray() == bytes);
}

// 100 bytes are refused while 101 bytes (first.pdf above) are stored, so the limit lies between
// them.
TEST_F(Archive, AFileOfAHundredBytesIsNotStored)
{
    ArchivStart();
    EXPECT_FALSE(ArchivSpeichern(QStringLiteral("QSL,An,X1,A12"), document(QStringLiteral("small"), 100, 's'),
                                 QStringLiteral("pdf")));
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM [ArchivSuche]")).empty());
}

// Two stores of the same designation take method values from GlPar and SyPar; the pdf row and the
// slk row differ in Norm and in Listen.
TEST_F(Archive, PredictionRowsCarryMethodsAndLists)
{
    ArchivStart();
    Program& p = sp.program();
    p.WorkStr[Slot::GlPar] = QStringLiteral("Tu=40,Vl=2.5,Norm=13,Spnorm=3");
    p.WorkStr[Slot::SyPar] = QStringLiteral("Qpdr=110110011,Qpsp=1010101");
    const QString file = document(QStringLiteral("r"), 200, 'r');
    ASSERT_TRUE(ArchivSpeichern(QStringLiteral("PROGQL,Yk,X,A7"), file, QStringLiteral("pdf")));
    ASSERT_TRUE(ArchivSpeichern(QStringLiteral("PROGQL,Yk,X,A7"), file, QStringLiteral("slk")));
    const auto r = rows(QStringLiteral("SELECT [Tu],[Vl],[Norm],[Listen] FROM [ArchivSuche] ORDER BY [Ref]"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0][0].toDouble(), 40);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 2.5);
    EXPECT_EQ(r[0][2].toString(), QStringLiteral("S,A"));
    // The pdf row's Listen equals the first seven digits of Qpdr, and the slk row's equals Qpsp.
    EXPECT_EQ(r[0][3].toString(), QStringLiteral("1101100"));
    EXPECT_EQ(r[1][2].toString(), QStringLiteral("M"));
    EXPECT_EQ(r[1][3].toString(), QStringLiteral("1010101"));
}

// One case of ArchivBez: header text, document kind, Qz, run number, and the expected designation.
struct BezRow {
    const char* name;
    QString head;
    QString kind;
    QString qz;
    QString lnr;
    QString expected;
};
void PrintTo(const BezRow& r, std::ostream* os) { *os << r.name; }
// Derives from Archive so its SetUp writes the ini first.
class Designation : public Archive, public ::testing::WithParamInterface<BezRow> {};

TEST_P(Designation, OfADocument)
{
    // LIST is not among the archived kinds, so the kindNotArchived row must yield an empty
    // designation.
    state().ArchivArt = QStringLiteral("PROGQL,PROGBE,QSL");
    const BezRow& r = GetParam();
    // The designation is kind, key, value, then Qz followed by the run number without leading
    // zeros ("A" and "00012" give "A12"), or "-" when both are empty.
    EXPECT_EQ(ArchivBez(r.head, r.kind, r.qz, r.lnr), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Designation,
    ::testing::Values(BezRow{"anBeforeTyp", "Typ=ABC,An=X1", "QSL", "A", "00012", "QSL,An,X1,A12"},
                      BezRow{"kindNotArchived", "An=X1", "LIST", "A", "1", ""},
                      BezRow{"singleComponent", "Typ=R1", "PROGBE", "", "", "PROGBE,Typ,R1,-"},
                      BezRow{"itemNumber", "Yk=a12-345-6789-1", "PROGQL", "B", "7",
                             "PROGQL,Yk,A   12-3  45-6789- 1,B7"},
                      // The item number in the stored form of the Q-list and component files.
                      BezRow{"shortItemNumberPaddedAtTheEnd", "Yk=A12", "PROGBE", "", "", "PROGBE,Yk,A   12           -  ,-"},
                      BezRow{"longStandCut", "Yk=A1-B2-C3-ABC", "QSL", "A", "1", "QSL,Yk,A    1-B   2-C  3-AB,A1"},
                      BezRow{"badItemNumberWinsOverAn", "Yk=A1234567-1,An=X1", "QSL", "A", "1", ""},
                      BezRow{"nothingToName", "Tec=1", "QSL", "A", "1", ""}),
    [](const auto& i) { return std::string(i.param.name); });

// Only the page closed with PrNeueSeite(false, true) goes into the archive PDF. The title comes
// back as that PDF's path, and the stored bytes equal the file, while the printer still prints the
// job once.
TEST_F(Archive, AnArchivedJobIsStoredAsPdfOfItsArchivePages)
{
    ArchivStart();
    ASSERT_TRUE(PrInit());
    PrKopf(QStringLiteral("Archived"), QString());
    PrText("kept in the archive");
    PrNeueSeite(false, true);
    PrText("not in the archive");
    PrNeueSeite(false, false);
    QString title = QStringLiteral("QSL,An,X1,A12");
    EXPECT_TRUE(PrAusgabe(title, 1));
    EXPECT_EQ(title, state().ArchivPdfTemp);
    // Made in the work folder of this copy of the program.
    const QString temp = nativePath(state().ArchivPdfTemp);
    // The temporary PDF is made in the folder named by WorkStr[Slot::Tp1].
    EXPECT_EQ(QFileInfo(temp).absolutePath(), QFileInfo(sp.program().WorkStr[Slot::Tp1]).absoluteFilePath());
    ASSERT_TRUE(isPdfFile(temp));
    // Page and text checks run only when poppler is installed; the stored bytes are checked in any
    // case.
    if (havePoppler()) {
        EXPECT_EQ(pdfPages(temp), 1);
        EXPECT_TRUE(pdfText(temp).contains(QLatin1String("kept in the archive")));
    }
    const auto data = state().ArchivDatDb->snapshot(QStringLiteral("SELECT [Datei] FROM [Daten]")).rows();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0][0].toByteArray(), testutil::readFile(temp));
    EXPECT_EQ(printer->ended, 1); // and printed on the printer
}

// A printout that wrote no page for the archive (the feedback form alone) has
// no document to keep: nothing is stored, and that is no failure.
TEST_F(Archive, AJobWithoutArchivePagesStoresNothingAndFailsNothing)
{
    // With no archive page written, the title is cleared, outputFailed stays unset, no search row
    // appears, and the job is still printed once.
    ArchivStart();
    ASSERT_TRUE(PrInit());
    PrText("printed only");
    PrNeueSeite(false, false);
    QString title = QStringLiteral("PROGQL,Typ,FORM,A1");
    EXPECT_TRUE(PrAusgabe(title, 1));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_FALSE(state().outputFailed);
    EXPECT_TRUE(rows(QStringLiteral("SELECT [Ref] FROM [ArchivSuche]")).empty());
    EXPECT_EQ(printer->ended, 1);
}

} // namespace
