#include "platform/Notice.h"

#include "platform/Application.h"
#include "platform/ScreenPlacement.h"

#include <QPointer>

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
        centreOnPrimaryScreen(this);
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
