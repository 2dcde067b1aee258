#include "platform/ErrorBox.h"

#include "platform/AppError.h"
#include "platform/Notice.h"

QString errorBoxText(const QString &message)
{
    // Every character beyond ASCII encodes with a lead byte above ".", so its code point decides alike.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(const std::exception &error)
{
    const auto *appError = dynamic_cast<const AppError *>(&error);
    const QString message = appError ? appError->message() : QString::fromLocal8Bit(error.what());
    showMessageBox(QMessageBox::Critical, errorBoxText(message));
}
