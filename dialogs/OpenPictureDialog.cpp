/*
 * Lets the user pick a picture file, with a preview beside the list. PictureFilter writes the file
 * types as one string of pairs, NameFiltersFrom turns that into the list Qt takes, and
 * ChoosePicture gives it to the dialog. Each change of the current entry runs ReadPictureFile
 * again to refresh the preview.
 */
#include "dialogs/OpenPictureDialog.h"

#include "app/PictureFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace brikkon {

QString PictureFilter()
{
    QStringList patterns;
    for (const QString& extension : PictureExtensions())
        patterns << u"*."_s + extension;
    // With the extensions gif and png the first pair becomes "All (*.gif;*.png)|*.gif;*.png".
    const QString all = patterns.join(u';');
    QString filter = u"All ("_s + all + u")|"_s + all
                     + u"|CompuServe GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|"
                       "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|PNG Image (*.png)|*.png"_s;
    // WebP gets an entry of its own only if PictureExtensions lists it; the formats above are
    // written in regardless.
    if (patterns.contains(u"*.webp"_s))
        filter += u"|WebP Image (*.webp)|*.webp"_s;
    return filter;
}

// The dialog shows only the text; the patterns ride behind it in the last
// pair of parentheses, where Qt looks for them.
QStringList NameFiltersFrom(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // The step of two takes a text with its patterns: "PNG Image (*.png)|*.png" becomes "PNG Image
    // (*.png) (*.png)". A last text without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + u" ("_s + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return filters;
}

QString ChoosePicture(QWidget* parent, const QString& title, const QString& startPath)
{
    QFileDialog dialog(parent, title, QFileInfo(startPath).path());
    // Only Qt's own dialog has a widget layout that the preview can join below; a native one would
    // not show the label.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFiltersFrom(PictureFilter()));
    if (!startPath.isEmpty())
        dialog.selectFile(startPath);

    auto* preview = new QLabel(&dialog);
    preview->setFixedSize(200, 138);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The column count is read before the label is added, so it names the first free column on the
    // right; the label spans all the rows.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        const QImage picture = ReadPictureFile(path);
        // An entry that yields no picture clears the preview. Others are fitted into 196 by 134
        // pixels with their proportions kept: 1960 by 670 becomes 196 by 67.
        preview->setPixmap(picture.isNull() ? QPixmap()
                                            : QPixmap::fromImage(picture.scaled(preview->size() - QSize(4, 4),
                                                                                Qt::KeepAspectRatio,
                                                                                Qt::SmoothTransformation)));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace brikkon
