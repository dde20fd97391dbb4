/*
 * Tests the component entry routine by scripting, in order, each question it is expected to ask
 * together with its answer, then calling it and checking three things: the returned string, the
 * list string it builds, and whether every scripted question was used. "ABBRUCH" marks a cancelled
 * entry, and any other return marks a finished one. The fixture's run wraps the call, panel reads
 * the filled rows of side panel 1 from the program state, and wasAsked searches the recorded
 * questions. The cases walk the class menu, technology, individual rates, microcircuits, discrete
 * semiconductors, optoelectronics and passive parts. Back answers are checked to reach the right
 * earlier step and to drop what later steps stored.
 */
#include "component_entry/eingabebauteil.h"
#include "frame/workslots.h"
#include "entrytestutil.h"

namespace {

// Key of the class menu, the first question of every case below.
const QString kHg = QStringLiteral("btx\\bac#hg");

class ComponentEntry : public etest::EntryTest {
protected:
    // EingabeBauteil writes its result into Ret, which is passed by reference; run hands that
    // result back so tests can compare it with "ABBRUCH".
    QString run()
    {
        QString Ret;
        EingabeBauteil(Ret);
        return Ret;
    }
    // The filled rows of side panel 1.
    static QStringList panel()
    {
        // Copies the rows at index 1 of QbSdTxt rather than referencing them, so removing entries
        // here leaves the program state untouched.
        QStringList rows = frmBEProgEin::state().QbSdTxt[1];
        // Drops empty rows, so tests can use contains or isEmpty without depending on row
        // positions.
        rows.removeAll(QString());
        return rows;
    }
    bool wasAsked(const QString& key)
    {
        // Scans every recorded question in order and stops at the first key match; it gives false
        // when nothing with that key was asked.
        for (const Question& q : ui().asked)
            if (q.key == key)
                return true;
        return false;
    }
};

// ---- class menu, technology, reference check

TEST_F(ComponentEntry, CancelInTheClassMenu)
{
    // The list is pre-filled so the test can prove that a cancel in the class menu clears earlier
    // data.
    list() = QStringLiteral("Bac=9999");
    cancelMenu(kHg);
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(list().isEmpty());
}

TEST_F(ComponentEntry, ShortClassCodeIsFilledAndUnknownClassGoesBackToTheClassMenu)
{
    // The two-digit answer "21" is padded to the four-digit class "2100", and Tec starts as
    // "0000".
    menu(kHg, QStringLiteral("21"));
    // The message text must show both stored values in the "key = value" form.
    ui().expect(QuestionKind::Message, QStringLiteral("96"), [this](const Question& q) {
        EXPECT_EQ(list(), QStringLiteral("Bac=2100,Tec=0000"));
        EXPECT_TRUE(q.text.contains(QStringLiteral("Bac = 2100")));
        EXPECT_TRUE(q.text.contains(QStringLiteral("Tec = 0000")));
        return Answer::button(Mb::OK);
    });
    // "0000" has no value: the back rule takes the class menu, with an empty list.
    menu(kHg, [this](const Question&) {
        EXPECT_TRUE(list().isEmpty());
        EXPECT_TRUE(panel().isEmpty());
        return Answer::cancel();
    });
    // allUsed fails if any scripted question was never asked, which proves the entry really
    // returned to the class menu.
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(ui().allUsed());
}

TEST_F(ComponentEntry, FiveDigitClassIsCutToFour)
{
    menu(kHg, QStringLiteral("12345"));
    // Cancelling at the technology ends the entry while keeping the class already stored.
    cancelMenu(QStringLiteral("btx\\tec#s1"));
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=1234"));
}

TEST_F(ComponentEntry, BackFromTheTechnologyEmptiesTheData)
{
    menu(kHg, QStringLiteral("2110"));
    backMenu(QStringLiteral("btx\\tec#211"));
    menu(kHg, [this](const Question&) {
        EXPECT_TRUE(list().isEmpty());
        return Answer::cancel();
    });
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(ui().allUsed());
}

TEST_F(ComponentEntry, RefusedTechnologyIsAskedAgainAndItsCodeDropped)
{
    menu(kHg, QStringLiteral("2110"));
    menu(QStringLiteral("btx\\tec#211"), QStringLiteral("3")); // no row 2110 3000
    // The reference check fails for 2110 with 3000, so message "96" is shown before the technology
    // is asked again.
    message(QStringLiteral("96"));
    // "3000" has a value: back to the technology.
    menu(QStringLiteral("btx\\tec#211"), [](const Question&) {
        // While the technology is asked again, the F slot still carries the failed attempt's
        // Err=BacFit marker.
        EXPECT_TRUE(prog().WorkStr[Slot::F].contains(QStringLiteral("Err=BacFit")));
        return Answer::word(QStringLiteral("1"));
    });
    // Cancelling at the first housing menu ends the case right after the second technology is
    // accepted.
    ui().expect(QuestionKind::Menu, QStringLiteral("GECRTH#Art"), Answer::cancel());
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    // Only the accepted answer "1" remains, padded to Tec=1000; the refused "3000" is gone.
    EXPECT_EQ(list(), QStringLiteral("Bac=2110,Tec=1000"));
    // The models must not skip the component for the first, refused attempt.
    EXPECT_FALSE(prog().WorkStr[Slot::F].contains(QStringLiteral("BacFit")));
    EXPECT_TRUE(ui().allUsed());
}

TEST_F(ComponentEntry, ClassesOf69AskNoRate)
{
    menu(kHg, QStringLiteral("6910"));
    const QString Ret = run();
    EXPECT_NE(Ret, QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=6910,Tec=0000"));
    EXPECT_EQ(ui().asked.size(), 1);
}

// ---- individual failure rate: field data without a data code, else individual

struct RateCase {
    const char* technology; // code of menu "711"
    // Suffix of the screen key "btx\vftbzf#" that the technology's data code selects.
    const char* chapter;
    // List key under which the entered rate is stored.
    const char* key;
};

// Parameterised over RateCase, so each instantiated case reruns the same script with its own
// technology, screen and key.
class IndividualRate : public ComponentEntry, public ::testing::WithParamInterface<RateCase> {};

TEST_P(IndividualRate, ScreenChosenByTheDataCode)
{
    menu(kHg, QStringLiteral("7110"));
    menu(QStringLiteral("btx\\tec#711"), QString::fromLatin1(GetParam().technology));
    // The answer "33 " is stored trimmed as "33" in the list key, for example Are=33 for
    // technology "1".
    screen(QStringLiteral("btx\\vftbzf#") + QString::fromLatin1(GetParam().chapter), {QStringLiteral("33 ")});
    edit(QStringLiteral("Pin"), QString()); // class 71 asks the pins; none given
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    // Worked example for the first case: technology "1" is padded to Tec=1000, followed by Are=33.
    EXPECT_EQ(list(), QStringLiteral("Bac=7110,Tec=") + QString::fromLatin1(GetParam().technology) +
                          QStringLiteral("000,") + QString::fromLatin1(GetParam().key) + QStringLiteral("=33"));
    EXPECT_TRUE(ui().allUsed());
}

// Row 7110 1000 has Dcode "0", row 7110 2000 Dcode "5"; both without rates.
INSTANTIATE_TEST_SUITE_P(Cases, IndividualRate,
                         ::testing::Values(RateCase{"1", "are", "Are"}, RateCase{"2", "ari", "Ari"}));

// ---- microcircuits

TEST_F(ComponentEntry, ComplexityBeyondTheTableWarnsAndAsksTheIndividualRate)
{
    menu(kHg, QStringLiteral("1310"));
    menu(QStringLiteral("btx\\tec#s1"), QStringLiteral("4"));
    menu(QStringLiteral("btx\\kom#groblsi"), QStringLiteral("5")); // 100K/1Mg, the table ends at 10 000 gates
    // The warning must name both the table's last complexity, 10000g, and the chosen one,
    // 100K/1Mg.
    ui().expect(QuestionKind::Message, QStringLiteral("97"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("K1 = 10000g,"))) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains(QStringLiteral("K1 = 100K/1Mg !"))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    // Asked because the complexity lies beyond the table; the answer is stored as Ari=250.
    screen(QStringLiteral("btx\\vftbzf#ari"), {QStringLiteral("250")});
    // 100K gates: the chip area is asked.
    screen(QStringLiteral("btx\\kom#asac"), {QStringLiteral(" 12"), QStringLiteral("3")});
    // When the housing menu opens, side panel 1 already shows the values entered so far.
    menu(QStringLiteral("GECRTH#Art"), [](const Question&) {
        const QStringList rows = panel();
        EXPECT_TRUE(rows.contains(QStringLiteral("K1=100K/1Mg")));
        EXPECT_TRUE(rows.contains(QStringLiteral("Ari=250")));
        EXPECT_TRUE(rows.contains(QStringLiteral("Sac=3")));
        return Answer::word(QStringLiteral("TO"));
    });
    menu(QStringLiteral("GECRTH#Gec"), QStringLiteral("TO92"));
    menu(QStringLiteral("GECRTH#Pin"), QStringLiteral("3"));
    screen(QStringLiteral("btx\\tsabrth#rth"), {QStringLiteral("95")});
    // Answering "?" at the temperature menu leads to the tumaxe screen, whose "70" becomes
    // Tumax=70.
    menu(QStringLiteral("btx\\div#tumax"), QStringLiteral("?"));
    screen(QStringLiteral("btx\\hl#tumaxe"), {QStringLiteral("70")});
    menu(QStringLiteral("btx\\div#ndat"), QStringLiteral("2"));
    screen(QStringLiteral("btx\\div#nmax"), {QStringLiteral("10")});
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    // The housing's Her "2" (non-hermetic) is the fourth character of Tec.
    EXPECT_EQ(list(), QStringLiteral("Bac=1310,Tec=4002,K1=100K/1Mg,Ari=250,Achip=12,Sac=3,Gec=TO92,Pin=3,Rte=95,"
                                     "Tumax=70,Ntyp=8"));
    // On failure, unused lists the keys of scripted questions that were never asked.
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

TEST_F(ComponentEntry, SmallGateArrayAsksNoChipArea)
{
    menu(kHg, QStringLiteral("1310"));
    menu(QStringLiteral("btx\\tec#s1"), QStringLiteral("4"));
    menu(QStringLiteral("btx\\kom#groblsi"), QStringLiteral("3")); // 1K/10Kg: within the table
    // Cancelling at the housing shows that a complexity within the table adds no warning, rate or
    // chip area questions.
    cancelMenu(QStringLiteral("GECRTH#Art"));
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=1310,Tec=4000,K1=1K/10Kg"));
    EXPECT_TRUE(ui().allUsed());
}

TEST_F(ComponentEntry, LargeAsicAsksItsRange)
{
    menu(kHg, QStringLiteral("1310"));
    menu(QStringLiteral("btx\\tec#s1"), QStringLiteral("4"));
    menu(QStringLiteral("btx\\kom#groblsi"), QStringLiteral("7")); // 10M/100Mg
    message(QStringLiteral("97"));
    screen(QStringLiteral("btx\\vftbzf#ari"), {QString()});
    screen(QStringLiteral("btx\\kom#asac"), {QString(), QString()});
    ui().expect(QuestionKind::Menu, QStringLiteral("btx\\tec#asic"), Answer::word(QStringLiteral("HELP")));
    ui().expect(QuestionKind::TextPage, QStringLiteral("btx1\\asic.txt"), Answer::word(QString()));
    menu(QStringLiteral("btx\\tec#asic"), QStringLiteral("1"));
    screen(QStringLiteral("btx\\kom#asice"), {QString(), QString()});         // both empty: again
    screen(QStringLiteral("btx\\kom#asice"), {QStringLiteral("20"), QStringLiteral("0")}); // upper 0: again
    // An empty lower bound with upper 5 is accepted and stored as Asic=0/5.
    screen(QStringLiteral("btx\\kom#asice"), {QString(), QStringLiteral("5")});
    cancelMenu(QStringLiteral("GECRTH#Art"));
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=1310,Tec=4000,K1=10M/100Mg,Asic=0/5"));
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

TEST_F(ComponentEntry, ChipHousingAsksNoResistanceAndNoPower)
{
    menu(kHg, QStringLiteral("1610"));
    menu(QStringLiteral("btx\\tec#s1opver"), QStringLiteral("1"));
    menu(QStringLiteral("btx\\kom#kom6"), QStringLiteral("2"));
    // The chip housing is followed directly by the temperature menu, with no resistance screen in
    // between.
    housingChip();
    menu(QStringLiteral("btx\\div#tumax"), QStringLiteral("0"));
    // The answer " 15 " is stored trimmed as Umax=15, and the chip housing sets Tec's last digit
    // to 3.
    screen(QStringLiteral("btx\\uif#ubmax"), {QStringLiteral(" 15 ")});
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=1610,Tec=1003,K1=30/300t,Gec=CHIP,Umax=15"));
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

TEST_F(ComponentEntry, BackFromTheHousingAsksTheComplexityAgain)
{
    menu(kHg, QStringLiteral("1310"));
    menu(QStringLiteral("btx\\tec#s1"), QStringLiteral("4"));
    menu(QStringLiteral("btx\\kom#groblsi"), QStringLiteral("3"));
    backMenu(QStringLiteral("GECRTH#Art"));
    menu(QStringLiteral("btx\\kom#groblsi"), QStringLiteral("2"));
    cancelMenu(QStringLiteral("GECRTH#Art"));
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=1310,Tec=4000,K1=100/1Kg"));
    EXPECT_TRUE(ui().allUsed());
}

// A hybrid transistor array's handbook rate counts its transistors: the entry
// asks how many, after the housing, until a whole number is given.
TEST_F(ComponentEntry, HybridTransistorArrayIsAskedForItsUnits)
{
    menu(kHg, QStringLiteral("1530"));
    menu(QStringLiteral("btx\\tec#s1"), QStringLiteral("1"));
    screen(QStringLiteral("btx\\vftbzf#ari"), {QString()});
    housingChip();
    menu(QStringLiteral("btx\\div#tumax"), QStringLiteral("0"));
    // An empty number of units is refused with message "426" and the screen is asked again until
    // "8" is given.
    screen(QStringLiteral("btx\\vftbzf#vf"), {QString()});
    message(QStringLiteral("426"));
    screen(QStringLiteral("btx\\vftbzf#vf"), {QStringLiteral("8")});
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=1530,Tec=1003,Gec=CHIP,Vf=8"));
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

// ---- discrete semiconductors

TEST_F(ComponentEntry, PowerTransistorWithoutJunctionLimit)
{
    menu(kHg, QStringLiteral("2140"));
    menu(QStringLiteral("btx\\tec#214"), QStringLiteral("1"));
    menu(QStringLiteral("GECRTH#Art"), QStringLiteral("TO"));
    menu(QStringLiteral("GECRTH#Gec"), QStringLiteral("TO18"));
    menu(QStringLiteral("GECRTH#Pin"), QStringLiteral("3"));
    // An empty resistance adds no Rte, and the junction menu answer "0" moves on to the voltage
    // screen.
    screen(QStringLiteral("btx\\tsabrth#rth"), {QString()});
    menu(QStringLiteral("btx\\div#tjmax"), QStringLiteral("0"));
    screen(QStringLiteral("btx\\uif#ubmax"), {QStringLiteral("45")});
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=2140,Tec=1001,Gec=TO18,Pin=3,Umax=45"));
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

TEST_F(ComponentEntry, DiodeOutside21AsksOnlyTheHousing)
{
    menu(kHg, QStringLiteral("2210"));
    // For class 2210 only the TO92 housing is asked, and the entry sets Tec's last digit to 2.
    housingTO92();
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=2210,Tec=0002,Gec=TO92,Pin=3"));
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

// ---- optoelectronics

TEST_F(ComponentEntry, OptocouplerAsksFactorPinsLimitsAndCurrent)
{
    menu(kHg, QStringLiteral("3222"));
    screen(QStringLiteral("btx\\vftbzf#vf"), {QStringLiteral("4")});
    edit(QStringLiteral("Pin"), QStringLiteral("6"));
    menu(QStringLiteral("btx\\div#tumax"), QStringLiteral("0"));
    screen(QStringLiteral("btx\\tsabrth#rth"), {QString()});
    // The answer " 0.5" is stored trimmed as Imax=0.5, after Vf and Pin.
    screen(QStringLiteral("btx\\uif#ibmax"), {QStringLiteral(" 0.5")});
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=3222,Tec=0000,Vf=4,Pin=6,Imax=0.5"));
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

// A class that is computed with its number of units (a liquid-crystal display
// as every display) is asked for them, and asked again until the answer gives
// at least one unit: without it the component would get no rate.
TEST_F(ComponentEntry, ClassComputedWithItsUnitsIsAskedForThemUntilGiven)
{
    menu(kHg, QStringLiteral("3227"));
    menu(QStringLiteral("btx\\tec#3227"), QStringLiteral("0"));
    // The empty answer and the "0" answer are both refused with message "426"; only "2" is
    // accepted.
    screen(QStringLiteral("btx\\vftbzf#vf"), {QString()});
    message(QStringLiteral("426"));
    screen(QStringLiteral("btx\\vftbzf#vf"), {QStringLiteral("0")});
    message(QStringLiteral("426"));
    screen(QStringLiteral("btx\\vftbzf#vf"), {QStringLiteral("2")});
    edit(QStringLiteral("Pin"), QStringLiteral("14"));
    menu(QStringLiteral("btx\\div#tumax"), QStringLiteral("0"));
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=3227,Tec=0000,Vf=2,Pin=14"));
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

TEST_F(ComponentEntry, FactorHelpIsNotAvailable)
{
    menu(kHg, QStringLiteral("3222"));
    // The answer "h" at the factor screen gives message "95" and moves on to the pins, where the
    // cancel leaves just Bac and Tec.
    screen(QStringLiteral("btx\\vftbzf#vf"), {QStringLiteral("h")});
    message(QStringLiteral("95"));
    ui().expect(QuestionKind::Value, QStringLiteral("Pin"), Answer::cancel());
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=3222,Tec=0000"));
}

class DisplayFactor : public ComponentEntry {
protected:
    void SetUp() override
    {
        // The base setup runs first, then this step reads tec.pop from the test directory, appends
        // menu @343 and writes it back, so the existing menus stay in the file.
        ComponentEntry::SetUp();
        // A technology menu of class 343 of our own: the data have none.
        QByteArray pop = testutil::readFile(d.dir.filePath(QStringLiteral("dd/btx/tec.pop")));
        pop += mtest::ansiFile({QStringLiteral("@343"), QStringLiteral("I     Anzeige"), QStringLiteral("A12   LED"),
                                QStringLiteral("A0    LCD")});
        d.write(QStringLiteral("dd/btx/tec.pop"), pop);
    }
};

TEST_F(DisplayFactor, OnlyWithTechnology12)
{
    // First run: technology "12" is padded to Tec=1200, and the factor screen is asked and stored
    // as Vf=7.
    menu(kHg, QStringLiteral("3430"));
    menu(QStringLiteral("btx\\tec#343"), QStringLiteral("12"));
    screen(QStringLiteral("btx\\vftbzf#vf"), {QStringLiteral("7")});
    menu(QStringLiteral("btx\\div#tumax"), QStringLiteral("0"));
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=3430,Tec=1200,Vf=7"));
    EXPECT_TRUE(ui().allUsed());

    // Second run in the same fixture: technology "0" skips the factor screen, and the list holds
    // only Bac and Tec.
    menu(kHg, QStringLiteral("3430"));
    menu(QStringLiteral("btx\\tec#343"), QStringLiteral("0"));
    menu(QStringLiteral("btx\\div#tumax"), QStringLiteral("0"));
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=3430,Tec=0000"));
    EXPECT_TRUE(ui().allUsed());
}

TEST_F(ComponentEntry, BackFromTheTestVoltageOfGlowLampsGoesToTheClassMenu)
{
    menu(kHg, QStringLiteral("3720"));
    // Class 3720 shows no technology menu, so BACK at the test voltage returns straight to the
    // class menu.
    screenWord(QStringLiteral("btx\\uif#unen"), QStringLiteral("BACK"));
    cancelMenu(kHg);
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    EXPECT_TRUE(ui().allUsed());
}

TEST_F(ComponentEntry, BackFromTheTestVoltageOfLampsGoesToTheTechnology)
{
    menu(kHg, QStringLiteral("3710"));
    menu(QStringLiteral("btx\\tec#371"), QStringLiteral("0"));
    // For class 3710, BACK at the test voltage returns to the technology menu; cancelling there
    // leaves only Bac=3710.
    screenWord(QStringLiteral("btx\\uif#unen"), QStringLiteral("BACK"));
    cancelMenu(QStringLiteral("btx\\tec#371"));
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=3710"));
    EXPECT_TRUE(ui().allUsed());
}

// ---- passive components and boards

TEST_F(ComponentEntry, NetworkOfKind2IsSmtWithPinsAndTemperature)
{
    menu(kHg, QStringLiteral("4310"));
    menu(QStringLiteral("btx\\tec#431"), QStringLiteral("1"));
    // Kind "2" is stored as Gec=SMT and is followed by the pins and the temperature.
    menu(QStringLiteral("btx\\div#gec"), QStringLiteral("2"));
    edit(QStringLiteral("Pin"), QStringLiteral("8"));
    screen(QStringLiteral("btx\\vftbzf#tbmax"), {QStringLiteral("85")});
    EXPECT_NE(run(), QStringLiteral("ABBRUCH"));
    EXPECT_EQ(list(), QStringLiteral("Bac=4310,Tec=1000,Gec=SMT,Pin=8,Tbmax=85"));
    EXPECT_TRUE(ui().allUsed()) << ui().unused().join(u' ').toStdString();
}

TEST_F(ComponentEntry, BackFromTheTemperatureAsksTheKindAgain)
{
    menu(kHg, QStringLiteral("4310"));
    menu(QStringLiteral("btx\\tec#431"), QStringLiteral("2"));
    menu(QStringLiteral("btx\\div#gec"), QStringLiteral("1"));
    edit(QStringLiteral("Pin"), QStringLiteral("8"));
    // BACK at the temperature returns to the kind menu, which removes the Gec and Pin it had
    // stored before the cancel.
    screenWord(QStringLiteral("btx\\vftbzf#tbmax"), QStringLiteral("BACK"));
    cancelMenu(QStringLiteral("btx\\div#gec"));
    EXPECT_EQ(run(), QStringLiteral("ABBRUCH"));
    // The kind step removed what it asks.
    EXPECT_EQ(list(), QStringLiteral("Bac=4310,Tec=2000"));
    EXPECT_TRUE(ui().allUsed());
}

} // namespace
