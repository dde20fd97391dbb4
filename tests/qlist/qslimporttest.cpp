/*
 * Drives QslImport through its five modes against a scripted user and Q-list databases on disk.
 * Mode 1 stores one chosen file, 2 each file of a chosen folder, 3 copies a found list into
 * another database letter, 4 copies it within the same database, and 5 exports it to a file.
 * Dialogs and messages are scripted in order with ui.expect, or with ui.always where one may come
 * any number of times. expectDone then checks that every scripted answer was used. Results are
 * read back from the written file bytes, from the qldb table of the letter's folder, and from the
 * returned text: "Ln=" with the new number, "ok" or "no". A last test imports into the demo
 * installation to check the value checks on positions.
 */
#include "qldbtest.h"
#include "frame/workslots.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/restext.h"
#include "qlist/qslimport.h"
#include "startup/tarnstart.h"

#include <QRegularExpression>

namespace {

// Key of the screen that asks for a new designation after a clash with a stored list.
const QString Rename = QStringLiteral("qsl\\kopie#edsuch");

// Stored Q-list lines: "*", text, end mark.
QByteArray stored(const char* text)
{
    // Builds one stored line: a star, the text, the end mark and CR LF, the form the Q-list reader
    // splits on. The head that an import writes has neither star nor end mark.
    return QByteArray("*") + text + char(254) + "\r\n";
}

class QslImportTest : public QlListsFixture {
protected:
    // Each test starts with database A holding list 00000 of Typ ABC. So the next free number is
    // 00001, and a head of Typ ABC clashes. LangNr 2 and the language folder select the message
    // texts compared below. The current folder is the distribution folder, which the tests expect
    // back after every dialog.
    QslImportTest()
    {
        prog().LangNr = 2;
        prog().LangDir = QStringLiteral("dd\\");
        prog().WorkStr[Slot::ProgramDir] = testutil::distDir();
        QDir::setCurrent(testutil::distDir());
        QDir(root.path()).mkpath(QStringLiteral("in"));
        addList(QStringLiteral("00000"), {QStringLiteral("Typ=ABC,Tec=T0"), QStringLiteral("Be=first")});
    }
    ScriptedInteraction& ui = program.ui();
    QString inPath(const QString& name) const { return root.filePath(QStringLiteral("in/") + name); }
    QString fileOf(const QString& letter, const QString& ln) const
    {
        return QslPfad(letter, ln).replace(u'\\', u'/');
    }
    // Counts every row of qldb in the folder of the letter. A test uses it to see whether an
    // import left a row behind.
    long rows(const QString& letter = QStringLiteral("A"))
    {
        auto db = Database::open(folder(letter) + QStringLiteral("\\qldb.sqlite"), true);
        return long(db->snapshot(QStringLiteral("select count(*) from qldb")).value(0).toLongLong());
    }
    // Returns the trimmed typ of number ln, or "none" when no row holds that number.
    QString typOf(const QString& ln, const QString& letter = QStringLiteral("A"))
    {
        auto db = Database::open(folder(letter) + QStringLiteral("\\qldb.sqlite"), true);
        Snapshot s = db->snapshot(QStringLiteral("select typ from qldb where ln=?"), {ln});
        return s.eof() ? QStringLiteral("none") : s.text(0).trimmed();
    }
    // The file dialog moves the current folder, as the real one does.
    ScriptedInteraction::Responder choose(const QString& path)
    {
        // Moves the current folder before answering, as a real dialog would, so the test can see
        // whether QslImport sets it back.
        return [this, path](const Question&) {
            QDir::setCurrent(root.path());
            return Answer::word(path);
        };
    }
    QString text(const char* id, const QStringList& args = {})
    {
        // Fetches the same resource text, in the current language and with args filled in, that
        // the code under test shows.
        return ResText(QString::fromLatin1(id), prog().LangNr, true, args);
    }
    void expectDone() { EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString(); }
};

// ---- one file

TEST_F(QslImportTest, FileIsStoredUnderNextNumberWithIdentityFirstAndBodyUnchanged)
{
    // The body lines are kept byte for byte. Only the head is rewritten: Typ moves to the front,
    // and the star and end mark are dropped.
    const QByteArray body = stored("Be=Supply") + stored("Pos=1,Typ=R1,Anz=2");
    testutil::writeFile(inPath(QStringLiteral("list.txt")), stored("Tec=T1,Typ=NEW,Code=C1") + body);
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), choose(inPath(QStringLiteral("list.txt"))));
    // The list takes 00001, the number after the fixture's 00000.
    EXPECT_EQ(QslImport(1), QStringLiteral("Ln=00001"));
    expectDone();
    EXPECT_EQ(testutil::readFile(fileOf(QStringLiteral("A"), QStringLiteral("00001"))),
              QByteArray("Typ=NEW,Tec=T1,Code=C1\r\n") + body);
    EXPECT_EQ(typOf(QStringLiteral("00001")), QStringLiteral("NEW"));
    // The chooser moved the current folder, and the import has put it back to the distribution
    // folder.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(testutil::distDir()).canonicalPath());
}

TEST_F(QslImportTest, ContinuedHeadLineIsReplacedWhole)
{
    // The head runs over two physical lines, joined by the continuation mark, and the second line
    // has no star.
    QByteArray first = QByteArray("*Typ=LONG,Tec=T1") + char(195) + "\r\n" + " ,Code=C9" + char(254) + "\r\n";
    testutil::writeFile(inPath(QStringLiteral("l.txt")), first + stored("Be=x"));
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), choose(inPath(QStringLiteral("l.txt"))));
    EXPECT_EQ(QslImport(1), QStringLiteral("Ln=00001"));
    const QByteArray written = testutil::readFile(fileOf(QStringLiteral("A"), QStringLiteral("00001")));
    EXPECT_TRUE(written.startsWith("Typ=LONG,Tec=T1")) << written.toStdString();
    EXPECT_TRUE(written.endsWith("\r\n" + stored("Be=x"))) << written.toStdString();
    // Both physical lines give way to one written head line, and the text of the second does not
    // appear as it stood.
    EXPECT_FALSE(written.contains(" ,Code=C9")) << written.toStdString();
}

TEST_F(QslImportTest, ClashOffersRenameAndStoresTheNewDesignation)
{
    testutil::writeFile(inPath(QStringLiteral("dup.txt")), stored("Typ=ABC") + stored("Be=dup"));
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), choose(inPath(QStringLiteral("dup.txt"))));
    // The fixture's list already holds Typ=ABC, so message 108 reports the clash before the rename
    // screen.
    ui.expect(Msg, QStringLiteral("108"), Answer::button(Mb::OK));
    Answer renamed;
    renamed.values = {QStringLiteral("abc2")};
    ui.expect(QuestionKind::Screen, Rename, renamed);
    EXPECT_EQ(QslImport(1), QStringLiteral("Ln=00001"));
    expectDone();
    // asked[0] is the file dialog, so asked[1] is the clash message, and it names the designation
    // that clashed.
    EXPECT_TRUE(ui.asked[1].text.contains(QStringLiteral("Typ=ABC"))) << ui.asked[1].text.toStdString();
    // The new designation is stored upper-cased: abc2 becomes ABC2 in both the file and qldb.
    EXPECT_EQ(testutil::readFile(fileOf(QStringLiteral("A"), QStringLiteral("00001"))),
              QByteArray("Typ=ABC2\r\n") + stored("Be=dup"));
    EXPECT_EQ(typOf(QStringLiteral("00001")), QStringLiteral("ABC2"));
}

TEST_F(QslImportTest, RenameTooLongIsRefusedAndAskedAgain)
{
    testutil::writeFile(inPath(QStringLiteral("dup.txt")), stored("Typ=ABC") + stored("Be=dup"));
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), choose(inPath(QStringLiteral("dup.txt"))));
    ui.expect(Msg, QStringLiteral("108"), Answer::button(Mb::OK));
    Answer tooLong;
    // 21 characters are refused with message 504 and the screen comes again. The 20 characters
    // that follow are taken.
    tooLong.values = {QStringLiteral("ABCDEFGHIJKLMNOPQRSTU")};
    ui.expect(QuestionKind::Screen, Rename, tooLong);
    ui.expect(Msg, QStringLiteral("504"), Answer::button(Mb::OK));
    Answer fits;
    fits.values = {QStringLiteral("ABCDEFGHIJKLMNOPQRST")};
    ui.expect(QuestionKind::Screen, Rename, fits);
    EXPECT_EQ(QslImport(1), QStringLiteral("Ln=00001"));
    expectDone();
    EXPECT_EQ(typOf(QStringLiteral("00001")), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
}

TEST_F(QslImportTest, CancelledRenameLeavesNothingBehind)
{
    testutil::writeFile(inPath(QStringLiteral("dup.txt")), stored("Typ=ABC") + stored("Be=dup"));
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), choose(inPath(QStringLiteral("dup.txt"))));
    ui.expect(Msg, QStringLiteral("108"), Answer::button(Mb::OK));
    ui.expect(QuestionKind::Screen, Rename, Answer::cancel());
    // Cancel gives "no". The row count stays at the fixture's one, and no file exists for 00001.
    EXPECT_EQ(QslImport(1), QStringLiteral("no"));
    expectDone();
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(QFileInfo::exists(fileOf(QStringLiteral("A"), QStringLiteral("00001"))));
}

TEST_F(QslImportTest, ItemNumberWithoutStandClashesWithItsStoredStand)
{
    // The stored item number carries the stand b1 in lower case. The imported one has no stand,
    // yet it clashes, and the clash message names the imported text.
    addList(QStringLiteral("00001"), {QStringLiteral("Yk=a12-345-6789-b1"), QStringLiteral("Be=")});
    testutil::writeFile(inPath(QStringLiteral("yk.txt")), stored("Yk=A12-345-6789") + stored("Be="));
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), choose(inPath(QStringLiteral("yk.txt"))));
    ui.expect(Msg, QStringLiteral("108"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("Yk=A12-345-6789"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    ui.expect(QuestionKind::Screen, Rename, Answer::cancel());
    EXPECT_EQ(QslImport(1), QStringLiteral("no"));
    expectDone();
    // Two rows remain: the fixture's and the one added here. The cancelled import adds none.
    EXPECT_EQ(rows(), 2);
}

// A folder where the file of the new Q-list should go: the user is told which
// and that the Q-list is not stored, with a message rather than the error
// dialog, and the number goes back.
TEST_F(QslImportTest, UnwritableFileGivesTheNumberBack)
{
    testutil::writeFile(inPath(QStringLiteral("ok.txt")), stored("Typ=NEW") + stored("Be="));
    // A folder at the file's path makes the write of the new list fail.
    QDir().mkpath(fileOf(QStringLiteral("A"), QStringLiteral("00001"))); // a folder where the file should go
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), choose(inPath(QStringLiteral("ok.txt"))));
    ui.expect(Msg, QStringLiteral("qsldatei"), [this](const Question& q) {
        EXPECT_TRUE(q.text.startsWith(QStringLiteral("Where the file %1 of the new Q-list should be, there is a folder")
                                          .arg(QDir::toNativeSeparators(fileOf(QStringLiteral("A"), QStringLiteral("00001"))))))
            << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(QslImport(1), QStringLiteral("no"));
    expectDone();
    // The number goes back: its row stays, marked deleted and with a null typ.
    auto db = Database::open(folder() + QStringLiteral("\\qldb.sqlite"), true);
    Snapshot s = db->snapshot(QStringLiteral("select deleted, typ from qldb where ln='00001'"));
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.text(0), QStringLiteral("1"));
    EXPECT_TRUE(s.value(1).isNull());
}

// A number that cannot go back after the file was refused is an error of the
// database: "End" answered to it ends the program.
TEST_F(QslImportTest, EndAnsweredWhileTheNumberGoesBackEndsTheProgram)
{
    testutil::writeFile(inPath(QStringLiteral("ok.txt")), stored("Typ=NEW") + stored("Be="));
    QDir().mkpath(fileOf(QStringLiteral("A"), QStringLiteral("00001"))); // a folder where the file should go
    {
        // The database refuses the number back.
        auto db = Database::open(folder() + QStringLiteral("\\qldb.sqlite"), false);
        // The trigger aborts each insert of a row marked deleted, the kind of row the giving back
        // left in the test before. So here the number cannot go back.
        db->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON qldb WHEN NEW.deleted = '1' "
                                   "BEGIN SELECT RAISE(ABORT, 'no number back'); END"));
    }
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), choose(inPath(QStringLiteral("ok.txt"))));
    ui.expect(Msg, QStringLiteral("qsldatei"), Answer::button(Mb::OK));
    ui.expect(Msg, QStringLiteral("473"), Answer::button(Mb::OK)); // its database error; the batch answer "end"
    // Inside ErrPtnr::guarded, the database error is shown as message 473. The "end" answer then
    // throws ProgramEndRequested out of the import.
    EXPECT_THROW(ErrPtnr::guarded(QStringLiteral("EQSL"), QStringLiteral("Kopie"), QString(),
                                  [] { return QslImport(1); }),
                 ProgramEndRequested);
    expectDone();
}

TEST_F(QslImportTest, CancelledFileDialogBeepsAndStoresNothing)
{
    // A cancelled file dialog gives one beep, returns "no" and adds no row.
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), Answer::cancel());
    EXPECT_EQ(QslImport(1), QStringLiteral("no"));
    expectDone();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(rows(), 1);
}

struct RefusedCase {
    const char* name;
    QByteArray content;
    const char* message;
};
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}
class RefusedFile : public QslImportTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFile, IsReportedAndNothingIsStored)
{
    // Each bad source is written as the chosen file, and the test expects exactly its one message.
    testutil::writeFile(inPath(QStringLiteral("bad.txt")), GetParam().content);
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), choose(inPath(QStringLiteral("bad.txt"))));
    ui.expect(Msg, QString::fromLatin1(GetParam().message), Answer::button(Mb::OK));
    EXPECT_EQ(QslImport(1), QStringLiteral("no"));
    expectDone();
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(QFileInfo::exists(fileOf(QStringLiteral("A"), QStringLiteral("00001"))));
}
// An empty file or a list marked FREI brings 106, and a Typ of 21 characters brings 504. A
// malformed item number brings 120, a head with none of Typ, Yk and An brings 10, and a quote in
// the head brings 113.
INSTANTIATE_TEST_SUITE_P(
    Sources, RefusedFile,
    ::testing::Values(RefusedCase{"EmptyFile", QByteArray(), "106"},
                      RefusedCase{"DeletedList", stored("Typ=FREI"), "106"},
                      RefusedCase{"TypOver20", stored("Typ=ABCDEFGHIJKLMNOPQRSTU") + stored("Be="), "504"},
                      RefusedCase{"MalformedItemNumber", stored("Yk=ABCDEFGHIJKL-345-6789") + stored("Be="), "120"},
                      RefusedCase{"NoDesignation", stored("Tec=T1") + stored("Be="), "10"},
                      RefusedCase{"QuoteInHead", stored("Typ=A'B") + stored("Be="), "113"}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- a folder

TEST_F(QslImportTest, FolderStoresEachFileAndReportsRefusedOnes)
{
    // a.txt clashes with list 00000 and c.txt is empty. b.txt and d.txt can be stored, though
    // d.txt has An and no Typ.
    testutil::writeFile(inPath(QStringLiteral("a.txt")), stored("Typ=ABC") + stored("Be=clash"));
    testutil::writeFile(inPath(QStringLiteral("b.txt")), stored("Typ=B1") + stored("Be=b"));
    testutil::writeFile(inPath(QStringLiteral("c.txt")), QByteArray());
    testutil::writeFile(inPath(QStringLiteral("d.txt")), stored("An=D1") + stored("Be=d"));
    // Folder mode asks with text 296 through a chooser of folders or files, and the answer names
    // the "in" folder.
    ui.expect(QuestionKind::DirectoryOrFile, text("296"), [this](const Question&) {
        QDir::setCurrent(root.path());
        return Answer::word(root.filePath(QStringLiteral("in")));
    });
    // The clash and the empty file each bring one message, in whatever order the folder lists its
    // files. In folder mode a clash brings 107 and no rename screen.
    ui.always(Msg, QStringLiteral("107"), Answer::button(Mb::OK));
    ui.always(Msg, QStringLiteral("106"), Answer::button(Mb::OK));
    // The closing report comes once, after every file has been tried.
    ui.expect(Msg, QStringLiteral("ordnerimport"), Answer::button(Mb::OK));
    EXPECT_EQ(QslImport(2), QStringLiteral("ok"));
    expectDone();
    EXPECT_EQ(rows(), 3);
    // The sorted keys show that each message came exactly once: one per refused file, plus the
    // report.
    QStringList refused;
    for (const Question& q : ui.asked)
        if (q.kind == QuestionKind::Message)
            refused << q.key;
    refused.sort();
    EXPECT_EQ(refused, (QStringList{QStringLiteral("106"), QStringLiteral("107"), QStringLiteral("ordnerimport")}));
    // The last word names how many files were imported under which numbers,
    // and which were left out.
    const QString told = ui.asked.last().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("2 of the 4 files of the folder %1 were imported as Q-lists.")
                                    .arg(QDir::toNativeSeparators(inPath(QString())).chopped(1))))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("2 were not imported:"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("a.txt: refused"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("c.txt: refused"))) << told.toStdString();
    // Both stored files are named with their new numbers, A00001 and A00002, in either order.
    EXPECT_EQ(told.count(QRegularExpression(QStringLiteral("[bd]\\.txt: A0000[12]"))), 2) << told.toStdString();
    // No file is lost or taken twice whatever the listing order.
    QStringList typs{typOf(QStringLiteral("00001")), typOf(QStringLiteral("00002"))};
    typs.sort();
    // d.txt had no Typ, so one of the two new rows reads empty.
    EXPECT_EQ(typs, (QStringList{QString(), QStringLiteral("B1")}));
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(testutil::distDir()).canonicalPath());
}

// A folder whose files are all imported says so, with the number of each;
// one without files says that it holds none.
TEST_F(QslImportTest, FolderSaysWhatItImported)
{
    const struct {
        const char* name;
        QStringList files;
        const char* result;
        const char* says;
    } cases[] = {{"two lists", {QStringLiteral("a.txt"), QStringLiteral("b.txt")}, "ok",
                  "All 2 files of the folder %1 were imported as Q-lists."},
                 {"one list", {QStringLiteral("c.txt")}, "ok", "The one file of the folder %1 was imported as a Q-list."},
                 {"no file", {}, "no", "The folder %1 holds no file; no Q-list was imported."}};
    // Each case gets a folder of its own, in1 to in3, so the files of one case never reach the
    // next.
    int made = 0;
    for (const auto& c : cases) {
        const QString in = root.filePath(QStringLiteral("in%1").arg(++made));
        QDir().mkpath(in);
        // Each file's Typ is L followed by the upper-cased first letter of its name, so no file
        // clashes with another or with ABC.
        for (const QString& f : c.files)
            testutil::writeFile(in + u'/' + f, stored(qPrintable(QStringLiteral("Typ=L%1").arg(f.left(1).toUpper()))) +
                                                   stored("Be=b"));
        ui.expect(QuestionKind::DirectoryOrFile, text("296"), Answer::word(in));
        QString told;
        ui.expect(Msg, QStringLiteral("ordnerimport"), [&told](const Question& q) {
            told = q.text;
            return Answer::button(Mb::OK);
        });
        EXPECT_EQ(QslImport(2), QString::fromLatin1(c.result)) << c.name;
        expectDone();
        EXPECT_TRUE(told.startsWith(QString::fromLatin1(c.says).arg(QDir::toNativeSeparators(in))))
            << c.name << ": " << told.toStdString();
        // Every file is named with a number of database A.
        for (const QString& f : c.files)
            EXPECT_TRUE(told.contains(QRegularExpression(QRegularExpression::escape(f) + QStringLiteral(": A0000\\d"))))
                << c.name << ": " << told.toStdString();
        // Only refused files bring the "not imported" part of the report.
        EXPECT_FALSE(told.contains(QStringLiteral("not imported"))) << c.name;
    }
    // One list comes from the fixture, then two, one and none from the three cases: four rows.
    EXPECT_EQ(rows(), 4);
}

TEST_F(QslImportTest, FolderWithNothingStoredGivesNo)
{
    testutil::writeFile(inPath(QStringLiteral("a.txt")), stored("Typ=ABC") + stored("Be=clash"));
    ui.expect(QuestionKind::DirectoryOrFile, text("296"), Answer::word(root.filePath(QStringLiteral("in"))));
    ui.expect(Msg, QStringLiteral("107"), Answer::button(Mb::OK));
    QString told;
    ui.expect(Msg, QStringLiteral("ordnerimport"), [&told](const Question& q) {
        told = q.text;
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(QslImport(2), QStringLiteral("no"));
    expectDone();
    EXPECT_EQ(rows(), 1);
    // With nothing stored the result is "no". The report says so first and then lists the refused
    // file after a blank line.
    EXPECT_TRUE(told.startsWith(QStringLiteral("The one file of the folder %1 was not imported as a Q-list.\r\n\r\n"
                                               "1 was not imported:")
                                    .arg(QDir::toNativeSeparators(inPath(QString())).chopped(1))))
        << told.toStdString();
}

// A file whose import fails does not stop the others, and is named among the
// files left out; one that is no file to read is named with its reason.
TEST_F(QslImportTest, FolderNamesTheFilesThatFailedWithTheirError)
{
    testutil::writeFile(inPath(QStringLiteral("a.txt")), stored("Typ=NEW") + stored("Be=a"));
    testutil::writeFile(inPath(QStringLiteral("b.txt")), QByteArray());
    // A folder where the file of number 00001 should go: every try to store
    // under that number is refused with a message that names it.
    QDir().mkpath(fileOf(QStringLiteral("A"), QStringLiteral("00001")));
    // The folder in the way may be met by more than one try to store under 00001, and each try
    // brings this message.
    ui.expect(QuestionKind::DirectoryOrFile, text("296"), Answer::word(root.filePath(QStringLiteral("in"))));
    ui.always(Msg, QStringLiteral("qsldatei"), Answer::button(Mb::OK));
    // b.txt is empty and is refused as an empty file, whatever happened to a.txt.
    ui.expect(Msg, QStringLiteral("106"), Answer::button(Mb::OK));
    ui.expect(Msg, QStringLiteral("ordnerimport"), [](const Question& q) {
        EXPECT_TRUE(q.text.startsWith(QStringLiteral("None of the 2 files"))) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains(QStringLiteral("a.txt: refused"))) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains(QStringLiteral("b.txt: refused"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(QslImport(2), QStringLiteral("no"));
    expectDone();
}

// A folder where a Q-list file should be read (chosen in the file dialog) is
// named in a message, not an error of the program; nothing is stored.
TEST_F(QslImportTest, AFolderChosenAsTheFileIsNamed)
{
    // A folder chosen where a file was wanted is not read.
    ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), choose(root.filePath(QStringLiteral("in"))));
    // Message qsldatei names the chosen folder and says it is a folder.
    ui.expect(Msg, QStringLiteral("qsldatei"), [this](const Question& q) {
        EXPECT_TRUE(q.text.contains(QDir::toNativeSeparators(root.filePath(QStringLiteral("in")))))
            << q.text.toStdString();
        EXPECT_TRUE(q.text.contains(QStringLiteral("folder"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    EXPECT_EQ(QslImport(1), QStringLiteral("no"));
    expectDone();
    EXPECT_EQ(rows(), 1);
}

TEST_F(QslImportTest, CancelledFolderChooserSetsTheFolderBack)
{
    // The responder moves the current folder and then cancels. The import must still set the
    // folder back.
    ui.expect(QuestionKind::DirectoryOrFile, text("296"), [this](const Question&) {
        QDir::setCurrent(root.path());
        return Answer::cancel();
    });
    EXPECT_EQ(QslImport(2), QStringLiteral("no"));
    expectDone();
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(testutil::distDir()).canonicalPath());
}

// ---- copy within the database

TEST_F(QslImportTest, CopyRenamesAtOnceAndAgainAfterASecondClash)
{
    // Number 00001 holds TAKEN, so the copy runs into a clash at first and then takes 00002.
    addList(QStringLiteral("00001"), {QStringLiteral("Typ=TAKEN"), QStringLiteral("Be=")});
    Answer taken;
    taken.values = {QStringLiteral("taken")};
    Answer fresh;
    fresh.values = {QStringLiteral("copy")};
    // Mode 4 shows the rename screen at once. The answer "taken" is upper-cased to TAKEN, clashes
    // with 00001, and brings 108 before the screen comes again.
    ui.expect(QuestionKind::Screen, Rename, taken);
    ui.expect(Msg, QStringLiteral("108"), Answer::button(Mb::OK));
    ui.expect(QuestionKind::Screen, Rename, fresh);
    ui.expect(Msg, QStringLiteral("109"), Answer::button(Mb::OK));
    // The second argument is the search that finds the source list, here the fixture's 00000.
    EXPECT_EQ(QslImport(4, QStringLiteral("Typ=ABC")), QStringLiteral("ok"));
    expectDone();
    // Message 109 names the copy by letter and number.
    EXPECT_EQ(ui.asked.back().text, text("109", {QStringLiteral("A00002")}));
    // The copy keeps Tec=T0 and the body of 00000, with the new Typ in front.
    EXPECT_EQ(testutil::readFile(fileOf(QStringLiteral("A"), QStringLiteral("00002"))),
              QByteArray("Typ=COPY,Tec=T0\r\n") + stored("Be=first"));
    EXPECT_EQ(typOf(QStringLiteral("00002")), QStringLiteral("COPY"));
}

// ---- copy into another database

TEST_F(QslImportTest, OtherDatabaseLetterIsAskedUntilValid)
{
    // A second database B is made beside A.
    QDir(root.path()).mkpath(QStringLiteral("dbase_B"));
    Create_Db(folder(QStringLiteral("B")));
    // Two letters, a digit, an umlaut and "a" (this database's own letter in lower case) are each
    // refused without a message, and the letter is asked again.
    for (const char* wrong : {"AB", "1", "\u00c4", "a"})
        ui.expect(QuestionKind::Input, QStringLiteral("15"), Answer::word(QString::fromUtf8(wrong)));
    ui.expect(QuestionKind::Input, QStringLiteral("15"), Answer::word(QStringLiteral("C")));
    // C passes the letter check, but no database exists there. Message 4 says so, and the letter
    // is asked again.
    ui.expect(Msg, QStringLiteral("4"), Answer::button(Mb::OK));
    // The surrounding spaces are trimmed and the letter is upper-cased, so " b " selects database
    // B.
    ui.expect(QuestionKind::Input, QStringLiteral("15"), Answer::word(QStringLiteral(" b ")));
    ui.expect(Msg, QStringLiteral("109"), Answer::button(Mb::OK));
    EXPECT_EQ(QslImport(3, QStringLiteral("Typ=ABC")), QStringLiteral("ok"));
    expectDone();
    // The copy is B's first list, so it takes 00000 there.
    EXPECT_EQ(ui.asked.back().text, text("109", {QStringLiteral("B00000")}));
    EXPECT_EQ(testutil::readFile(fileOf(QStringLiteral("B"), QStringLiteral("00000"))),
              QByteArray("Typ=ABC,Tec=T0\r\n") + stored("Be=first"));
    EXPECT_EQ(typOf(QStringLiteral("00000"), QStringLiteral("B")), QStringLiteral("ABC"));
    // Database A keeps only its one row, so the copy wrote nothing into A.
    EXPECT_EQ(rows(), 1);
}

TEST_F(QslImportTest, EmptyLetterEndsTheCopy)
{
    // Cancelling the letter question ends the copy with "no", before anything is written.
    ui.expect(QuestionKind::Input, QStringLiteral("15"), Answer::cancel());
    EXPECT_EQ(QslImport(3, QStringLiteral("Typ=ABC")), QStringLiteral("no"));
    expectDone();
}

// ---- export

TEST_F(QslImportTest, ExportWritesTheSameLines)
{
    const QString out = root.filePath(QStringLiteral("out.txt"));
    ui.expect(QuestionKind::SaveFile, QStringLiteral("5kopie"), choose(out));
    ui.expect(Msg, QStringLiteral("110"), Answer::button(Mb::OK));
    // The lower-case search still finds ABC. The exported file must be byte-equal to the stored
    // file of 00000.
    EXPECT_EQ(QslImport(5, QStringLiteral("Typ=abc")), QStringLiteral("ok"));
    expectDone();
    EXPECT_EQ(testutil::readFile(out), testutil::readFile(fileOf(QStringLiteral("A"), QStringLiteral("00000"))));
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(testutil::distDir()).canonicalPath());
}

TEST_F(QslImportTest, CancelledExportWritesNothing)
{
    ui.expect(QuestionKind::SaveFile, QStringLiteral("5kopie"), Answer::cancel());
    EXPECT_EQ(QslImport(5, QStringLiteral("Typ=ABC")), QStringLiteral("no"));
    expectDone();
    // A cancelled save dialog gives one beep and writes nothing.
    EXPECT_EQ(ui.beeps, 1);
}

struct SourceCase {
    const char* name;
    int mode;
};
void PrintTo(const SourceCase& c, std::ostream* os)
{
    *os << c.name;
}
class MissingSource : public QslImportTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(MissingSource, EndsAfterTheSearchMessageBeforeAnyDialog)
{
    // When the search finds no list, message 101 ends each of modes 3 to 5 before any dialog or
    // input.
    ui.expect(Msg, QStringLiteral("101"), Answer::button(Mb::OK));
    EXPECT_EQ(QslImport(GetParam().mode, QStringLiteral("Typ=NONE")), QStringLiteral("no"));
    expectDone();
}

TEST_P(MissingSource, DeletedFileEndsBeforeAnyDialog)
{
    // The file of 00000 is rewritten as FREI while its row stays. The list then counts as not
    // found, though the search matches ABC.
    addFile(QStringLiteral("00000"), {QStringLiteral("Typ=FREI")});
    ui.expect(Msg, QStringLiteral("101"), Answer::button(Mb::OK));
    EXPECT_EQ(QslImport(GetParam().mode, QStringLiteral("Typ=ABC")), QStringLiteral("no"));
    expectDone();
}
INSTANTIATE_TEST_SUITE_P(Modes, MissingSource,
                         ::testing::Values(SourceCase{"OtherDatabase", 3}, SourceCase{"Copy", 4},
                                           SourceCase{"Export", 5}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

// A Q-list file imported into the demo installation's database: a position
// whose operating voltage its component does not allow is refused, naming
// the file and the line, as the run would give it no rate: the logic circuit
// IC-LOGIC74 (class 1410, CMOS logic, without a rated voltage Umax; its
// class's voltage model holds up to 20 V) at 353 V. At 12 V the list is
// stored.
TEST(QslImportOfTheDemo, RefusesASupplyTheComponentDoesNotAllow)
{
    // A temporary installation started through Main to its main window provides the demo database
    // and its component data.
    testutil::TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    testutil::ScriptedProgram sp;
    ASSERT_EQ(Main(inst.programFile(), QString()).action, StartAction::ShowMain);
    prog().LangNr = 2;
    ScriptedInteraction& ui = sp.ui();
    const QString source = inst.path(QStringLiteral("logic.txt"));
    // The same file is written twice at one path: first with a supply the component does not
    // allow, then with one it allows.
    for (const char* ub : {"353", "12"}) {
        SCOPED_TRACE(ub);
        testutil::writeFile(source, stored("Typ=LOGICBOARD") + stored("Be=Logic") + stored("Stck=2,Typ=R-10K") +
                                        stored(QByteArray("Stck=4,Typ=IC-LOGIC74,S,Ub=") + ub));
        ui.expect(QuestionKind::OpenFile, QStringLiteral("1kopie"), Answer::word(source));
        QString message;
        const bool refused = QByteArray(ub) == "353";
        if (refused)
            ui.expect(Msg, QStringLiteral("Wert"), [&](const Question& q) {
                message = q.text;
                return Answer::button(Mb::OK);
            });
        const QString stored = QslImport(1);
        EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
        if (refused) {
            EXPECT_EQ(stored, QStringLiteral("no"));
            EXPECT_TRUE(message.contains(QStringLiteral("line 4: Ub: Ub 353 V lies above the highest supply "
                                                        "voltage 20 V the voltage model of class 1410 holds for")))
                << message.toStdString();
        } else {
            // When accepted, the import returns Ln= followed by the new number.
            EXPECT_TRUE(stored.startsWith(QStringLiteral("Ln="))) << stored.toStdString();
        }
    }
}

} // namespace
