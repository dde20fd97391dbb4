#include "frame/paramstring.h"
#include "report/linefacts.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A set of keys as SetParam names them and as the copy takes them.
struct LwkKeySet {
    const char* name;
    const char* named;
    std::initializer_list<QStringView> keys;
};

// Items that a key takes out or does not (a key without "=", a key with an
// empty value, a key that begins another), one of no key, the empty item, and
// items whose first characters agree in their last five bits ("A", "a", "!").
const std::vector<QString>& lwkItems()
{
    static const std::vector<QString> items{"Fit=1", "Fita=2", "Nev=3", "Fit=", "Fit", "x", "", "Nev=4", "A=1", "a=2", "!=3"};
    return items;
}

// Every list of one to four of the items, each with each.
std::vector<QString> lwkLists()
{
    std::vector<QString> lists;
    const std::vector<QString>& items = lwkItems();
    std::vector<QString> shorter{QString()};
    for (int length = 1; length <= 4; ++length) {
        std::vector<QString> longer;
        for (const QString& head : shorter)
            for (const QString& item : items)
                longer.push_back(length == 1 ? item : head + u',' + item);
        lists.insert(lists.end(), longer.begin(), longer.end());
        shorter.swap(longer);
    }
    return lists;
}

class LwkCopyWithoutKeys : public ::testing::TestWithParam<LwkKeySet> {};

// The copy behind a text and the list taken out in place leave the list as
// SetParam leaves it, key after key: the first item of each key out, an empty
// last item with a key taken out in front of it, and a key named twice taking
// two items.
TEST_P(LwkCopyWithoutKeys, LeavesWhatSetParamLeaves)
{
    const LwkKeySet& set = GetParam();
    for (const QString& list : lwkLists()) {
        QString expected = list;
        // The program's SetParam, not the test's parameter.
        ::SetParam(expected, QString::fromLatin1(set.named), QString());
        QString behind = QStringLiteral("Typ=B1,");
        ASSERT_TRUE(appendWithoutParams(behind, list, set.keys));
        ASSERT_EQ(behind, QStringLiteral("Typ=B1,") + expected) << "list: " << list.toStdString();
        QString taken = list;
        ASSERT_TRUE(removeParams(taken, set.keys));
        ASSERT_EQ(taken, expected) << "taken out of: " << list.toStdString();
    }
}

// Each list of keys a variable of its own: its characters live as long.
const std::initializer_list<QStringView> lwkResults{u"Nev", u"Tur", u"Fit", u"Fita", u"Fitm"};
const std::initializer_list<QStringView> lwkFitNev{u"Fit", u"Nev"};
const std::initializer_list<QStringView> lwkNevFit{u"Nev", u"Fit"};
const std::initializer_list<QStringView> lwkTwice{u"Nev", u"Nev", u"Fit"};
const std::initializer_list<QStringView> lwkAlike{u"a", u"!", u"A"};

INSTANTIATE_TEST_SUITE_P(Sets, LwkCopyWithoutKeys,
                         ::testing::Values(LwkKeySet{"results", "Nev,Tur,Fit,Fita,Fitm", lwkResults},
                                           LwkKeySet{"fitThenNev", "Fit,Nev", lwkFitNev},
                                           LwkKeySet{"nevThenFit", "Nev,Fit", lwkNevFit},
                                           LwkKeySet{"nevTwice", "Nev,Nev,Fit", lwkTwice},
                                           LwkKeySet{"firstLettersAlike", "a,!,A", lwkAlike}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
