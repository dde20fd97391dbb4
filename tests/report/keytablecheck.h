#pragma once
#include "frame/paramstring.h"
#include "report/linefacts.h"

#include <gtest/gtest.h>
#include <array>

// A look-up of fixed keys with their table made once, and the one that sorts
// the keys itself, each give what GetParam gives for every key of every list.
template <size_t N> void expectKeyTableGivesGetParam(const ParamKeys<N>& keys, const QStringList& lists)
{
    for (const QString& list : lists) {
        std::array<ParamLookUp, N> withTable, without;
        for (size_t k = 0; k < N; ++k) {
            withTable[k] = {keys.keys[k], u"left"};
            without[k] = {keys.keys[k], u"left"};
        }
        ASSERT_TRUE(lookUpParams(list, withTable.data(), withTable.size(), keys.table));
        ASSERT_TRUE(lookUpParams(list, without.data(), without.size()));
        for (size_t k = 0; k < N; ++k) {
            const QString key = keys.keys[k].toString();
            EXPECT_EQ(withTable[k].value.toString(), GetParam(list, key)) << list.toStdString() << " " << key.toStdString();
            EXPECT_EQ(without[k].value.toString(), GetParam(list, key)) << list.toStdString() << " " << key.toStdString();
            EXPECT_EQ(withTable[k].value.isNull(), without[k].value.isNull())
                << list.toStdString() << " " << key.toStdString();
        }
    }
}
