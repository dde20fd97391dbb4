/*
 * Tests how a stored Q-list's head is read. KopfToRec fills the shared record prog().QslRec from
 * the first line and the Be line, and gathers each complaint into an error text or a message.
 * KopfTrenn splits the first line into its identity pairs and the rest. Each case stores lines
 * through the fixture's addFile under letter A, passes the path that QslPfad builds, and then
 * checks the record slots and work strings that the call leaves behind.
 */
#include "qldbtest.h"
#include "frame/workslots.h"
#include "frame/restext.h"

namespace {

class Head : public QlRootFixture {
protected:
    // Stores the lines as the file of list number ln and returns its path. With the default
    // number, the path ends in A0\12\34.
    QString file(const QStringList& lines, const QString& ln = QStringLiteral("01234"))
    {
        addFile(ln, lines);
        return QslPfad(QStringLiteral("A"), ln);
    }
    // Binds to the program's record, so each test reads what the last KopfToRec call wrote. No
    // case here checks slot 0.
    std::array<QString, 10>& rec = prog().QslRec;
};

TEST_F(Head, RecordFromHead)
{
    const QString path = file({"Typ=ABC,Tec=SMD,Code=17,Anlage=K5", "Be=Supply"});
    EXPECT_TRUE(path.endsWith(QStringLiteral("A0\\12\\34")));
    // The error text starts out stale. A clean head must leave it empty, so KopfToRec clears it
    // and does not only append.
    QString errors = QStringLiteral("stale");
    EXPECT_TRUE(KopfToRec(path, &errors));
    // Slot 1 gets the number, 2 Typ, 6 Tec, 7 Code, 8 Anlage and 9 the Be text. With no Yk in the
    // head, slots 3 to 5 stay empty.
    EXPECT_EQ(QStringList(rec.begin() + 1, rec.end()),
              (QStringList{"01234", "ABC", "", "", "", "SMD", "17", "K5", "Supply"}));
    EXPECT_EQ(errors, QString());
    EXPECT_EQ(prog().WorkStr[Slot::Line], QStringLiteral("Be=Supply"));
    EXPECT_EQ(prog().WorkStr[Slot::B], QStringLiteral("Supply"));
}

struct HeadStandRow {
    const char* name;
    QString yk;
    QString stand;
};
void PrintTo(const HeadStandRow& r, std::ostream* os) { *os << r.name; }
class HeadStand : public Head, public ::testing::WithParamInterface<HeadStandRow> {};
TEST_P(HeadStand, ItemNumberAndStand)
{
    // The item number goes into slot 3 upper-cased and without its stand. Slot 4 gets the stand:
    // empty for a star, two spaces when there is none.
    EXPECT_TRUE(KopfToRec(file({QStringLiteral("Yk=") + GetParam().yk, "Be=x"})));
    EXPECT_EQ(rec[3], QStringLiteral("A12345-B1234-C123"));
    EXPECT_EQ(rec[4], GetParam().stand);
}
INSTANTIATE_TEST_SUITE_P(Cases, HeadStand,
                         ::testing::Values(HeadStandRow{"starStand", "A12345-B1234-C123-*", ""},
                                           HeadStandRow{"letterStand", "a12345-b1234-c123-A1", "A1"},
                                           HeadStandRow{"noStand", "A12345-B1234-C123", "  "}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Head, OverlongDesignationsListedOnePerLine)
{
    const QString type21(21, u'T'), user21(21, u'U');
    QString errors;
    EXPECT_TRUE(KopfToRec(file({QStringLiteral("Typ=") + type21 + QStringLiteral(",An=") + user21, "Be=x"}), &errors));
    const QStringList lines = errors.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2);
    // Each message ends with the list number. The two are joined by CR LF with nothing after the
    // last, so the split gives exactly two lines.
    EXPECT_EQ(lines[0], ResText(QStringLiteral("504"), prog().LangNr, true, {type21}) + QStringLiteral("  in Qsl-Nr.: 01234"));
    EXPECT_EQ(lines[1], ResText(QStringLiteral("504"), prog().LangNr, true, {user21}) + QStringLiteral("  in Qsl-Nr.: 01234"));
    EXPECT_EQ(rec[2], type21); // not cut here: the record writer cuts
}

TEST_F(Head, MalformedItemNumberReported)
{
    QString errors;
    prog().LangNr = 1;
    EXPECT_TRUE(KopfToRec(file({"Yk=A1234567-B1", "Be=x"}), &errors));
    // With one fault there is one line of text and no CR LF.
    EXPECT_FALSE(errors.contains(QStringLiteral("\r\n")));
    // The item-number text keeps its umlaut through the message.
    EXPECT_TRUE(errors.contains(QStringLiteral("darf nicht l\u00e4nger als"))) << errors.toStdString();
}

TEST_F(Head, QuoteRefusedButRecordFilled)
{
    // A quote in the Be text brings message 113 and a false answer, yet the record is filled all
    // the same.
    program.ui().expect(QuestionKind::Message, QStringLiteral("113"), Answer::button(Mb::OK));
    EXPECT_FALSE(KopfToRec(file({"Typ=ABC", "Be=Bob's board"})));
    EXPECT_EQ(rec[2], QStringLiteral("ABC"));
    EXPECT_EQ(rec[9], QStringLiteral("Bob's board"));
    EXPECT_TRUE(program.ui().allUsed());
}

TEST_F(Head, MissingFileThrows)
{
    EXPECT_THROW((void)KopfToRec(QslPfad(QStringLiteral("A"), QStringLiteral("00077"))), TarnError);
}

struct SplitRow {
    const char* name;
    QString line1, identity, rest;
};
void PrintTo(const SplitRow& r, std::ostream* os) { *os << r.name; }
class HeadSplit : public Head, public ::testing::WithParamInterface<SplitRow> {};
TEST_P(HeadSplit, IdentityAndRest)
{
    QString identity, rest;
    // Typ, Yk and An go into the identity in that order, whatever their order in the line. The
    // other pairs of the first line, followed by the second line, form the rest, joined by commas.
    KopfTrenn(file({GetParam().line1, "Be=Supply"}), identity, rest);
    EXPECT_EQ(identity, GetParam().identity);
    EXPECT_EQ(rest, GetParam().rest);
    EXPECT_EQ(prog().WorkStr[Slot::Line], QStringLiteral("Be=Supply"));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadSplit,
    ::testing::Values(SplitRow{"reordered", "Tec=SMD,An=X,Typ=ABC", "Typ=ABC,An=X", "Tec=SMD,Be=Supply"},
                      SplitRow{"identityOnly", "Typ=ABC", "Typ=ABC", "Be=Supply"},
                      SplitRow{"allThree", "An=U,Yk=A1-B1-C1-A1,Typ=T,Code=5", "Typ=T,Yk=A1-B1-C1-A1,An=U", "Code=5,Be=Supply"},
                      SplitRow{"noIdentity", "Tec=SMD", "", "Tec=SMD,Be=Supply"}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
