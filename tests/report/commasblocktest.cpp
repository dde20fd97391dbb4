#include "frame/paramstring.h"
#include "report/commas.h"
#include "report/linefacts.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The lengths around one and two blocks of sixteen, where the last block is
// whole, a character short or a character over, and the short texts that
// have no whole block at all.
const std::vector<qsizetype>& commasBlockLengths()
{
    static const std::vector<qsizetype> l{0, 1, 2, 7, 14, 15, 16, 17, 18, 23, 30, 31, 32, 33, 34, 40, 47, 48, 49};
    return l;
}

// The places of the commas in a text, found one character at a time.
std::vector<qsizetype> commasBlockPlainly(const std::u16string& text)
{
    std::vector<qsizetype> at;
    for (size_t k = 0; k < text.size(); ++k)
        if (text[k] == u',')
            at.push_back(qsizetype(k));
    return at;
}

// The commas as the block walk gives them, read from a copy that ends at
// the end of its own allocation, so that a read past the text's end or
// before its start leaves it.
template <class Char>
std::vector<qsizetype> commasBlockWalked(const std::u16string& text)
{
    const qsizetype n = qsizetype(text.size());
    std::unique_ptr<Char[]> own(new Char[size_t(n) + 1]);
    Char* s = own.get() + 1;
    own[0] = Char(',');
    for (qsizetype k = 0; k < n; ++k)
        s[k] = Char(text[size_t(k)]);
    std::vector<qsizetype> at;
    Commas<Char> commas(s, n);
    for (qsizetype c = commas.next(); c < n; c = commas.next())
        at.push_back(c);
    EXPECT_EQ(commas.next(), n);
    return at;
}

// Texts of a length with commas at the given places, the rest letters and
// a few characters whose low byte is a comma's, which must not count.
std::u16string commasBlockText(qsizetype n, const std::vector<qsizetype>& marks)
{
    std::u16string text;
    for (qsizetype k = 0; k < n; ++k)
        text += k % 5 == 3 ? char16_t(0x012c) : char16_t(u'a' + k % 26);
    for (qsizetype m : marks)
        if (m < n)
            text[size_t(m)] = u',';
    return text;
}

void commasBlockExpectAlike(const std::u16string& text)
{
    const std::vector<qsizetype> plain = commasBlockPlainly(text);
    std::string shown;
    for (char16_t c : text)
        shown += c == u',' ? ',' : '.';
    EXPECT_EQ(commasBlockWalked<char16_t>(text), plain) << shown;
    std::u16string narrow = text;
    for (char16_t& c : narrow)
        c = c == u',' ? c : u'x';
    EXPECT_EQ(commasBlockWalked<char>(narrow), commasBlockPlainly(narrow)) << shown;
}

// Every comma of a text, alone or beside another, at every place of the
// first, middle and last block, is given once and in order, and no other.
TEST(CommasBlock, EveryPlaceOfOneOrTwoCommasIsFound)
{
    for (qsizetype n : commasBlockLengths()) {
        commasBlockExpectAlike(commasBlockText(n, {}));
        for (qsizetype p = 0; p < n; ++p) {
            commasBlockExpectAlike(commasBlockText(n, {p}));
            for (qsizetype q = p + 1; q < n; ++q)
                commasBlockExpectAlike(commasBlockText(n, {p, q}));
        }
    }
}

// Texts of commas alone, and of commas at every second or third place.
TEST(CommasBlock, DenseCommasAreFound)
{
    for (qsizetype n : commasBlockLengths())
        for (qsizetype every : {1, 2, 3}) {
            std::vector<qsizetype> marks;
            for (qsizetype k = 0; k < n; k += every)
                marks.push_back(k);
            commasBlockExpectAlike(commasBlockText(n, marks));
        }
}

// The look-up of keys finds in lists of every length around the blocks what
// GetParam finds, whichever item stands across the last block's start.
TEST(CommasBlock, LookUpAroundTheBlocksGivesWhatGetParamGives)
{
    const QStringView keys[] = {u"A", u"Bc", u"Def", u"Z"};
    for (qsizetype pad = 0; pad < 40; ++pad) {
        const QString filler(pad, QChar(u'x'));
        const QStringList lists{"Q=" + filler + ",A=1,Bc=2,Def=3", "A=" + filler + ",Bc=,Def=9,Z=0",
                                filler + ",Z=z" + filler + ",A=a", "Def=" + filler, filler + ",,A=,Bc=" + filler};
        for (const QString& list : lists) {
            ParamLookUp found[4];
            for (size_t k = 0; k < 4; ++k)
                found[k] = {keys[k], u"left"};
            ASSERT_TRUE(lookUpParams(list, found, 4));
            for (size_t k = 0; k < 4; ++k)
                EXPECT_EQ(found[k].value.toString(), GetParam(list, keys[k].toString()))
                    << list.toStdString() << " " << keys[k].toString().toStdString();
        }
    }
}

} // namespace
