#include "platform/Application.h"

#include "platform/windowmanager/WindowTitle.h"

#include <QIcon>
#include <QWidget>

namespace {
QString applicationTitle;
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // A plain id; the name users see comes from the desktop entry. The display name stays unset because
    // X11 window managers would append it to every window title.
    setApplicationName(QStringLiteral("orvandel-timer"));
    setDesktopFileName(QStringLiteral("org.orvandel.timer"));
    writeTitlesForEveryLocale(this);
}

void Application::setTitle(const QString &title) { applicationTitle = title; }

QString Application::title() { return applicationTitle; }

void Application::clearIcon() { setWindowIcon(QIcon()); }

void Application::makeMainWindow(QWidget *window)
{
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
}
