#include "frame/paramstring.h"
#include "report/keytablecheck.h"
#include "report/linefacts.h"

#include <gtest/gtest.h>
#include <array>

namespace {

// The lists a line's sections hold, with items that begin alike: keys whose
// first characters the table files under the same five bits ("A", "a", "!"
// and the pi mark beside "#"), keys that are the start of others, an item
// of a key without its "=", empty items and values, and the end mark.
const QStringList& lists()
{
    static const QStringList l{"Fit=1", "XFit=1,Fit=2,Fit=3", "a=1,A=2,!=3,A=4,a=5", "!=1,a=,A=7\u00fe",
                               "Ab=1,A=2,Abc=3,Ab=4", "\u00e3t=1,#=2,\u00e3s=3", "#,#=4,\u00e3t=\u00fe",
                               "Tref=1,Tb,Tbx=2,Tb=4,Tj= 5 ", "Tb=,Tb=5,,", "", ",", "=1,A=2",
                               "Fitm=1/2,Fita=3,Fit=4,Stck_Hw=7,Nbw= x \u00fe"};
    return l;
}

// A look-up of fixed keys with their table made once gives what GetParam
// gives for each key, as the look-up that sorts the keys itself does: a
// table that leaves a key out, or files it under another first character,
// loses its value.
TEST(KeyTable, LookUpWithTheTableGivesWhatGetParamGives)
{
    const ParamKeys<9> keys{{u"A", u"a", u"!", u"Ab", u"\u00e3t", u"#", u"Tb", u"Fit", u"Nbw"}};
    expectKeyTableGivesGetParam(keys, lists());
}

// The same of a section read through SectionKeys, with a section too long to
// be looked up in one pass, which GetParam reads key by key.
TEST(KeyTable, SectionKeysGiveWhatGetParamGives)
{
    const ParamKeys<4> keys{{u"Tb", u"A", u"Fit", u"\u00e3t"}};
    QStringList sections = lists();
    sections << QStringLiteral("Tb=1,") + QString(LookedUpLength, u'x') + QStringLiteral(",A=2");
    for (const QString& section : sections) {
        const SectionKeys<4> looked(section, keys);
        for (size_t k = 0; k < keys.keys.size(); ++k) {
            const QString key = keys.keys[k].toString();
            EXPECT_EQ(looked[k], GetParam(section, key)) << section.left(40).toStdString() << " " << key.toStdString();
            QString held;
            EXPECT_EQ(looked.view(k, held).toString(), GetParam(section, key));
        }
    }
}

} // namespace
