/*
 * Tests the profile store in tarn.ini and the dialogs built on it. A profile is a name keyed in
 * both the [profil-gl] section (its methods list) and the [profil-sy] section (its control list).
 * Each fixture test first writes the ini text and then scripts, in order, every question the
 * interaction will ask with its answer. It then calls the store or a dialog and checks the file
 * and that every scripted answer was used. The last test reads the shipped tarn.ini instead of a
 * temporary one.
 */
#include "common/testutil.h"
#include "frame/inifile.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "prediction/profiles.h"
#include "prediction/runparams.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using testutil::readFile;
using testutil::writeFile;

namespace {

// Gives each test its own program whose ini file lies in a temporary folder, so no tarn.ini exists
// until ini() writes one.
class ProfilesTest : public ::testing::Test {
protected:
    // The constructor body runs after both members are built, so dir.filePath already names a path
    // inside the live temporary folder.
    ProfilesTest()
    {
        sp.program().IniFile = dir.filePath(QStringLiteral("tarn.ini"));
        // Sets language 1; the message texts checked below, such as the German text of the failed
        // delete, are those of this language.
        sp.program().LangNr = 1;
    }
    // Replaces the whole file each time rather than adding to it.
    void ini(const QByteArray& text) { writeFile(sp.program().IniFile, text); }
    // Reads the file back as Latin-1, the encoding the expected ini lines below are compared in.
    QString iniText() { return QString::fromLatin1(readFile(sp.program().IniFile)); }
    ScriptedInteraction& ui() { return sp.ui(); }

    QTemporaryDir dir;
    testutil::ScriptedProgram sp;
};

// PiMark is written to the ini as the text "{pi}" and becomes the marker again when the profile is
// read back.
TEST_F(ProfilesTest, StoredMethodListKeepsThePiMarkerAsBraceText)
{
    const QString methods = QStringLiteral("Norm=12000,Tu=40,") + PiMark + QStringLiteral("q2em=3");
    // The first list goes to [profil-gl] and the second to [profil-sy], each under the key "Mil".
    ASSERT_TRUE(storeProfile(QStringLiteral("Mil"), {methods, QStringLiteral("Qpdr=10000000,Ld=1")}));
    EXPECT_TRUE(iniText().contains(QStringLiteral("[profil-gl]\r\nMil=Norm=12000,Tu=40,{pi}q2em=3\r\n")));
    EXPECT_TRUE(iniText().contains(QStringLiteral("[profil-sy]\r\nMil=Qpdr=10000000,Ld=1\r\n")));

    const auto back = readProfile(QStringLiteral("mil")); // ini keys ignore letter case
    ASSERT_TRUE(back);
    // The methods read back equal the stored ones, so the brace text was turned back into PiMark.
    EXPECT_EQ(back->methods, methods);
    EXPECT_EQ(back->control, QStringLiteral("Qpdr=10000000,Ld=1"));
}

// A missing key, the value "leer", a name that only [profil-sy] holds and an empty name all give
// no profile. "A", with a methods entry but no control entry, is a profile.
TEST_F(ProfilesTest, UnknownNameOrLeerValueIsNoProfile)
{
    ini("[profil-gl]\r\nA=Norm=10000\r\nEmpty=leer\r\n[profil-sy]\r\nOnlySy=Qpdr=1\r\n");
    EXPECT_FALSE(readProfile(QStringLiteral("Missing")));
    EXPECT_FALSE(readProfile(QStringLiteral("Empty")));
    EXPECT_FALSE(readProfile(QStringLiteral("OnlySy")));
    EXPECT_FALSE(readProfile(QString()));
    EXPECT_TRUE(readProfile(QStringLiteral("A")));
}

TEST_F(ProfilesTest, LongListIsReadWhole)
{
    // A buffer of 256 would cut this list inside the value of the last key.
    const QString control = QStringLiteral("Qpdr=12345670,") + QString(260, u'x') + QStringLiteral(",File=Std");
    // The control list is 14 + 260 + 9 = 283 characters, so its last key "File" lies past
    // character 256.
    ini(QStringLiteral("[profil-gl]\r\nLong=Norm=10000\r\n[profil-sy]\r\nLong=%1\r\n").arg(control).toLatin1());
    const auto p = readProfile(QStringLiteral("Long"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->control, control);
}

// The names come in [profil-gl] order (Standard, B) even though [profil-sy] lists B first.
// Deleting B removes its key from both sections, leaving no "B=" anywhere.
TEST_F(ProfilesTest, NamesInFileOrderAndDeleteFromBothSections)
{
    ini("[profil-gl]\r\nStandard=Norm=10000\r\nB=Norm=1\r\n[profil-sy]\r\nB=Qpdr=1\r\nStandard=Qpdr=2\r\n");
    EXPECT_EQ(profileNames(), QStringList({"Standard", "B"}));
    ASSERT_TRUE(deleteProfile(QStringLiteral("B")));
    EXPECT_EQ(profileNames(), QStringList({"Standard"}));
    EXPECT_FALSE(iniText().contains(QStringLiteral("B=")));
    EXPECT_EQ(profileNames().size(), 1);
}

// An ini with no profile sections gives an empty list, not an error.
TEST_F(ProfilesTest, NoSectionGivesNoNames)
{
    ini("[fewe]\r\nDe=dd\r\n");
    EXPECT_TRUE(profileNames().isEmpty());
}

// An empty answer gets message 178 and the question again. The chosen name is returned with its
// surrounding spaces trimmed. Argument 2 asks the select question; argument 1 (next test) asks the
// delete question.
TEST_F(ProfilesTest, SelectRefusesAnEmptyChoiceThenReturnsTheName)
{
    ini("[profil-gl]\r\nStandard=Norm=10000\r\n");
    ui().expect(QuestionKind::Profile, QStringLiteral("select"), Answer::word(QString()));
    ui().expect(QuestionKind::Message, QStringLiteral("178"), Answer::button(Mb::OK));
    ui().expect(QuestionKind::Profile, QStringLiteral("select"), [](const Question& q) {
        EXPECT_EQ(q.choices, QStringList({"Standard"}));
        return Answer::word(QStringLiteral(" Standard "));
    });
    EXPECT_EQ(frmProgProfil::SelProfile(2), QStringLiteral("Standard"));
    EXPECT_TRUE(ui().allUsed());
}

TEST_F(ProfilesTest, SelectCancelled)
{
    ui().expect(QuestionKind::Profile, QStringLiteral("delete"), Answer::cancel());
    // Cancel returns the word "ABBRUCH", not an empty string, so a caller can tell it from a name.
    EXPECT_EQ(frmProgProfil::SelProfile(1), QStringLiteral("ABBRUCH"));
}

// A 31-character name gets message 183 and the question again, while a 30-character name is taken,
// so 30 is the longest allowed.
TEST_F(ProfilesTest, SaveChecksLengthAndExistingNames)
{
    ini("[profil-gl]\r\nStandard=Norm=10000\r\n");
    const QString thirty(30, u'n');
    ui().expect(QuestionKind::Profile, QStringLiteral("save"), Answer::word(thirty + u'x'));
    ui().expect(QuestionKind::Message, QStringLiteral("183"), Answer::button(Mb::OK));
    ui().expect(QuestionKind::Profile, QStringLiteral("save"), Answer::word(thirty));
    EXPECT_EQ(frmProgProfil::SaveProfile(), thirty);

    // Existing name: Cancel asks again, No stores nothing, Yes overwrites.
    ui().expect(QuestionKind::Profile, QStringLiteral("save"), Answer::word(QStringLiteral("Standard")));
    // For an existing name, message 181 with Cancel goes back to the name question without
    // returning.
    ui().expect(QuestionKind::Message, QStringLiteral("181"), Answer::button(Mb::Cancel));
    ui().expect(QuestionKind::Profile, QStringLiteral("save"), Answer::word(QStringLiteral("Standard")));
    ui().expect(QuestionKind::Message, QStringLiteral("181"), Answer::button(Mb::No));
    // No ends the dialog and returns an empty string, storing nothing.
    EXPECT_EQ(frmProgProfil::SaveProfile(), QString());
    ui().expect(QuestionKind::Profile, QStringLiteral("save"), Answer::word(QStringLiteral("Standard")));
    ui().expect(QuestionKind::Message, QStringLiteral("181"), Answer::button(Mb::Yes));
    EXPECT_EQ(frmProgProfil::SaveProfile(), QStringLiteral("Standard"));
    EXPECT_TRUE(ui().allUsed());
}

// A comma or an equals sign would split the name where it is stored (an ini key,
// a value of the run's lists): such a name is refused, not changed, and the
// user types another.
TEST_F(ProfilesTest, SaveRefusesANameWithACommaOrAnEqualsSign)
{
    ini("[profil-gl]\r\nStandard=Norm=10000\r\n");
    // Each refused name gets message 505 and then the question again, until a name without either
    // sign is typed.
    for (const char* bad : {"Netzteil,neu", "Tu=55"}) {
        ui().expect(QuestionKind::Profile, QStringLiteral("save"), Answer::word(QString::fromLatin1(bad)));
        ui().expect(QuestionKind::Message, QStringLiteral("505"), Answer::button(Mb::OK));
    }
    ui().expect(QuestionKind::Profile, QStringLiteral("save"), Answer::word(QStringLiteral("Netzteil neu")));
    EXPECT_EQ(frmProgProfil::SaveProfile(), QStringLiteral("Netzteil neu"));
    EXPECT_TRUE(ui().allUsed());
}

// Deleting asks first, naming the profile; No keeps it and offers the list again.
TEST_F(ProfilesTest, DeleteAsksFirst)
{
    ini("[profil-gl]\r\nStandard=Norm=10000\r\nB=Norm=1\r\n[profil-sy]\r\nB=Qpdr=1\r\nStandard=Qpdr=2\r\n");
    ui().expect(QuestionKind::Profile, QStringLiteral("delete"), Answer::word(QStringLiteral("Standard")));
    // The confirmation text must contain the profile's name; answering No keeps "Standard" and
    // offers the list again.
    ui().expect(QuestionKind::Message, QStringLiteral("506"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("Standard"))) << q.text.toStdString();
        return Answer::button(Mb::No);
    });
    ui().expect(QuestionKind::Profile, QStringLiteral("delete"), Answer::word(QStringLiteral("B")));
    ui().expect(QuestionKind::Message, QStringLiteral("506"), Answer::button(Mb::Yes));
    // After B is deleted, the list offered again holds only Standard; cancelling there ends the
    // dialog.
    ui().expect(QuestionKind::Profile, QStringLiteral("delete"), [](const Question& q) {
        EXPECT_EQ(q.choices, QStringList({"Standard"}));
        return Answer::cancel();
    });
    frmProgProfil::DeleteProfiles();
    EXPECT_TRUE(ui().allUsed());
    EXPECT_EQ(profileNames(), QStringList({"Standard"}));
    // Standard's control entry in [profil-sy] is still there after B's entries are removed.
    EXPECT_TRUE(iniText().contains(QStringLiteral("Standard=Qpdr=2")));
}

// A delete that cannot be written (a full disk) is said, naming the reason,
// and tarn.ini keeps every profile as it was.
TEST_F(ProfilesTest, ADeleteThatCannotBeWrittenIsSaidAndKeepsTheFile)
{
    const QByteArray text = "[profil-gl]\r\nStandard=Norm=10000\r\nB=Norm=1\r\n[profil-sy]\r\nB=Qpdr=1\r\n"
                            "Standard=Qpdr=2\r\n";
    ini(text);
    ui().expect(QuestionKind::Profile, QStringLiteral("delete"), Answer::word(QStringLiteral("B")));
    ui().expect(QuestionKind::Message, QStringLiteral("506"), Answer::button(Mb::Yes));
    ui().expect(QuestionKind::Message, QStringLiteral("profildelete"), [](const Question& q) {
        EXPECT_TRUE(q.text.contains(QStringLiteral("\"B\" wurde nicht gelöscht"))) << q.text.toStdString();
        EXPECT_TRUE(q.text.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << q.text.toStdString();
        return Answer::button(Mb::OK);
    });
    ui().expect(QuestionKind::Profile, QStringLiteral("delete"), Answer::cancel());
    {
        // Limits files to 16 bytes within this block only. The rewritten tarn.ini cannot fit, so
        // writing it fails with EFBIG, whose text the message must quote. The limit is lifted
        // before the file is read back.
        const testutil::FileSizeLimit full(16);
        frmProgProfil::DeleteProfiles();
    }
    EXPECT_TRUE(ui().allUsed());
    EXPECT_EQ(readFile(sp.program().IniFile), text);
}

// With 50 profiles, a new name gets message 182. Yes goes back to the name question, where only an
// existing name (181, then Yes) is stored; No returns an empty string.
TEST_F(ProfilesTest, SaveWithFiftyProfilesOffersOnlyOverwriting)
{
    QByteArray text = "[profil-gl]\r\n";
    for (int i = 0; i < 50; ++i)
        text += "P" + QByteArray::number(i) + "=Norm=10000\r\n";
    ini(text);
    ui().expect(QuestionKind::Profile, QStringLiteral("save"), Answer::word(QStringLiteral("New")));
    ui().expect(QuestionKind::Message, QStringLiteral("182"), Answer::button(Mb::Yes));
    ui().expect(QuestionKind::Profile, QStringLiteral("save"), Answer::word(QStringLiteral("P7")));
    ui().expect(QuestionKind::Message, QStringLiteral("181"), Answer::button(Mb::Yes));
    EXPECT_EQ(frmProgProfil::SaveProfile(), QStringLiteral("P7"));
    ui().expect(QuestionKind::Profile, QStringLiteral("save"), Answer::word(QStringLiteral("New")));
    ui().expect(QuestionKind::Message, QStringLiteral("182"), Answer::button(Mb::No));
    EXPECT_EQ(frmProgProfil::SaveProfile(), QString());
}

// flagSet is true for HwNw=-1 and false for the value 0, a non-numeric value and a missing key.
// maxOnly is true for Mmax=-1 but false for Mmax=1.
TEST(RunParams, FlagsAreNumeric)
{
    const QString sy = QStringLiteral("HwNw=-1,ARSoList=0,ARBewert=x,Mmax=-1");
    EXPECT_TRUE(flagSet(sy, QStringLiteral("HwNw")));
    EXPECT_FALSE(flagSet(sy, QStringLiteral("ARSoList")));
    EXPECT_FALSE(flagSet(sy, QStringLiteral("ARBewert")));
    EXPECT_FALSE(flagSet(sy, QStringLiteral("Missing")));
    EXPECT_TRUE(maxOnly(sy));
    EXPECT_FALSE(maxOnly(QStringLiteral("Mmax=1")));
}

} // namespace

namespace {
// The shipped "Standard" profile names no report language, so that it prints
// in the language of whoever runs it (an English user gets an English report).
TEST(ShippedProfiles, StandardFollowsTheUsersLanguage)
{
    testutil::ScriptedProgram sp;
    // Points the program at the shipped tarn.ini, which this test only reads.
    sp.program().IniFile = testutil::distDir() + QStringLiteral("/System/tarn.ini");
    const auto standard = readProfile(QStringLiteral("Standard"));
    ASSERT_TRUE(standard);
    EXPECT_FALSE(standard->control.isEmpty());
    // GetParam gives an empty text when the control list has no Ld key (or an empty one).
    EXPECT_TRUE(GetParam(standard->control, QStringLiteral("Ld")).isEmpty()) << standard->control.toStdString();
}
} // namespace
