#include "frame/charscan.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The two marks looked for; the same twice where one is.
struct CharScanMarks {
    const char* name;
    char16_t a;
    char16_t b;
};

const std::vector<CharScanMarks>& charScanMarkTable()
{
    static const std::vector<CharScanMarks> t{
        {"comma or equals", u',', u'='},
        {"comma or end mark", u',', char16_t(254)},
        {"comma alone", u',', u','},
        {"end mark alone", char16_t(254), char16_t(254)},
    };
    return t;
}

// A text of n characters in room that holds marks on both sides of it, so
// that a read before its start or past its end finds marks it must not give.
// Its other characters are letters and characters that agree with a mark in
// one byte only (of a two-byte character, or but for the high bit).
template <class Char>
struct CharScanText {
    std::vector<Char> room;
    qsizetype n = 0;
    const Char* s() const { return room.data() + charscan::Block; }
    Char& at(qsizetype k) { return room[size_t(charscan::Block + k)]; }
    std::string shown() const
    {
        std::string text;
        for (qsizetype k = 0; k < n; ++k)
            text += s()[k] == Char(',') ? ',' : (s()[k] == Char(254) ? '#' : (s()[k] == Char('=') ? '=' : '.'));
        return "\"" + text + "\" (" + std::to_string(n) + " characters)";
    }
};

template <class Char>
Char charScanFiller(qsizetype k, const CharScanMarks& m)
{
    const char16_t mark = k % 2 == 0 ? m.a : m.b;
    switch (k % 4) {
    case 0: return Char(sizeof(Char) == 2 ? char16_t(0x0100 | mark) : char16_t(mark ^ 0x80));
    case 1: return Char(sizeof(Char) == 2 ? char16_t(((mark & 0xFF) << 8) | 'x') : char16_t('x'));
    default: return Char(u'a' + k % 26);
    }
}

template <class Char>
CharScanText<Char> charScanText(qsizetype n, const CharScanMarks& m, const std::vector<std::pair<qsizetype, char16_t>>& marks)
{
    CharScanText<Char> t;
    t.n = n;
    t.room.assign(size_t(n + 2 * charscan::Block), Char(m.a));
    for (qsizetype k = 0; k < charscan::Block; ++k)
        t.room[size_t(k)] = t.room[size_t(charscan::Block + n + k)] = Char(k % 2 == 0 ? m.a : m.b);
    for (qsizetype k = 0; k < n; ++k)
        t.at(k) = charScanFiller<Char>(k, m);
    for (const auto& [place, mark] : marks)
        if (place < n)
            t.at(place) = Char(mark);
    return t;
}

// Every text of each length up to 40: none, one of either mark at every
// place, the two side by side at every place, marks only. The lengths take
// in the texts shorter than a block, ending at a block's end or a character
// beside it, and the places 15, 16, 31 and 32.
template <class Char>
void charScanForEachText(const CharScanMarks& m, const std::function<bool(const CharScanText<Char>&)>& check)
{
    for (qsizetype n = 0; n <= 40; ++n) {
        std::vector<std::vector<std::pair<qsizetype, char16_t>>> layouts{{}};
        for (qsizetype p = 0; p < n; ++p) {
            layouts.push_back({{p, m.a}});
            layouts.push_back({{p, m.b}});
            layouts.push_back({{p, m.b}, {p + 1, m.a}});
        }
        std::vector<std::pair<qsizetype, char16_t>> full;
        for (qsizetype p = 0; p < n; ++p)
            full.push_back({p, p % 3 == 0 ? m.b : m.a});
        layouts.push_back(full);
        for (const auto& layout : layouts)
            if (!check(charScanText<Char>(n, m, layout)))
                return;
    }
}

template <class Char>
bool charScanIsMark(Char c, const CharScanMarks& m)
{
    return c == Char(m.a) || c == Char(m.b);
}

// The places of the marks of the text from from on, one character at a time.
template <class Char>
std::vector<qsizetype> charScanPlainly(const CharScanText<Char>& t, const CharScanMarks& m, qsizetype from)
{
    std::vector<qsizetype> places;
    for (qsizetype k = from; k < t.n; ++k)
        if (charScanIsMark(t.s()[k], m))
            places.push_back(k);
    return places;
}

template <class Char>
void charScanMasksAgree(const CharScanMarks& m)
{
    charScanForEachText<Char>(m, [&](const CharScanText<Char>& t) {
        for (qsizetype from = 0; from + charscan::Block <= t.n; ++from) {
            quint32 one = 0;
            quint32 two = 0;
            for (qsizetype k = 0; k < charscan::Block; ++k) {
                one |= quint32(t.s()[from + k] == Char(m.a)) << k;
                two |= quint32(charScanIsMark(t.s()[from + k], m)) << k;
            }
            const quint32 givenOne = charscan::blockMask(t.s() + from, Char(m.a));
            const quint32 givenTwo = charscan::blockMask(t.s() + from, Char(m.a), Char(m.b));
            if (givenOne != one || givenTwo != two) {
                ADD_FAILURE() << m.name << " in " << t.shown() << " from " << from << ": masks " << givenOne << ", "
                              << givenTwo << " instead of " << one << ", " << two;
                return false;
            }
        }
        return true;
    });
}

// The walk from every start gives the places a plain walk finds, each once,
// in order, to a callback that gives nothing as to one that never stops it,
// and then returns -1; stopped at each of them in turn, it gives the places
// up to that one and returns it.
template <class Char>
void charScanWalksAgree(const CharScanMarks& m)
{
    charScanForEachText<Char>(m, [&](const CharScanText<Char>& t) {
        for (qsizetype from = 0; from <= t.n; ++from) {
            const std::vector<qsizetype> plain = charScanPlainly(t, m, from);
            std::vector<qsizetype> every;
            charscan::findMark(t.s(), from, t.n, Char(m.a), Char(m.b), [&](qsizetype at) { every.push_back(at); });
            if (every != plain) {
                ADD_FAILURE() << m.name << " in " << t.shown() << " from " << from << ": a walk that never stops gave "
                              << every.size() << " places instead of " << plain.size();
                return false;
            }
            for (size_t stop = 0; stop <= plain.size(); ++stop) {
                std::vector<qsizetype> given;
                const qsizetype found = charscan::findMark(t.s(), from, t.n, Char(m.a), Char(m.b), [&](qsizetype at) {
                    given.push_back(at);
                    return given.size() == stop + 1;
                });
                const std::vector<qsizetype> expected(plain.begin(), plain.begin() + qsizetype(std::min(stop + 1, plain.size())));
                const qsizetype expectedFound = stop < plain.size() ? plain[stop] : -1;
                if (given != expected || found != expectedFound) {
                    std::string places;
                    for (qsizetype p : given)
                        places += " " + std::to_string(p);
                    ADD_FAILURE() << m.name << " in " << t.shown() << " from " << from << ", stopping at the mark "
                                  << stop << ": handed" << places << ", returned " << found << " instead of "
                                  << expectedFound;
                    return false;
                }
            }
        }
        return true;
    });
}

TEST(CharScan, BlockMaskHoldsTheMarksOfEachBlockAndNoOther)
{
    for (const CharScanMarks& m : charScanMarkTable()) {
        charScanMasksAgree<char16_t>(m);
        charScanMasksAgree<uchar>(m);
        charScanMasksAgree<char>(m);
    }
}

TEST(CharScan, WalkHandsOverEveryMarkInOrderAndStopsWhereAsked)
{
    for (const CharScanMarks& m : charScanMarkTable()) {
        charScanWalksAgree<char16_t>(m);
        charScanWalksAgree<uchar>(m);
        charScanWalksAgree<char>(m);
    }
}

} // namespace
