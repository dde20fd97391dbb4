/*
 * Records where a component text's values stand, so that later steps cut them from the same text
 * instead of looking the keys up again. readComponentInputs records the slices of sixteen keys in
 * one GetParamViews walk. componentValue cuts a value by its slice, or looks the key up when read
 * stayed false.
 */
#include "calculation/componentinputs.h"
#include "calculation/calcinterface.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"

#include <array>

namespace {
TextSlice sliceOf(const QString& text, QStringView value)
{
    if (value.isNull())
        return TextSlice{};
    // The offset is the view's distance from the start of text, which holds only because the view
    // points into text itself.
    return TextSlice{qint32(value.utf16() - QStringView(text).utf16()), qint32(value.size())};
}

int16_t prefixNumber(QStringView bac, int length)
{
    return toInt16(readLeadingNumber(bac.left(length)));
}
} // namespace

ClassNumbers classNumbersOf(QStringView bac)
{
    return ClassNumbers{prefixNumber(bac, 1), prefixNumber(bac, 2), prefixNumber(bac, 3), prefixNumber(bac, 4)};
}

ComponentInputs readComponentInputs(const QString& data)
{
    ComponentInputs in;
    static const QString qem = piKey(QStringLiteral("qem"));
    std::array<QStringView, 16> v;
    // A longer text, or a walk that GetParamViews refuses, leaves read false.
    if (data.size() > LongestReadAhead ||
        !GetParamViews(data,
                       {u"Bac", u"Tec", u"Are", u"Vf", u"Ari", u"Asic", u"Hisch", u"Qks", u"Bacm", u"Kfm", u"Arem", qem,
                        u"Qkm", u"Umax", u"Imax", u"Nmax"},
                       v.data()))
        return in;
    in.read = true;
    // These entries follow the key list above in order: a key added there needs its slice at the
    // same place here.
    TextSlice* const slices[] = {&in.bac,  &in.tec, &in.are,  &in.vf,  &in.ari,  &in.asic, &in.hisch, &in.qks,
                                 &in.bacm, &in.kfm, &in.arem, &in.qem, &in.qkm,  &in.umax, &in.imax,  &in.nmax};
    for (size_t k = 0; k < v.size(); ++k)
        *slices[k] = sliceOf(data, v[k]);
    in.classes = classNumbersOf(v[0]);
    return in;
}

QStringView componentValue(const QString& data, const ComponentInputs& in, TextSlice ComponentInputs::*slice,
                           QStringView key)
{
    return in.read ? (in.*slice).in(data) : GetParamView(data, key);
}
