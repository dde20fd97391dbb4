#pragma once
#include "qlist_ui/qslparampopup.h"

#include <QString>
#include <functional>

// What the Q-list editor has other parts of the program do. The editor is given
// them when it is made: QslEditModel::programServices() are the program's own;
// tests put doubles in their place.
struct QslEditServices {
    // The start-up work of every prediction (ProgInit); false keeps the window
    // from being shown.
    std::function<bool()> startUp;
    // Writes the component data of all positions of the Q-list desc ("Ln=" and
    // the number) to a file.
    std::function<void(const QString& desc)> listComponents;
    // The class parameter list of the component that the identity part names
    // (column "Parameter" of its failure-rate row) with its class code Bac and
    // technology code Tec; empty when the component is not found.
    QslParamPopup::ClassParameters classParameters;
};
