/*
 * Centres a dialog over its owner and runs it between DialogStarts and DialogEnds, which must stay
 * paired.
 */
#include "shell/DialogRunner.h"

#include "shell/SilentSuspension.h"

#include <QDialog>

namespace brikkon {

DialogRunner::DialogRunner(QWidget& owner, SilentSuspension& suspension)
    : owner_(owner)
    , suspension_(suspension)
{
}

int DialogRunner::Show(QDialog& dialog)
{
    suspension_.DialogStarts();
    // A dialog with an explicit size keeps it; any other is sized now, because centring needs its
    // size.
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    const QRect main = owner_.frameGeometry();
    const QSize size = dialog.frameGeometry().size();
    dialog.move((main.width() - size.width()) / 2 + main.left(), (main.height() - size.height()) / 2 + main.top());
    const int result = dialog.exec();
    suspension_.DialogEnds();
    return result;
}

}  // namespace brikkon
