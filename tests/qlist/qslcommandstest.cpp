/*
 * Tests the three Q-list commands against a fixture database and list folder: NeueQsl creates a
 * list, OeffneQsl finds one and hands it to the editor, and LoeschQsl deletes one after asking.
 * Each test states the expected answers to the scripted questions first, then runs a command and
 * checks the returned string, the row in qldb, the bytes of the list file, and the lists handed to
 * the editor. The fixture replaces the editor link so opening only records the number. Deletion
 * and creation share state, because a freed number is the next one NeueQsl hands out.
 */
#include "common/testlinks.h"
#include "qldbtest.h"
#include "frame/errors.h"
#include "frame/itemnumber.h"
#include "frame/markers.h"
#include "qlist/qslfilestate.h"
#include "qlist/qslcommands.h"

namespace {


// Fixture for all tests here; its helpers read back the database row, the list file and the last
// question text, so tests can compare exact stored values.
class QslCommands : public QlListsFixture {
protected:
    QslCommands()
    {
        prog().LangNr = 2;
        // The editor belongs to the Q-list windows: here it only notes what it opens.
        testLinks.edit<QslCommandLinks>().openEditor = [this](const QString& Ln) { opened << Ln; };
    }
    // Holds the replaced command links for the test's lifetime; the editor lambda below is
    // installed through it.
    ReplacedLinks testLinks;
    QStringList opened; // the Q-lists handed to the editor
    ScriptedInteraction& ui = program.ui();
    // Path of list ln in folder A, with backslashes turned into slashes so QFile and QFileInfo
    // accept it on every platform.
    QString fileOf(const QString& ln) const { return QslPfad(QStringLiteral("A"), ln).replace(u'\\', u'/'); }
    QByteArray bytesOf(const QString& ln) const { return testutil::readFile(fileOf(ln)); }
    // The stored row of ln as "typ|yk|stand|an|deleted" with NULL as "~".
    QString rowOf(const QString& ln)
    {
        // Reads the five stored columns of one row; a deleted row is still found and shows its
        // deleted flag.
        Snapshot s = direct()->snapshot(QStringLiteral("select typ, yk, stand, an, deleted from qldb where ln=?"), {ln});
        if (s.eof())
            return QStringLiteral("none");
        QStringList parts;
        // NULL columns become "~" so a missing value is not confused with an empty or blank-padded
        // text.
        for (int i = 0; i < 5; ++i)
            parts << (s.value(i).isNull() ? QStringLiteral("~") : s.text(i));
        return parts.join(u'|');
    }
    // Counts every row, deleted ones included, so reuse of a number leaves the count unchanged.
    long rows() { return long(direct()->snapshot(QStringLiteral("select count(*) from qldb")).value(0).toLongLong()); }
    QString lastText(const QString& key) const
    {
        // Searches from the newest question back, so when the same key was asked several times the
        // latest text is returned.
        for (qsizetype i = ui.asked.size() - 1; i >= 0; --i)
            if (ui.asked[i].key == key)
                return ui.asked[i].text;
        return QStringLiteral("<not asked>");
    }
    // Normalised item number of written, as YkNorm returns it in n; the stand part goes into st
    // and is dropped here.
    QString yk(const QString& written)
    {
        QString n, st;
        YkNorm(written, n, st);
        return n;
    }
};

// ---- new

TEST_F(QslCommands, NewAllocatesNumberStoresRecordAndWritesPlainHead)
{
    addList(QStringLiteral("00000"), {QStringLiteral("Typ=FIRST"), QStringLiteral("Be=one")});
    // A lower-case item number with a trailing stand is split on storing: stand B1 goes to its own
    // column and the rest is normalised.
    const QString r = NeueQsl(QStringLiteral("Typ=ABC,Yk=a12-345-6789-b1,An=X1,Tec=ABC,Code=C1,Anlage=AN1,Be=Power supply"));
    EXPECT_EQ(r, QStringLiteral("00001"));
    // Be is moved to a second line of the head; the other keys stay on the first line in the order
    // given, with CRLF endings.
    EXPECT_EQ(bytesOf(r), QByteArray("Typ=ABC,Yk=a12-345-6789-b1,An=X1,Tec=ABC,Code=C1,Anlage=AN1\r\nBe=Power supply\r\n"));
    // Typ and An are stored blank-padded to 20 characters: ABC plus 17 spaces, X1 plus 18.
    EXPECT_EQ(rowOf(r), QStringLiteral("ABC") + QString(17, u' ') + u'|' + yk(QStringLiteral("A12-345-6789")) + u'|' +
                            QStringLiteral("B1|X1") + QString(18, u' ') + QStringLiteral("|0"));
    // QslRecAlt keeps the record as stored: slot 1 holds the new number, slot 9 the Be text.
    EXPECT_EQ(prog().QslRecAlt[1], r);
    EXPECT_EQ(prog().QslRecAlt[9], QStringLiteral("Power supply"));
    // The editor opens the new list.
    EXPECT_EQ(opened, QStringList{QStringLiteral("00001")});
    EXPECT_TRUE(ui.allUsed());
    // The new head reads back as the record it was stored with.
    ASSERT_TRUE(KopfToRec(QslPfad(QStringLiteral("A"), r)));
    EXPECT_EQ(prog().QslRec[2], QStringLiteral("ABC"));
    EXPECT_EQ(prog().QslRec[6], QStringLiteral("ABC"));
}

TEST_F(QslCommands, NewWithTakenTypeSaysWhereAndCreatesNothing)
{
    // Twelve lists first put the taken type at number 12, so the message shows a two-digit number
    // in its padded field.
    for (int i = 0; i < 12; ++i)
        addList(LnFormat(i), {QStringLiteral("Typ=T%1").arg(i), QStringLiteral("Be=")});
    addList(QStringLiteral("00012"), {QStringLiteral("Typ=ABC"), QStringLiteral("Be=")});
    ui.expect(Msg, QStringLiteral("157"), Answer::button(Mb::OK));
    // NeueQsl returns the name of the key that failed instead of a number; the row count of 13
    // shows nothing was added.
    EXPECT_EQ(NeueQsl(QStringLiteral("Typ=ABC,An=NEW")), QStringLiteral("Typ"));
    EXPECT_EQ(lastText(QStringLiteral("157")), QStringLiteral("Typ=ABC  duplicate found in QL No   12 ! \nDuplicate designations not possible !"));
    EXPECT_EQ(rows(), 13);
    EXPECT_FALSE(QFileInfo::exists(fileOf(QStringLiteral("00013"))));
}

TEST_F(QslCommands, NewWithTakenUserNumberChecksAfterTypeAndItemNumber)
{
    // Typ FREE and this item number are free, so only An collides; u1 matches the stored U1
    // regardless of case.
    addList(QStringLiteral("00000"), {QStringLiteral("An=U1"), QStringLiteral("Be=")});
    ui.expect(Msg, QStringLiteral("157"), Answer::button(Mb::OK));
    EXPECT_EQ(NeueQsl(QStringLiteral("Typ=FREE,Yk=A1-B1-C1,An=u1")), QStringLiteral("An"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(QslCommands, NewReusesLowestDeletedNumberAndOverwritesItsFile)
{
    for (int i = 0; i < 10; ++i)
        addList(LnFormat(i), {QStringLiteral("Typ=T%1").arg(i), QStringLiteral("Be=")});
    // Deleting 00008 before 00007 shows the lowest freed number is chosen, not the most recently
    // freed one.
    for (const char* del : {"00008", "00007"}) {
        prog().QslRec[1] = QString::fromLatin1(del);
        prog().QslRec[2] = QStringLiteral("*");
        // Storing the record with Typ "*" marks the row deleted; it leaves the row in qldb with
        // every column NULL and deleted set to 1.
        ASSERT_EQ(storeQslRecord(folder()), 1);
        writeQslFile(QslPfad(QStringLiteral("A"), QString::fromLatin1(del)), {QStringLiteral("Typ=FREI")});
    }
    EXPECT_EQ(NeueQsl(QStringLiteral("An=ONLY")), QStringLiteral("00007"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("00007")});
    EXPECT_EQ(bytesOf(QStringLiteral("00007")), QByteArray("An=ONLY\r\nBe=\r\n"));
    // Keys not given are stored as NULL; only An is set, padded with 16 spaces to 20 characters.
    EXPECT_EQ(rowOf(QStringLiteral("00007")), QStringLiteral("~|~|~|ONLY") + QString(16, u' ') + QStringLiteral("|0"));
    EXPECT_EQ(rowOf(QStringLiteral("00008")), QStringLiteral("~|~|~|~|1"));
    EXPECT_EQ(rows(), 10);
}

TEST_F(QslCommands, NewWithMalformedItemNumberReturnsYk)
{
    ui.expect(Msg, QStringLiteral("140"), Answer::button(Mb::OK));
    // A malformed item number stops creation with message 140 and returns "Yk"; no row is written.
    EXPECT_EQ(NeueQsl(QStringLiteral("Yk=A1234567-B1")), QStringLiteral("Yk"));
    EXPECT_EQ(rows(), 0);
}

TEST_F(QslCommands, NewWithoutIdentityCreatesNothing)
{
    ui.expect(Msg, QStringLiteral("10"), Answer::button(Mb::OK));
    // Tec and Be alone give no Typ, Yk or An to identify the list, so message 10 is shown and an
    // empty string returned.
    EXPECT_EQ(NeueQsl(QStringLiteral("Tec=ABC,Be=x")), QString());
    EXPECT_EQ(rows(), 0);
}

// ---- open

class QslOpen : public QslCommands {
protected:
    // Lists 00001 and 00002 share one item number and differ only in the stand, A1 and B1; 00003
    // is the only one with a user number.
    QslOpen()
    {
        addList(QStringLiteral("00000"), {QStringLiteral("Typ=ABC"), QStringLiteral("Be=")});
        addList(QStringLiteral("00001"), {QStringLiteral("Yk=A12345-B1234-C123-A1"), QStringLiteral("Be=")});
        addList(QStringLiteral("00002"), {QStringLiteral("Yk=A12345-B1234-C123-B1"), QStringLiteral("Be=")});
        addList(QStringLiteral("00003"), {QStringLiteral("Typ=OTHER,An=U7"), QStringLiteral("Be=")});
    }
};

// One row of the open table: the head given to OeffneQsl, the number it must return and the
// message key expected on the way.
struct OpenCase {
    const char* name;
    const char* head;
    const char* found;   // "" none
    const char* message; // the message shown before the editor, "" none
};
// Lets GoogleTest print a parameter by its case name instead of raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class QslOpenTable : public QslOpen, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(QslOpenTable, FindsByFirstKeyThatFinds)
{
    const OpenCase& c = GetParam();
    const QString found = QString::fromLatin1(c.found);
    // A question is scripted only for cases that name a message; allUsed then fails if that
    // message was never asked.
    if (*c.message)
        ui.expect(Msg, QString::fromLatin1(c.message), Answer::button(Mb::OK));
    EXPECT_EQ(OeffneQsl(QString::fromLatin1(c.head)), found);
    EXPECT_EQ(opened, found.isEmpty() ? QStringList() : QStringList{found});
    EXPECT_TRUE(ui.allUsed()) << ui.unused().join(u' ').toStdString();
}

// Cases run in order of key priority: Ln beats Typ, but an unknown Ln falls back to the next key;
// an item number without stand picks the highest stand, B1, after message 123.
INSTANTIATE_TEST_SUITE_P(
    Heads, QslOpenTable,
    ::testing::Values(OpenCase{"NumberWins", "Ln=00003,Typ=ABC", "00003", ""},
                      OpenCase{"MissingNumberFallsBackToType", "Ln=00042,Typ=ABC", "00000", ""},
                      OpenCase{"UserNumber", "An=U7", "00003", ""},
                      OpenCase{"ExactStand", "Yk=A12345-B1234-C123-A1", "00001", ""},
                      OpenCase{"NoStandTakesHighestAndListsBoth", "Yk=A12345-B1234-C123", "00002", "123"},
                      OpenCase{"NothingFound", "Typ=NONE", "", "162"},
                      OpenCase{"MalformedItemNumberStops", "Yk=A1234567-B1,An=U7", "", "140"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(QslOpen, StandListAndNotFoundTexts)
{
    ui.expect(Msg, QStringLiteral("123"), Answer::button(Mb::OK));
    // Both stands of the shared item number are listed, A1 then B1, before the editor opens 00002.
    OeffneQsl(QStringLiteral("Yk=A12345-B1234-C123"));
    EXPECT_EQ(lastText(QStringLiteral("123")), QStringLiteral("Saved Versions:  A1, B1"));
    ui.expect(Msg, QStringLiteral("162"), Answer::button(Mb::OK));
    OeffneQsl(QStringLiteral("Typ=NONE,Be=X"));
    EXPECT_EQ(lastText(QStringLiteral("162")), QStringLiteral("Typ=NONE,Be=X  not found in  QL database  -A- "));
}

// ---- delete

TEST_F(QslOpen, DeleteConfirmedMarksRowAndFreesFile)
{
    ui.expect(Msg, QStringLiteral("160"), Answer::button(Mb::Yes));
    // The lower-case designation is found and shown upper-cased; LoeschQsl returns "T" only when
    // the deletion was confirmed.
    EXPECT_EQ(LoeschQsl(QStringLiteral("Yk=a12345-b1234-c123-b1")), QStringLiteral("T"));
    EXPECT_EQ(lastText(QStringLiteral("160")), QStringLiteral("Ln=2\nYk=A12345-B1234-C123-B1\n\ndelete?"));
    // The question defaults to No, the second button, so pressing Enter does not delete.
    EXPECT_EQ(ui.asked.back().buttons, Mb::YesNo | Mb::DefaultButton2);
    EXPECT_EQ(rowOf(QStringLiteral("00002")), QStringLiteral("~|~|~|~|1"));
    // The file is not removed but rewritten as a free list, which QslDateiStatus then reports as
    // FREI.
    EXPECT_EQ(bytesOf(QStringLiteral("00002")), QByteArray("*Typ=FREI\xFE\r\n"));
    EXPECT_EQ(QslDateiStatus(QslPfad(QStringLiteral("A"), QStringLiteral("00002"))), QStringLiteral("FREI"));
    // The freed number is the next one handed out.
    EXPECT_EQ(NeueQsl(QStringLiteral("Typ=NEXT")), QStringLiteral("00002"));
}

TEST_F(QslOpen, DeleteShowsTypeAndUserNumber)
{
    ui.expect(Msg, QStringLiteral("160"), Answer::button(Mb::No));
    // Answering No returns an empty string; the question shows the number without leading zeros,
    // then the type and the user number.
    EXPECT_EQ(LoeschQsl(QStringLiteral("Ln=00003")), QString());
    EXPECT_EQ(lastText(QStringLiteral("160")), QStringLiteral("Ln=3\nTyp=OTHER\nAn=U7\n\ndelete?"));
}

// A list that others use as a sub-list says so in the question, as their
// predictions would report it missing afterwards: they are found by the
// designations of their lines as a prediction finds them (case aside), those
// whose lines name it and, after them, those above them at any depth. A
// locked reference uses nothing; a circle of lists is named once each.
TEST_F(QslCommands, DeleteNamesTheListsThatUseItAsASubListAtAnyDepth)
{
    // BOARD uses SITE, which uses it again through CABINET and RACK: a circle.
    addList(QStringLiteral("00000"), {QStringLiteral("Typ=BOARD"), QStringLiteral("Be="),
                                      QStringLiteral("Stck=2,Typ=PSU,Qm=Qsl"), QStringLiteral("Stck=1,Typ=R1"),
                                      QStringLiteral("Stck=1,Typ=SITE,Qm=Qsl")});
    addList(QStringLiteral("00001"), {QStringLiteral("Typ=PSU"), QStringLiteral("Be="), QStringLiteral("Stck=1,Typ=C1")});
    // RACK's reference to PSU has a negative count, a locked reference, so RACK reaches PSU only
    // through BOARD.
    addList(QStringLiteral("00002"), {QStringLiteral("Typ=RACK"), QStringLiteral("Be="),
                                      QStringLiteral("Stck=-1,Typ=PSU,Qm=Qsl"), QStringLiteral("Stck=1,Typ=BOARD,Qm=Qsl")});
    // CASE has no Typ and is named by its An; its line names psu in lower case with text after
    // Qm=Qsl, and it still counts.
    addList(QStringLiteral("00003"), {QStringLiteral("An=CASE"), QStringLiteral("Be="),
                                      QStringLiteral("Stck=1,Typ=psu,Qm=Qsl!the supply")});
    addList(QStringLiteral("00004"), {QStringLiteral("Typ=CABINET"), QStringLiteral("Be="),
                                      QStringLiteral("Stck=2,Typ=RACK,Qm=Qsl")});
    addList(QStringLiteral("00005"), {QStringLiteral("Typ=SITE"), QStringLiteral("Be="),
                                      QStringLiteral("Stck=1,Typ=CABINET,Qm=Qsl"), QStringLiteral("Stck=1,Typ=RACK,Qm=Qsl")});
    addList(QStringLiteral("00006"), {QStringLiteral("Typ=LOCKED"), QStringLiteral("Be="),
                                      QStringLiteral("Stck=-1,Typ=SITE,Qm=Qsl")});
    ui.expect(Msg, QStringLiteral("160"), Answer::button(Mb::No));
    EXPECT_EQ(LoeschQsl(QStringLiteral("Ln=00001")), QString());
    // Direct users come first, then those above them; LOCKED is not named, since its only
    // reference is locked.
    EXPECT_EQ(lastText(QStringLiteral("160")),
              QStringLiteral("Ln=1\nTyp=PSU\nIt is a sub-list in BOARD (A0), CASE (A3), through them also in RACK (A2), "
                             "CABINET (A4), SITE (A5); a prediction of those lists will then report it missing."
                             "\n\ndelete?"));
    // Inside the circle: the list itself is not named above it.
    ui.expect(Msg, QStringLiteral("160"), Answer::button(Mb::No));
    // CABINET is reached again around the circle through RACK, BOARD and SITE, yet it is left out
    // of its own list.
    EXPECT_EQ(LoeschQsl(QStringLiteral("Ln=00004")), QString());
    EXPECT_EQ(lastText(QStringLiteral("160")),
              QStringLiteral("Ln=4\nTyp=CABINET\nIt is a sub-list in SITE (A5), through them also in BOARD (A0), "
                             "RACK (A2); a prediction of those lists will then report it missing.\n\ndelete?"));
    // A list no other uses asks as before.
    ui.expect(Msg, QStringLiteral("160"), Answer::button(Mb::No));
    EXPECT_EQ(LoeschQsl(QStringLiteral("Ln=00006")), QString());
    EXPECT_EQ(lastText(QStringLiteral("160")), QStringLiteral("Ln=6\nTyp=LOCKED\n\ndelete?"));
}

TEST_F(QslOpen, DeleteAnsweredNoChangesNothingButTheRecordBuffer)
{
    const QByteArray before = bytesOf(QStringLiteral("00000"));
    const QString rowBefore = rowOf(QStringLiteral("00000"));
    ui.expect(Msg, QStringLiteral("160"), Answer::button(Mb::No));
    // Answering No leaves the file and the row as they were, but QslRec still holds the number and
    // the deletion marker "*".
    EXPECT_EQ(LoeschQsl(QStringLiteral("Typ=abc")), QString());
    EXPECT_EQ(bytesOf(QStringLiteral("00000")), before);
    EXPECT_EQ(rowOf(QStringLiteral("00000")), rowBefore);
    EXPECT_EQ(prog().QslRec[1], QStringLiteral("00000"));
    EXPECT_EQ(prog().QslRec[2], QStringLiteral("*"));
}

TEST_F(QslOpen, DeleteBrokenOffByAnErrorFreesTheDatabaseAndKeepsTheRow)
{
    const QString rowBefore = rowOf(QStringLiteral("00003"));
    // The scripted answer throws in place of answering, as a failing dialog would.
    ui.expect(Msg, QStringLiteral("160"), [](const Question&) -> Answer {
        throw TarnError(QStringLiteral("the question failed"), ErrNo::PathFileAccess);
    });
    EXPECT_THROW(LoeschQsl(QStringLiteral("An=U7")), TarnError);
    EXPECT_EQ(rowOf(QStringLiteral("00003")), rowBefore);
    // Every database slot is released although the exception left LoeschQsl before the deletion
    // was stored.
    for (const QlDbSlot& s : qlDbState().DbTab)
        EXPECT_EQ(s.inUse, 0);
}

TEST_F(QslOpen, DeleteWithoutFileMarksRowAndWritesNoFile)
{
    // Without a list file the row is still marked deleted, and no free-list file is created for
    // it.
    QFile::remove(fileOf(QStringLiteral("00003")));
    ui.expect(Msg, QStringLiteral("160"), Answer::button(Mb::Yes));
    EXPECT_EQ(LoeschQsl(QStringLiteral("An=U7")), QStringLiteral("T"));
    EXPECT_EQ(rowOf(QStringLiteral("00003")), QStringLiteral("~|~|~|~|1"));
    EXPECT_FALSE(QFileInfo::exists(fileOf(QStringLiteral("00003"))));
}

TEST_F(QslOpen, DeleteOfUnknownOrMalformedDesignation)
{
    ui.expect(Msg, QStringLiteral("162"), Answer::button(Mb::OK));
    EXPECT_EQ(LoeschQsl(QStringLiteral("Typ=NONE")), QString());
    // A malformed item number as the last key given ends without message 162.
    ui.expect(Msg, QStringLiteral("140"), Answer::button(Mb::OK));
    // When the item number is the last key given and it is malformed, message 140 ends the search
    // and 162 is not shown.
    EXPECT_EQ(LoeschQsl(QStringLiteral("Typ=NONE,Yk=A1234567-B1")), QString());
    EXPECT_TRUE(ui.allUsed());
    // Neither failed delete changed the four fixture rows.
    EXPECT_EQ(rows(), 4);
}

} // namespace

namespace {

TEST_F(QslCommands, NewWhoseFileCannotBeWrittenGivesItsNumberBack)
{
    // A folder where the file of number 00000 belongs: the file cannot be
    // written, which a message says, naming it.
    QDir().mkpath(fileOf(QStringLiteral("00000")));
    program.ui().expect(QuestionKind::Message, QStringLiteral("qsldatei"), Answer::button(Mb::OK));
    // On failure NeueQsl returns empty; the number it had taken is marked deleted again, so the
    // next new list can reuse it.
    EXPECT_EQ(NeueQsl(QStringLiteral("Typ=ABC")), QString());
    EXPECT_EQ(rowOf(QStringLiteral("00000")), QStringLiteral("~|~|~|~|1"));
    // The database slot used for the insert is released even though the file step failed.
    EXPECT_EQ(qlDbState().DbTab[1].inUse, 0);
}

} // namespace
