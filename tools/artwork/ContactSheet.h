#pragma once

#include <QColor>
#include <QImage>

#include <vector>

namespace brikkon {

// A proof sheet for judging the artwork by eye: rows of pictures, each row
// shown at its own magnification on its own backdrop, stacked downwards.
class ContactSheet {
public:
    enum class Scaling { Nearest, Smooth };

    void addRow(const std::vector<QImage>& pictures, double zoom, Scaling scaling, const QColor& backdrop);
    QImage render() const;

private:
    struct Row {
        std::vector<QImage> pictures;
        QColor backdrop;
    };
    std::vector<Row> rows_;
};

} // namespace brikkon
