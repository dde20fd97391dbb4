/*
 * Checks how numbers and texts are written into the page stream and read back from it. Numbers
 * take four bytes, lowest byte first. Texts take a four-byte character count followed by one byte
 * per character. A text record is built from these two encodings. Reads use a 1-based position
 * that each decode moves past what it read. Negative values, short input and a high fourth byte
 * are refused with the error types of frame/errors.h.
 */
#include "frame/errors.h"
#include "printing/pagestream.h"

#include <gtest/gtest.h>

namespace {

struct LongRow {
    const char* name;
    int32_t value;
    QByteArray bytes;
};
// Lets gtest name a failing row by its name instead of dumping its bytes.
void PrintTo(const LongRow& r, std::ostream* os) { *os << r.name; }
class Long4 : public ::testing::TestWithParam<LongRow> {};

TEST_P(Long4, EncodesLowestByteFirstAndDecodesBack)
{
    const LongRow& row = GetParam();
    EXPECT_EQ(PrLong4(row.value), row.bytes);
    // Positions are 1-based: reading four bytes from 1 leaves pos at 5, just past them.
    int pos = 1;
    EXPECT_EQ(PrGetLong(row.bytes, pos), row.value);
    EXPECT_EQ(pos, 5);
}

// Worked rows: 258 is 0x0102, so its bytes are 02 01 00 00; 16838 is 0x41C6, giving C6 41 00 00;
// the last lambda makes each row's name its test name.
INSTANTIATE_TEST_SUITE_P(
    Values, Long4,
    ::testing::Values(LongRow{"zero", 0, QByteArray(4, '\0')},
                      LongRow{"twoHundredFiftyEight", 258, QByteArray("\x02\x01\x00\x00", 4)},
                      LongRow{"twipsOfA4Height", 16838, QByteArray("\xC6\x41\x00\x00", 4)},
                      LongRow{"largest", 2147483647, QByteArray("\xFF\xFF\xFF\x7F", 4)}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Str4, LengthThenBytes)
{
    const QString text(300, u'a');
    const QByteArray s = PrStr4(text);
    // 300 is 0x012C, so the count reads 2C 01 00 00 before the 300 bytes of text.
    EXPECT_EQ(s.left(4), QByteArray("\x2C\x01\x00\x00", 4));
    EXPECT_EQ(s.mid(4), QByteArray(300, 'a'));
    int pos = 1;
    EXPECT_EQ(PrGetStr(s, pos), text);
    // Four count bytes plus 300 text bytes, read from position 1, end at 305.
    EXPECT_EQ(pos, 305);
}

TEST(Str4, MarkerCharactersKeepTheirBytes)
{
    const QString text = QStringLiteral("a") + QChar(227) + QChar(254) + QChar(0x20AC);
    // The count is four characters; codes 227 and 254 stay single bytes E3 and FE, and the euro
    // sign takes the code page's byte 0x80.
    EXPECT_EQ(PrStr4(text), QByteArray("\x04\x00\x00\x00" "a\xE3\xFE\x80", 8));
}

// Texts of a page record: the characters below 256 keep their code, the euro
// sign (U+20AC) and the OE ligature (U+0152) are the code page's bytes 0x80 and
// 0x8C, whether they stand among the first sixteen characters or behind them.
struct RecordRow {
    const char* name;
    QString text;
    QByteArray bytes;
};
void PrintTo(const RecordRow& r, std::ostream* os) { *os << r.name; }
class TextRecord : public ::testing::TestWithParam<RecordRow> {};

TEST_P(TextRecord, LengthThenTheBytesOfEachCharacter)
{
    const RecordRow& row = GetParam();
    const QByteArray length = PrLong4(int32_t(row.text.size()));
    // Starting from "ab" shows that appending keeps what the buffer already holds.
    QByteArray str = "ab";
    appendPrStr4(str, row.text);
    EXPECT_EQ(str, "ab" + length + row.bytes);
    // "3", x 258 and y 16838 (four bytes each, lowest first), then the text.
    QByteArray record = "ab";
    appendPrText(record, 258, 16838, row.text);
    // Eleven bytes come before the text: "ab", the record byte '3' and two four-byte places.
    EXPECT_EQ(record, QByteArray("ab3\x02\x01\x00\x00\xC6\x41\x00\x00", 11) + length + row.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextRecord,
    ::testing::Values(
        RecordRow{"empty", QString(), QByteArray()},
        RecordRow{"sixteenPlain", QStringLiteral("0123456789abcdef"), QByteArray("0123456789abcdef")},
        RecordRow{"highLatinInTheFirstSixteen", QStringLiteral("0123456789") + QChar(227) + QStringLiteral("bcdefXYZ"),
                  QByteArray("0123456789\xE3" "bcdefXYZ")},
        RecordRow{"euroInTheFirstSixteen", QStringLiteral("0123456789") + QChar(0x20AC) + QStringLiteral("bcdefXYZ"),
                  QByteArray("0123456789\x80" "bcdefXYZ")},
        RecordRow{"ligatureInTheSecondSixteen",
                  QStringLiteral("0123456789abcdef0123") + QChar(0x152) + QStringLiteral("56789abcdef!"),
                  QByteArray("0123456789abcdef0123\x8C" "56789abcdef!")},
        RecordRow{"euroBehindTheBlocks", QStringLiteral("0123456789abcdef012") + QChar(0x20AC),
                  QByteArray("0123456789abcdef012\x80")},
        RecordRow{"markersAndPi", QChar(254) + QStringLiteral("Fit") + QChar(182) + QStringLiteral("=0.4/2.2 fit") + QChar(255),
                  QByteArray("\xFE" "Fit\xB6=0.4/2.2 fit\xFF")}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(TextRecord, ANegativePlaceHasNoEncoding)
{
    QByteArray record;
    // Either coordinate below zero is refused before anything is written.
    EXPECT_THROW(appendPrText(record, -1, 0, u"a"), InvalidArgumentError);
    EXPECT_THROW(appendPrText(record, 0, -1, u"a"), InvalidArgumentError);
}

TEST(Str4, DecodingPastTheEndOrAHighFourthByteFails)
{
    int pos = 1;
    EXPECT_THROW(PrGetLong(QByteArray("\x01\x02\x03", 3), pos), InvalidArgumentError);
    pos = 1;
    // A fourth byte of 0x80 would set the sign bit of a 32-bit value, so it is refused as overflow
    // rather than read as a negative number.
    EXPECT_THROW(PrGetLong(QByteArray("\x00\x00\x00\x80", 4), pos), OverflowError);
    pos = 1;
    // The count says five bytes, but only three follow.
    EXPECT_THROW(PrGetStr(QByteArray("\x05\x00\x00\x00" "abc", 7), pos), InvalidArgumentError);
}

TEST(Long4, NegativeValuesHaveNoEncoding)
{
    EXPECT_THROW(PrLong4(-1), InvalidArgumentError);
}

} // namespace
