#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace brikkon {

// Lets a name field hold only what the best scores keep of a name (their
// field's bytes), so the player sees the name as it will stand: a key that
// would not be kept is refused, and a paste keeps its characters that fit.
class KeptNameValidator : public QValidator {
    Q_OBJECT
public:
    // Watches `field`, which owns it; set it as the field's validator.
    explicit KeptNameValidator(QLineEdit& field);

    State validate(QString& input, int& pos) const override;

private:
    QString last_; // what the field held before the edit being checked
};

} // namespace brikkon
