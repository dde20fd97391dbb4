#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

struct RunValues;

// The Q-data feedback form: every position of "pol" (Tp2) with its fill-in
// lines, then a page for new global data, comments, the sender and the return
// address of the ini section [qrmadr]. Prints into the open print job.
void DruckQrm(const RunValues& run, bool M_ARSoList, bool M_ARBew);
