#pragma once
#include <QString>
#include <stdexcept>

// A failure outside the code (file, database, bad data). Its text is shown to the user.
class TarnError : public std::runtime_error {
public:
    explicit TarnError(const QString& message, int number = 0)
        : std::runtime_error(message.toStdString()), mMessage(message), mNumber(number) {}
    const QString& message() const noexcept { return mMessage; }
    int number() const noexcept { return mNumber; }

private:
    QString mMessage;
    int mNumber;
};

// A file the user has to mend, not a fault of the program: a folder, a device
// or a file too large where a file to read should be. The error handler tells
// it in a message box naming the file (no error window, no protocol), and the
// procedure that met it fails.
class FileRefusedError;

// Run-time error numbers as the error protocol reports them.
namespace ErrNo {
inline constexpr int InvalidArgument = 5;
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int PathNotFound = 76;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int InvalidFileFormat = 321;
inline constexpr int Database = 3000;
}

class OverflowError : public TarnError {
public:
    explicit OverflowError(const QString& what = QStringLiteral("Overflow"))
        : TarnError(what, ErrNo::Overflow) {}
};

class InvalidArgumentError : public TarnError {
public:
    explicit InvalidArgumentError(const QString& what = QStringLiteral("Invalid procedure call or argument"))
        : TarnError(what, ErrNo::InvalidArgument) {}
};

// The user or a batch answer ended the program from an error dialog. Not an
// error: it is no std::exception, so no handler of errors (nor a cleanup that
// keeps one error from replacing another) takes it for one; only the places
// that end the program or close what is open on the way catch it by name.
class ProgramEndRequested {};

class FileRefusedError : public TarnError {
public:
    explicit FileRefusedError(const QString& message) : TarnError(message, ErrNo::PathFileAccess) {}
};
