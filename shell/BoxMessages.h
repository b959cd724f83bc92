#pragma once

#include "app/PlayerMessages.h"

class QWidget;

namespace brikkon {

class MessageTable;

// The questions and notices as modal boxes over the main window.
class BoxMessages : public PlayerMessages {
public:
    BoxMessages(QWidget& owner, const MessageTable& messages);

    int Ask(MessageBoxMode mode) override;
    void Error(const QString& text) override;
    void Inform(const QString& text) override;
    void Beep() override;

private:
    QWidget& owner_;
    const MessageTable& messages_;
};

}  // namespace brikkon
