#pragma once
#include <QString>

#include <exception>

// The class parameter list of the component that identity names (column
// "Parameter" of its failure-rate row), with its class code Bac and technology
// code Tec; empty when the component is not found or cannot be read. The work
// strings of the current position are left as they were.
QString ClassParameterList(const QString& identity, QString& bac, QString& tec);

// Tells the user that a class parameter list could not be read and that the
// choice shows the parameters unmarked. whoseDe/whoseEn name the list in both
// languages with %1 for `what` ("the parameters of the class of %1").
void TellClassParametersUnread(const char* whoseDe, const char* whoseEn, const QString& what,
                               const std::exception& e);
