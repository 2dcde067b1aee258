#pragma once

#include <QString>
#include <stdexcept>

// An error that leaves an event handler and reaches the user through the error box.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message) : std::runtime_error(message.toStdString()), userMessage(message) {}

    const QString &message() const { return userMessage; }

private:
    QString userMessage;
};
