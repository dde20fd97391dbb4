#include "qsleditfixture.h"
#include "frame/errors.h"
#include "frame/markers.h"
#include "qlist_ui/qsleditsession.h"

namespace {

// The grid the save check reads: rows and a current row, nothing else.
class RowsGrid : public QslEditGrid {
public:
    explicit RowsGrid(QStringList r) : rows(std::move(r)) {}
    int rowCount() const override { return int(rows.size()); }
    int currentRow() const override { return row; }
    void setCurrentRow(int r) override { row = r; }
    QString currentText() const override { return rows.value(row); }
    void appendRow(const QString& text) override { rows << text; }
    void setTag(const QString&) override {}

    QStringList rows;
    int row = 0;
};

// The session on the fixture's Q-list 00001 ("Typ=LIST1,Tec=T0", "Be=first
// list", then "Stck=1,Typ=P<r>" in rows 2 to 9), without the editor.
class QslEditSessionTest : public QslEditFixture {
protected:
    QslEditSessionTest() : QslEditFixture(QStringLiteral("Typ=LIST1,Tec=T0"), QStringLiteral("Kf,Tei,Dtu")) {}

    QByteArray fileBytes(const QString& path) const { return testutil::readFile(QString(path).replace(u'\\', u'/')); }
    QString storedTyp(const QString& ln) const
    {
        return direct()->snapshot(QStringLiteral("select typ from qldb where ln='%1'").arg(ln)).text(0).trimmed();
    }

    ScriptedInteraction& ui = program.ui();
    QslEditSession session;
};

TEST_F(QslEditSessionTest, OpenReadsTheRowsAsShownAndKeepsTheHeadAsStored)
{
    const QString pi(PiChar);
    addList(QStringLiteral("00002"), {QStringLiteral("Typ=list2,Tec=t1,Code=c9"), QStringLiteral("Be=second"),
                                      QStringLiteral("Stck=1,Typ=P2,S,") + QString(PiMark) + QStringLiteral("qem=2")});
    prog().QslRecAlt = {};
    const QStringList rows = session.open(QStringLiteral("00002"));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Typ=list2,Tec=t1,Code=c9"), QStringLiteral("Be=second"),
                                 QStringLiteral("Stck=1,Typ=P2,S,") + pi + QStringLiteral("qem=2")}));
    EXPECT_EQ(session.number(), QStringLiteral("00002"));
    EXPECT_EQ(session.path(), QslPfad(QStringLiteral("A"), QStringLiteral("00002")));
    // The record the database holds for the list: the identity in upper case,
    // the description as written.
    const auto& old = prog().QslRecAlt;
    EXPECT_EQ(old[1], QStringLiteral("00002"));
    EXPECT_EQ(old[2], QStringLiteral("LIST2"));
    EXPECT_EQ(old[6], QStringLiteral("T1"));
    EXPECT_EQ(old[7], QStringLiteral("C9"));
    EXPECT_EQ(old[9], QStringLiteral("second"));
}

TEST_F(QslEditSessionTest, OpenGivesTwoRowsOfAShortOrEmptyFile)
{
    addList(QStringLiteral("00003"), {QStringLiteral("Typ=ONE")});
    EXPECT_EQ(session.open(QStringLiteral("00003")), (QStringList{QStringLiteral("Typ=ONE"), QString()}));

    // An empty file is said and read as two empty rows; the record kept stays.
    addList(QStringLiteral("00004"), {QStringLiteral("Typ=FOUR")});
    QFile::resize(QString(QslPfad(QStringLiteral("A"), QStringLiteral("00004"))).replace(u'\\', u'/'), 0);
    prog().QslRecAlt[1] = QStringLiteral("kept");
    ui.expect(Msg, QStringLiteral("112"), Answer::button(Mb::OK));
    EXPECT_EQ(session.open(QStringLiteral("00004")), (QStringList{QString(), QString()}));
    EXPECT_EQ(prog().QslRecAlt[1], QStringLiteral("kept"));
    EXPECT_TRUE(ui.allUsed());
}

// Each check names its message, what it quotes and the row it points at; the
// rows pass through the grid, whose current row is the last one read.
TEST_F(QslEditSessionTest, CheckRefusesNamingTheMessageAndTheRow)
{
    addList(QStringLiteral("00002"), {QStringLiteral("Typ=OTHER"), QStringLiteral("Be=")});
    const QString t21 = QStringLiteral("T").repeated(21);
    struct Case {
        const char* name;
        QStringList rows;
        const char* id;
        QString quoted;
        int row;
    };
    const Case cases[] = {
        {"TypTooLong", {QStringLiteral("Typ=") + t21, QStringLiteral("Be=x")}, "504", QStringLiteral("Typ=") + t21, 0},
        {"QuoteInDescription", {QStringLiteral("Typ=LIST1"), QStringLiteral("Be=it's")}, "31", QStringLiteral("it's"), 1},
        {"IdentityOfAnotherList", {QStringLiteral("Typ=other"), QStringLiteral("Be=x")}, "107", QStringLiteral("OTHER"),
         1},
        {"FaultyPosition",
         {QStringLiteral("Typ=LIST1"), QStringLiteral("Be=x"), QStringLiteral("Stck=1,Typ=P2"),
          QStringLiteral("Stck=1,Typ=P3,S,Xyz=1")},
         "120", QStringLiteral("Xyz"), 3},
    };
    ASSERT_EQ(session.open(QStringLiteral("00001")).value(0), QStringLiteral("Typ=LIST1,Tec=T0"));
    for (const Case& c : cases) {
        RowsGrid grid(c.rows);
        const std::optional<QslEditSession::Refusal> refusal = session.check(grid);
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->id, QString::fromLatin1(c.id)) << c.name;
        EXPECT_EQ(refusal->row, c.row) << c.name;
        EXPECT_TRUE(refusal->args.join(u' ').contains(c.quoted)) << c.name << ": " << refusal->args.join(u' ').toStdString();
    }
    // Sound rows pass, the head record made from them.
    RowsGrid sound({QStringLiteral("Typ=list1,Tec=T0"), QStringLiteral("Be=first list"), QStringLiteral("Stck=1,Typ=P2")});
    EXPECT_FALSE(session.check(sound));
    EXPECT_EQ(sound.currentRow(), 2);
    EXPECT_EQ(prog().QslRec[1], QStringLiteral("00001"));
    EXPECT_EQ(prog().QslRec[2], QStringLiteral("LIST1"));
    EXPECT_EQ(prog().QslRec[9], QStringLiteral("first list"));
}

TEST_F(QslEditSessionTest, WriteStoresTheFileWithItsRecordOrNeither)
{
    prog().AbkListen[5] += QStringLiteral(",{pi}qem");
    ASSERT_EQ(session.open(QStringLiteral("00001")).value(0), QStringLiteral("Typ=LIST1,Tec=T0"));
    const QStringList rows{QStringLiteral("Typ=RENAMED"), QStringLiteral("Be=first list"),
                           QStringLiteral("Stck=1,Typ=P2,S,") + PiChar + QStringLiteral("qem=2"), QString()};
    RowsGrid grid(rows);
    ASSERT_FALSE(session.check(grid));
    session.write(rows);
    // One line a row, the pi marker stored, the empty last row dropped.
    EXPECT_EQ(fileBytes(file), QByteArray("*Typ=RENAMED\xfe\r\n*Be=first list\xfe\r\n*Stck=1,Typ=P2,S,\xe3qem=2\xfe\r\n"));
    EXPECT_EQ(storedTyp(QStringLiteral("00001")), QStringLiteral("RENAMED"));

    // A folder where the file should be: neither the file nor the record changes.
    const QString native = QString(file).replace(u'\\', u'/');
    QFile::remove(native);
    QDir().mkpath(native);
    RowsGrid again({QStringLiteral("Typ=AGAIN"), QStringLiteral("Be=")});
    ASSERT_FALSE(session.check(again));
    EXPECT_THROW(session.write(again.rows), TarnError);
    EXPECT_EQ(storedTyp(QStringLiteral("00001")), QStringLiteral("RENAMED"));
}

} // namespace
