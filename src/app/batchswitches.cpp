/*
 * Builds the program's table of batch switches. Each entry pairs a switch name and the form of its
 * job line with the procedure that runs the job on the parts of that line. The four entries are
 * pushed in order onto one BatchSwitches value, which is returned. Three entries pass a trailing
 * true; "/mb" leaves that field at its default.
 */
#include "app/batchswitches.h"
#include "component_file/mixbt.h"
#include "prediction/prognoseqsl.h"
#include "qlist/fehlqsbt.h"
#include "qlist/printqsl.h"

BatchSwitches batchSwitchTable()
{
    BatchSwitches switches;
    // "/pr": "<Q-list>,<profile>": predict and print.
    switches.table.push_back({"/pr", JobLineForm::QlistAndProfile, [](const JobParts& job) {
                                  // The Q-list part gets the "Ln=" prefix here, so the job line
                                  // carries only the bare list name. The profile goes through
                                  // unchanged.
                                  return PrognoseQsl(QStringLiteral("Ln=") + job.first, job.second, true);
                              },
                              true});
    // "/fl": a Q-list number: check for faulty positions and print them.
    switches.table.push_back({"/fl", JobLineForm::QlistNumber, [](const JobParts& job) {
                                  QString number = job.first;
                                  return FehlQsBt(number, true, true, true);
                              },
                              true});
    // "/dr": a Q-list number: print the Q-list.
    switches.table.push_back({"/dr", JobLineForm::QlistNumber, [](const JobParts& job) {
                                  // The number is padded with zeros to five digits, so "42"
                                  // becomes "Ln=00042". The job counts as done when PrintQSL
                                  // returns an empty string.
                                  return PrintQSL(QStringLiteral("Ln=") + QString(5 - job.first.size(), u'0') +
                                                      job.first,
                                                  true)
                                      .isEmpty();
                              },
                              true});
    // "/mb": "<block file>[,<import profile>]": merge component blocks.
    switches.table.push_back({"/mb", JobLineForm::FileAndProfile, [](const JobParts& job) {
                                  return MixBt(QStringLiteral("be.mixbl"), job.first, job.second);
                              }});
    return switches;
}
