#pragma once
#include <QString>

// The e-mail button of the error dialog: the protocol goes to the hot line
// through the user's mail program (by the clipboard, as a mailto link cannot
// carry it whole).
namespace ErrPtnr {

// Copies the protocol to the clipboard and opens the mail program on the hot
// line's address, after telling the user so. Reports its own failures and never
// throws.
void MailProtocol(const QString& protocol);
// The hot-line address of the e-mail button: HotlineMail of section [fewe] of
// the ini file, or the default.
QString HotlineAddress();
inline const QString DefaultHotlineMail = QStringLiteral("tarn-hotline@example.org");

} // namespace ErrPtnr
