/*
 * Tests BtParamPopup on its own: which items it offers for a grid row or a new item, how it tags
 * and captions the parameters of the component data, and how chosen() turns an answer into a
 * command or a parameter key. The fixture puts class codes in the Q work string. It also replaces
 * the MIL lookup with a hook that records its argument and answers "Pin", so each test can see
 * whether the popup asked for the MIL model and with which class.
 */
#include "bteditfixture.h"
#include "component_editor/btparampopup.h"
#include "frame/markers.h"
#include "frame/workslots.h"

namespace {

// The popup on its own, with the fixture's lists: component data
// "Bac=B,Tec=T,Gec=#10C,Pin=#4,Kfm,Tumax,{pi}qem" (Tumax for information, Kfm,
// Tumax and {pi}qem the handbook's, Asic special) and a MIL model that names Pin.
class BtParamPopupTest : public BtEditTest {
protected:
    // Runs the base SetUp first, so the fixture's lists and links exist before the Q work string
    // and the MIL hook are set over them.
    void SetUp() override
    {
        BtEditTest::SetUp();
        prog().WorkStr[Slot::Q] = QStringLiteral("Bac=1311,Tec=1000");
        testLinks.edit<BtEditLinks>().milParameters = [this](const QString& bacTec) {
            askedFor = bacTec;
            return QStringLiteral("Pin");
        };
    }
    // Captions are stored as key, tab, mark. This returns the text after the first tab of the
    // first caption whose key part equals key: "Tumax\t   i         " gives "   i         ".
    // "none" stands for a key with no caption at all, which differs from a caption with an empty
    // mark.
    static QString captionOf(const PopupParams& p, const QString& key)
    {
        for (const QString& c : p.paramCaptions)
            if (c.section(u'\t', 0, 0) == key)
                return c.section(u'\t', 1);
        return QStringLiteral("none");
    }
    // Stays empty until the MIL hook runs, so an empty value shows the popup never asked.
    QString askedFor;
};

// The popup's own items: a new item offers the parameters; a row may be
// edited and deleted unless the record is external, and its designation taken
// over while the editor picks one for a Q-list.
struct OwnItemsRow {
    const char* name;
    int grid;
    bool newItem;
    // 1 for an internal record, 2 for an external one, which offers no edit or delete.
    int recordKind;
    // Empty when the editor is not picking; "add" or "replace" otherwise, and only grid 1 then
    // offers "trans".
    const char* pick;
    QStringList tags;
};
void PrintTo(const OwnItemsRow& r, std::ostream* os) { *os << r.name; }
class BtParamPopupItems : public BtParamPopupTest, public ::testing::WithParamInterface<OwnItemsRow> {};

TEST_P(BtParamPopupItems, FollowTheRecordAndTheMode)
{
    const OwnItemsRow& r = GetParam();
    const BtParamPopup popup(r.grid, r.newItem, prog().AbkListen[r.grid], r.recordKind, QString::fromLatin1(r.pick));
    EXPECT_EQ(popup.params().tags, r.tags);
    EXPECT_EQ(popup.captions().size(), r.tags.size());
    // empty() is true exactly when nothing is offered, as for the external row.
    EXPECT_EQ(popup.empty(), r.tags.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BtParamPopupItems,
    ::testing::Values(
        OwnItemsRow{"newItem", 2, true, 1, "", {QStringLiteral("new")}},
        OwnItemsRow{"internalRow", 2, false, 1, "", {QStringLiteral("edit"), QStringLiteral("del")}},
        OwnItemsRow{"externalRow", 2, false, 2, "", {}},
        OwnItemsRow{"designationToPick", 1, false, 1, "add",
                    {QStringLiteral("edit"), QStringLiteral("del"), QStringLiteral("trans")}},
        OwnItemsRow{"externalDesignationToPick", 1, false, 2, "replace", {QStringLiteral("trans")}},
        OwnItemsRow{"dataRowWhilePicking", 2, false, 1, "replace", {QStringLiteral("edit"), QStringLiteral("del")}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(BtParamPopupTest, ComponentDataMarkTheirKindForANewItem)
{
    // Kf and Asic are appended: Asic must carry its special mark, and Kf must not be offered at
    // all.
    prog().AbkListen[2] += QStringLiteral(",Kf,Asic");
    const PopupParams p = BtParamPopup(2, true, prog().AbkListen[2], 1, QString()).params();
    // The MIL model is asked with the Q work string as it stands.
    EXPECT_EQ(askedFor, QStringLiteral("Bac=1311,Tec=1000")) << "the MIL model of the class in the work strings";
    EXPECT_EQ(p.paramTags, (QStringList{QStringLiteral("Bac,B"), QStringLiteral("Tec,T"), QStringLiteral("Gec,#10C"),
                                       QStringLiteral("Pin,#4"), QStringLiteral("Kfm,Kfm"), QStringLiteral("Tumax,Tumax"),
                                       QStringLiteral("{pi}qem,{pi}qem"), QStringLiteral("Asic,Asic")}))
        << "no Kf: a record's would never be applied";
    const QString none(13, u' ');
    EXPECT_EQ(captionOf(p, QStringLiteral("Bac")), none);
    EXPECT_EQ(captionOf(p, QStringLiteral("Tumax")), QStringLiteral("   i         ")) << "information before the handbook";
    EXPECT_EQ(captionOf(p, QStringLiteral("Asic")), QStringLiteral("   *        "));
    EXPECT_EQ(captionOf(p, QStringLiteral("Kfm")), QStringLiteral("  Mil       "));
    EXPECT_EQ(captionOf(p, QStringLiteral("Pin")), QStringLiteral("  >>     "));
    // The tags hold "{pi}qem", but the caption's key part holds the pi character.
    EXPECT_EQ(captionOf(p, QString(PiChar) + QStringLiteral("qem")), QStringLiteral("  Mil       "))
        << "the key as the user writes it";
}

TEST_F(BtParamPopupTest, OtherGridsAndRowsShowNoMarks)
{
    // Grid 3 gets no marks: each caption is the key and a tab with nothing after it.
    const PopupParams further = BtParamPopup(3, true, QStringLiteral("Her=#30,Kf"), 1, QString()).params();
    EXPECT_EQ(further.paramCaptions, (QStringList{QStringLiteral("Her\t"), QStringLiteral("Kf\t")}))
        << "Kf stays in the further data";
    const PopupParams row = BtParamPopup(2, false, prog().AbkListen[2], 1, QString()).params();
    // An empty caption, not "none": the key is listed, but a row's popup marks nothing.
    EXPECT_EQ(captionOf(row, QStringLiteral("Tumax")), QString());
    EXPECT_TRUE(askedFor.isEmpty()) << "the MIL model is asked only for a new item of the component data";
}

TEST_F(BtParamPopupTest, ChoiceIsTheItemOrTheParametersKey)
{
    const BtParamPopup newItem(2, true, prog().AbkListen[2], 1, QString());
    // A parameter tag "key,value" yields its key, here "Pin" from "Pin,#4".
    EXPECT_EQ(newItem.chosen(Answer::word(QStringLiteral("Pin,#4"))).parameter, QStringLiteral("Pin"));
    EXPECT_TRUE(newItem.chosen(Answer::word(QStringLiteral("new"))).command.isEmpty()) << "new opens the parameters";
    EXPECT_TRUE(newItem.chosen(Answer::word(QStringLiteral("new"))).parameter.isEmpty());
    EXPECT_TRUE(newItem.chosen(Answer::cancel()).parameter.isEmpty());

    const BtParamPopup row(2, false, prog().AbkListen[2], 1, QString());
    EXPECT_EQ(row.chosen(Answer::word(QStringLiteral("del"))).command, QStringLiteral("del"));
    EXPECT_TRUE(row.chosen(Answer::word(QStringLiteral("Pin,#4"))).parameter.isEmpty())
        << "a row's popup adds no parameter";
    // "trans" is offered only on grid 1 while picking, so on grid 2 it yields no command.
    EXPECT_TRUE(row.chosen(Answer::word(QStringLiteral("trans"))).command.isEmpty()) << "not offered";
}

} // namespace
