/*
 * Picks the background drawing by client size; the small one is read again on each call.
 */
#include "shell/BuiltInBackground.h"

#include "core/FieldLayout.h"

using namespace Qt::StringLiterals;

namespace brikkon {

BuiltInBackground::BuiltInBackground()
    : large_(std::async(std::launch::async, [] { return QImage(u":/background/99-hd.png"_s); }).share())
{
}

QImage BuiltInBackground::ForClient(QSize client)
{
    if (client.width() <= DesignScale::DesignWidth && client.height() <= DesignScale::DesignHeight)
        return QImage(u":/background/99.png"_s);
    // Waits if decoding is still running; the shared future can be read repeatedly.
    return large_.get();
}

}  // namespace brikkon
