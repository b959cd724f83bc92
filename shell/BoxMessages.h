#pragma once

#include "app/PlayerMessages.h"

class QWidget;

namespace brikkon {

class MessageTable;

// The questions and notices as modal boxes over the main window, once there
// is one.
class BoxMessages : public PlayerMessages {
public:
    explicit BoxMessages(const MessageTable& messages);
    void ShowOver(QWidget* owner) { owner_ = owner; }

    int Ask(MessageBoxMode mode) override;
    void Error(const QString& text) override;
    void Inform(const QString& text) override;
    void Beep() override;

private:
    QWidget* owner_ = nullptr;
    const MessageTable& messages_;
};

}  // namespace brikkon
