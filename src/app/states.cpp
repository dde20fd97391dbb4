/*
 * Asks SubsystemStates to make each subsystem's state through make<T>(), one call for each of ten
 * types. The states are made in the order of the calls.
 */
#include "app/states.h"
#include "calculation/systdb.h"
#include "component_file/componentfilesession.h"
#include "dialogue/beprogein.h"
#include "dialogue/dia.h"
#include "frame/database.h"
#include "frame/subsystemstates.h"
#include "listing/listingfiles.h"
#include "prediction/positionresults.h"
#include "printing/printjob.h"
#include "qlist/qldb.h"
#include "qlist/qliststate.h"
#include "report/reportstate.h"

#include <QFile>

void makeSubsystemStates(SubsystemStates& states)
{
    // Each state type is made exactly once here. Moving a line changes the order in which the
    // holder receives the states.
    states.make<ComponentFileSession>();
    states.make<ListingState>();
    states.make<DiaFieldTexts>();
    states.make<frmBEProgEin::State>();
    states.make<QlDbState>();
    states.make<QlistState>();
    states.make<PrintState>();
    states.make<ReportState>();
    states.make<RateRowsState>();
    states.make<PositionResults>();
}
