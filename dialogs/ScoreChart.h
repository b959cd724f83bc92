#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

namespace brikkon {

// The last scores as bars, the oldest on the left, on a white lowered
// panel: the highest score is written at the top of the scale and every
// bar is measured against it.
class ScoreChart : public QWidget {
    Q_OBJECT

public:
    explicit ScoreChart(QWidget* parent = nullptr);

    void SetScores(std::vector<std::uint32_t> scores);
    const std::vector<std::uint32_t>& Scores() const { return scores_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::uint32_t> scores_;
};

}  // namespace brikkon
