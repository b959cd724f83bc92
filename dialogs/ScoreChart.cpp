/*
 * Draws a list of scores as a bar chart with a scale from 0 to the highest. SetScores replaces the
 * list and asks for a repaint; paintEvent then works everything out afresh from the list, the
 * widget's size, its font and its palette, so no layout is kept between paints.
 */
#include "dialogs/ScoreChart.h"

#include "app/PlayerStatistics.h"

#include <QPainter>

#include <algorithm>

namespace brikkon {

ScoreChart::ScoreChart(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScoreChart"));
    setMinimumHeight(sizeHint().height());
}

void ScoreChart::SetScores(std::vector<std::uint32_t> scores)
{
    scores_ = std::move(scores);
    update();
}

QSize ScoreChart::sizeHint() const
{
    // Room for five pixels per bar, a seven-digit number on the scale and the margins; the
    // constructor makes this height the minimum.
    return {int(ChartedScores) * 5 + fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12,
            fontMetrics().height() * 4 + 12};
}

void ScoreChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect panel = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(panel, Qt::white);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(panel.topLeft(), panel.topRight());
    painter.drawLine(panel.topLeft(), panel.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(panel.bottomLeft(), panel.bottomRight());
    painter.drawLine(panel.topRight(), panel.bottomRight());

    // An empty list counts as a highest score of 0. The panel and scale are still drawn, and the
    // return below keeps the bars from dividing by 0.
    const std::uint32_t highest = scores_.empty() ? 0 : *std::max_element(scores_.begin(), scores_.end());
    const QString top = QString::number(highest);
    const QFontMetrics metrics = fontMetrics();
    const int scaleWidth = metrics.horizontalAdvance(top) + 6;
    // The plot starts right of the highest score's text, so it narrows when that number gains a
    // digit.
    const QRect plot = panel.adjusted(scaleWidth + 4, 6, -5, -5);

    // The scale: its highest score at the top, 0 at the foot.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(panel.left() + 2, plot.top() - 2, scaleWidth, metrics.height()), Qt::AlignRight, top);
    painter.drawText(QRect(panel.left() + 2, plot.bottom() - metrics.height() + 2, scaleWidth, metrics.height()),
                     Qt::AlignRight, QStringLiteral("0"));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(plot.left() - 1, plot.top(), plot.left() - 1, plot.bottom());
    painter.drawLine(plot.left() - 1, plot.bottom(), plot.right(), plot.bottom());
    if (highest == 0)
        return;

    // Every chart has room for all the scores it may show, so that its bars
    // keep their width as the games come.
    const double slot = double(plot.width()) / double(ChartedScores);
    // A slot of 5.6 pixels gives bars 4 wide that start at 0, 5, 11 and 16, with gaps of one or
    // two pixels. Very narrow charts still get bars of one pixel.
    const int barWidth = std::max(1, int(slot) - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 160));
    // The loop does not stop at ChartedScores: a longer list would run past the plot's right edge,
    // so callers must keep to that number.
    for (std::size_t n = 0; n < scores_.size(); ++n) {
        // With a highest score of 8000 and a plot 101 high, 2000 gives 25 pixels. A score that
        // rounds to 0 gets no bar, and the highest reaches the top of the plot.
        const int height = int(double(scores_[n]) / double(highest) * (plot.height() - 1) + 0.5);
        if (height > 0)
            painter.drawRect(plot.left() + int(double(n) * slot), plot.bottom() - height, barWidth, height);
    }
}

}  // namespace brikkon
