#pragma once
#include "frame/scopedcache.h"

#include <QString>
#include <QStringView>
#include <functional>

// Parameters of the norm's temperature model of a component: from its own
// norm parameter record, or for the classes 53 and 58 from the class's
// temperature record.
struct TemperatureModel {
    double A = 0, Ea1 = 0, Ea2 = 0, Rf = 0, Tlimit = 25, Tref2 = 0;
    bool piecewise = false; // a second reference temperature Tref2
};

// The norm parameter record of a base rate, and the temperature model of a
// class and technology under it, are the same at every position of the
// components that share them: while a scope of this cache lasts (the
// calculation passes) both are read once, and given back as read. They
// depend on the record's key, the class and technology codes and the
// reference data alone; an answer of the system database that changed
// forgets them. At most about KeptBytes bytes (the records' texts with their
// blocks, the keys, the entries and the tables' room); once full, further
// ones are read each time, as without it.
ScopedCache& recordModelsCache();
constexpr qsizetype RecordModelsKeptBytes = 1000 * 1000;

// The record of key dcode: the one kept, or read (and kept).
QString keptRecord(const QString& dcode, QString (*read)(const QString& dcode));
// The temperature model of the record dcode for the class bac and technology
// tec: the one kept, or made (and kept).
TemperatureModel keptTemperatureModel(QStringView dcode, QStringView bac, QStringView tec,
                                      const std::function<TemperatureModel()>& make);
