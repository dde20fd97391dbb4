#pragma once
#include "startup/batchswitches.h"

// Every batch switch of the program with the procedure of its jobs.
BatchSwitches batchSwitchTable();
