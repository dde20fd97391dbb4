#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "position_line/posline.h"
#include "qlist/qslaufloesen.h"
#include "qlist/qslfile.h"
#include "report/qpolines.h"
#include "report/reportfixture.h"
#include "report/reporttext.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A line a pass writes is kept as the next pass reads it back from the file.
// The lines here carry one odd character each, at every place against the
// steps in which a written text is turned into its bytes: the kept lines must
// answer every question as the lines read from the file do.
struct QpoWrittenCase {
    const char* name;
    char16_t odd;
};

void PrintTo(const QpoWrittenCase& c, std::ostream* os)
{
    *os << c.name;
}

// A line laid out with sections; its left part of any length is a line too.
const QString QpoWrittenBase = QStringLiteral("Stck=2,Typ=X,Q,Bac=1,S,Rw=1,R,Fit=1/2,Be=abcdefghijklmnopqrstuvwxyz0123456789");

// Lines from this length on are scanned as text, not laid out.
constexpr qsizetype QpoWrittenLongLine = 32000;

// The lines of the case: the left part of the base of every length up to
// its whole, with the odd character at every place of it, and lines around
// the length from which lines are no longer laid out, with it at their start,
// middle and end; and lines with empty sections.
QStringList qpoWrittenLines(char16_t odd)
{
    QStringList lines;
    for (qsizetype length = 1; length <= QpoWrittenBase.size(); ++length) {
        for (qsizetype at = 0; at < length; ++at) {
            QString text = QpoWrittenBase.left(length);
            text[at] = QChar(odd);
            lines << text;
        }
    }
    for (const qsizetype length : {QpoWrittenLongLine - 1, QpoWrittenLongLine, QpoWrittenLongLine + 1}) {
        for (const qsizetype at : {qsizetype(20), length / 2, length - 1}) {
            QString text = QpoWrittenBase + QString(length - QpoWrittenBase.size(), u'y');
            text[at] = QChar(odd);
            lines << text;
        }
    }
    const QString o(QChar{odd});
    lines << "Stck=1,Typ=" + o + ",Q,,S,,R," << "Stck=1,Typ=A,Q,,S," + o + ",R," << "Stck=1,Typ=A,Q,,S,,R," + o
          << "Stck=1," + o + ",Q," << QString() << o;
    return lines;
}

// Every answer of line i of kept, against line i of read.
void qpoWrittenExpectSame(const QpoLines& kept, const QpoLines& read, qsizetype i)
{
    EXPECT_EQ(kept.line(i), read.line(i));
    EXPECT_EQ(kept.length(i), read.length(i));
    EXPECT_EQ(kept.quantity(i), read.quantity(i));
    // The kept and the read lines are scanned alike: the keys against the
    // text's own look-ups as well.
    EXPECT_EQ(kept.quantity(i), numParam(read.line(i), QStringLiteral("Stck")));
    EXPECT_EQ(kept.unexpandedSubList(i), isUnexpandedSubList(read.line(i)));
    EXPECT_EQ(kept.qm(i), read.qm(i));
    EXPECT_EQ(kept.unexpandedSubList(i), read.unexpandedSubList(i));
    EXPECT_EQ(kept.narrow(i), read.narrow(i));
    if (kept.narrow(i) && read.narrow(i)) {
        EXPECT_EQ(kept.fileBytes(i), read.fileBytes(i));
    }
    EXPECT_EQ(kept.contains(i, QLatin1StringView(",S,")), read.contains(i, QLatin1StringView(",S,")));
    EXPECT_EQ(kept.left(i, 9), read.left(i, 9));

    auto& w = prog().WorkStr;
    QString readStc;
    read.split(i, readStc);
    const std::array<QString, 7> expected{w[2], w[3], w[4], w[5], w[6], w[7], w[8]};
    QString keptStc;
    kept.split(i, keptStc);
    EXPECT_EQ(keptStc, readStc);
    for (int slot = Slot::Ident; slot <= Slot::R; ++slot) {
        EXPECT_EQ(w[slot], expected[size_t(slot - Slot::Ident)]) << slot;
        EXPECT_EQ(w[slot].isNull(), expected[size_t(slot - Slot::Ident)].isNull()) << slot;
    }

    QString keptText, readText;
    std::array<QStringView, 8> keptParts, readParts;
    ASSERT_EQ(kept.sections(i, keptText, keptParts), read.sections(i, readText, readParts));
    if (read.sections(i, readText, readParts)) {
        for (size_t k = 0; k < keptParts.size(); ++k) {
            EXPECT_EQ(keptParts[k], readParts[k]) << k;
            EXPECT_EQ(keptParts[k].isNull(), readParts[k].isNull()) << k;
        }
    }
    QStringView keptIdentity, readIdentity;
    QString keptIdentityText, readIdentityText;
    ASSERT_EQ(kept.identity(i, keptIdentityText, keptIdentity), read.identity(i, readIdentityText, readIdentity));
    EXPECT_EQ(keptIdentity, readIdentity);
    EXPECT_EQ(keptIdentity.isNull(), readIdentity.isNull());
}

class QpoWrittenBytes : public ReportFixture, public ::testing::WithParamInterface<QpoWrittenCase> {};

TEST_P(QpoWrittenBytes, AreKeptAsTheFileGivesThemBack)
{
    const QStringList written = qpoWrittenLines(GetParam().odd);
    const QString qpo = tp2 + QStringLiteral("/qpo");
    QpoLines kept;
    // Where each written text begins among the kept lines, and whether it was
    // kept as it is.
    std::vector<std::pair<qsizetype, bool>> keptAt;
    {
        QslLineWriter out;
        ASSERT_TRUE(out.open(qpo));
        for (const QString& text : written) {
            out.writeLine(text);
            const qsizetype at = kept.size();
            keptAt.emplace_back(at, kept.appendWritten(text));
        }
        out.close();
    }
    QpoLines read;
    QString error;
    ASSERT_TRUE(read.read(qpo, error)) << error.toStdString();
    ASSERT_EQ(kept.size(), read.size());
    for (qsizetype k = 0; k < written.size(); ++k) {
        SCOPED_TRACE(written[k].left(80).toStdString() + " of length " + std::to_string(written[k].size()));
        const auto [at, asItIs] = keptAt[size_t(k)];
        const qsizetype end = k + 1 < written.size() ? keptAt[size_t(k) + 1].first : kept.size();
        // Said to be kept as it is: one line, the text itself.
        if (asItIs) {
            EXPECT_EQ(end - at, 1);
            EXPECT_EQ(read.line(at), written[k]);
        }
        for (qsizetype i = at; i < end; ++i)
            qpoWrittenExpectSame(kept, read, i);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OddCharacters, QpoWrittenBytes,
    ::testing::Values(
        // Characters beyond one byte: the code page has some of them, others
        // it writes as "?"; some have the low byte of a line end, of a byte
        // 0x80 to 0x9F or of a plain letter, or a high byte that a signed
        // step takes for negative.
        QpoWrittenCase{"euro", u'\u20ac'}, QpoWrittenCase{"omega", u'\u03a9'}, QpoWrittenCase{"justBeyondOneByte", u'\u0100'},
        QpoWrittenCase{"lowByteCr", u'\u010d'}, QpoWrittenCase{"lowByteLf", u'\uff0a'},
        QpoWrittenCase{"lowByteC1", u'\u0185'}, QpoWrittenCase{"lowByteLetter", u'\u0141'},
        QpoWrittenCase{"highBitSet", u'\u8000'}, QpoWrittenCase{"replacement", u'\ufffd'},
        // One byte, read back as another character.
        QpoWrittenCase{"c1First", u'\u0080'}, QpoWrittenCase{"c1Middle", u'\u0085'}, QpoWrittenCase{"c1Last", u'\u009f'},
        // One byte, read back as it is, beside those that are not.
        QpoWrittenCase{"delete", u'\u007f'}, QpoWrittenCase{"noBreakSpace", u'\u00a0'},
        QpoWrittenCase{"lastOfOneByte", u'\u00ff'}, QpoWrittenCase{"endMark", u'\u00fe'},
        QpoWrittenCase{"umlaut", u'\u00e4'}, QpoWrittenCase{"nul", u'\u0000'},
        // Line ends inside the text.
        QpoWrittenCase{"cr", u'\r'}, QpoWrittenCase{"lf", u'\n'}, QpoWrittenCase{"comma", u','}),
    [](const ::testing::TestParamInfo<QpoWrittenCase>& param) { return std::string(param.param.name); });

// Sections of every length up to a few steps of the widening of a part, each
// of characters that differ from place to place (one byte a character): the
// work strings and the parts are what PosTrenn cuts from the text.
TEST_F(ReportFixture, QpoWrittenPartsOfEveryLengthAreCutAsPosTrennCuts)
{
    auto& w = prog().WorkStr;
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN\u00e4\u00f6\u00fc\u00df");
    for (qsizetype length = 0; length <= letters.size(); ++length) {
        const QString part = letters.left(length);
        const QString text = "Stck=1" + part + ",Typ=" + part + ",Q," + part + ",S,Ub=" + part + ",R,";
        SCOPED_TRACE(text.toStdString());
        QString expectedStc;
        PosTrenn(text, expectedStc);
        const std::array<QString, 7> expected{w[2], w[3], w[4], w[5], w[6], w[7], w[8]};
        QpoLines lines;
        (void)lines.appendWritten(text); // judged by the lines kept
        QString stc;
        lines.split(0, stc);
        EXPECT_EQ(stc, expectedStc);
        for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
            EXPECT_EQ(w[slot], expected[size_t(slot - Slot::Ident)]) << slot;
        QString whole;
        std::array<QStringView, 8> parts;
        ASSERT_TRUE(lines.sections(0, whole, parts));
        EXPECT_EQ(parts[0], expectedStc);
        for (int slot = Slot::Ident; slot <= Slot::R; ++slot)
            EXPECT_EQ(parts[size_t(slot - Slot::Ident + 1)], expected[size_t(slot - Slot::Ident)]) << slot;
        QString identityText;
        QStringView identity;
        ASSERT_TRUE(lines.identity(0, identityText, identity));
        EXPECT_EQ(identity, expected[0]);
    }
}

} // namespace
