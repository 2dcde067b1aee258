#include "platform/Notice.h"

#include "platform/Application.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {
// Qt places a box over its parent; the program's boxes stand in the middle of the screen instead.
// The box settles its size while it is being shown, so it is placed then.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.x() + std::max(0, (area.width() - width()) / 2),
                 area.y() + std::max(0, (area.height() - height()) / 2));
        }
    }
};
} // namespace

void showMessageBox(QMessageBox::Icon icon, const QString &text)
{
    // Owned by the active window for stacking; guarded, since that window may go before the box does.
    QPointer<QMessageBox> box =
        new CentredMessageBox(icon, Application::title(), text, QMessageBox::Ok, QApplication::activeWindow());
    box->setWindowModality(Qt::ApplicationModal);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    box->exec();
    delete box;
}

void showNotice(const QString &text) { showMessageBox(QMessageBox::NoIcon, text); }
