/*
 * Finds the batch switch that a command line names in the registered table, and joins the table's
 * names in table order for display.
 */
#include "startup/batchswitches.h"

#include <QStringList>

const BatchSwitch* findBatchSwitch(const BatchSwitches& switches, const QString& commandLine)
{
    // Trimmed and lower-cased, so " /PR " matches the row "/pr"; rows are compared exactly as
    // stored, and the first match wins.
    const QString cmd = commandLine.trimmed().toLower();
    for (const BatchSwitch& s : switches.table)
        if (cmd == QLatin1String(s.name))
            return &s;
    return nullptr;
}

QString batchSwitchNames(const BatchSwitches& switches)
{
    QStringList names;
    for (const BatchSwitch& s : switches.table)
        names << QString::fromLatin1(s.name);
    return names.join(QStringLiteral(", "));
}
