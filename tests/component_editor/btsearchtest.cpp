/*
 * Tests the search side of the component editor. A typed search expression is prepared into terms,
 * and those terms are checked against a record's identity, Q and description parts. A block
 * prefilter lets a whole-file scan skip blocks, and a group range limits what a search covers. The
 * BtSearchTest cases drive BtEditModel on a stored component file through its input areas and
 * MenuBT, while the headless info box's onYield hook lets a test watch or stop a running scan.
 * Later sections test the paged index list with its scaled scroll bar and paging keys, the layout
 * of printed listings, and the list file that is written or opened.
 */
#include "bteditfixture.h"
#include "frame/programscope.h"
#include "frame/workslots.h"
#include "component_editor/btsearch.h"
#include "component_file/btrecord.h"
#include "component_file/componentfilesession.h"
#include "frame/launcher.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/restext.h"
#include "printing/printfixture.h"

namespace {

// ---------------------------------------------------------------- expressions

struct ExpressionCase {
    // The expression as the user types it, in UTF-8.
    const char* typed;
    // 0 when the expression is accepted, 196 when some pieces are invalid, 525 when it holds more
    // than two text terms.
    int message;
    const char* rebuiltOrInvalid; // the rebuilt text, or the argument of message 196
    // The search group taken from a Bac term; empty when there is none or its value is "?".
    const char* group;
};

void PrintTo(const ExpressionCase& c, std::ostream* os) { *os << "expr " << c.typed; }

class SearchExpressionTest : public ::testing::TestWithParam<ExpressionCase> {};

// The list is a part on its own: made without the editor, it changes only the
// frame a call hands it. A search text typed enables the two search commands
// there; the filter's command follows what the filter field holds.
TEST(BtResultListAlone, ChangesTheFrameItIsHanded)
{
    // A bare frame of controls: the list changes only what it is handed here.
    BtEditControls frame;
    // Commands 11, 13 and 14 start disabled, so each enabling below can be seen.
    frame.enableCmd(QStringLiteral("11,13,14"), false);
    BtResultList list;
    // Area 0 is the expression field; any text typed there enables both search commands.
    list.txAusg_Change(frame, 0, QStringLiteral("Bac=14"));
    EXPECT_TRUE(frame.cmd[13].enabled);
    EXPECT_TRUE(frame.cmd[14].enabled);
    // The filter command follows whether the filter field holds more than blanks: " bc" enables
    // it, two blanks disable it again.
    list.EdFilter_Change(frame, QStringLiteral(" bc"));
    EXPECT_TRUE(frame.cmd[11].enabled);
    list.EdFilter_Change(frame, QStringLiteral("  "));
    EXPECT_FALSE(frame.cmd[11].enabled);
}

TEST_P(SearchExpressionTest, PreparesAsTyped)
{
    const ExpressionCase& c = GetParam();
    // Each allowed key is the part of a list item before its "="; a typed key is matched against
    // it ignoring case and rewritten in the list's spelling.
    const SearchExpression e =
        prepareSearchExpression(QString::fromUtf8(c.typed), QStringLiteral("Bac=B,Tec=T,Gec=#10C,Pin=#4,{pi}qem,Bacm=C"));
    EXPECT_EQ(e.message, c.message);
    // For 196 the invalid pieces are reported and no terms are built; for 525 only the message
    // number is checked.
    if (c.message == 196) {
        EXPECT_EQ(e.invalid, QString::fromUtf8(c.rebuiltOrInvalid));
        EXPECT_TRUE(e.terms.empty());
    } else if (c.message == 0) {
        EXPECT_EQ(e.rebuilt, QString::fromUtf8(c.rebuiltOrInvalid));
        EXPECT_EQ(e.group, QString::fromUtf8(c.group));
    }
}

// The group comes from a Bac term's value: "Bac=11" gives 11, "Bac=?,Bac=3" gives 3, and "Bac=?"
// alone gives none. Text terms are numbered Text1 and Text2 in order, while a typed "Text1" is
// kept as it stands.
INSTANTIATE_TEST_SUITE_P(
    Terms, SearchExpressionTest,
    ::testing::Values(
        // a key takes the letter case of the key list, values go upper case
        ExpressionCase{"bac=11,GEC=sot", 0, "Bac=11,Gec=SOT", "11"},
        // pieces without "=", with "=" first, and the empty piece are listed as typed
        ExpressionCase{"Bac,=5,,Tec=1", 196, "Bac,=5,", ""},
        // keys not allowed keep their case, values are upper-cased, all are reported
        ExpressionCase{"Foo=1,Bar=2", 196, "Foo=1,Bar=2", ""},
        ExpressionCase{"Xyz=abc", 196, "Xyz=ABC", ""},
        ExpressionCase{"Xyz=?", 196, "Xyz=", ""},
        // rejected pieces come first, then the keys not allowed
        ExpressionCase{"Foo=1,Bac", 196, "Bac,Foo=1", ""},
        // a trailing comma changes nothing
        ExpressionCase{"Bac=2,", 0, "Bac=2", "2"},
        ExpressionCase{"Text=a,Text=b", 0, "Text1=A,Text2=B", ""},
        ExpressionCase{"Text=a,Text=b,Text=c", 525, "", ""},
        // a third text term fails while splitting, before the keys are tested
        ExpressionCase{"Foo=1,Text=a,Text=b,Text=c", 525, "", ""},
        ExpressionCase{"Text=a,Text=b,Text1=c", 0, "Text1=A,Text2=B,Text1=C", ""},
        ExpressionCase{"Bac=?", 0, "Bac=", ""},
        ExpressionCase{"Bac=?,Bac=3", 0, "Bac=,Bac=3", "3"},
        ExpressionCase{"{pi}qem=1", 0, "{pi}qem=1", ""},
        ExpressionCase{"", 0, "", ""}));

TEST(SearchExpression, PiKeysSearchTheStoredMarker)
{
    // A pi key typed in upper case still matches the key list's {pi}qem; the prepared term then
    // holds PiMark, as stored records do.
    const SearchExpression e = prepareSearchExpression(QStringLiteral("{PI}QEM=2"), QStringLiteral("Bac,{pi}qem"));
    ASSERT_EQ(e.terms.size(), 1u);
    EXPECT_EQ(e.terms[0].key, QString(PiMark) + QStringLiteral("qem"));
    // The value 2 is a prefix of the stored 25, so the term holds.
    EXPECT_TRUE(searchTermsHold(e.terms, QStringLiteral("Typ=X"), QString(PiMark) + QStringLiteral("qem=25"), {}));
}

struct RecordCase {
    // The expression, then the record split into identity, Q part and description, and whether all
    // terms hold.
    const char* expression;
    const char* identity;
    const char* q;
    const char* description;
    bool holds;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.expression << " on " << c.q << " " << c.description; }

class SearchRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SearchRecordTest, AllTermsMustHold)
{
    const RecordCase& c = GetParam();
    const SearchExpression e =
        prepareSearchExpression(QString::fromUtf8(c.expression), QStringLiteral("Bac=B,Tec=T,Gec=#10C,Pin=#4,Typ"));
    // Every expression of the table is valid, so only the terms are tested.
    ASSERT_EQ(e.message, 0);
    EXPECT_EQ(searchTermsHold(e.terms, QString::fromUtf8(c.identity), QString::fromUtf8(c.q),
                              QString::fromUtf8(c.description)),
              c.holds);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SearchRecordTest,
    ::testing::Values(
        // values are text prefixes, not numbers
        RecordCase{"Pin=1", "Typ=A", "Bac=141,Pin=1", "", true},
        RecordCase{"Pin=1", "Typ=A", "Bac=141,Pin=14", "", true},
        RecordCase{"Pin=1", "Typ=A", "Bac=141,Pin=100", "", true},
        RecordCase{"Pin=1", "Typ=A", "Bac=141,Pin=21", "", false},
        // stored housing codes are compared in upper case, other keys as stored
        RecordCase{"Gec=sot", "Typ=A", "Bac=141,Gec=sot23", "", true},
        RecordCase{"Gec=sot", "Typ=A", "Bac=141,Gec=SOT23", "", true},
        RecordCase{"Tec=ab", "Typ=A", "Bac=141,Tec=ab1", "", false},
        RecordCase{"Tec=ab", "Typ=A", "Bac=141,Tec=AB1", "", true},
        // "?" means present with any value
        RecordCase{"Bac=7,Pin=?", "Typ=A", "Bac=71,Pin=8", "", true},
        RecordCase{"Bac=7,Pin=?", "Typ=A", "Bac=71", "", false},
        // the first failing term ends the test
        RecordCase{"Bac=2,Pin=1", "Typ=A", "Bac=141,Pin=1", "", false},
        // the description in any letter case; "?" needs a description
        RecordCase{"Bac=2,Text=Diode", "Typ=A", "Bac=21", "Schottky-diode 40 V", true},
        RecordCase{"Text=Diode,Text=40 v", "Typ=A", "Bac=21", "Schottky-diode 40 V", true},
        RecordCase{"Text=Diode,Text=60", "Typ=A", "Bac=21", "Schottky-diode 40 V", false},
        RecordCase{"Text=?", "Typ=A", "Bac=21", "x", true},
        RecordCase{"Text=?", "Typ=A", "Bac=21", "", false},
        // a designation key is looked up in the identity part
        RecordCase{"Typ=BC8", "Typ=BC847,Yk=1", "Bac=21", "", true},
        RecordCase{"", "Typ=BC847", "", "", true}));

// Whether the whole-file search splits a block: as it decides, from the
// block's folded text.
bool mayMatch(const BlockPrefilter& filter, const QString& block)
{
    const QString folded = filter.folded(block);
    return folded.isNull() || filter.holds(folded);
}

// The block prefilter may let a block pass that holds no match, but must never
// hold back one that does: for every expression of the table and every record,
// a record that the full check accepts leaves its block (alone, and among all
// the others) passing. Records are as blocks hold them: the OEM description,
// letter cases, the upper case of ß and µ, a designation searched in the
// identity part, pi keys.
TEST(SearchPrefilter, NeverHoldsBackABlockWithAMatch)
{
    // Provides a program whose work strings BtdTrenn fills.
    ProgramScope scope;
    const QString keys = QStringLiteral("Bac=B,Tec=T,Gec=#10C,Pin=#4,{pi}qem,Bacm=C,Typ,An,Kfm");
    const QString pi = QString(PiMark);
    // Each record tests one kind of folding: stored values in lower case, ß and its upper case SS,
    // µ and ü, a pi key, a designation in the identity part, empty values, ÿ whose upper case is
    // Ÿ, and a blank line.
    const QStringList records = {
        QStringLiteral("Typ=BC847,An=U1,Q,Bac=4111,Tec=01,Gec=SO8,Pin=8,B,Widerstand"),
        QStringLiteral("Typ=bc848,Q,Bac=4112,Gec=to92,Pin=14,B,Diode"),
        QStringLiteral("Typ=X1,Q,Bac=4113,Gec=Straße,Bacm=ab,B,Stra\u00dfe"),
        QStringLiteral("Typ=X2,Q,Bac=4114,Tec=\u00b5A,Kfm=m\u00fcller,B,M\u00dcLLER \u00b5 10"),
        QStringLiteral("Typ=X3,Q,Bac=2115,") + pi + QStringLiteral("qem=25,B,") + QChar(0x201E) +
            QStringLiteral("rger"), // the OEM ä (byte 132) as a block reads it
        QStringLiteral("Typ=X4,Yk=1,Gec=SOT23,Q,Bac=4116,B,Gec in the identity"),
        QStringLiteral("Typ=X5,Q,Bac=4117,Gec=,Pin=,B,"),
        QStringLiteral("Typ=X6,Q,Bac=4118,Gec=\u00ffz,B,\u20ac 5 ohm"),
        QStringLiteral("   "),
    };
    // Every expression must prepare without a message. Together they cover prefixes, "?", mixed
    // letter cases, the ß and µ forms, pi keys, designation keys, two terms at once and the empty
    // expression.
    const char* const expressions[] = {
        "Gec=TO92", "Gec=to9", "gec=sot", "Gec=STRASSE", "Gec=strasse", "Gec=Straße", "Bacm=AB", "Bacm=a",
        "Tec=\u00b5a", "Tec=01", "Tec=0", "Kfm=M\u00dc", "Kfm=m", "Pin=1", "Pin=8", "Pin=?", "Gec=?",
        "{pi}qem=2", "{pi}qem=3", "Typ=BC8", "Typ=bc8", "An=U", "Bac=41", "Bac=2", "Bac=41,Gec=TO",
        "Text=diode", "Text=MÜLLER", "Text=ärger", "Text=?", "Text=5 OHM", "Gec=SO,Text=wider", "Gec=\u0178Z",
        "Gec=Z", "",
    };
    for (const char* typed : expressions) {
        const SearchExpression e = prepareSearchExpression(QString::fromUtf8(typed), keys);
        ASSERT_EQ(e.message, 0) << typed;
        const BlockPrefilter filter(e.terms);
        QString all;
        bool anyMatch = false;
        for (const QString& r : records) {
            // A block holding this one record, ended by a blank line.
            const QString block = r + QStringLiteral("\r\n\r\n");
            // All records one per line; the closing blank line is added when the whole text is
            // checked.
            all += r + QStringLiteral("\r\n");
            // Splits the trimmed record into the Ident, Q and B work strings that the full check
            // reads.
            BtdTrenn(r.trimmed());
            const auto& w = prog().WorkStr;
            // The full check is the reference: whatever it accepts, the prefilter must let
            // through.
            const bool holds = searchTermsHold(e.terms, w[Slot::Ident], w[Slot::Q], w[Slot::B]);
            anyMatch = anyMatch || holds;
            if (holds) {
                EXPECT_TRUE(mayMatch(filter, block)) << typed << " on " << r.toStdString();
            }
        }
        if (anyMatch) {
            // The matching record must also pass among all the others, so the text around it may
            // not hide it.
            EXPECT_TRUE(mayMatch(filter, all + QStringLiteral("\r\n"))) << typed;
        }
    }
}

TEST(SearchPrefilter, SkipsBlocksAndLinesWithoutTheValue)
{
    const QString keys = QStringLiteral("Bac=B,Gec=#10C,Pin=#4");
    // Two records, the second indented and with a trailing blank, between blank lines.
    const QString block =
        QStringLiteral("Typ=A,Q,Bac=4111,Gec=so8\r\n\r\n   \r\n  Typ=B,Q,Bac=4111,Gec=SOT23 \r\n\r\n");
    auto passes = [&](const char* typed, const QString& text) {
        return mayMatch(BlockPrefilter(prepareSearchExpression(QString::fromUtf8(typed), keys).terms), text);
    };
    // No record has a Gec value starting with TO92, so the block may be skipped.
    EXPECT_FALSE(passes("Gec=TO92", block));
    EXPECT_TRUE(passes("Gec=SO8", block)); // stored in lower case, compared in upper case
    // SO matches both records, but neither has Pin 7, and every term must hold.
    EXPECT_FALSE(passes("Gec=SO,Pin=7", block));
    EXPECT_TRUE(passes("Gec=?", block));
    // The appended record stores ß, whose upper case SS holds the value, so the block must pass.
    EXPECT_TRUE(passes("Gec=SS", block + QStringLiteral("Typ=C,Q,Gec=\u00df\r\n"))); // ß is SS in upper case
    // A block with 32767 more characters is still let through, though no record holds TO92.
    EXPECT_TRUE(passes("Gec=TO92", block + QString(32767, u'x')));               // the full check fails there
    // Without terms there is nothing to fold by: the fold is null, so no block is held back.
    EXPECT_TRUE(BlockPrefilter({}).folded(block).isNull()); // no terms: nothing is held back

    // Line by line: the folded text keeps every position, so each line is
    // looked at where it stands.
    const BlockPrefilter filter(prepareSearchExpression(QStringLiteral("Gec=SOT"), keys).terms);
    const QString folded = filter.folded(block);
    // The fold has the block's length, so an index found in the block points at the same place in
    // the fold.
    ASSERT_EQ(folded.size(), block.size());
    // The first line holds only Gec=so8, which SOT does not prefix.
    EXPECT_FALSE(filter.holds(QStringView(folded).first(block.indexOf(u'\n'))));
    EXPECT_TRUE(filter.holds(QStringView(folded).sliced(block.indexOf(QStringLiteral("Typ=B")))));
    // A ß anywhere in the block makes the fold null, since its upper case is two letters long and
    // positions could not be kept.
    EXPECT_TRUE(filter.folded(block + QStringLiteral("\u00df")).isNull());
}

TEST(SearchGroups, RangeOfTheRestriction)
{
    using R = std::pair<int, int>;
    // No restriction covers groups 1 to 99. One digit d covers d0 to d9, so "7" gives 70 to 79.
    // Two or more digits give the single group of the first two, so "115" gives 11 and "141" gives
    // 14.
    EXPECT_EQ(searchGroupRange(QString()), R(1, 99));
    EXPECT_EQ(searchGroupRange(QStringLiteral("1")), R(10, 19));
    EXPECT_EQ(searchGroupRange(QStringLiteral("7")), R(70, 79));
    EXPECT_EQ(searchGroupRange(QStringLiteral("11")), R(11, 11));
    EXPECT_EQ(searchGroupRange(QStringLiteral("115")), R(11, 11));
    EXPECT_EQ(searchGroupRange(QStringLiteral("141")), R(14, 14));
}

// ---------------------------------------------------------------- scan and lists on a component file

class BtSearchTest : public BtEditTest {
protected:
    void setLastBlock(const QString& group, int last)
    {
        QString header;
        ASSERT_TRUE(readHeader(bin, 1, 59, header));
        SetParam(header, group, QStringLiteral("%1").arg(last, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(writeHeader(bin, header));
    }
    void search(BtEditModel& m, int area, const QString& key = QStringLiteral("search in"))
    {
        BtEditModelTestAccess::setInputArea(m, area);
        m.MenuBT(key);
    }
};

TEST_F(BtSearchTest, MessagesOfTheSearchStart)
{
    BtEditModel m;
    loaded(m);
    // nothing typed: 171 from the designation area, silence from the search area
    sp.ui().expect(QuestionKind::Message, QStringLiteral("171"), ok());
    search(m, 1);
    search(m, 2);
    // Expression mode with only blanks typed gives message 180.
    m.chkSuch_Click(0);
    m.results().txAusg_Change(m.controls(), 0, QStringLiteral("   "));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("180"), ok());
    search(m, 2);
    // Block mode: an address that is not five digits long gives message 54 and no list frame.
    m.chkSuch_Click(1);
    for (const char* block : {"1400", "140030"}) {
        m.results().txAusg_Change(m.controls(), 1, QString::fromLatin1(block));
        sp.ui().expect(QuestionKind::Message, QStringLiteral("54"), ok());
        search(m, 2);
        EXPECT_FALSE(m.controls().window.frameVisible[BtEditModel::FrameList]) << block;
    }
    // A well-formed address of a block the file lacks gives message 235, and the list kind is 2
    // afterwards.
    m.results().txAusg_Change(m.controls(), 1, QStringLiteral("14077"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("235"), ok());
    search(m, 2);
    EXPECT_EQ(m.results().list().ListArt, 2);
    m.chkSuch_Click(0);
    m.results().txAusg_Change(m.controls(), 0, QStringLiteral("Foo=1,Bar=2"));
    // The message's text names the invalid pieces.
    sp.ui().expect(QuestionKind::Message, QStringLiteral("196"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("Foo=1,Bar=2"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    search(m, 2);
    EXPECT_TRUE(sp.ui().allUsed());
}

TEST_F(BtSearchTest, ScanOfAGroupCountsAndShowsProgress)
{
    // 25 records in group 14, with Gec values sot0 to sot24 and the description diode.
    for (int i = 0; i < 25; ++i)
        store(QStringLiteral("Typ=D%1,Q,Bac=141,Gec=sot%2,B,diode").arg(i, 2, 10, QLatin1Char('0')).arg(i));
    // Group 12 holds SOT23 but no description, so Text=DIODE fails there; group 15 matches. That
    // gives 26 found of 27 checked.
    store(QStringLiteral("Typ=R1,Q,Bac=121,Gec=SOT23"));
    store(QStringLiteral("Typ=X1,Q,Bac=151,Gec=SOT23,B,Diode"));
    setLastBlock(QStringLiteral("14"), 6); // blocks 14001 to 14006 do not exist
    BtEditModel m;
    loaded(m);
    QStringList shown, counted;
    HeadlessInfoBox& box = sp.ui().headlessBox();
    // Runs at each yield of the scan and collects each distinct progress line of the list and of
    // the box.
    box.onYield = [&] {
        if (!m.results().list().Info.isEmpty() && !shown.contains(m.results().list().Info))
            shown << m.results().list().Info;
        if (!counted.contains(box.counter))
            counted << box.counter;
        // The progress box stands with its stop while the scan runs.
        EXPECT_TRUE(box.visible);
        EXPECT_TRUE(box.breakVisible);
    };
    m.chkSuch_Click(0);
    m.results().txAusg_Change(m.controls(), 0, QStringLiteral("gec=sot,Text=DIODE"));
    // Group field "1": groups 10 to 19.
    m.results().txAusg_Change(m.controls(), 2, QStringLiteral("1")); // groups 10 to 19
    search(m, 2);
    ASSERT_EQ(m.results().list().BEGrid.rows.size(), 26);
    EXPECT_TRUE(m.results().list().Label3[1].endsWith(QStringLiteral("Anzahl: 26/1"))) << m.results().list().Label3[1].toStdString();
    EXPECT_TRUE(m.results().list().Label3[1].contains(QStringLiteral("Gec=SOT,Text1=DIODE"))) << m.results().list().Label3[1].toStdString();
    // The rebuilt expression: the key spelt as in the list, the value in upper case, the text term
    // numbered.
    EXPECT_EQ(m.results().list().SuchBegriffText, QStringLiteral("Suchbegriff: Gec=SOT,Text1=DIODE"));
    // All 27 stored records were checked.
    EXPECT_EQ(m.results().list().AnzGeprueft, 27);
    EXPECT_EQ(m.results().list().ListArt, 2);
    EXPECT_TRUE(m.results().list().BEGrid.visible);
    EXPECT_EQ(m.results().list().BEGrid.row, 0);
    // The block and the count found so far, apart: every record of the group
    // is in block 14000, so 25 are found by block 14005.
    EXPECT_TRUE(shown.contains(QStringLiteral("Block: 14000   Gefunden: 0"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Block: 14005   Gefunden: 25"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(m.results().list().Info, QString()); // emptied at the end
    // The box counts along with the list's own progress line.
    EXPECT_TRUE(counted.contains(QStringLiteral("Block: 14005   Gefunden: 25"))) << counted.join(u'|').toStdString();
    // The box shows the search term and is hidden once the scan ends.
    EXPECT_EQ(box.message, QStringLiteral("Suchbegriff: Gec=SOT,Text1=DIODE"));
    EXPECT_FALSE(box.visible);

    // a Bac term restricts the groups; the group field is not used then
    m.chkSuch_Click(0);
    // Only group 14 is scanned, so the 25 diodes match and X1 and R1 do not. The group field's
    // text is still kept as ListGruppe.
    m.results().txAusg_Change(m.controls(), 0, QStringLiteral("Bac=14"));
    m.results().txAusg_Change(m.controls(), 2, QStringLiteral("12"));
    search(m, 2);
    EXPECT_EQ(m.results().list().BEGrid.rows.size(), 25);
    EXPECT_TRUE(m.results().list().Label3[1].endsWith(QStringLiteral("Anzahl: 25/1"))) << m.results().list().Label3[1].toStdString();
    EXPECT_EQ(m.results().list().ListGruppe, QStringLiteral("12"));
}

TEST_F(BtSearchTest, CancelledScanShowsNothing)
{
    for (int i = 0; i < 3; ++i)
        store(QStringLiteral("Typ=D%1,Q,Bac=141").arg(i));
    // Group 14 ends at block 9, so the scan still has blocks to go when it is stopped.
    setLastBlock(QStringLiteral("14"), 9);
    BtEditModel m;
    loaded(m);
    int yields = 0;
    HeadlessInfoBox& box = sp.ui().headlessBox();
    // The stop of the progress box is pressed while the third block is due.
    box.onYield = [&] {
        // The stop is set at the third yield and the scan ends there, so yields stays at 3.
        if (++yields == 3)
            box.setBreak(true);
    };
    m.chkSuch_Click(2);
    search(m, 2); // no message may come
    // A stopped scan shows no rows and no grid, yet the command frame is enabled again and the box
    // is hidden.
    EXPECT_TRUE(m.results().list().BEGrid.rows.isEmpty());
    EXPECT_TRUE(m.results().list().Label3[1].endsWith(QStringLiteral("Anzahl: -  (Suche abgebrochen)")))
        << m.results().list().Label3[1].toStdString();
    EXPECT_FALSE(m.results().list().BEGrid.visible);
    EXPECT_EQ(m.results().list().ListArt, 2);
    EXPECT_EQ(yields, 3);
    EXPECT_TRUE(m.controls().window.frameEnabled[BtEditModel::FrameCmd]);
    EXPECT_FALSE(box.visible);
}

TEST_F(BtSearchTest, StoppedNameIndexListingShowsNothing)
{
    for (const char* t : {"BC847", "BD139", "BF245"})
        store(QStringLiteral("Typ=%1,Q,Bac=141").arg(QString::fromLatin1(t)));
    BtEditModel m;
    loaded(m);
    HeadlessInfoBox& box = sp.ui().headlessBox();
    int yields = 0;
    box.onYield = [&] {
        EXPECT_TRUE(box.visible);
        EXPECT_TRUE(box.breakVisible);
        // The stop is pressed as the first index page is read.
        if (++yields == 1)
            box.setBreak(true);
    };
    // Designation field "B": all three stored types begin with it.
    type(m, {QStringLiteral("B"), QString(), QString()});
    search(m, 1); // neither the list nor message 235
    // The listing ended at the first yield.
    EXPECT_EQ(yields, 1);
    EXPECT_TRUE(m.results().list().Label3[1].endsWith(QStringLiteral("Anzahl: -  (Suche abgebrochen)")))
        << m.results().list().Label3[1].toStdString();
    EXPECT_FALSE(m.results().list().BEGrid.visible);
    EXPECT_EQ(m.results().list().ListArt, 1);
    EXPECT_TRUE(m.controls().window.frameEnabled[BtEditModel::FrameCmd]);
    EXPECT_FALSE(box.visible);

    // The next listing starts without the stop.
    box.onYield = {};
    // With the hook cleared, no stop is set and all three types are listed.
    search(m, 1);
    EXPECT_EQ(m.results().list().IdxCount, 3);
    EXPECT_TRUE(m.results().list().BEGrid.visible);
    EXPECT_TRUE(sp.ui().allUsed());
}

TEST_F(BtSearchTest, BlockListingInFileOrder)
{
    // a is the address of the block the records go to; the first record carries a pi key.
    const QString a = store(QStringLiteral("Typ=B1,Q,Bac=141,") + QString(PiMark) + QStringLiteral("qem=2"));
    store(QStringLiteral("Typ=B2,Q,Bac=141"));
    BtEditModel m;
    loaded(m);
    m.chkSuch_Click(1);
    // Block mode, with the block's address typed.
    m.results().txAusg_Change(m.controls(), 1, a);
    search(m, 2);
    ASSERT_EQ(m.results().list().BEGrid.rows.size(), 2);
    EXPECT_TRUE(m.results().list().BEGrid.rows[0].startsWith(QStringLiteral("Typ=B1")));
    EXPECT_TRUE(m.results().list().BEGrid.rows[0].contains(PiMark)); // as the split gives it
    // A block listing checks no expression, so nothing counts as checked.
    EXPECT_EQ(m.results().list().AnzGeprueft, 0);
    EXPECT_EQ(m.results().list().SuchBegriffText, QStringLiteral("Block: ") + a);
}

TEST_F(BtSearchTest, NameIndexListing)
{
    for (const char* t : {"BCX51", "BC847", "BC807", "BC846", "BC817", "XBC847"})
        store(QStringLiteral("Typ=%1,Q,Bac=141").arg(QString::fromLatin1(t)));
    const QString r = store(QStringLiteral("Typ=BC850,Q,Bac=121"));
    store(QStringLiteral("Typ=S1,Yk=A12-B1-C1,Q,Bac=141"));
    BtEditModel m;
    loaded(m);
    // Types typed in the designation field of kind (0 Typ, 1 the item number field), then sets the
    // group field and lists by name. Returns the listed designations without their padding.
    auto list = [&](const QString& typed, const QString& group, int kind = 0) {
        std::array<QString, 3> fields;
        fields[kind] = typed;
        type(m, fields);
        m.results().txAusg_Change(m.controls(), 2, group);
        search(m, 1);
        QStringList got;
        for (const auto& [d, b] : m.results().list().IdxList)
            got << d.trimmed();
        return got;
    };
    // The prefix ignores case and the list is sorted. BCX51 and XBC847 do not start with BC8, and
    // BC850 of group 12 is included because no group is set.
    EXPECT_EQ(list(QStringLiteral("bc8"), QString()),
              (QStringList{"BC807", "BC817", "BC846", "BC847", "BC850"}));
    EXPECT_EQ(m.results().list().IdxCount, 5);
    // Row 0 is the header; IdxList pairs each designation with its block.
    EXPECT_EQ(m.results().list().BEGrid.rows.value(0), QStringLiteral("Typ\tBlock"));
    EXPECT_EQ(m.results().list().ListArt, 1);
    // Each designation is padded to 18 characters.
    EXPECT_EQ(m.results().list().IdxList[0].first.size(), 18);
    // Group 14 drops BC850 of group 12; group "1" covers 10 to 19 and keeps all five.
    EXPECT_EQ(list(QStringLiteral("BC8"), QStringLiteral("14")), (QStringList{"BC807", "BC817", "BC846", "BC847"}));
    EXPECT_EQ(list(QStringLiteral("BC8"), QStringLiteral("1")).size(), 5);
    EXPECT_EQ(list(QStringLiteral("BC8"), QStringLiteral("12")), QStringList{"BC850"});
    // The block address of BC850, as store() returned it.
    EXPECT_EQ(m.results().list().IdxList[0].second, r);
    // A leading * matches anywhere in the designation: BC847 and XBC847.
    EXPECT_EQ(list(QStringLiteral("*847"), QString()), (QStringList{"BC847", "XBC847"}));
    EXPECT_EQ(m.results().list().SuchBegriffText, QStringLiteral("*847"));
    // * alone lists all 8 stored records.
    EXPECT_EQ(list(QStringLiteral("*"), QString()).size(), 8);
    EXPECT_TRUE(m.results().list().Label3[1].contains(QStringLiteral("Typ:  *"))) << m.results().list().Label3[1].toStdString();
    // kind S lists only item numbers
    EXPECT_EQ(list(QStringLiteral("*"), QString(), 1).size(), 1);
    sp.ui().expect(QuestionKind::Message, QStringLiteral("235"), ok());
    // No match: message 235, list kind 1 kept, grid hidden.
    EXPECT_TRUE(list(QStringLiteral("ZZ"), QString()).isEmpty());
    EXPECT_EQ(m.results().list().ListArt, 1);
    EXPECT_FALSE(m.results().list().BEGrid.visible);
    EXPECT_TRUE(sp.ui().allUsed());
}

// The printed index listing ends with its count, a message that holds an umlaut
// in German: it is printed as the letter, not as its code page 850 byte.
struct CountLine {
    const char* name;
    int language;
    const char* expected;
};

class IndexListPrintout : public BtSearchTest, public ::testing::WithParamInterface<CountLine> {};

TEST_P(IndexListPrintout, CountLineReadsInTheInterfaceLanguage)
{
    Program& p = sp.program();
    // The interface language decides the text of the count line.
    p.LangNr = GetParam().language;
    store(QStringLiteral("Typ=BC847,Q,Bac=141"));
    store(QStringLiteral("Typ=BC807,Q,Bac=141"));
    BtEditModel m;
    loaded(m);
    type(m, {QStringLiteral("BC8"), QString(), QString()});
    search(m, 1);
    ASSERT_EQ(m.results().list().IdxCount, 2);

    // A temporary Tp1 path, page margins and a fake printer let the preview be built without a
    // real device.
    p.WorkStr[Slot::Tp1] = tmp.filePath(QStringLiteral("tp1"));
    p.Raender = {1134, 850, 10206, 14740};
    printState().device = std::make_unique<FakePrinter>();
    QStringList printed;
    // The preview answer takes the printed page texts and cancels.
    sp.ui().expect(QuestionKind::Preview, QStringLiteral("frmPreview"), [&printed](const Question&) {
        printed = pageTexts();
        return Answer::cancel();
    });
    // Output kind 1 prints the index listing.
    m.results().AusgabeListe(m.controls(), QStringLiteral("lst.print"), 1);
    EXPECT_TRUE(sp.ui().allUsed());
    EXPECT_TRUE(printed.contains(QString::fromUtf8(GetParam().expected))) << printed.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, IndexListPrintout,
                         ::testing::Values(CountLine{"german", 1, "2 Einträge"}, CountLine{"english", 2, "2 Entries"}),
                         [](const auto& i) { return std::string(i.param.name); });

// The printed data list ends with its count: the entries of a block, or the
// components found of those checked by an expression.
struct DataCountCase {
    const char* name;
    int searchKind;   // check box of the search area: 0 expression, 1 block
    const char* expr; // the expression typed; for a block, its address is typed
    // The message number of the count line.
    const char* countMessage;
    int checked;      // components the expression checked (unused for a block)
};

class DataListPrintout : public BtSearchTest, public ::testing::WithParamInterface<DataCountCase> {};

TEST_P(DataListPrintout, CountLineNamesWhatTheSearchFound)
{
    const DataCountCase& c = GetParam();
    Program& p = sp.program();
    // Three records in group 14, two of them with Gec SOT23; block is their block's address.
    const QString block = store(QStringLiteral("Typ=D1,Q,Bac=141,Gec=SOT23"));
    store(QStringLiteral("Typ=D2,Q,Bac=141,Gec=SOT23"));
    store(QStringLiteral("Typ=D3,Q,Bac=141,Gec=TO92"));
    BtEditModel m;
    loaded(m);
    m.chkSuch_Click(c.searchKind);
    // Block mode types the stored address; expression mode types the expression.
    m.results().txAusg_Change(m.controls(), c.searchKind, c.searchKind == 1 ? block : QString::fromLatin1(c.expr));
    m.results().txAusg_Change(m.controls(), 2, QStringLiteral("14"));
    search(m, 2);
    const qsizetype rows = m.results().list().BEGrid.rows.size();
    // A block lists all three; the expression finds the two SOT23 records of the three checked.
    ASSERT_EQ(rows, c.searchKind == 1 ? 3 : 2);
    EXPECT_EQ(m.results().list().AnzGeprueft, c.checked);

    p.WorkStr[Slot::Tp1] = tmp.filePath(QStringLiteral("tp1"));
    p.Raender = {1134, 850, 10206, 14740};
    printState().device = std::make_unique<FakePrinter>();
    QStringList printed;
    sp.ui().expect(QuestionKind::Preview, QStringLiteral("frmPreview"), [&printed](const Question&) {
        printed = pageTexts();
        return Answer::cancel();
    });
    m.results().AusgabeListe(m.controls(), QStringLiteral("lst.print"), 2);
    EXPECT_TRUE(sp.ui().allUsed());
    // A block's count has one argument, the rows; an expression's count has the number checked and
    // the number found.
    const QStringList args = c.searchKind == 1 ? QStringList{QString::number(rows)}
                                               : QStringList{QString::number(c.checked), QString::number(rows)};
    // The expected count line is built from the same message in the program's language.
    const QString count = ResText(QString::fromLatin1(c.countMessage), p.LangNr, true, args);
    EXPECT_TRUE(printed.contains(count)) << count.toStdString() << " in " << printed.join(u'|').toStdString();
    // The entries themselves are printed too.
    EXPECT_TRUE(printed.join(u'|').contains(QStringLiteral("Typ=D2"))) << printed.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Searches, DataListPrintout,
                         ::testing::Values(DataCountCase{"block", 1, "", "179", 0},
                                           DataCountCase{"expression", 0, "Gec=SOT23", "39", 3}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BtSearchTest, ListingKeepsThePageCacheOfTheLookUps)
{
    // Enough types for several leaf pages.
    for (int i = 0; i < 150; ++i)
        store(QStringLiteral("Typ=T%1,Q,Bac=141").arg(i, 3, 10, QLatin1Char('0')));
    store(QStringLiteral("Typ=BC847,Q,Bac=141"));
    BtEditModel m;
    loaded(m);
    // Opening T149 fills the page cache that the listing must leave alone.
    ASSERT_EQ(open(m, 0, QStringLiteral("T149")), QStringLiteral("ok"));
    const ComponentFileSession& session = componentFileSession();
    const QString ss = session.SsDateiInt, ib = session.IbDateiInt;
    // The session's file names and cached index pages, kept before the listing.
    const auto pages = session.InhSeiteInt;
    type(m, {QStringLiteral("BC8"), QString(), QString()});
    search(m, 1);
    ASSERT_EQ(m.results().list().IdxCount, 1);
    EXPECT_EQ(session.SsDateiInt, ss);
    EXPECT_EQ(session.IbDateiInt, ib);
    EXPECT_EQ(session.InhSeiteInt, pages);
    // a later look-up through the cache finds its own record
    EXPECT_EQ(open(m, 0, QStringLiteral("T148")), QStringLiteral("ok"));
    // The view's first row shows the designation of the record just opened.
    EXPECT_EQ(m.view().VarBox[1].rows.value(0), QStringLiteral("Typ=T148"));
}

// ---------------------------------------------------------------- the paged list

class PagedListTest : public BtEditTest {
protected:
    // An index listing of count types, each in block 14003, laid out for rows
    // rows; change may rename entries before it is shown.
    void fill(BtEditModel& m, int count, int rows,
              const std::function<void(std::vector<std::pair<QString, QString>>&)>& change = {})
    {
        // Entries as an index listing holds them: the designation padded to 18, block 14003.
        std::vector<std::pair<QString, QString>> entries;
        for (int i = 1; i <= count; ++i)
            entries.emplace_back(entry(i), QStringLiteral("14003"));
        if (change)
            change(entries);
        // Installs the list from entry 0 with key Typ, list kind 1 and rows grid rows.
        BtEditModelTestAccess::setIndexList(m, std::move(entries), 0, QStringLiteral("Typ"), 1, rows);
    }
    // E, the number in six digits, then blanks up to 18 characters: entry(7) is "E000007" and
    // eleven blanks.
    static QString entry(int k) { return QStringLiteral("E%1").arg(k, 6, 10, QLatin1Char('0')).leftJustified(18); }
};

TEST_F(PagedListTest, LongListIsScaledOntoTheBar)
{
    BtEditModel m;
    loaded(m);
    fill(m, 40000, 25);
    EXPECT_EQ(m.results().list().IdxRows, 25);
    // 40000 - 25 = 39975 exceeds 32767, so the bar counts in steps of 2; its maximum is 39975 / 2
    // rounded up, 19988.
    EXPECT_EQ(m.results().list().IdxScale, 2);
    EXPECT_EQ(m.results().list().VS.maximum, 19988);
    // At the maximum the top is 19988 × 2 = 39976, one past the last full page. Rows 1 to 24 show
    // entries 39977 to 40000, and row 25 stays empty.
    m.results().VS_Change(m.controls(), m.results().list().VS.maximum);
    EXPECT_EQ(m.results().list().IdxTop, 39976);
    EXPECT_EQ(m.results().list().BEGrid.rows[1], entry(39977) + QStringLiteral("\t14003"));
    EXPECT_EQ(m.results().list().BEGrid.rows[24], entry(40000) + QStringLiteral("\t14003"));
    EXPECT_EQ(m.results().list().BEGrid.rows[25], QString());
    // Key 40 is Down with shift state 2, Ctrl: the list moves to the last full page, top 39975,
    // with the last entry on row 25.
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 40, 2, m.view().BT));
    EXPECT_EQ(m.results().list().IdxTop, 39975);
    EXPECT_EQ(m.results().list().BEGrid.row, 25);
    EXPECT_EQ(m.results().list().BEGrid.rows[25], entry(40000) + QStringLiteral("\t14003"));
    EXPECT_TRUE(m.results().list().Label3[1].endsWith(QStringLiteral(" 40000/ 40000"))) << m.results().list().Label3[1].toStdString();
    // Ctrl+Up back to the top
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 38, 2, m.view().BT));
    EXPECT_EQ(m.results().list().IdxTop, 0);
    EXPECT_EQ(m.results().list().BEGrid.row, 1);
}

TEST_F(PagedListTest, FilterFindsTheFirstMatchingEntry)
{
    BtEditModel m;
    loaded(m);
    // Indexes 39 and 40 are the 40th and 41st entries.
    fill(m, 40000, 25, [](std::vector<std::pair<QString, QString>>& entries) {
        entries[39].first = QStringLiteral("BC807").leftJustified(18);
        entries[40].first = QStringLiteral("BC817").leftJustified(18);
    });
    // The bar is moved away from the match and a row is chosen before filtering.
    m.results().VS_Change(m.controls(), 100);
    m.results().BEGrid_RowColChange(7);
    // The leading blank and the letter case do not count; the filter command 11 is enabled.
    m.results().EdFilter_Change(m.controls(), QStringLiteral(" bc8"));
    EXPECT_TRUE(m.controls().cmd[11].enabled);
    m.MenuBT(QStringLiteral("filt"));
    // The first match, BC807 at index 39, becomes the top row.
    EXPECT_EQ(m.results().list().IdxTop, 39);
    EXPECT_EQ(m.results().list().BEGrid.row, 1);
    EXPECT_TRUE(m.results().list().BEGrid.rows[1].startsWith(QStringLiteral("BC807")));
    EXPECT_TRUE(m.results().list().Label3[1].endsWith(QStringLiteral("/ 40"))) << m.results().list().Label3[1].toStdString();
    // nothing matching: 235, nothing moves; paging goes on normally
    m.results().EdFilter_Change(m.controls(), QStringLiteral("ZZ"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("235"), ok());
    m.MenuBT(QStringLiteral("filt"));
    // A failed filter leaves the view where it was and clears IdxBusy.
    EXPECT_EQ(m.results().list().IdxTop, 39);
    EXPECT_EQ(m.results().list().IdxBusy, 0);
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 34, 0, m.view().BT));
    // PgDn (34) then moves a full page of 25, from 39 to 64.
    EXPECT_EQ(m.results().list().IdxTop, 64);
}

TEST_F(PagedListTest, PagingKeys)
{
    BtEditModel m;
    loaded(m);
    fill(m, 100, 20);
    // The scale is 1 here, so the bar value is the top entry.
    m.results().VS_Change(m.controls(), 75);
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 34, 0, m.view().BT));
    // 100 entries in 20 rows: the last top is 80, so PgDn from 75 stops there.
    EXPECT_EQ(m.results().list().IdxTop, 80);
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 34, 1,
                                           m.view().BT)); // Shift+PgDn pages like PgDn: nothing more here
    EXPECT_EQ(m.results().list().IdxTop, 80);
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 33, 0, m.view().BT));
    // PgUp (33) moves 20 up.
    EXPECT_EQ(m.results().list().IdxTop, 60);
    m.results().VS_Change(m.controls(), 5);
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 33, 0, m.view().BT));
    // From 5, a page up would go below 0, so it stops at the top.
    EXPECT_EQ(m.results().list().IdxTop, 0);
    // one entry on at the bottom edge
    m.results().BEGrid_RowColChange(20);
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 40, 0, m.view().BT));
    // Down on the bottom row scrolls one entry instead of leaving the grid.
    EXPECT_EQ(m.results().list().IdxTop, 1);
    EXPECT_EQ(m.results().list().BEGrid.rows[20], entry(21) + QStringLiteral("\t14003"));
    EXPECT_EQ(m.results().list().BEGrid.rows[1], entry(2) + QStringLiteral("\t14003"));

    // a short list: nothing pages, Ctrl+Down goes to the last entry
    fill(m, 10, 20);
    // 10 entries fit in 20 rows, so the bar has no range.
    EXPECT_EQ(m.results().list().VS.maximum, m.results().list().VS.minimum);
    EXPECT_EQ(m.results().list().BEGrid.rows[11], QString());
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 34, 0, m.view().BT));
    EXPECT_EQ(m.results().list().IdxTop, 0);
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 40, 2, m.view().BT));
    // Ctrl+Down stops on row 10, the last entry, not on row 20.
    EXPECT_EQ(m.results().list().BEGrid.row, 10);

    // Up at the top edge with a scale of 2 never goes below the first entry
    fill(m, 40000, 25);
    m.results().BEGrid_RowColChange(25);
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 40, 0, m.view().BT));
    // Down on row 25 moves the top to 1, an entry between two bar steps.
    ASSERT_EQ(m.results().list().IdxTop, 1);
    m.results().BEGrid_RowColChange(1);
    EXPECT_TRUE(m.results().BEGrid_KeyDown(m.controls(), 38, 0, m.view().BT));
    EXPECT_EQ(m.results().list().IdxTop, 0);
    EXPECT_EQ(m.results().list().BEGrid.rows[1], entry(1) + QStringLiteral("\t14003"));
}

TEST(PagedListArithmetic, ScaleAndBar)
{
    // The scale doubles while (entries - rows) / scale exceeds 32767.
    EXPECT_EQ(pagedScale(40000, 25, 1), 2);
    EXPECT_EQ(pagedScale(32792, 25, 1), 1);  // d = 32,767
    EXPECT_EQ(pagedScale(32793, 25, 1), 2);  // d = 32,768
    EXPECT_EQ(pagedScale(200000, 20, 1), 8); // 199,980 -> 99,990 -> 49,995 -> 24,997
    // The maximum is (entries - rows) / scale rounded up, and 0 when the list fits: 39975 / 2
    // gives 19988, 100 in 20 gives 80, 10 in 20 gives 0.
    EXPECT_EQ(pagedBarMaximum(40000, 25, 2, 0), 19988);
    EXPECT_EQ(pagedBarMaximum(100, 20, 1, 0), 80);
    EXPECT_EQ(pagedBarMaximum(10, 20, 1, 0), 0);
}

// ---------------------------------------------------------------- list output

TEST(ListPrintLayout, ColumnsAndCount)
{
    // 3 entries on a page 110 wide and 60 lines long. It has 4 columns, 29 apart at 0, 29, 58 and
    // 87, with a gap of 5, filled down each column. The count goes on the last line at column 87.
    const IndexPrintLayout three = indexPrintLayout(3, 110, 60);
    EXPECT_EQ(three.cols, 4);
    EXPECT_EQ(three.gap, 5);
    ASSERT_EQ(three.places.size(), 3u);
    EXPECT_EQ(three.places[2].line, 2);
    EXPECT_EQ(three.places[2].column, 0);
    EXPECT_EQ(three.countPage, 0);
    EXPECT_EQ(three.countLine, 59);
    EXPECT_EQ(three.countColumn, 87);
    // 240 entries fill all 4 columns of 60 lines: entry 60 starts the second column, entry 239
    // ends the fourth.
    const IndexPrintLayout full = indexPrintLayout(240, 110, 60);
    EXPECT_EQ(full.places[60].column, 29);
    EXPECT_EQ(full.places[120].column, 58);
    EXPECT_EQ(full.places[239].column, 87);
    EXPECT_EQ(full.places[239].line, 59);
    EXPECT_EQ(full.countPage, -1); // a full last page prints no count
    // Entry 240 starts page 1.
    const IndexPrintLayout more = indexPrintLayout(241, 110, 60);
    EXPECT_EQ(more.places[240].page, 1);
    EXPECT_EQ(more.places[240].line, 0);
    // a narrow page prints one column
    const IndexPrintLayout narrow = indexPrintLayout(5, 40, 60);
    EXPECT_EQ(narrow.cols, 1);
    EXPECT_EQ(narrow.gap, 0);
}

TEST_F(BtEditTest, ListFileLinesAndSelection)
{
    BtEditModel m;
    loaded(m);
    // One index entry, BC847 in block 14003, with the selection BC8 typed and group 14.
    BtEditModelTestAccess::setIndexList(m, {{QStringLiteral("BC847").leftJustified(18), QStringLiteral("14003")}}, 0,
                          QStringLiteral("Typ"), 1, 20);
    BtEditModelTestAccess::setSelection(m, QStringLiteral("BC8"), QStringLiteral("14"));
    const QStringList lines = m.results().listFileLines(1);
    ASSERT_EQ(lines.size(), 2);
    // The header names the file, the typed designation with "..." and the group.
    EXPECT_EQ(lines[0], QStringLiteral("Interne BE-Datei     Typ \"BC8...\"   Gr 14"));
    // The designation padded to 20, the kind letter, two blanks and the block: 28 characters.
    EXPECT_EQ(lines[1], QStringLiteral("BC847") + QString(15, u' ') + QStringLiteral("T  14003"));
    EXPECT_EQ(lines[1].size(), 28);
    BtEditModelTestAccess::setSelection(m, QStringLiteral("*"), QString());
    // The selection line for *, for nothing typed and for a block listing.
    EXPECT_EQ(m.results().selectionLine(1), QStringLiteral("Typ   Alle BE"));
    BtEditModelTestAccess::setSelection(m, QString(), QString());
    EXPECT_EQ(m.results().selectionLine(2), QStringLiteral("   Alle BE"));
    BtEditModelTestAccess::setSelection(m, QStringLiteral("Block: 14003"), QString());
    EXPECT_EQ(m.results().selectionLine(2), QStringLiteral("Block: 14003"));
}

TEST_F(BtEditTest, ListOpenWritesTheListFileWhole)
{
    BtEditModel m;
    loaded(m);
    RecordingLauncher rec;
    // The recording launcher notes each file opened instead of starting a program.
    setLauncher(&rec);
    sp.program().WorkStr[Slot::ProgramDir] = tmp.path();
    BtEditModelTestAccess::setDataList(m, {QStringLiteral("Typ=A,Q,Bac=141,") + PiChar + QStringLiteral("qem=2")}, 2);
    m.results().up1cmd_Click(m.controls(), QStringLiteral("lst.open"), m.view().BT);
    ASSERT_EQ(rec.opened.size(), 1);
    const QFileInfo file(rec.opened[0]);
    EXPECT_EQ(file.fileName(), QStringLiteral("BEList.txt"));
    // The file goes to a Tp2 folder under the program folder; the folder name is compared in lower
    // case.
    EXPECT_EQ(file.dir().dirName().toLower(), QStringLiteral("tp2"));
    EXPECT_EQ(file.dir().absolutePath(), QDir(tmp.filePath(QStringLiteral("tp2"))).absolutePath());
    const QByteArray bytes = testutil::readFile(file.filePath());
    // The header line, then the record, each ended by CR LF; the pi character is written as the
    // single byte shown.
    EXPECT_EQ(bytes, QByteArray("Externe BE-Datei        Alle BE\r\nTyp=A,Q,Bac=141,\xe3qem=2\r\n"));
    EXPECT_TRUE(rec.commands.isEmpty());
    EXPECT_EQ(m.results().list().Info, QString());

    // a folder that cannot take the file: a message, no file, nothing opened
    QDir().mkpath(tmp.filePath(QStringLiteral("bad")));
    // A file named Tp2 stands where the folder would go, so the list file cannot be written.
    testutil::writeFile(tmp.filePath(QStringLiteral("bad/Tp2")), "a file, not a folder");
    sp.program().WorkStr[Slot::ProgramDir] = tmp.filePath(QStringLiteral("bad"));
    sp.ui().expect(QuestionKind::Message, QStringLiteral("lstwrite"), ok());
    m.results().up1cmd_Click(m.controls(), QStringLiteral("lst.open"), m.view().BT);
    // Nothing more is opened after the failed write.
    EXPECT_EQ(rec.opened.size(), 1);
    EXPECT_TRUE(sp.ui().allUsed());
    // Resets the launcher so that later tests run without it.
    setLauncher(nullptr);
}

TEST_F(BtEditTest, ListFileGoesWhereTheUserSaysAndIsNotOpened)
{
    BtEditModel m;
    loaded(m);
    RecordingLauncher rec;
    setLauncher(&rec);
    sp.program().WorkStr[Slot::ProgramDir] = tmp.path();
    BtEditModelTestAccess::setDataList(m, {QStringLiteral("Typ=A,Q,Bac=141")}, 2);
    const QString chosen = tmp.filePath(QStringLiteral("out/list.txt"));
    // The save dialog answers with a path in a folder this test does not create.
    sp.ui().expect(QuestionKind::SaveFile, QStringLiteral("lst.file"), Answer::word(chosen));
    m.results().up1cmd_Click(m.controls(), QStringLiteral("lst.file"), m.view().BT);
    // The list file is written where chosen, with the same header and line ends as the opened
    // list.
    EXPECT_EQ(testutil::readFile(chosen), QByteArray("Externe BE-Datei        Alle BE\r\nTyp=A,Q,Bac=141\r\n"));
    EXPECT_TRUE(rec.opened.isEmpty());

    // a cancelled choice writes nothing
    QFile::remove(chosen);
    sp.ui().expect(QuestionKind::SaveFile, QStringLiteral("lst.file"), Answer::cancel());
    m.results().up1cmd_Click(m.controls(), QStringLiteral("lst.file"), m.view().BT);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_TRUE(sp.ui().allUsed());
    setLauncher(nullptr);
}

TEST_F(BtEditTest, LongRecordPrintsAllItsLines)
{
    QString record = QStringLiteral("Typ=LONG,Q,Bac=141");
    for (int i = 0; i < 60; ++i)
        record += QStringLiteral(",K%1=value%1").arg(i);
    // With a width of 30, the record wraps over many lines.
    const QStringList lines = BtResultList::recordPrintLines(record, 0, 30);
    EXPECT_GT(lines.size(), 20);
    QString joined;
    for (const QString& l : lines)
        joined += l.trimmed();
    // Joined again, the lines end with the last key, so nothing is cut off.
    EXPECT_TRUE(joined.endsWith(QStringLiteral("K59=value59"))) << joined.toStdString();
    for (const QString& l : lines)
        EXPECT_LE(l.size(), 30) << l.toStdString();
}

} // namespace
